/*
 * Supplies the steps that move a record, searches over the Players list, and the aiming
 * arithmetic. Movement works through the record's own speed: mouvement_vague sets vitx and vity,
 * regarde_devant hands twice that speed to the scenery test, and cadre_et_avance then adds it to
 * the position. A ship found by either search can go to visee, whose offset the angle functions
 * reduce to an unsigned angle.
 */
#include "enemies/moves.h"

#include "combat/collisions.h"
#include "enemies/enemy.h"
#include "game/lists.h"
#include "game/view.h"
#include "players/player.h"
#include "players/players.h"
#include "shell/trig.h"
#include "world/scroll.h"

#include <cmath>
#include <cstdlib>

namespace {
constexpr float AVANCE_VISEE_X = 20.0f;
constexpr float FRAMES_ANTICIPEES = 10.0f;
constexpr double DEGRES_PAR_RADIAN = 57.295;
constexpr float ANGLE_VAGUE_MIN = 112;   // the wave swings between these angles
constexpr float ANGLE_VAGUE_MAX = 248;
constexpr int PORTEE_RAMASSAGE = 700;    // squared, about 26 pixels
}  // namespace

void anime(Ennemi_Struct* e, int periode)
{
    // With periode 3, cpt_anim runs 0, 1, 2 and the frame changes on every third call.
    if (++e->cpt_anim > periode - 1) {
        e->cpt_anim = 0;
        e->anim = (e->anim + 1) % 4;
    }
}

void mouvement_vague(Ennemi_Struct* e)
{
    e->param1 += e->param2;
    // The test follows the step, so the angle can pass a limit: with param2 at 5, 246 goes to 251,
    // the sign flips and the next call returns to 246.
    if (e->param1 > ANGLE_VAGUE_MAX) e->param2 = -e->param2;
    if (e->param1 < ANGLE_VAGUE_MIN) e->param2 = -e->param2;
    int a = static_cast<int>(e->param1);
    e->vitx = cosinus(a) * e->param3;
    e->vity = sinus(a) * e->param3;
}

Player_Struct* ramasseur(const Ennemi_Struct* e)
{
    for (Player_Struct* p = Players; p; p = p->next)
        if (!vaisseau_mourant(p) && distance2(e->posx, e->posy, p->posx, p->posy) < PORTEE_RAMASSAGE)
            return p;
    return nullptr;
}

void regarde_devant(Ennemi_Struct* e) { collision_monde_ennemi(e, 2 * e->vitx, 2 * e->vity); }

void avance(Ennemi_Struct* e)
{
    e->posx += e->vitx;
    e->posy += e->vity;
}

int cadre_et_avance(Ennemi_Struct* e)
{
    // After a 1 the record is already freed, so its position must not be touched.
    if (cadrage_ennemi(e)) return 1;
    avance(e);
    return 0;
}

int deplacement_standard(Ennemi_Struct* e)
{
    regarde_devant(e);
    return cadre_et_avance(e);
}

Player_Struct* joueur_proche_en_y(const Ennemi_Struct* e, int limite, int* dmin)
{
    Player_Struct* cible = nullptr;
    int d = limite;
    for (Player_Struct* p = Players; p; p = p->next) {
        int dy = std::abs(int(p->posy - e->posy));
        if (dy < d) {
            d = dy;
            cible = p;
        }
    }
    if (dmin) *dmin = d;
    return cible;
}

Player_Struct* joueur_proche(float x, float y, unsigned* d2)
{
    Player_Struct* cible = nullptr;
    unsigned d = PORTEE_VISEE2;
    for (Player_Struct* p = Players; p; p = p->next) {
        float ex = x - p->posx;
        float ey = y - p->posy;
        unsigned dp = unsigned(ex * ex + ey * ey);
        if (dp < d) {
            d = dp;
            cible = p;
        }
    }
    if (d2) *d2 = d;
    return cible;
}

Visee visee(const Player_Struct* p, float x, float y)
{
    // With vity 3 and Move_delta 1, the lead adds 30 to the ship's posy.
    return {p->posx + AVANCE_VISEE_X - x, float(p->vity) * Move_delta * FRAMES_ANTICIPEES + p->posy - y};
}

double angle_visee(Visee v)
{
    double ax = std::fabs(double(v.dx));
    double ay = std::fabs(double(v.dy));
    if (ax == 0) return ay == 0 ? 0.0 : M_PI / 2;
    return std::atan(ay / ax);
}

int angle_visee_degres(Visee v)
{
    // the right angle is whole, not the product truncated to 89
    if (v.dx == 0) return v.dy == 0 ? 0 : 90;
    // Truncated, not rounded: equal dx and dy give about 44.999, hence 44.
    return int(angle_visee(v) * DEGRES_PAR_RADIAN);
}
