// The joystick set-up: the stick centred at installation, then the shoot and
// special buttons chosen by pressing them. A pad SDL maps needs no centring:
// its name is shown and its buttons are chosen. The texts are drawn straight
// on main_buffer over the box, and drawn again after every poll of the box.
#include <allegro.h>

#include <string>

#include "game/buffers.h"
#include "menus/options.h"
#include "menus/principal.h"
#include "shell/pads.h"
#include "shell/pointer.h"
#include "shell/settings.h"
#include "shell/timers.h"
#include "textfct/dialogue.h"
#include "textfct/fonts.h"

namespace {

constexpr int SETUP_EXIT = 1;
constexpr int PAUSE_ERREUR = 8;  // ticks of Game_time: the error stays 50 ms

int installe_autodetect() { return install_joystick(JOY_TYPE_AUTODETECT); }

struct Texte {
    const char* texte;
    int style, x, y;
};
constexpr Texte CENTRER = {"Please center the joystick", STYLE_NORMAL, 175, 220};
constexpr Texte PRESSER = {"and press a key.", STYLE_NORMAL, 230, 245};
constexpr Texte ERREUR_INIT = {"Error initialising joystick !", STYLE_LITE, 170, 324};
constexpr Texte ERREUR_ABSENT = {"Error: joystick not found !", STYLE_LITE, 170, 324};
constexpr Texte ERREUR_BOUTONS = {"Error: joystick needs two buttons !", STYLE_LITE, 170, 324};
constexpr Texte CHOIX_TIR = {"Choose shoot button :", STYLE_NORMAL, 180, 284};
constexpr Texte CHOIX_SPECIAL = {"Choose special button :", STYLE_NORMAL, 175, 327};
constexpr Texte PRET = {"Ready", STYLE_NORMAL, 290, 370};
constexpr Texte MANETTE = {"Pad :", STYLE_NORMAL, 175, 220};
constexpr int NOM_MANETTE_X = 240;
constexpr size_t NOM_MANETTE_MAX = 24;  // characters that fit in the box
constexpr int NOM_TIR_X = 425;
constexpr int NOM_SPECIAL_X = 430;

void ecrit(const Texte& t) { ecrit_texte(PLACEMENT_POS, t.style, main_buffer, t.texte, t.x, t.y); }

// How far the set-up has come: a button is -1 until chosen.
struct Reglage {
    bool manette;        // a pad, its buttons numbered as SDL's
    bool choix_special;  // the special button is being asked for
    int tir, special;
};

const char* nom_bouton(const Reglage& r, int b)
{
    if (r.manette) return nom_bouton_manette(b);
    return joy[0].button[b].name ? joy[0].button[b].name : "";
}

void ecrit_nom_manette()
{
    ecrit(MANETTE);
    std::string nom = std::string(nom_manette(0)).substr(0, NOM_MANETTE_MAX);
    ecrit_texte(PLACEMENT_POS, STYLE_NORMAL, main_buffer, nom.c_str(), NOM_MANETTE_X, MANETTE.y);
}

void dessine_textes(const Reglage& r)
{
    if (r.manette) {
        ecrit_nom_manette();
    } else {
        ecrit(CENTRER);
        ecrit(PRESSER);
    }
    ecrit(CHOIX_TIR);
    if (r.tir >= 0)
        ecrit_texte(PLACEMENT_POS, STYLE_NORMAL, main_buffer, nom_bouton(r, r.tir), NOM_TIR_X, CHOIX_TIR.y);
    if (!r.choix_special) return;
    ecrit(CHOIX_SPECIAL);
    if (r.special < 0) return;
    ecrit_texte(PLACEMENT_POS, STYLE_NORMAL, main_buffer, nom_bouton(r, r.special), NOM_SPECIAL_X,
                CHOIX_SPECIAL.y);
    ecrit(PRET);
}

// A poll of the box with the texts put back over it; the poll's result.
int passe_reglage(DIALOGUE* d, const Reglage& r)
{
    int res = dialogue(d);
    dessine_textes(r);
    montre_pointeur(main_buffer);
    rafraichi();
    montre_pointeur(nullptr);
    return res;
}

// A button of the first joystick, or of any pad: Start (which is Escape) and
// the D-pad (which moves) are no pad's shoot or special button.
bool bouton_enfonce(const Reglage& r, int b)
{
    if (!r.manette) {
        poll_joystick();
        return joy[0].button[b].b;
    }
    if (b == BOUTON_START || b >= BOUTON_HAUT) return false;
    EtatManette e;
    for (int rang = 0; etat_manette(rang, &e); rang++)
        if (e.boutons[b]) return true;
    return false;
}

// Scans the buttons, one scan per poll of the box, until one other than
// exclu has been pressed and let go; the last released in a scan wins. -1
// when the player leaves the box first.
int attend_bouton(DIALOGUE* d, const Reglage& r, int exclu)
{
    bool tenu[MAX_JOYSTICK_BUTTONS] = {};
    static_assert(NB_BOUTONS_MANETTE <= MAX_JOYSTICK_BUTTONS, "one latch a button");
    int nb = r.manette ? NB_BOUTONS_MANETTE : joy[0].num_buttons;
    for (;;) {
        if (passe_reglage(d, r) != 0) return -1;
        int choisi = -1;
        for (int b = 0; b < nb && b < MAX_JOYSTICK_BUTTONS; b++) {
            if (b == exclu) continue;
            if (bouton_enfonce(r, b)) {
                tenu[b] = true;
            } else if (tenu[b]) {
                tenu[b] = false;
                choisi = b;
            }
        }
        if (choisi >= 0) return choisi;
        laisse_processeur();
    }
}

// No joystick to use: the driver goes, the box slides out with the screen as it is.
int sans_joystick(DIALOGUE* d, const Texte* erreur)
{
    remove_joystick();
    Joystick_actif = 0;
    if (erreur) {
        // The longest message runs past the box; that part is taken off the
        // backdrop again before the box leaves.
        int droite = d->x + d->largeur;
        int l = erreur->x + longueur_texte(erreur->style, erreur->texte) - droite;
        int h = hauteur_char(erreur->style);
        BITMAP* dessous = l > 0 ? create_bitmap(l, h) : nullptr;
        if (dessous) blit(main_buffer, dessous, droite, erreur->y, 0, 0, l, h);
        ecrit(*erreur);
        rafraichi();
        attente_ticks(PAUSE_ERREUR);
        if (dessous) {
            blit(dessous, main_buffer, 0, 0, droite, erreur->y, l, h);
            destroy_bitmap(dessous);
        }
    }
    libere_menu(d);
    return 0;
}

// Leaving before both buttons are chosen keeps the buttons as they were: the
// pad is still there to play with.
int sans_manette(DIALOGUE* d)
{
    libere_menu(d);
    return 1;
}

// The two buttons of a pad, after its name; the choice is kept in the pads'
// own file, the calibration is neither needed nor changed.
int setup_manette(DIALOGUE* d)
{
    Reglage r = {true, false, -1, -1};
    vide_clavier();
    dessine_textes(r);
    rafraichi();
    r.tir = attend_bouton(d, r, -1);
    if (r.tir < 0) return sans_manette(d);
    r.choix_special = true;
    dessine_textes(r);
    rafraichi();
    r.special = attend_bouton(d, r, r.tir);
    if (r.special < 0) return sans_manette(d);
    dessine_textes(r);
    rafraichi();
    while (passe_reglage(d, r) == 0) laisse_processeur();
    libere_menu(d);
    Boutons_manettes = {1u << r.tir, 1u << r.special};
    Boutons_manettes_choisis = true;
    return 1;
}

}  // namespace

