/*
 * Takes the program from its command line to its exit status. Start-up goes through the arguments
 * and the replay file, the game's folder and the players' files, then Allegro, timers and sound,
 * then init_prog for pictures, fonts and tables, and last the settings. The main menu or a replay
 * runs until it returns, and quit_prog then saves and releases. The notice that nothing will be
 * saved waits in a shared string until the opening picture is up. A separate entry starts the
 * little that play without a display needs.
 */
#include "program/program.h"

#include <allegro.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "game/buffers.h"
#include "game/replay.h"
#include "game/screen.h"
#include "game/sprite_slots.h"
#include "game/status_bar.h"
#include "game/view.h"
#include "menus/principal.h"
#include "shell/arguments.h"
#include "shell/datafile.h"
#include "shell/fades.h"
#include "shell/folders.h"
#include "shell/library.h"
#include "shell/messages.h"
#include "shell/options_file.h"
#include "shell/pads.h"
#include "shell/pointer.h"
#include "shell/quit_request.h"
#include "shell/replay_file.h"
#include "shell/screenshot.h"
#include "shell/settings.h"
#include "shell/standard_streams.h"
#include "shell/sound.h"
#include "shell/timers.h"
#include "shell/trig.h"
#include "textfct/fonts.h"
#include "textfct/hiscores.h"
#include "textfct/screenshot_notice.h"
#include "world/stage.h"

namespace {

constexpr const char* OUVERTURE_FILE = "./Datas/ouverture.dat";
// The opening picture and the mouse pointer.
constexpr ObjetAttendu ouverture_attendus[] = {{DAT_BITMAP, 640, 480, 1}, {DAT_BITMAP, 22, 20, 1}};

// --replay: the recorded game, then the program ends.
int regarde_replay(const Replay& replay)
{
    init_attributs();
    std::string why;
    if (!rejoue(replay, &why)) std::fprintf(stderr, "catwing: %s\n", why.c_str());
    return statut_arret();
}

// Why nothing will be saved this run; shown over the opening picture.
std::string avis_sans_sauvegarde;

// Two lines at the foot of the opening picture, the folder on the second;
// the console has said it whole already.
void montre_avis(const std::string& text)
{
    // Adding 6 to the match lands on the space after "files": the first line ends with that word
    // and the second starts just past the space. Without a match coupe stays npos, so the whole
    // text goes on the first line and the second is empty.
    size_t coupe = text.find(" files ");
    if (coupe != std::string::npos) coupe += 6;
    std::string lignes[2] = {text.substr(0, coupe), coupe == std::string::npos ? "" : text.substr(coupe + 1)};
    for (int i = 0; i < 2; i++) {
        // 75 characters and three dots make 78 again; at 8 pixels each from x = 8 they end at 632,
        // inside the 640 of the screen.
        if (lignes[i].size() > 78) lignes[i] = lignes[i].substr(0, 75) + "...";
        textout_ex(screen, font, lignes[i].c_str(), 8, 456 + 12 * i, makecol(255, 255, 255), makecol(0, 0, 0));
    }
}

}  // namespace

int init_prog()
{
    set_mouse_range(0, 0, 640, 480);
    BITMAP* opening = create_bitmap(656, 480);
    mouse_buffer = create_bitmap(22, 20);

    std::string why;
    DATAFILE* data = charge_datafile(OUVERTURE_FILE, ouverture_attendus, &why);
    // bitmap_du_datafile gives null for null data, so a failed load is caught by the single test
    // below.
    BITMAP* picture = bitmap_du_datafile(data, 0);
    BITMAP* cursor = bitmap_du_datafile(data, 1);
    if (!opening || !picture || !cursor) {
        if (data) unload_datafile(data);
        if (opening) destroy_bitmap(opening);
        // With data loaded, its objects have already been checked and why is empty: what failed is
        // the creation of the opening bitmap.
        signale_fichier(OUVERTURE_FILE, data ? "out of memory" : why.c_str());
        message_attente("Pas de chargement de ./Datas/ouverture.dat !", 50, 50, makecol(255, 0, 0));
        return 0;
    }
    clear_to_color(opening, makecol(0, 0, 0));
    // The picture fills columns 16 to 655 of the 656; the 16 on its left stay black from the
    // clear.
    blit(picture, opening, 0, 0, 16, 0, 640, 480);
    if (mouse_buffer) blit(cursor, mouse_buffer, 0, 0, 0, 0, 22, 20);
    // Frees picture and cursor too, so both copies have to be made before it.
    unload_datafile(data);

    fondr = 143;
    fondg = 88;
    fondb = 89;
    pos_ecranx = 0;
    Joystick_actif = 0;
    highcolor_fade_out(12);
    highcolor_fade_in(opening, 8);
    destroy_bitmap(opening);
    if (!avis_sans_sauvegarde.empty()) montre_avis(avis_sans_sauvegarde);

    if (!mouse_buffer) {
        message_attente("Pas de curseur souris !", 50, 50, makecol(255, 0, 0));
        return 0;
    }
    set_mouse_sprite(mouse_buffer);
    montre_pointeur(nullptr);

    if (charge_polices_jeu(".") != 0) {
        message_attente("Pas de chargement de la police ! ! !", 10, 10, makecol(255, 0, 0));
        return 0;
    }

    installe_capture(cree_notice_capture);
    open_hiscore_list(fichier_hiscores());

    nb_fps = 0;
    Nb_sprite = NB_SPRITE_SLOTS;
    for (Sprite_Struct*& s : Tab_sprite) s = nullptr;
    init_cosin();
    return 1;
}

