#include "combat/collisions.h"

#include "combat/explosions.h"
#include "combat/shots.h"
#include "enemies/enemy.h"
#include "game/difficulty.h"
#include "game/lists.h"
#include "game/progress.h"
#include "players/flight.h"
#include "players/player.h"
#include "players/players.h"

#include <climits>

namespace {

constexpr int SEUIL_MORT = 2;             // an enemy below this is killed
constexpr int MARGE_CONTACT = 20;         // added to both radii against a ship
constexpr int PERTE_PUISSANCE_CONTACT = 4;
constexpr int PUISSANCE_PROTEGEE_CONTACT = 12;
constexpr int PERTE_PUISSANCE_TIR = 8;
constexpr int PUISSANCE_PROTEGEE_TIR = 16;
constexpr int DEGATS_ENNEMI_PERCUTE = 20;
constexpr int DUREE_BLINK_TOUCHE = 60;

bool touche_par_tir(const Ennemi_Struct* e)
{
    return e->type_coll != COLL_BONUS && e->type_coll != COLL_BOSS_MOURANT;
}

// A fighting boss and a cat are never killed here: the boss starts dying in
// its own routine, the cat's routine charges the shot next frame.
bool tuable(const Ennemi_Struct* e) { return e->type_coll != COLL_CHAT && !boss_combattant(e); }

void tue(Ennemi_Struct* e)
{
    Score += static_cast<unsigned int>(e->points);
    creation_explosion(EXPLOSION_GROSSE, e->posx, e->posy);
    e->cpt_tir = 0;
    e->fct_act = Ennemi_touche;
    e->points = 0;   // a killed enemy pays once, however often it is hit again
}

}  // namespace

int distance2(float ax, float ay, float bx, float by)
{
    float dx = ax - bx;
    float dy = ay - by;
    float d = dx * dx + dy * dy;
    return d < static_cast<float>(INT_MAX) ? static_cast<int>(d) : INT_MAX;
}

void collision_tir_joueur(Shoot_struct* t)
{
    for (Ennemi_Struct* e = ennemi_list; e; e = e->next) {
        if (!touche_par_tir(e)) continue;
        if (distance2(t->posx, t->posy, e->posx, e->posy) - t->rayon2 >= e->rayon2) continue;
        e->vie -= t->degats;
        if (e->vie < SEUIL_MORT && tuable(e)) tue(e);
        else creation_explosion(EXPLOSION_TOUCHE, e->posx, e->posy);
        destruction_tir(t);
        return;
    }
}

void collision_tir_ennemi(Shoot_struct* t)
{
    for (Player_Struct* p = Players; p; p = p->next) {
        if (distance2(t->posx, t->posy, p->posx, p->posy) >= p->rayon2) continue;
        if (p->bouclier) {
            destruction_tir(t);
            return;
        }
        Life -= selon(t->degats, regles_difficulte().degats_tirs);
        if (Level > PUISSANCE_PROTEGEE_TIR) Level -= PERTE_PUISSANCE_TIR;
        creation_explosion(EXPLOSION_TOUCHE, p->posx, p->posy);
        destruction_tir(t);
        p->rayon2 = 0;
        p->cpt_blink = DUREE_BLINK_TOUCHE;
        Blink = 1;
        p->fct_vol = famille_vol(p->num_joueur).blink;
        return;
    }
}

void collision_vaisseaux(Ennemi_Struct* e)
{
    for (Player_Struct* p = Players; p; p = p->next) {
        if (distance2(e->posx, e->posy, p->posx, p->posy) >= e->rayon2 + p->rayon2 + MARGE_CONTACT)
            continue;
        bool boss = boss_combattant(e);
        if (p->bouclier) {
            // The shield saves the ship; it cannot end a boss's fight.
            if (!boss) {
                creation_explosion(EXPLOSION_GROSSE, e->posx, e->posy);
                destruction_ennemi(e);
            }
            return;
        }
        Life -= regles_difficulte().degats_contact;
        if (Level > PUISSANCE_PROTEGEE_CONTACT) Level -= PERTE_PUISSANCE_CONTACT;
        creation_explosion(EXPLOSION_TOUCHE, p->posx, p->posy);
        p->vitx = -p->vitx;
        p->vity = -p->vity;
        // A dying ship goes on dying.
        if (!vaisseau_mourant(p)) p->fct_vol = famille_vol(p->num_joueur).collision;
        if (!Boss_actif) e->vie -= DEGATS_ENNEMI_PERCUTE;
        if (e->vie <= 0 && !boss) {
            creation_explosion(EXPLOSION_GROSSE, e->posx, e->posy);
            destruction_ennemi(e);
        }
        return;
    }
}
