/*
 * Shots are made from a table row by creation_tir, linked into the list of their camp, then moved
 * by the routine stored in fct_mvmt. That routine also decides when the shot ends: leaving its
 * bounds, meeting scenery or, for the special emitter, finishing its rings. Ending a shot frees
 * it, so nothing may touch the record after destruction_tir or fin_de_course, and a walk over a
 * list must have read next before calling the routine. Damage is fixed at creation from Niveau.
 */
#include "combat/shots.h"

#include "combat/explosions.h"
#include "game/lists.h"
#include "game/pan.h"
#include "game/progress.h"
#include "game/resources.h"
#include "game/sprite_slots.h"
#include "game/sprites.h"
#include "game/view.h"
#include "shell/sound.h"
#include "shell/trig.h"
#include "world/scroll.h"
#include "world/stage.h"

#include <cstdlib>

namespace {

struct TypeTir {
    int degats;            // at Niveau 0 and 1
    int degats_niveau;     // added per step of Niveau / 2
    int rayon2;
    int slot;              // picture in Tab_sprite
    void (*fct_mvmt)(Shoot_struct*);
    FSOUND_SAMPLE** son;   // null: silent
    // Starting value of the shot's counter, whose meaning depends on fct_mvmt.
    int compteur;
};

// Indexed by GenreTir, so rows must keep the enum's order; the assertion below checks only their
// number.
constexpr TypeTir types_tir[] = {
    {5, 0, 16, SLOT_TIR_ARME1, Tir1_mvmt, nullptr, 0},                 // TIR_ARME1
    {5, 0, 25, SLOT_TIR_ARME2, Tir2_mvmt, nullptr, 0},                 // TIR_ARME2
    {5, 0, 25, SLOT_TIR_ARME3_AVANT, Tir1_mvmt, nullptr, 0},           // TIR_ARME3_AVANT
    {5, 0, 25, SLOT_TIR_ARME3_ARRIERE, Tir1_mvmt, nullptr, 0},         // TIR_ARME3_ARRIERE
    {5, 0, 25, SLOT_TIR_ARME3_BAS, Tir1_mvmt, nullptr, 0},             // TIR_ARME3_BAS
    {5, 0, 25, SLOT_TIR_ARME3_HAUT, Tir1_mvmt, nullptr, 0},            // TIR_ARME3_HAUT
    {5, 0, 36, SLOT_TIR_ARME4, Tir1_mvmt, nullptr, 0},                 // TIR_ARME4
    {20, 10, 25, SLOT_TIR_ENNEMI1, Tir1_mvmt, &SON_TIR_ENEM1, 0},      // TIR_VAGUE
    {20, 10, 25, SLOT_TIR_ENNEMI2, Tir1_mvmt, &SON_TIR_ENEM1, 0},      // TIR_DERIVE
    {28, 14, 10, SLOT_TIR_ENNEMI3, Tir1_mvmt, &SON_TIR_ENEM4, 0},      // TIR_DROIT
    {28, 14, 10, SLOT_TIR_ENNEMI4, Tir1_mvmt, &SON_TIR_ENEM7, 0},      // TIR_TOURELLE
    {28, 14, 10, SLOT_TIR_ENNEMI5, Tir1_mvmt, &SON_TIR_ENEM6, 0},      // TIR_MARCHEUR
    {5, 0, 36, SLOT_TIR_ARME4, Tir2_mvmt, nullptr, 0},                 // TIR_ARME4_COURBE
    {5, 0, 36, SLOT_TIR_ARME4, Tir4_mvmt1, nullptr, 0},                // TIR_ARME4_BOMBE
    {0, 0, 0, SLOT_INVISIBLE, Tir_special_base, &SON_TIR_SPECIAL, 3},  // TIR_EMETTEUR_SPECIAL
    {20, 10, 30, SLOT_TIR_BOSS, Tir1_mvmt, &SON_TIR_BOSS1, 0},         // TIR_BOSS
    {20, 0, 400, SLOT_BALLE_SPECIALE, Tir_special_mvmt, nullptr, 0},   // TIR_BALLE_SPECIALE
};
static_assert(sizeof(types_tir) / sizeof(types_tir[0]) == NB_TYPES_TIR, "one row per shot kind");

constexpr int MARGE_DROITE = 645;      // a shot lives until 5 pixels past the right edge
constexpr int HAUT_MAP = MONDE_LIGNES * TAILLE_TILE;

constexpr int BALLES_PAR_VAGUE = 20;
// 20 bullets at 18 degrees make a full turn of 360.
constexpr int PAS_ANGLE_VAGUE = 18;
constexpr int DERNIERE_VAGUE = 3;
constexpr int DECALAGE_VAGUE[DERNIERE_VAGUE] = {0, 7, 14};   // each ring turned by 7 degrees
constexpr float VITESSE_BALLE = 9.0f;

bool hors_champ(int x) { return x < pos_mondex || x > pos_mondex + MARGE_DROITE; }

// Straight and curving shots end past either edge of the view, or above or
// below the map, where there is no scenery to test; on scenery they burst.
void fin_de_course(Shoot_struct* s)
{
    // May free s, so it has to be the caller's last step. The bounds come first because
    // collision_monde must only see rows inside the map.
    int x = static_cast<int>(s->posx);
    int y = static_cast<int>(s->posy);
    if (hors_champ(x) || y < 0 || y >= HAUT_MAP) {
        destruction_tir(s);
    } else if (collision_monde(x, y)) {
        creation_explosion(EXPLOSION_PETITE, s->posx, s->posy);
        destruction_tir(s);
    }
}

}  // namespace

