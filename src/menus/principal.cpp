#include "menus/principal.h"

#include <cstdlib>
#include <string>

#include <allegro.h>

#include "game/buffers.h"
#include "game/resources.h"
#include "game/sequence.h"
#include "menus/demo.h"
#include "menus/net_screen.h"
#include "menus/options.h"
#include "shell/pointer.h"
#include "shell/quit_request.h"
#include "shell/arguments.h"
#include "shell/datafile.h"
#include "shell/display.h"
#include "shell/fades.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/timers.h"
#include "textfct/dialogue.h"
#include "textfct/fonts.h"
#include "textfct/hiscore_screens.h"
#include "world/stage.h"

namespace {

constexpr int ECRAN_L = 640;
constexpr int ECRAN_H = 480;
constexpr int MENU_Y_TITRE = 30;   // in the box
constexpr int MENU_Y_PIED = 270;

constexpr ObjetAttendu menu_attendus[] = {{DAT_BITMAP, ECRAN_L, ECRAN_H, 1}};

struct BoutonMenu {
    const char* texte;
    int y;
    int code;
};

constexpr BoutonMenu boutons_principal[] = {
    {"PLAY", 75, MENU_PLAY},
    {"HI-SCORES", 140, MENU_HISCORES},
    {"OPTIONS", 205, MENU_OPTIONS},
    {"QUIT", 270, MENU_QUIT},
};

void au_revoir()
{
    vide_clavier();
    quit_menu();
    ecrit_texte(PLACEMENT_POS, 2, screen, "Thank you for playing", 210, 250);
    ecrit_texte(PLACEMENT_POS, 2, screen, "Bye !", 310, 300);
    attente_readkey();
}

// What a chosen button leads to. The box slides out, the screen of the row
// runs, and then either the box slides back in and the polling goes on
// (fin 0) or the round ends with fin.
struct ChoixMenu {
    bool marque_reglages;  // the settings are saved at exit even if left unchanged
    void (*ecran)();
    int fin;
};

constexpr ChoixMenu choix_menu[] = {
    {false, nullptr, MENU_PLAY},            // PLAY: the game runs once the box is closed
    {false, affichage_hiscore_liste, 0},    // HI-SCORES
    {true, options_menu, 0},                // OPTIONS
    {false, au_revoir, MENU_QUIT},          // QUIT, and Escape or any other code
    {false, nullptr, MENU_DEMO},            // the menu left alone: the demo runs once the box is closed
};
static_assert(sizeof choix_menu / sizeof choix_menu[0] == MENU_DEMO, "one row per code");

const ChoixMenu& choix_du_resultat(int r)
{
    return choix_menu[(r >= MENU_PLAY && r <= MENU_DEMO ? r : MENU_QUIT) - MENU_PLAY];
}

// The entry's replay the panel chose, played once the box is closed; the
// panel comes back after it.
int replay_choisi = -1;
bool retour_panneau = false;

// attend_choix, or MENU_DEMO once the player has left the menu alone.
int attend_choix_ou_demo(DIALOGUE* d)
{
    Veille v = debut_veille();
    int r;
    while ((r = passe_menu(d)) == 0)
        if (veille_finie(&v)) return MENU_DEMO;
    return r;
}

// What the last menu pass put on the screen.
struct Montre {
    const DIALOGUE* boite;
    int x, y;       // the pointer
    int retrace;    // compte_retraces() then
};
Montre deja_montre = {nullptr, -1, -1, 0};
constexpr int RETRACES_SANS_COPIE = 35;  // about half a second
// A pass with nothing to show waits up to this many retraces for the player
// (a tenth of a second): an event ends the wait at once.
constexpr int RETRACES_AU_REPOS = 7;

}  // namespace

int init_menu()
{
    BITMAP* fond = create_bitmap(ECRAN_L, ECRAN_H);
    if (!fond) return 1;
    std::string why;
    DATAFILE* data = charge_datafile(MENU_FILE, menu_attendus, &why);
    BITMAP* image = bitmap_du_datafile(data, 0);
    if (!image) {
        signale_fichier(MENU_FILE, why.c_str());
        destroy_bitmap(fond);
        return 1;
    }
    blit(image, fond, 0, 0, 0, 0, ECRAN_L, ECRAN_H);
    unload_datafile(data);

    if (main_buffer) destroy_bitmap(main_buffer);
    main_buffer = create_bitmap(ECRAN_L, ECRAN_H);
    if (main_buffer) blit(fond, main_buffer, 0, 0, 0, 0, ECRAN_L, ECRAN_H);
    destroy_bitmap(fond);
    vide_clavier();
    return main_buffer ? 0 : 1;
}

void quit_menu()
{
    if (screen && main_buffer) blit(main_buffer, screen, 0, 0, 0, 0, ECRAN_L, ECRAN_H);
}

void rafraichi()
{
    attente_retrace();
    if (!screen || !main_buffer) return;
    acquire_screen();
    blit(main_buffer, screen, 0, 0, 0, 0, ECRAN_L, ECRAN_H);
    release_screen();
}

