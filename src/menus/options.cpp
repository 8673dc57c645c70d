/*
 * Runs the options box and the boxes it opens: controls, keys, sounds and game choices. Each
 * function builds a box, opens it, acts on the codes attend_choix returns and frees it. Buttons
 * are given pointers into Game_settings or a player's key block, while the game choices are
 * changed here, in Choix. A child menu runs between cache_menu and rend_menu, so that its parent's
 * box is hidden meanwhile. Choices that clash, or need a joystick that is not there, are put right
 * here and the box marked for redrawing.
 */
#include "menus/options.h"

#include <allegro.h>
#include <cstdio>

#include "menus/principal.h"
#include "shell/folders.h"
#include "shell/options_file.h"
#include "shell/pads.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "textfct/dialogue.h"
#include "textfct/hiscores.h"

namespace {

// Codes of the buttons.
enum { OPT_CONTROLES = 1, OPT_SONS, OPT_JEU, OPT_EXIT };
// Codes need to differ only within one box: 1 is the controls button in the options box and player
// 1's switch here.
enum { CTRL_FLIP_1 = 1, CTRL_SETUP_1, CTRL_FLIP_2, CTRL_SETUP_2, CTRL_EXIT };
constexpr int CLAVIER_EXIT = 3;
constexpr int SONS_EXIT = 1;

// Values of Game_settings.controle. un_seul_joystick counts through them, so they must stay
// consecutive, with the keyboard first.
constexpr int CLAVIER = 1;
constexpr int JOYSTICK = 2;

// A child menu runs with its parent's box out of the way.
void sous_menu(DIALOGUE* d, void (*menu)())
{
    // The pointer's place is kept here and handed back to rend_menu once the child has returned.
    PlacePointeur p = cache_menu(d);
    menu();
    rend_menu(d, p);
}

// A row's place in the table is also the index of its key in the player's block, so the rows
// cannot be reordered alone.
struct LigneTouche {
    const char* texte;
    int y;
};
// The first six keys of a player's block, in its order; the seventh is not shown.
constexpr LigneTouche lignes_touches[] = {
    {"Move up :", 78},  {"Move down :", 110}, {"Move right :", 142},
    {"Move left :", 174}, {"Shoot :", 206},   {"Special :", 238},
};
static_assert(sizeof lignes_touches / sizeof lignes_touches[0] == NB_TOUCHES - 1,
              "every key but the spare one");

// One player's controller switch and the set-up behind it.
struct Joueur {
    int n;          // 0 or 1
    int flip, setup;
};
// controls_menu looks up the returned code here to find the player and which of the two buttons
// was used.
constexpr Joueur joueurs[] = {{0, CTRL_FLIP_1, CTRL_SETUP_1}, {1, CTRL_FLIP_2, CTRL_SETUP_2}};

// The switch of player n has just been flipped: one joystick for two players,
// so the one flipping onto the other's goes back to the keyboard; with two
// pads each player has one.
void un_seul_joystick(DIALOGUE* d, int n)
{
    // A reference, so the changes below go straight into the settings.
    int& c = Game_settings.controle[n];
    if (c == JOYSTICK && nb_manettes() >= 2) return;
    // Both players may share the keyboard; only a joystick can clash. With both on 2, c goes to 3,
    // passes JOYSTICK and wraps to 1, the keyboard.
    if (c > CLAVIER && c == Game_settings.controle[1 - n]) {
        c++;
        if (c > JOYSTICK) c = CLAVIER;
        d->redessine = 1;
    }
}

void setup_joueur(DIALOGUE* d, int n)
{
    PlacePointeur p = cache_menu(d);
    if (Game_settings.controle[n] == CLAVIER) {
        // The key menu numbers players from 1, the settings from 0.
        setup_keyboard_menu(n + 1);
    } else if (setup_joystick_menu() == 0) {
        // A result of 0 also comes from leaving the joystick set-up before both buttons are
        // chosen, as its driver has then been removed. A pad's set-up returns 1 even when left
        // early.
        Game_settings.controle[n] = CLAVIER;
        d->redessine = 1;
    }
    rend_menu(d, p);
}

// Leaving with a player on a joystick that is not set up sets it up; without
// one, every joystick player goes back to the keyboard.
void joystick_avant_sortie(DIALOGUE* d)
{
    bool attendu = false;
    for (int c : Game_settings.controle) attendu = attendu || c == JOYSTICK;
    // A connected pad is enough: it can be played without going through the set-up.
    if (!attendu || Joystick_actif || nb_manettes() > 0) return;
    // The box slides away for the set-up and comes back afterwards, so the caller must still hold
    // it and free it only after this returns.
    fermeture_dialogue_scroll_down(d);
    if (setup_joystick_menu() == 0) {
        for (int& c : Game_settings.controle)
            if (c == JOYSTICK) c = CLAVIER;
        d->redessine = 1;
    }
    ouverture_dialogue_scroll_up(d);
}

// One choice of play a line: a click turns it to its next value. The values
// are padded to one width, so that the line's target stays the same.
struct LigneChoix {
    const char* texte;
    int y;
    // A pointer to member, so that one row reaches the same field in both Choix and CHOIX_DEFAUT.
    int Choix_jeu::*champ;
    // Indexed by the field's value; a null ends a list shorter than the difficulties.
    const char* valeurs[NB_DIFFICULTES];
};
constexpr LigneChoix lignes_choix[] = {
    {"Difficulty :  ", 80, &Choix_jeu::difficulte, {"EASY  ", "NORMAL", "HARD  "}},
    {"Auto-fire :  ", 125, &Choix_jeu::tir_auto, {"Off", "On ", nullptr}},
    {"Player 2 joins :  ", 170, &Choix_jeu::joueur2_sur_touche, {"at start", "on a key", nullptr}},
    {"Pause if away :  ", 215, &Choix_jeu::pause_perte_focus, {"Off", "On ", nullptr}},
};
constexpr int NB_LIGNES_CHOIX = sizeof lignes_choix / sizeof lignes_choix[0];

// Taking the array by reference keeps its size known, so snprintf cuts a long text to fit the
// button. The field must already index a value that is not null.
void texte_choix(char (&texte)[TEXTE_BOUTON], const LigneChoix& l)
{
    std::snprintf(texte, sizeof texte, "%s%s", l.texte, l.valeurs[Choix.*l.champ]);
}

// The value after v, back to the first after the last.
int suivante(const LigneChoix& l, int v)
{
    // For Off and On, 0 gives 1; from 1 the next entry is null, so it returns to 0. The bound is
    // tested first, so the table is not read past its end.
    return v + 1 < NB_DIFFICULTES && l.valeurs[v + 1] ? v + 1 : 0;
}

}  // namespace