int (*installe_joystick)() = installe_autodetect;

int setup_joystick_menu()
{
    DIALOGUE* d = cree_menu("JOYSTICK SETUP");
    ajoute_sortie(d, SETUP_EXIT);
    ouvre_menu(d);
    lit_manettes();
    if (nb_manettes() > 0) return setup_manette(d);

    if (Joystick_actif) remove_joystick();
    ecrit(CENTRER);
    // A key pressed in the menus before must not pass for the centred stick.
    vide_clavier();
    ecrit(PRESSER);
    rafraichi();
    // Held on, Enter or Escape would act on the box at its first poll.
    attente_relache(attente_readkey() >> 8);

    // The library takes the centre position as it installs.
    if (installe_joystick() != 0) return sans_joystick(d, &ERREUR_INIT);
    if (num_joysticks == 0) return sans_joystick(d, &ERREUR_ABSENT);
    // One button cannot give two different ones.
    if (joy[0].num_buttons < 2) return sans_joystick(d, &ERREUR_BOUTONS);

    Reglage r = {false, false, -1, -1};
    ecrit(CHOIX_TIR);
    rafraichi();
    r.tir = attend_bouton(d, r, -1);
    if (r.tir < 0) return sans_joystick(d, nullptr);
    r.choix_special = true;
    dessine_textes(r);
    rafraichi();
    r.special = attend_bouton(d, r, r.tir);
    if (r.special < 0) return sans_joystick(d, nullptr);
    dessine_textes(r);
    rafraichi();
    Joystick_actif = 1;

    while (passe_reglage(d, r) == 0) laisse_processeur();
    libere_menu(d);
    Game_settings.bouton_tir = r.tir;
    Game_settings.bouton_special = r.special;
    return 1;
}