DIALOGUE* cree_menu(const char* titre)
{
    DIALOGUE* d = start_dialogue(MENU_LARGEUR, MENU_HAUTEUR, MENU_X, MENU_Y,
                                 getpixel(main_buffer, MENU_COULEUR_X, MENU_COULEUR_Y), main_buffer,
                                 SON_BOUTON, SON_CLIK);
    if (titre) add_texte_bouton(d, titre, ALIGNE_CENTRE, 0, MENU_Y_TITRE, BT_TITRE, 0, nullptr, nullptr);
    return d;
}

void ajoute_sortie(DIALOGUE* d, int code)
{
    add_texte_bouton(d, "EXIT", ALIGNE_CENTRE, 0, MENU_Y_PIED, BT_BOUTON, code, nullptr, nullptr);
}

void ouvre_menu(DIALOGUE* d)
{
    ouverture_dialogue_scroll_up(d);
    montre_pointeur(nullptr);
}

int passe_menu(DIALOGUE* d)
{
    int redessine = d && d->redessine;
    int ancien = d ? d->ancien : AUCUN_BOUTON;
    int r = dialogue(d);
    // A pass that changed neither the box nor the pointer's place shows the
    // picture already on the screen: it only waits for the player. Now and
    // then the whole picture goes again, whatever happened in between.
    bool change = redessine || (d && d->ancien != ancien) || d != deja_montre.boite ||
                  mouse_x != deja_montre.x || mouse_y != deja_montre.y ||
                  std::abs(compte_retraces() - deja_montre.retrace) >= RETRACES_SANS_COPIE;
    if (!change) {
        attente_repos(RETRACES_AU_REPOS);
        return r;
    }
    deja_montre = {d, mouse_x, mouse_y, compte_retraces()};
    montre_pointeur(main_buffer);
    rafraichi();
    montre_pointeur(nullptr);
    return r;
}

int attend_choix(DIALOGUE* d)
{
    int r;
    while ((r = passe_menu(d)) == 0) {
    }
    return r;
}

void libere_menu(DIALOGUE* d)
{
    fermeture_dialogue_scroll_down(d);
    close_dialogue(d);
}

PlacePointeur cache_menu(DIALOGUE* d)
{
    PlacePointeur p = {mouse_x, mouse_y};  // where the choice was made, before the slide
    fermeture_dialogue_scroll_down(d);
    return p;
}

void rend_menu(DIALOGUE* d, PlacePointeur p)
{
    place_pointeur(p.x, p.y);
    ouverture_dialogue_scroll_up(d);
}

int cycle_menu()
{
    if (init_menu() != 0) return -1;
    DIALOGUE* d = cree_menu(nullptr);
    for (const BoutonMenu& b : boutons_principal)
        add_texte_bouton(d, b.texte, ALIGNE_CENTRE, 0, b.y, BT_BOUTON, b.code, nullptr, nullptr);
    bool panneau = retour_panneau;
    retour_panneau = false;
    if (!panneau) ouvre_menu(d);

    int fin = 0;
    while (fin == 0) {
        const ChoixMenu& c = choix_du_resultat(panneau ? MENU_HISCORES : attend_choix_ou_demo(d));
        if (c.marque_reglages) Game_settings.modifie = 1;
        PlacePointeur p = panneau ? PlacePointeur{mouse_x, mouse_y} : cache_menu(d);
        panneau = false;
        if (c.ecran) c.ecran();
        fin = c.fin;
        if (fin == 0 && (replay_choisi = prend_replay_choisi()) >= 0) fin = MENU_REPLAY;
        if (fin == 0) rend_menu(d, p);
    }
    close_dialogue(d);
    quit_menu();
    return fin;
}

int principal(const Choix_reseau& reseau)
{
    init_attributs();
    vide_clavier();
    attente_readkey();
    // A click on the opening picture is not a choice in the menu.
    reset_btg();
    SON_BOUTON = FSOUND_Sample_Load(FSOUND_FREE, "./sons/bouton.wav", FSOUND_LOOP_OFF, 0);
    SON_CLIK = FSOUND_Sample_Load(FSOUND_FREE, "./sons/click.wav", FSOUND_LOOP_OFF, 0);
    if (reseau.mode != RESEAU_AUCUN) connexion_reseau(reseau);

    int fin = MENU_QUIT;
    while (!arret_demande() && ((fin = cycle_menu()) == MENU_PLAY || fin == MENU_DEMO || fin == MENU_REPLAY)) {
        if (fin == MENU_PLAY) sub_game();
        else if (fin == MENU_DEMO) joue_demo();
        else retour_panneau = joue_replay_entree(replay_choisi);
    }

    if (main_buffer) {
        destroy_bitmap(main_buffer);
        main_buffer = nullptr;
    }
    if (fin < 0) {
        message_attente("Pas de chargement de ./Datas/menu.dat !", 50, 50, makecol(255, 0, 0));
        return 1;
    }
    return statut_arret();
}
