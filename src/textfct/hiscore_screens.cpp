#include "textfct/hiscore_screens.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "game/buffers.h"
#include "game/entry_replays.h"
#include "shell/options_file.h"
#include "shell/pointer.h"
#include "shell/replay_file.h"
#include "shell/quit_request.h"
#include "shell/fades.h"
#include "shell/timers.h"
#include "textfct/dialogue.h"
#include "textfct/entry.h"
#include "textfct/fonts.h"
#include "textfct/hiscores.h"

namespace {

constexpr int BANNIERE_L = 250;
constexpr int BANNIERE_H = 30;
constexpr int BANNIERE_HAUTEUR_ECRAN = 50;
constexpr int BANNIERE_X_SCORE = 185;
constexpr int CHAMP_SCORE = 5;  // characters of a score's field
constexpr int MARGE_SCORE = 5;  // a long score stops this far from the edge
constexpr int NOM_SAISI = 9;  // characters of a typed name

constexpr int ECRAN_L = 640;
constexpr int ECRAN_H = 480;
constexpr int PANNEAU_X = 170;
constexpr int PANNEAU_Y = 150;  // where it rests
constexpr int PANNEAU_L = 300;
constexpr int PANNEAU_H = 330;
constexpr int ELAN_SORTIE = 2;  // the panel leaves faster than it came
constexpr int PANNEAU_Y0 = 15;  // the banner's top in the panel
constexpr int Y_DIFFICULTE = 68;  // between the banner and the list

int choisi = -1;  // the place whose replay the panel chose

int ligne_liste(int y0, int k) { return y0 + 55 + 25 * k; }

int32_t score_borne(long score)
{
    if (score > INT32_MAX) return INT32_MAX;
    if (score < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(score);
}

void pose_nom(int i, const char* nom)
{
    std::memset(Hs_list->nom[i], 0, HISCORE_NOM);
    std::strncpy(Hs_list->nom[i], nom, HISCORE_NOM - 1);
}

void insere(int i, long score, const char* nom) { insere_dans_table(Hs_list, i, score_borne(score), nom); }

// The width of a score as ecrit_long draws it in its field.
int largeur_score(int style, int32_t score)
{
    char nombre[16];
    int n = std::snprintf(nombre, sizeof nombre, "%d", score);
    return longueur_texte(style, nombre) + std::max(CHAMP_SCORE - n, 0) * longueur_texte(style, " ");
}

// A score longer than its field grows to the right while it fits in the
// width, then moves left: every int32 is shown whole.
int x_score(int x, int32_t score, int style, int largeur)
{
    return std::min(x, largeur - MARGE_SCORE - largeur_score(style, score));
}

void ecran_felicitations(BITMAP* bmp, int cx, int cy, long score)
{
    constexpr const char* AVEC = "WITH :        ";
    constexpr int CHAMP = 7;
    const int x = cx - 30;
    ecrit_texte(PLACEMENT_POS, 2, bmp, "C O N G R A T U L A T I O N S", cx - 150, cy + 20);
    ecrit_texte(PLACEMENT_POS, 2, bmp, "YOU ARE N'1", cx - 65, cy + 70);
    ecrit_texte(PLACEMENT_POS, 2, bmp, AVEC, cx - 95, cy + 120);
    int fin = ecrit_long(2, bmp, score_borne(score), CHAMP, x, cy + 120);
    // a score longer than the blank left for it pushes "Pts" by what it overruns
    int deborde = std::max(0, fin - x - CHAMP * longueur_texte(2, " "));
    ecrit_texte(PLACEMENT_POS, 2, bmp, "Pts", cx - 95 + longueur_texte(2, AVEC) + deborde, cy + 120);
    ecrit_texte(PLACEMENT_POS, 2, bmp, "ENTER YOUR NAME", cx - 85, cy + 170);
}

// The keyboard and mouse are read before every picture, so that the wait
// can tell a control let go.
void montre_apres_lecture(BITMAP* image)
{
    lit_clavier();
    if (mouse_needs_poll()) poll_mouse();
    attente_retrace();
    blit(image, screen, 0, 0, 0, 0, ECRAN_L, ECRAN_H);
}

void montre_main_buffer() { montre_apres_lecture(main_buffer); }

// True once Space was down and has been let go.
bool espace_relachee()
{
    if (!key[KEY_SPACE]) return false;
    while (key[KEY_SPACE]) montre_main_buffer();
    return true;
}

// The entries that keep their replay get a gold arrow at the start of their line.
void marque_replays(BITMAP* panneau, bool marques[NB_HISCORES])
{
    const int couleur = makecol(255, 210, 40);
    for (int i = 0; i < NB_HISCORES; i++) {
        Replay r;
        marques[i] = lit_replay_entree(Hs_list, i, &r);
        if (!marques[i]) continue;
        // the first place's line is the banner, which fills the width: its
        // mark stands under it and points up at it, not at the difficulty's name
        if (i == 0) {
            const int y = PANNEAU_Y0 + BANNIERE_HAUTEUR_ECRAN + 4;
            triangle(panneau, 9, y, 5, y + 10, 13, y + 10, couleur);
            continue;
        }
        const int y = ligne_liste(PANNEAU_Y0, i) + 3;
        triangle(panneau, 5, y, 5, y + 10, 13, y + 5, couleur);
    }
}

// The place whose line is under the screen's (x, y), or -1.
int ligne_sous(int x, int y)
{
    x -= PANNEAU_X;
    y -= PANNEAU_Y;
    if (x < 0 || x >= PANNEAU_L) return -1;
    if (y >= PANNEAU_Y0 && y < ligne_liste(PANNEAU_Y0, 1)) return 0;
    for (int k = 1; k < NB_HISCORES; k++)
        if (y >= ligne_liste(PANNEAU_Y0, k) && y < ligne_liste(PANNEAU_Y0, k + 1)) return k;
    return -1;
}

// The place a number key names: 1 to 9, then 0 for the tenth.
int place_de_la_touche(int scancode)
{
    if (scancode >= KEY_1 && scancode <= KEY_9) return scancode - KEY_1;
    if (scancode >= KEY_1_PAD && scancode <= KEY_9_PAD) return scancode - KEY_1_PAD;
    if (scancode == KEY_0 || scancode == KEY_0_PAD) return NB_HISCORES - 1;
    return -1;
}

}  // namespace

int prend_replay_choisi()
{
    const int i = choisi;
    choisi = -1;
    return i;
}

int place_hiscore(long score) { return place_dans_table(Hs_list, score); }

void show_hiscore_list(BITMAP* bmp, int cx, int y0)
{
    // a score too long for the banner widens it, which the stretch takes back
    const int32_t meilleur = Hs_list->score[0];
    const int largeur = std::max(BANNIERE_L, BANNIERE_X_SCORE + largeur_score(2, meilleur) + MARGE_SCORE);
    BITMAP* banniere = create_bitmap(largeur, BANNIERE_H);
    if (banniere) {
        clear_to_color(banniere, makecol(255, 0, 255));
        ecrit_texte(PLACEMENT_POS, 2, banniere, "N'", 0, 1);
        ecrit_long(2, banniere, 1, 2, 20, 1);
        ecrit_texte(PLACEMENT_POS, 2, banniere, Hs_list->nom[0], 60, 1);
        ecrit_long(2, banniere, meilleur, CHAMP_SCORE, BANNIERE_X_SCORE, 1);
    }
    acquire_bitmap(bmp);
    if (banniere) stretch_sprite(bmp, banniere, 0, y0, bmp->w, BANNIERE_HAUTEUR_ECRAN);
    for (int k = 1; k < NB_HISCORES; k++) {
        int y = ligne_liste(y0, k);
        ecrit_texte(PLACEMENT_POS, 1, bmp, "N'", cx - 130, y);
        ecrit_long(1, bmp, k + 1, 2, cx - 110, y);
        ecrit_texte(PLACEMENT_POS, 1, bmp, Hs_list->nom[k], cx - 65, y);
        const int32_t score = Hs_list->score[k];
        ecrit_long(1, bmp, score, CHAMP_SCORE, x_score(cx + 70, score, 1, bmp->w), y);
    }
    release_bitmap(bmp);
    if (banniere) destroy_bitmap(banniere);
}

int get_placed_hiscore(BITMAP* bmp, int cx, int cy, long score)
{
    int i = place_hiscore(score);
    if (i < 0) return 0;
    char nom[NOM_SAISI + 1];
    if (i > 0) {
        insere(i, score, " ");
        show_hiscore_list(bmp, cx, cy);
        get_texte(2, bmp, nom, NOM_SAISI, cx - 65, ligne_liste(cy, i));
        pose_nom(i, nom);
    } else {
        ecran_felicitations(bmp, cx, cy, score);
        get_texte(2, bmp, nom, NOM_SAISI, cx - 65, cy + 220);
        insere(0, score, nom);
    }
    // kept on disk at once: a crash later in the run does not lose the name
    retient_entree(i);
    save_hiscore_list();
    return 1;
}

void affichage_hiscore_liste()
{
    BITMAP* panneau = create_bitmap(PANNEAU_L, PANNEAU_H);
    BITMAP* dessous = create_bitmap(PANNEAU_L, PANNEAU_H);
    if (!panneau || !dessous) {
        if (panneau) destroy_bitmap(panneau);
        if (dessous) destroy_bitmap(dessous);
        return;
    }
    clear_to_color(panneau, makecol(142, 88, 89));
    show_hiscore_list(panneau, PANNEAU_L / 2, PANNEAU_Y0);
    // each difficulty keeps its own table
    const char* table = titre_difficulte(Choix.difficulte);
    ecrit_texte(PLACEMENT_POS, 1, panneau, table, (PANNEAU_L - longueur_texte(1, table)) / 2, Y_DIFFICULTE);
    bool marques[NB_HISCORES];
    marque_replays(panneau, marques);
    // the slides leave the panel's rows behind them: what it covers comes back at the end
    montre_pointeur(nullptr);
    blit(main_buffer, dessous, PANNEAU_X, PANNEAU_Y, 0, 0, PANNEAU_L, PANNEAU_H);

    const Glissement g = {panneau, main_buffer, PANNEAU_X, PANNEAU_Y, PANNEAU_L, PANNEAU_H,
                          montre_apres_lecture, true, ELAN_SORTIE};
    glisse_vers_le_haut(g);

    // only a click or a key made while the panel waits counts; a click on a
    // marked line, or its number, plays that entry's replay
    reset_btg();
    clear_keybuf();
    choisi = -1;
    while (!arret_demande()) {
        montre_main_buffer();
        const int touche = keypressed() ? place_de_la_touche(readkey() >> 8) : -1;
        if (touche >= 0 && marques[touche]) choisi = touche;
        if (choisi < 0 && clic_btg()) {
            const int i = ligne_sous(mouse_x, mouse_y);
            if (i >= 0 && marques[i]) choisi = i;
            break;
        }
        if (choisi >= 0 || espace_relachee()) break;
    }

    montre_pointeur(nullptr);
    blit(main_buffer, panneau, PANNEAU_X, PANNEAU_Y, 0, 0, PANNEAU_L, PANNEAU_H);
    montre_pointeur(main_buffer);
    glisse_vers_le_bas(g);

    montre_pointeur(nullptr);
    blit(dessous, main_buffer, 0, 0, PANNEAU_X, PANNEAU_Y, PANNEAU_L, PANNEAU_H);
    montre_pointeur(main_buffer);
    montre_main_buffer();

    destroy_bitmap(dessous);
    destroy_bitmap(panneau);
    // neither the closing click nor the keys typed meanwhile reach the menu
    reset_btg();
    vide_clavier();
}