void quit_prog()
{
    // Bitmaps, fonts and timers are released while Allegro is still up; quit_alleg has to stay
    // last.
    if (second_buffer) {
        destroy_bitmap(second_buffer);
        second_buffer = nullptr;
    }
    sauve_settings();
    save_hiscore_list();
    close_hiscore_list();
    retire_capture();
    remove_text_font();
    if (mouse_buffer) {
        // Detached first, or Allegro would keep a pointer to a freed bitmap.
        set_mouse_sprite(nullptr);
        destroy_bitmap(mouse_buffer);
        mouse_buffer = nullptr;
    }
    ferme_manettes();
    FSOUND_Close();
    quit_timers();
    quit_alleg();
}

int catwing_main(int argc, char** argv)
{
    prepare_flux_standard();
    std::string why, fichier_replay;
    Choix_reseau reseau;
    switch (lit_arguments(argc, argv, &choix_affichage, &why, &fichier_replay, &reseau)) {
    case ARGS_AIDE: std::printf("%s", texte_aide()); return 0;
    case ARGS_ERREUR: std::fprintf(stderr, "%s\nTry 'catwing --help'.\n", why.c_str()); return 2;
    case ARGS_JOUE: break;
    }
    // read before the game enters its folder, where a relative path would lead elsewhere
    Replay replay;
    if (!fichier_replay.empty() && !lit_replay(fichier_replay.c_str(), &replay, &why)) {
        std::fprintf(stderr, "catwing: the replay %s is %s\n", fichier_replay.c_str(), why.c_str());
        return 1;
    }
    bool installe = false;
    // no window exists yet: the console is the only place to say it
    if (!entre_dossier_jeu(argv[0], &why, &installe)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        return 1;
    }
    // Not fatal: the game goes on without saving. The text has to be stored before init_prog,
    // which shows it.
    if (!prepare_fichiers_joueurs(installe, &why)) {
        std::fprintf(stderr, "catwing: %s\n", why.c_str());
        avis_sans_sauvegarde = why;
    }
    retient_signaux_herites();
    if (install_alleg(0) != 0) {
        message_bibliotheque("Error setting up Allegro !");
        return 1;
    }
    installe_signaux();
    install_timers();
    FSOUND_Init(32000, 64, 0);
    ouvre_manettes();  // without pads the keyboard and the joystick remain
    clear_to_color(screen, makecol(0, 0, 0));
    // Leaves without quit_prog, which would save settings that have not been loaded yet.
    if (!init_prog()) {
        message_bibliotheque("Error Init_prog !");
        return 1;
    }
    charge_settings();
    // init_prog opened the list of fichier_hiscores(); the one for the chosen difficulty replaces
    // it once the settings are loaded.
    change_hiscore_list(fichier_hiscores_de(Choix.difficulte).c_str());
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // Allegro can call the mouse callback asynchronously, so what it touches is locked before it
    // is registered.
    LOCK_VARIABLE(bt_g_rel);
    LOCK_VARIABLE(bt_g_enf);
    LOCK_FUNCTION(bt_gauche_souris_relache);
    mouse_callback = bt_gauche_souris_relache;

    // A menu that cannot be built ends the run like the other start-up
    // failures, but after an orderly shutdown.
    int status = fichier_replay.empty() ? principal(reseau) : regarde_replay(replay);

    // Unhooked before quit_prog takes the mouse bitmap and the library away.
    mouse_callback = nullptr;
    quit_prog();
    return status;
}

bool demarre_jeu_sans_affichage(const char* dossier)
{
    if (!demarre_bibliotheque_sans_systeme(16)) return false;
    init_cosin();
    init_attributs();
    return Normal_police || charge_polices_jeu(dossier) == 0;
}