void destruction_tir(Shoot_struct* s)
{
    // camp picks the head to update, so it must still name the list the shot was linked into.
    retire_de_liste(s->camp == CAMP_JOUEUR ? haut_list_tir_play : haut_list_tir_ennemi, s);
    std::free(s);
}

void delete_list_tir()
{
    while (haut_list_tir_play) destruction_tir(haut_list_tir_play);
    delete_list_tir_ennemi();
}

void delete_list_tir_ennemi()
{
    while (haut_list_tir_ennemi) destruction_tir(haut_list_tir_ennemi);
}

void creation_tir(int camp, int kind, float x, float y, float vx, float vy)
{
    if (kind < 0 || kind >= NB_TYPES_TIR) return;
    Shoot_struct* s = static_cast<Shoot_struct*>(std::calloc(1, sizeof(Shoot_struct)));
    if (!s) return;
    int pan = pan_tir(x);

    bool joueur = camp <= CAMP_JOUEUR;
    insere_en_tete(joueur ? haut_list_tir_play : haut_list_tir_ennemi, s);
    // Stored as exactly one of the two camps, even for a negative argument, because
    // destruction_tir compares it with CAMP_JOUEUR.
    s->camp = joueur ? CAMP_JOUEUR : CAMP_ENNEMI;

    const TypeTir& t = types_tir[kind];
    s->posx = x;
    s->posy = y;
    s->vitx = vx;
    s->vity = vy;
    // Niveau counts in pairs: a TIR_DROIT deals 28 at Niveau 1, 28 + 14 = 42 at 2 and 3, and 56 at
    // 4.
    s->degats = t.degats + t.degats_niveau * (Niveau >> 1);
    s->rayon2 = t.rayon2;
    s->compteur = t.compteur;
    s->sprite = Tab_sprite[t.slot];
    s->fct_mvmt = t.fct_mvmt;
    if (t.son) joue_son_pan(*t.son, pan);
}

void Tir1_mvmt(Shoot_struct* s)
{
    s->posx += s->vitx;
    s->posy += s->vity;
    fin_de_course(s);
}

void Tir2_mvmt(Shoot_struct* s)
{
    s->compteur++;
    s->posx += s->vitx;
    // The vertical step grows each frame: with vity 2 it is 0.4 on the first frame, 2 on the fifth
    // and 4 on the tenth. vity itself stays unchanged.
    s->posy += s->compteur * 0.2f * s->vity;
    fin_de_course(s);
}

void Tir4_mvmt1(Shoot_struct* s)
{
    if (s->posy < 442) {
        // Looks 14 pixels below the bomb, so it hops before its centre enters the blocking cell.
        // The hop sets vity to -5; gravity adds 1 a frame, so it climbs 5, 4, 3, 2 and 1 pixels,
        // then hangs for a frame before falling.
        if (attribut_sous(static_cast<int>(s->posx), static_cast<int>(s->posy + 14)) & ATT_BLOQUE) {
            s->vity = -5;
            s->vitx = 5;
        } else {
            s->vity += 1;
        }
    } else {
        s->vity += 1;
    }
    // Limits the fall to 10 pixels a frame, less than the 14 looked ahead.
    if (s->vity > 10) s->vity = 10;
    s->posx += s->vitx;
    s->posy += s->vity;

    int x = static_cast<int>(s->posx);
    int y = static_cast<int>(s->posy);
    if (x > pos_mondex + MARGE_DROITE || y >= 479) {
        destruction_tir(s);
    } else if (collision_monde(x, y)) {
        creation_explosion(EXPLOSION_PETITE, s->posx, s->posy);
        destruction_tir(s);
    }
}

void Tir_special_base(Shoot_struct* s)
{
    s->compteur++;
    // The table starts compteur at 3, so the first ring leaves on the first call and the others on
    // the fifth and ninth.
    if (s->compteur <= 3) return;
    s->compteur = 0;
    // The emitter uses rayon2 as its ring count, from 0 in the table to 3; the index below is one
    // less.
    s->rayon2++;
    int decalage = DECALAGE_VAGUE[(s->rayon2 < DERNIERE_VAGUE ? s->rayon2 : DERNIERE_VAGUE) - 1];
    for (int i = 0; i < BALLES_PAR_VAGUE; i++) {
        int a = PAS_ANGLE_VAGUE * i + decalage;
        // Bullets join the head of the player list, the one that holds the emitter, while it is
        // still linked.
        creation_tir(CAMP_JOUEUR, TIR_BALLE_SPECIALE, s->posx, s->posy, VITESSE_BALLE * cosinus(a),
                     VITESSE_BALLE * sinus(a));
    }
    if (s->rayon2 >= DERNIERE_VAGUE) {
        // Enemy shots vanish only with the third ring. The emitter goes last, after its position
        // has served for every bullet.
        delete_list_tir_ennemi();
        destruction_tir(s);
    }
}

void Tir_special_mvmt(Shoot_struct* s)
{
    s->posx += s->vitx;
    s->posy += s->vity;
    int x = static_cast<int>(s->posx);
    int y = static_cast<int>(s->posy);
    // Without a scenery test, only the view's sides and the rows 35 to 478 end a bullet.
    if (hors_champ(x) || y < 35 || y > 478) destruction_tir(s);
}