void options_menu()
{
    DIALOGUE* d = cree_menu("OPTIONS");
    add_texte_bouton(d, texte_joueurs(Game_settings.nb_joueurs), ALIGNE_CENTRE, 0, 90, BT_JOUEURS, 0,
                     &Game_settings.nb_joueurs, nullptr);
    add_texte_bouton(d, "CONTROLS", ALIGNE_CENTRE, 0, 135, BT_BOUTON, OPT_CONTROLES, nullptr, nullptr);
    add_texte_bouton(d, "SOUNDS", ALIGNE_CENTRE, 0, 180, BT_BOUTON, OPT_SONS, nullptr, nullptr);
    add_texte_bouton(d, "GAME", ALIGNE_CENTRE, 0, 225, BT_BOUTON, OPT_JEU, nullptr, nullptr);
    ajoute_sortie(d, OPT_EXIT);
    ouvre_menu(d);
    // The box stays open after each child menu; a code other than the three above ends the loop.
    for (;;) {
        int r = attend_choix(d);
        if (r == OPT_CONTROLES) {
            sous_menu(d, controls_menu);
        } else if (r == OPT_SONS) {
            sous_menu(d, sons_menu);
        } else if (r == OPT_JEU) {
            sous_menu(d, jeu_menu);
        } else {
            break;
        }
    }
    libere_menu(d);
    // each difficulty keeps its own table
    change_hiscore_list(fichier_hiscores_de(Choix.difficulte).c_str());
}

void controls_menu()
{
    DIALOGUE* d = cree_menu("CONTROL SETTING");
    // The switches below are given pointers to these two entries, so the setting itself changes,
    // not a copy.
    int* c = Game_settings.controle;
    add_texte_bouton(d, "Player 1", ALIGNE_CENTRE, 0, 64, BT_TITRE, 0, nullptr, nullptr);
    add_texte_bouton(d, texte_controle(c[0]), ALIGNE_CENTRE, 0, 95, BT_CONTROLE, CTRL_FLIP_1, &c[0],
                     nullptr);
    add_texte_bouton(d, "Setup", ALIGNE_CENTRE, 0, 125, BT_BOUTON, CTRL_SETUP_1, nullptr, nullptr);
    add_texte_bouton(d, "Player 2", ALIGNE_CENTRE, 0, 166, BT_TITRE, 0, nullptr, nullptr);
    add_texte_bouton(d, texte_controle(c[1]), ALIGNE_CENTRE, 0, 197, BT_CONTROLE, CTRL_FLIP_2, &c[1],
                     nullptr);
    add_texte_bouton(d, "Setup", ALIGNE_CENTRE, 0, 227, BT_BOUTON, CTRL_SETUP_2, nullptr, nullptr);
    ajoute_sortie(d, CTRL_EXIT);
    ouvre_menu(d);
    for (;;) {
        int r = attend_choix(d);
        const Joueur* j = nullptr;
        // The exit code matches neither player, which leaves j null and ends the loop.
        for (const Joueur& p : joueurs)
            if (r == p.flip || r == p.setup) j = &p;
        if (!j) break;
        if (r == j->flip) {
            // The switch already holds its new value here; this only settles a clash with the
            // other player.
            un_seul_joystick(d, j->n);
        } else {
            setup_joueur(d, j->n);
        }
    }
    joystick_avant_sortie(d);
    libere_menu(d);
}

