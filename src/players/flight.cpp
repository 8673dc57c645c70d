#include "players/flight.h"

#include "combat/explosions.h"
#include "combat/shots.h"
#include "game/difficulty.h"
#include "game/progress.h"
#include "game/sprites.h"
#include "game/view.h"
#include "players/commands.h"
#include "players/player.h"
#include "players/players.h"
#include "world/scroll.h"

#include <cstdlib>

namespace {

constexpr int VITESSE_MAX = 16;
constexpr int CADENCE = 15;            // fire and special repeat once their counter exceeds it
constexpr int RELACHE = 16;            // counter value while a control is released
// Auto-fire: a shot every 4th frame, 9 a second, the pace of a quick steady
// tapping finger; a tap still fires at once, and tapping every other frame
// stays the fastest.
constexpr int CADENCE_AUTO = 3;
constexpr int ENERGIE_FUMEE = 20;      // a ship below this energy smokes
constexpr int PERIODE_FUMEE = 5;
constexpr int PERTE_PUISSANCE = 3;
constexpr int PUISSANCE_PROTEGEE = 11;  // the scenery takes no power at or below it

// A: the shot counters.
void compteurs(Player_Struct* p)
{
    p->cpt_tir++;
    p->cpt_special++;
}

// B: the frames run forwards, backwards while the ship moves left, faster
// while it moves sideways.
void animation(Player_Struct* p)
{
    p->vit_anim = p->vitx != 0 ? 1 : 4;
    p->cpt_anim++;
    if (p->cpt_anim > p->vit_anim) {
        if (p->vitx < 0) {
            if (--p->anim < 0) p->anim = 3;
        } else {
            if (++p->anim > 3) p->anim = 0;
        }
        p->cpt_anim = 0;
    }
}

// C
void bouclier(Player_Struct* p)
{
    if (p->bouclier && --p->cpt_bouclier < 1) p->bouclier = 0;
}

// D: a puff up to 15 px behind or 4 ahead, 10 above or 9 below.
void fumee(Player_Struct* p)
{
    if (Life >= ENERGIE_FUMEE) return;
    if (++p->cpt_fumee <= PERIODE_FUMEE) return;
    p->cpt_fumee = 0;
    int dy = (std::rand() % 320) / 16 - 10;
    int dx = (std::rand() % 320) / 16 - 15;
    creation_explosion(EXPLOSION_FUMEE, static_cast<float>(static_cast<int>(p->posx) + dx),
                       static_cast<float>(static_cast<int>(p->posy) + dy));
}

// One step of a speed while its control is pressed, or back towards 0 when
// it is released.
void vers_moins(int& v, bool presse)
{
    if (presse) {
        if (v > -VITESSE_MAX) v--;
    } else if (v < 0) {
        v++;
    }
}

void vers_plus(int& v, bool presse)
{
    if (presse) {
        if (v < VITESSE_MAX) v++;
    } else if (v > 0) {
        v--;
    }
}

// E: a released axis returns to 0, reversing brakes by two steps a frame.
void pilotage(Player_Struct* p, const Commandes& c)
{
    vers_moins(p->vity, c.haut);
    vers_plus(p->vity, c.bas);
    vers_plus(p->vitx, c.droite);
    vers_moins(p->vitx, c.gauche);
}

// F: a press fires at once, a held control every 16 frames (every 4th with auto-fire).
void tir(Player_Struct* p, const Commandes& c)
{
    if (!c.tir) {
        p->cpt_tir = RELACHE;
    } else if (p->cpt_tir > (Choix_partie.tir_auto ? CADENCE_AUTO : CADENCE)) {
        if (p->fct_tir) p->fct_tir(p);
        p->cpt_tir = 0;
    }
}

// G
void special(Player_Struct* p, const Commandes& c)
{
    if (!c.special) {
        p->cpt_special = RELACHE;
    } else if (Nb_special > 0 && p->cpt_special > CADENCE) {
        creation_tir(CAMP_JOUEUR, TIR_EMETTEUR_SPECIAL, p->posx, p->posy, 0, 0);
        p->cpt_special = 0;
        Nb_special--;
    }
}

// I: the shield saves energy and power, not the bounce.
void degats_decor(Player_Struct* p)
{
    if (!test_collision(p)) return;
    creation_explosion(EXPLOSION_TOUCHE, p->posx, p->posy);
    if (p->bouclier) return;
    Life -= regles_difficulte().degats_decor;
    if (Level > PUISSANCE_PROTEGEE) Level -= PERTE_PUISSANCE;
}

// J
void deplacement(Player_Struct* p)
{
    p->posx += p->vitx * Move_delta;
    p->posy += p->vity * Move_delta;
}

const Commandes& commandes_de(const Player_Struct* p) { return commandes_joueurs[p->num_joueur]; }

void vol_normal(Player_Struct* p)
{
    compteurs(p);
    animation(p);
    bouclier(p);
    fumee(p);
    const Commandes& c = commandes_de(p);
    pilotage(p, c);
    tir(p, c);
    special(p, c);
    cadrage(p);
    degats_decor(p);
    deplacement(p);
}

// Through scenery without damage and without the special shot.
void vol_blink(Player_Struct* p, void (*normal)(Player_Struct*))
{
    p->cpt_fumee++;
    p->cpt_tir++;
    animation(p);
    bouclier(p);
    const Commandes& c = commandes_de(p);
    pilotage(p, c);
    tir(p, c);
    cadrage(p);
    deplacement(p);
    if (--p->cpt_blink < 1) {
        p->fct_vol = normal;
        p->rayon2 = RAYON2_VAISSEAU;
        p->cpt_blink = 0;
        p->cpt_fumee = 0;
        Blink = 0;
    }
}

void amortit(int& v)
{
    if (v < 0) v++;
    else if (v > 0) v--;
}

// No control until both speeds have decayed; scenery bounces again for free.
// A ship still counting its blink goes back to blinking, whose end gives it
// back its radius and switches the blinking off.
void vol_collision(Player_Struct* p, const Famille_vol& famille)
{
    amortit(p->vity);
    amortit(p->vitx);
    bouclier(p);
    fumee(p);
    test_collision(p);
    cadrage(p);
    deplacement(p);
    if (p->vitx == 0 && p->vity == 0) {
        p->cpt_anim = 0;
        p->cpt_tir = 0;
        p->fct_vol = p->cpt_blink > 0 ? famille.blink : famille.normal;
    }
}

// What a scenery contact does to the speed steps: x and y are the ones reversed.
struct Rebond {
    Selon_signe x;
    Selon_signe y;
    int jet_x;     // not 0: a ship without horizontal speed is thrown back with these steps
    int jet_y;     // instead; 0 keeps vity
    bool coince;   // opposite corners: stopped dead, energy down to 2
};

// Indexed by the corner mask: 1 top right, 2 bottom right, 4 bottom left, 8 top left.
constexpr Rebond rebonds[] = {
    {GARDE, GARDE, 0, 0, false},             // 0 free
    {SI_POSITIF, SI_NEGATIF, -20, 10, false},  // 1 top right
    {SI_POSITIF, SI_POSITIF, -20, -10, false}, // 2 bottom right
    {TOUJOURS, GARDE, -20, 0, false},          // 3 right side
    {SI_NEGATIF, SI_POSITIF, 0, 0, false},     // 4 bottom left
    {GARDE, GARDE, 0, 0, true},                // 5 wedged
    {GARDE, TOUJOURS, 0, 0, false},            // 6 bottom side
    {SI_POSITIF, SI_POSITIF, 0, 0, false},     // 7 all but top left
    {SI_NEGATIF, SI_NEGATIF, 0, 0, false},     // 8 top left
    {GARDE, TOUJOURS, 0, 0, false},            // 9 top side
    {GARDE, GARDE, 0, 0, true},                // 10 wedged
    {SI_POSITIF, SI_NEGATIF, 0, 0, false},     // 11 all but bottom left
    {TOUJOURS, GARDE, 0, 0, false},            // 12 left side
    {SI_NEGATIF, SI_NEGATIF, 0, 0, false},     // 13 all but bottom right
    {SI_NEGATIF, SI_POSITIF, 0, 0, false},     // 14 all but top right
    {GARDE, GARDE, 0, 0, true},                // 15 wedged
};
static_assert(sizeof(rebonds) / sizeof(rebonds[0]) == 16, "one row per corner mask");

int inverse(int v, Selon_signe s) { return concerne(float(v), s) ? -v : v; }

int prochain_x(const Player_Struct* p) { return static_cast<int>(p->vitx * Move_delta + p->posx); }
int prochain_y(const Player_Struct* p) { return static_cast<int>(p->vity * Move_delta + p->posy); }

constexpr Famille_vol familles[] = {
    {Vol_Normal_kb, Vol_Blink_kb, Vol_Collision_kb},
    {Vol_Normal_joy, Vol_Blink_joy, Vol_Collision_joy},
};

}  // namespace

