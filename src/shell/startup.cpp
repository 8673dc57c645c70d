/*
 * Takes the program from its command line to its exit status. catwing_main reads the arguments,
 * moves to the game's folder, starts Allegro, the timers and the sound, then loads the shared
 * resources through init_prog before it hands control to the main menu. When the menu returns,
 * quit_prog saves the player's data and releases what was set up, with Allegro last. The display
 * choice parsed from the arguments reaches install_alleg through a variable of this file. Later
 * steps rely on earlier ones: relative paths need the folder change, and bitmaps and colours need
 * the open display.
 */
#include "shell/startup.h"

#include <allegro.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "game/state.h"
#include "menus/principal.h"
#include "shell/display.h"
#include "shell/arguments.h"
#include "shell/quit_request.h"
#include "shell/datafile.h"
#include "shell/folders.h"
#include "shell/fades.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/timers.h"
#include "shell/trig.h"
#include "textfct/fonts.h"
#include "textfct/hiscores.h"

namespace {

constexpr const char* OUVERTURE_FILE = "./Datas/ouverture.dat";
// The opening picture and the mouse pointer.
constexpr ObjetAttendu ouverture_attendus[] = {{DAT_BITMAP, 640, 480, 1}, {DAT_BITMAP, 22, 20, 1}};

constexpr const char* data_folders[] = {"Datas", "stages", "sons", "files"};

// Filled by lit_arguments and read by install_alleg, so the command line must be parsed before the
// display opens.
Choix_affichage choix_affichage = {MODE_AUTO, 0};

// stat follows symbolic links, so a link to a folder counts as one; a path that cannot be examined
// counts as absent.
bool is_folder(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Console messages of a failed start-up: a key wait only where a console can answer.
void console_failure(const char* text)
{
    std::printf("%s", text);
    std::fflush(stdout);
    if (isatty(STDIN_FILENO)) std::getchar();
}

int fail_graphics_mode()
{
    char text[512];
    std::snprintf(text, sizeof text, "Mode graphique ne marche pas : %s\n", allegro_error);
    console_failure(text);
    return 1;
}

}  // namespace

bool entre_dossier_jeu(const char* argv0, std::string* why, bool* installe)
{
    char exe[PATH_MAX];
    // readlink writes no terminator: the size passed keeps one byte free for the '\0' added below.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string folder;
    if (n > 0) {
        exe[n] = '\0';
        folder = exe;
    } else if (argv0) {
        folder = argv0;
    }
    size_t slash = folder.rfind('/');
    // "/opt/jeu/catwing" gives "/opt/jeu", "/catwing" gives "/" because the root's slash is kept,
    // and a bare "catwing" gives ".".
    folder = slash == std::string::npos ? "." : folder.substr(0, slash == 0 ? 1 : slash);
    // an installed binary finds its data in the share folder of its prefix
    std::string shared = folder + "/" CATWING_DONNEES_DEPUIS_BIN;
    // Data beside the binary wins over the share folder. When neither has Datas, the folder stays
    // the binary's own, and the loop below names it in its message.
    bool from_share = !is_folder(folder + "/Datas") && is_folder(shared + "/Datas");
    if (from_share) folder = shared;
    if (installe) *installe = from_share;
    if (chdir(folder.c_str()) != 0) {
        *why = "Catwing cannot enter its folder " + folder;
        return false;
    }
    // These names are relative, so they are tested in the folder just entered.
    for (const char* sub : data_folders) {
        if (!is_folder(sub)) {
            *why = "Catwing cannot find its data folder " + folder + "/" + sub +
                   " (Datas/, stages/, sons/ and files/ belong beside the game binary)";
            return false;
        }
    }
    return true;
}

int install_alleg(int)
{
    if (install_allegro(SYSTEM_AUTODETECT, &errno, nullptr) != 0) {
        console_failure("allegro_init() NE MARCHE PAS !!! TERMINE ...\n\n");
        return 1;
    }
    if (install_timer() != 0) {
        console_failure("install_timer() NE MARCHE PAS !!! TERMINE...\n\n");
        return 1;
    }
    if (install_keyboard() != 0) {
        console_failure("install_keyboard() NE MARCHE PAS ! TERMINE\n\n");
        return 1;
    }
    // the game has its own quit; the library's ends the process by a signal
    three_finger_flag = FALSE;
    // The result is the number of buttons, negative on failure; zero is refused too, since the
    // game needs a mouse.
    int buttons = install_mouse();
    set_mouse_speed(60, 60);
    if (buttons <= 0) {
        console_failure("install_mouse() NE MARCHE PAS !\npas de gestionnaire sourie\nTERMINE...\n\n");
        return 1;
    }
    // full screen first unless told otherwise; a display that refuses it
    // still gets the game in a window
    if (ouvre_affichage(choix_affichage) != 0) return fail_graphics_mode();
    set_window_title("Catwing");
    return 0;
}

void quit_alleg()
{
    ferme_affichage();
    allegro_exit();
}

int init_prog()
{
    set_mouse_range(0, 0, 640, 480);
    // 16 columns wider than the 640-pixel picture, which is copied at x = 16: columns 0 to 15 stay
    // black.
    BITMAP* opening = create_bitmap(656, 480);
    mouse_buffer = create_bitmap(22, 20);

    std::string why;
    DATAFILE* data = charge_datafile(OUVERTURE_FILE, ouverture_attendus, &why);
    // Both bitmaps belong to the datafile and die with it, so they are copied before the unload
    // and never destroyed here.
    BITMAP* picture = datafile_bitmap(data, 0);
    BITMAP* cursor = datafile_bitmap(data, 1);
    if (!opening || !picture || !cursor) {
        if (data) unload_datafile(data);
        if (opening) destroy_bitmap(opening);
        // A null data means the load itself failed and why holds the reason; otherwise the file
        // was read and a bitmap was lacking.
        signale_fichier(OUVERTURE_FILE, data ? "out of memory" : why.c_str());
        message_attente("Pas de chargement de ./Datas/ouverture.dat !", 50, 50, makecol(255, 0, 0));
        return 0;
    }
    clear_to_color(opening, makecol(0, 0, 0));
    blit(picture, opening, 0, 0, 16, 0, 640, 480);
    if (mouse_buffer) blit(cursor, mouse_buffer, 0, 0, 0, 0, 22, 20);
    unload_datafile(data);

    fondr = 143;
    fondg = 88;
    fondb = 89;
    pos_ecranx = 0;
    Joystick_actif = 0;
    highcolor_fade_out(12);
    highcolor_fade_in(opening, 8);
    destroy_bitmap(opening);

    // A failed cursor allocation is reported only here, once the display shows the opening
    // picture.
    if (!mouse_buffer) {
        message_attente("Pas de curseur souris !", 50, 50, makecol(255, 0, 0));
        return 0;
    }
    // Allegro keeps this pointer rather than a copy, so mouse_buffer must live until quit_prog
    // takes the sprite back.
    set_mouse_sprite(mouse_buffer);
    show_mouse(nullptr);

    if (init_text_font("./files/police01.fnt", makecol(199, 251, 213), makecol(137, 176, 145),
                       "./files/police01l.fnt", makecol(255, 208, 60), makecol(255, 166, 43)) != 0) {
        message_attente("Pas de chargement de la police ! ! !", 10, 10, makecol(255, 0, 0));
        return 0;
    }

    open_hiscore_list(fichier_hiscores());

    nb_fps = 0;
    Nb_sprite = NB_SPRITE_SLOTS;
    // Empty slots are null from the start, before the menu runs.
    for (Sprite_Struct*& s : Tab_sprite) s = nullptr;
    init_cosin();
    return 1;
}

void quit_prog()
{
    if (second_buffer) {
        destroy_bitmap(second_buffer);
        second_buffer = nullptr;
    }
    // Settings and scores are written while the list is still open; closing it comes after the
    // save.
    sauve_settings();
    save_hiscore_list();
    close_hiscore_list();
    remove_text_font();
    if (mouse_buffer) {
        // The library lets go of the sprite before its bitmap is destroyed.
        set_mouse_sprite(nullptr);
        destroy_bitmap(mouse_buffer);
        mouse_buffer = nullptr;
    }
    FSOUND_Close();
    quit_timers();
    quit_alleg();
}

int catwing_main(int argc, char** argv)
{
    std::string why;
    // Parsed before anything else, so help and a bad command line are answered without data
    // folders or a display.
    switch (lit_arguments(argc, argv, &choix_affichage, &why)) {
    case ARGS_AIDE: std::printf("%s", texte_aide()); return 0;
    case ARGS_ERREUR: std::fprintf(stderr, "%s\nTry 'catwing --help'.\n", why.c_str()); return 2;
    case ARGS_JOUE: break;
    }
    bool installe = false;
    // no window exists yet: the console is the only place to say it
    if (!entre_dossier_jeu(argv[0], &why, &installe) || !prepare_fichiers_joueurs(installe, &why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    retient_signaux_herites();
    if (install_alleg(0) != 0) {
        message_bibliotheque("Error setting up Allegro !");
        return 1;
    }
    installe_signaux();
    install_timers();
    if (!FSOUND_Init(32000, 64, 0)) {
        message_bibliotheque("Error setting up Fmod !");
        return 1;
    }
    clear_to_color(screen, makecol(0, 0, 0));
    if (!init_prog()) {
        message_bibliotheque("Error Init_prog !");
        return 1;
    }
    charge_settings();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    LOCK_VARIABLE(bt_g_rel);
    LOCK_FUNCTION(bt_gauche_souris_relache);
    // Set only once start-up has succeeded; from here button events reach the latches that the
    // click tests read.
    mouse_callback = bt_gauche_souris_relache;

    // A menu that cannot be built ends the run like the other start-up
    // failures, but after an orderly shutdown.
    int status = principal();

    // Unhooked before the shutdown, so no mouse event calls back while things are being released.
    mouse_callback = nullptr;
    quit_prog();
    return status;
}