void setup_keyboard_menu(int joueur)
{
    // Any number other than 1 means player 2.
    int p = joueur == 1 ? 0 : 1;
    int* touches = touches_joueur(p);
    DIALOGUE* d = cree_menu(p == 0 ? "PLAYER 1 KEYS" : "PLAYER 2 KEYS");
    // Each button points at its own key in the player's block, so there is nothing to copy back
    // when the box closes.
    for (int i = 0; i < NB_TOUCHES - 1; i++)
        add_texte_bouton(d, lignes_touches[i].texte, ALIGNE_X, 20, lignes_touches[i].y, BT_TOUCHE, 0,
                         &touches[i], nullptr);
    ajoute_sortie(d, CLAVIER_EXIT);
    ouvre_menu(d);
    attend_choix(d);
    libere_menu(d);
}

void sons_menu()
{
    struct LigneVolume {
        const char* texte;
        int y;
        int* valeur;
    };
    const LigneVolume lignes[] = {
        {"Sounds :", 125, &Game_settings.vol_sons},
        {"Music :", 200, &Game_settings.vol_musique},
    };
    DIALOGUE* d = cree_menu("SOUND SETTING");
    // The minus, the level and the plus of a line share one pointer, so they all work on the same
    // volume.
    for (const LigneVolume& l : lignes) {
        add_texte_bouton(d, l.texte, ALIGNE_X, 20, l.y, BT_TITRE, 0, nullptr, nullptr);
        add_texte_bouton(d, "-", ALIGNE_X, 130, l.y, BT_MOINS, 0, l.valeur, nullptr);
        add_texte_bouton(d, nullptr, ALIGNE_X, 145, l.y, BT_NIVEAU, 0, l.valeur, nullptr);
        add_texte_bouton(d, "+", ALIGNE_X, 255, l.y, BT_PLUS, 0, l.valeur, nullptr);
    }
    // The volumes stay in the box without a device; only this notice is added.
    if (!son_disponible())
        add_texte_bouton(d, "No audio device: no sound", ALIGNE_CENTRE, 0, 240, BT_TITRE, 0, nullptr, nullptr);
    ajoute_sortie(d, SONS_EXIT);
    ouvre_menu(d);
    attend_choix(d);
    libere_menu(d);
}

void jeu_menu()
{
    DIALOGUE* d = cree_menu("GAME SETTING");
    char texte[TEXTE_BOUTON];
    for (int i = 0; i < NB_LIGNES_CHOIX; i++) {
        const LigneChoix& l = lignes_choix[i];
        // A value outside the list, or on a null entry, goes back to the default before
        // texte_choix uses it as an index. The range is tested first, so that the table is not
        // read out of bounds.
        if (Choix.*l.champ < 0 || Choix.*l.champ >= NB_DIFFICULTES || !l.valeurs[Choix.*l.champ])
            Choix.*l.champ = CHOIX_DEFAUT.*l.champ;
        texte_choix(texte, l);
        // Codes run from 1 in the order of the rows, so row 0 has code 1 and the exit comes just
        // after the last row. The button gets no value pointer, as the loop below changes the
        // field itself.
        add_texte_bouton(d, texte, ALIGNE_X, 20, l.y, BT_BOUTON, i + 1, nullptr, nullptr);
    }
    ajoute_sortie(d, NB_LIGNES_CHOIX + 1);
    ouvre_menu(d);
    for (;;) {
        const int r = attend_choix(d);
        if (r < 1 || r > NB_LIGNES_CHOIX) break;
        const LigneChoix& l = lignes_choix[r - 1];
        Choix.*l.champ = suivante(l, Choix.*l.champ);
        // Only the clicked line's text is rewritten, in the button's own array; null entries of
        // the box are skipped.
        for (DBOUTON* b : d->bouton)
            if (b && b->code == r) texte_choix(b->texte, l);
        d->redessine = 1;
    }
    libere_menu(d);
}