void Vol_Normal_kb(Player_Struct* p) { vol_normal(p); }
void Vol_Normal_joy(Player_Struct* p) { vol_normal(p); }
void Vol_Blink_kb(Player_Struct* p) { vol_blink(p, Vol_Normal_kb); }
void Vol_Blink_joy(Player_Struct* p) { vol_blink(p, Vol_Normal_joy); }
void Vol_Collision_kb(Player_Struct* p) { vol_collision(p, familles[0]); }
void Vol_Collision_joy(Player_Struct* p) { vol_collision(p, familles[1]); }

const Famille_vol& famille_vol(int num_joueur)
{
    return familles[au_joystick(num_joueur) ? 1 : 0];
}

int test_collision(Player_Struct* p)
{
    int x = prochain_x(p);
    int y = prochain_y(p);
    int w = p->demi_larg;
    int h = p->demi_haut;
    int mask = collision_monde(x + w, y - h) * COIN_HAUT_DROIT |
               collision_monde(x + w, y + h) * COIN_BAS_DROIT |
               collision_monde(x - w, y + h) * COIN_BAS_GAUCHE |
               collision_monde(x - w, y - h) * COIN_HAUT_GAUCHE;
    if (mask == 0) return 0;

    const Rebond& r = rebonds[mask];
    if (r.coince) {
        p->vitx = 0;
        p->vity = 0;
        Life = 2;
    } else if (r.jet_x != 0 && p->vitx == 0) {
        p->vitx = r.jet_x;
        if (r.jet_y != 0) p->vity = r.jet_y;
    } else {
        p->vitx = inverse(p->vitx, r.x);
        p->vity = inverse(p->vity, r.y);
    }
    p->fct_vol = famille_vol(p->num_joueur).collision;
    return 1;
}

void cadrage(Player_Struct* p)
{
    const Sprite_Struct* f = p->sprite[p->anim];
    int hot_x = f ? f->hot_x : HOT_X_VAISSEAU;
    int hot_y = f ? f->hot_y : HOT_Y_VAISSEAU;
    if (prochain_x(p) - 30 < pos_mondex) {
        p->posx = static_cast<float>(pos_mondex + hot_x);
        p->vitx = 0;
    }
    if (prochain_x(p) + 17 > pos_mondex + 640) {
        p->posx = static_cast<float>(pos_mondex + 623);
        p->vitx = 0;
    }
    if (prochain_y(p) - 17 < 32) {
        p->posy = static_cast<float>(hot_y + 32);
        p->vity = 0;
    }
    if (prochain_y(p) + 13 > 480) {
        p->posy = 467.0f;
        p->vity = 0;
    }
}
