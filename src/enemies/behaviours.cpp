#include "enemies/behaviours.h"

#include "combat/explosions.h"
#include "combat/shots.h"
#include "enemies/enemy.h"
#include "enemies/moves.h"
#include "game/lists.h"
#include "game/pan.h"
#include "game/progress.h"
#include "game/resources.h"
#include "game/view.h"
#include "players/player.h"
#include "shell/sound.h"
#include "shell/trig.h"
#include "world/scroll.h"
#include "world/stage.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace {

int dist_y(const Ennemi_Struct* e, const Player_Struct* p) { return std::abs(int(e->posy - p->posy)); }

bool libre(Ennemi_Struct* e, float dx, float dy) { return !collision_monde_ennemi(e, dx, dy); }

// The shot period: fires once cpt_tir has gone past freq_tir.
bool tir_du(Ennemi_Struct* e) { return e->cpt_tir > e->freq_tir; }

// --- kind 1, wave flyer

constexpr float VITESSE_TIR_VAGUE = 5.0f;
constexpr float ANGLE_VAGUE_BAS = 135;   // the wave's angle stays between these
constexpr float ANGLE_VAGUE_HAUT = 225;

void angle_rebondit(Ennemi_Struct* e)
{
    e->param1 += e->param2;
    if (e->param1 > ANGLE_VAGUE_HAUT) e->param2 = -e->param2;
    if (e->param1 < ANGLE_VAGUE_BAS) e->param2 = -e->param2;
}

void angle_monte_en_boucle(Ennemi_Struct* e)
{
    e->param1 += e->param2;
    if (e->param1 > ANGLE_VAGUE_HAUT) e->param1 = ANGLE_VAGUE_BAS;
}

void angle_descend_en_boucle(Ennemi_Struct* e)
{
    e->param1 -= e->param2;
    if (e->param1 < ANGLE_VAGUE_BAS) e->param1 = ANGLE_VAGUE_HAUT;
}

// The three flights of the wave flyer, in the order of their routines.
struct Vol_vague {
    void (*tourne)(Ennemi_Struct*);   // the angle's rule
    float vitx_min;                   // the clamp that keeps the advance steady
};
constexpr Vol_vague vols_vague[] = {
    {angle_rebondit, -1.5f},            // Ennem1_act1
    {angle_monte_en_boucle, -1.2f},     // Ennem1_act2
    {angle_descend_en_boucle, -1.2f},   // Ennem1_act3
};
static_assert(sizeof(vols_vague) / sizeof(vols_vague[0]) == 3, "one row per flight");

// The angle shapes the vertical wave.
void vole_en_vague(Ennemi_Struct* e, const Vol_vague& v)
{
    e->cpt_tir++;
    anime(e, 2);
    v.tourne(e);
    int a = int(e->param1);
    e->vitx = cosinus(a) * e->param3;
    e->vity = sinus(a) * e->param3;
    if (e->vitx < v.vitx_min) e->vitx = v.vitx_min;
    if (tir_du(e)) {
        e->cpt_tir = 0;
        Ennemi_tir(TIR_VAGUE, e->posx, e->posy, VITESSE_TIR_VAGUE);
    }
    deplacement_standard(e);
}

// --- kind 4, hunter

// It holds a place between 450 and 500 pixels from the left of the screen.
float vitesse_de_tenue(const Ennemi_Struct* e)
{
    if (e->posx > pos_mondex + 500) return -1.0f;
    if (e->posx < pos_mondex + 450) return 2.0f;
    return 1.0f;
}

void tir_droit(Ennemi_Struct* e) { creation_tir(CAMP_ENNEMI, TIR_DROIT, e->posx, e->posy, -8, 0); }

// Ways round scenery ahead, tried in order.
struct Contournement {
    float dx, dy;   // the probe
    float vity;     // also the sidestep speed param2
    float vitx;
};
constexpr Contournement contournements[] = {
    {55, -55, -1, 0.5f},
    {55, 55, 1, 0.5f},
    {-2, -40, -2, -1.0f},
    {-2, 40, 2, 1.0f},
};

struct Fuite {
    float dx, dy;
    float param2;
};
// Two probe orders, drawn at random: downwards first, or upwards first.
constexpr Fuite fuites[2][2] = {
    {{10, -20, -1}, {10, 30, 1}},
    {{10, 20, 1}, {10, -30, -1}},
};

float sens_de_fuite(Ennemi_Struct* e)
{
    const Fuite* ordre = fuites[std::rand() % 50 >= 25 ? 1 : 0];
    for (int i = 0; i < 2; i++)
        if (libre(e, ordre[i].dx, ordre[i].dy)) return ordre[i].param2;
    return 0;
}

constexpr int DUREE_CHASSE = 180;

// etat takes over with cpt_tir counting afresh.
void relance(Ennemi_Struct* e, void (*etat)(Ennemi_Struct*))
{
    e->cpt_tir = 0;
    e->fct_act = etat;
}

// One more frame in cpt_tir: past limite, etat takes over; true then.
bool au_bout_de(Ennemi_Struct* e, int limite, void (*etat)(Ennemi_Struct*))
{
    if (++e->cpt_tir <= limite) return false;
    relance(e, etat);
    return true;
}

void retour_tenue(Ennemi_Struct* e, float vitx)
{
    e->vity = e->param2 = 0;
    e->vitx = vitx;
    e->fct_act = Ennem4_act;
}

// --- kinds 6 and 7, bursts

// A burst of derniers + 1 shots: between two shots cpt_tir restarts at reprise.
void rafale(Ennemi_Struct* e, int derniers, int reprise, int kind)
{
    if (++e->param > derniers) {
        e->cpt_tir = 0;
        e->param = 0;
    } else {
        e->cpt_tir = reprise;
    }
    Ennemi_tir(kind, e->posx, e->posy, 6.5f);
}

// --- kind 10, missile

constexpr int FRAMES_ACCELERATION = 15;
constexpr float ACCELERATION_MISSILE = 1.2f;
constexpr int VIE_MISSILE = 200;

void explose(Ennemi_Struct* e)
{
    creation_explosion(EXPLOSION_GROSSE, e->posx, e->posy);
    destruction_ennemi(e);
}

}  // namespace

void Ennemi_tir(int kind, float x, float y, float speed)
{
    const Player_Struct* p = joueur_proche(x, y);
    if (!p) return;
    Visee v = visee(p, x, y);
    int a = angle_visee_degres(v);
    creation_tir(CAMP_ENNEMI, kind, x, y, oriente(cosinus(a), v.dx) * speed,
                 oriente(sinus(a), v.dy) * speed);
}

void Ennem1_act1(Ennemi_Struct* e) { vole_en_vague(e, vols_vague[0]); }
void Ennem1_act2(Ennemi_Struct* e) { vole_en_vague(e, vols_vague[1]); }
void Ennem1_act3(Ennemi_Struct* e) { vole_en_vague(e, vols_vague[2]); }

void Ennem2_act(Ennemi_Struct* e)
{
    e->cpt_tir++;
    e->cpt2++;
    anime(e, 3);
    e->vitx = -e->param3;

    int dmin;
    Player_Struct* p = joueur_proche_en_y(e, 500, &dmin);
    if (!p) return;

    // Steers only while the ship is still ahead and near enough in height
    // to be met before the interceptor passes it.
    if (e->posx > p->posx + 40) {
        if (dmin > e->posx - (p->posx + 45)) {
            if (p->posy < e->posy) e->param1 = -e->param3;
            else if (p->posy > e->posy) e->param1 = e->param3;
            else e->param1 = 0;
        }
    } else {
        e->param1 = 0;
    }

    if (e->param1 == 0 && collision_monde_ennemi(e, -40, 0)) {
        if (libre(e, -25, 20)) e->param1 = e->param3;
        else if (libre(e, -25, -20)) e->param1 = -e->param3;
        else if (libre(e, 0, 30)) e->param1 = e->param3;
        else if (libre(e, 0, -30)) e->param1 = -e->param3;
        else e->param1 = 0;
    }

    if (e->vity != e->param1) {
        if (e->param1 < 0) {
            e->vity = std::fmax(e->vity - 0.5f, e->param1);
        } else if (e->param1 > 0) {
            e->vity = std::fmin(e->vity + 0.5f, e->param1);
        } else {
            if (e->vity > 0) e->vity -= 0.5f;
            if (e->vity < 0) e->vity += 0.5f;
        }
    }

    if (deplacement_standard(e)) return;

    // The ship's shield does not stop a ram.
    float ex = e->posx - p->posx;
    float ey = e->posy - p->posy;
    if (int(ex * ex + ey * ey) - e->rayon2 < p->rayon2) {
        Life -= 16;
        if (Level > 11) Level -= 3;
        creation_explosion(EXPLOSION_GROSSE, e->posx, e->posy);
        creation_explosion(EXPLOSION_TOUCHE, p->posx, p->posy);
        destruction_ennemi(e);
        return;
    }
    if (e->posx < p->posx && e->vitx == 0) explose(e);   // a wall stopped it behind the ship
}

void Ennem3_act1(Ennemi_Struct* e)
{
    e->cpt_tir++;
    e->cpt2++;
    anime(e, 3);
    if (e->cpt2 > e->param) {
        e->cpt2 = 0;
        e->param1 = -e->param1;
        e->param = 50 + std::rand() % 40;
    }
    if (e->vity != e->param1) {
        if (e->param1 > 0) e->vity = std::fmin(e->vity + 0.2f, e->param1);
        else e->vity = std::fmax(e->vity - 0.2f, e->param1);
    }
    e->vitx = -1.0f;
    if (tir_du(e)) {
        e->cpt_tir = 0;
        Ennemi_tir(TIR_DERIVE, e->posx, e->posy, 5.3f);
    }
    deplacement_standard(e);
}

void Ennem4_act(Ennemi_Struct* e)
{
    e->cpt2++;
    anime(e, 4);

    if (libre(e, 59, 0)) {
        e->vity = 0;
        e->vitx = vitesse_de_tenue(e);
    } else {
        const Contournement* c = nullptr;
        for (const Contournement& essai : contournements) {
            if (libre(e, essai.dx, essai.dy)) {
                c = &essai;
                break;
            }
        }
        if (c) {
            e->vity = e->param2 = c->vity;
            e->vitx = c->vitx;
        } else {   // backs off
            e->vity = 0;
            e->param2 = 2;
            e->vitx = -2.0f;
        }
        e->fct_act = Ennem4_act_bouge;
    }

    for (Player_Struct* p = Players; p; p = p->next) {
        if (dist_y(e, p) > 29) continue;
        e->param2 = sens_de_fuite(e);
        if (e->cpt2 > 15) tir_droit(e);
        e->cpt2 = 0;
        e->vitx = 1.0f;
        e->fct_act = Ennem4_act_fuite;
    }

    if (au_bout_de(e, e->freq_tir, Ennem4_act_chasse)) e->vitx = 1.0f;
    deplacement_standard(e);
}

void Ennem4_act_bouge(Ennemi_Struct* e)
{
    e->cpt2++;
    anime(e, 4);
    e->vity = e->param2;
    if (libre(e, 59, 0)) retour_tenue(e, 1.0f);
    else if (!libre(e, 20 * e->vitx, 20 * e->param2)) retour_tenue(e, 0);
    au_bout_de(e, e->freq_tir, Ennem4_act_chasse);
    deplacement_standard(e);
}

void Ennem4_act_fuite(Ennemi_Struct* e)
{
    e->cpt_tir++;
    anime(e, 4);
    // back to Hold at 15, so a ship still in line is shot at once
    if (++e->cpt2 > 20) {
        e->cpt2 = 15;
        e->fct_act = Ennem4_act;
    }
    e->vity = e->param2;
    if (!libre(e, 45, 15 * e->vity)) retour_tenue(e, -1.0f);
    deplacement_standard(e);
}

void Ennem4_act_chasse(Ennemi_Struct* e)
{
    anime(e, 4);
    const Player_Struct* p = joueur_proche_en_y(e, 600);
    if (!p) {
        e->fct_act = Ennem4_act;
        deplacement_standard(e);
        return;
    }
    if (++e->cpt2 > 25 && dist_y(e, p) <= 59) {
        e->cpt2 = 0;
        tir_droit(e);
    }
    e->vity = p->posy < e->posy ? -1.5f : 1.5f;
    e->vitx = 1.0f;
    if (libre(e, 30 * e->vitx, 30 * e->vity)) {
        e->vitx = vitesse_de_tenue(e);
    } else {
        e->cpt_tir = e->freq_tir - 15;
        e->fct_act = Ennem4_act;
    }
    if (dist_y(e, p) <= 19) {
        tir_droit(e);
        relance(e, Ennem4_act);
    }
    au_bout_de(e, DUREE_CHASSE, Ennem4_act);
    deplacement_standard(e);
}

void Ennem5_act(Ennemi_Struct* e)
{
    e->cpt2++;
    anime(e, 5);
    if (++e->cpt_tir > e->freq_tir) {
        e->cpt_tir = 0;
        const Player_Struct* p = joueur_proche_en_y(e, 500);
        if (p) {
            float y = e->posy - 5;
            Visee v = visee(p, e->posx, y);
            double a = angle_visee(v);
            for (double b : {a, a + 0.09, a - 0.09})
                creation_tir(CAMP_ENNEMI, TIR_TOURELLE, e->posx, y, oriente(float(6 * std::cos(b)), v.dx),
                             oriente(float(6 * std::sin(b)), v.dy));
            joue_son_a(SON_TIR_ENEM5, e->posx);
        }
    }
    cadrage_ennemi(e);
}

void Ennem6_act(Ennemi_Struct* e)
{
    e->cpt2++;
    anime(e, 6);
    if (++e->cpt_tir > e->freq_tir) rafale(e, Stage, Stage + e->freq_tir - 12, TIR_MARCHEUR);

    if (e->posx + e->param2 < pos_mondex + 10) e->param2 = 2.0f;
    bool pas_de_sol = !(attribut_sous(int(e->posx + e->param2), int(e->posy + e->bord_b)) & ATT_SOL);
    if (pas_de_sol || (attribut_sous(int(e->posx + 8 * e->param2), int(e->posy)) & ATT_BLOQUE))
        e->param2 = -e->param2;
    e->vitx = e->param2;
    if (e->posx + e->param2 < pos_mondex + 10) e->param2 = 2.0f;
    if (e->posx + e->param2 > pos_mondex + 630) e->vitx = 0;   // waits at the right of the screen

    if (!cadrage_ennemi(e)) e->posx += e->vitx;
}

void Ennem7_act(Ennemi_Struct* e)
{
    anime(e, 6);
    if (++e->cpt_tir > e->freq_tir) rafale(e, Stage + 1, e->freq_tir - 5, TIR_TOURELLE);
    cadrage_ennemi(e);
}

void Ennem8_act(Ennemi_Struct* e)
{
    anime(e, 6);
    unsigned d2;
    joueur_proche(e->posx, e->posy, &d2);
    // Shot down below 10 it bursts and pays; a kill below 2 in one hit is
    // left to the ordinary kill rule.
    if (e->vie < 10) Score += e->points;
    if (e->vie < 10 || d2 < 17000) {
        joue_son_a(SON_TIR_ENEM8, e->posx);
        int r = (std::rand() % 96) / 4;
        creation_explosion(EXPLOSION_GROSSE, e->posx, e->posy);
        for (int i = 0; i < 15; i++) {
            int a = 24 * i + r;
            creation_tir(CAMP_ENNEMI, TIR_DERIVE, e->posx, e->posy, 7.5f * cosinus(a), 7.5f * sinus(a));
        }
        destruction_ennemi(e);
        return;
    }
    cadrage_ennemi(e);
}

void Ennem11_act_prem(Ennemi_Struct* e)
{
    int x = int(e->posx);
    int y = int(e->posy);
    // The column stops short of the top rather than let a segment be put back at y 240.
    for (y -= TAILLE_TILE; y >= Y_MIN_ENTREE && !(attribut_sous(x, y) & ATT_BLOQUE); y -= TAILLE_TILE)
        creation_ennemi(x, y, 9, 0, (std::rand() % 64) / 16, 1);
    e->fct_act = Ennem11_act;
}

void Ennem11_act(Ennemi_Struct* e)
{
    anime(e, 4);
    cadrage_ennemi(e);
}

void Ennem10_act1(Ennemi_Struct* e)
{
    anime(e, 2);
    if (++e->cpt_tir > 15) {
        e->vitx = -0.5f;
        FSOUND_PlaySound(FSOUND_FREE, SON_ENEM10);
        e->fct_act = Ennem10_act2;
    }
    e->posx -= 0.5f;
}

void Ennem10_act3(Ennemi_Struct* e)
{
    const Player_Struct* p = joueur_proche_en_y(e, 600);
    if (p) e->posy = p->posy;
    e->cpt2 = 5;
    e->vitx = -6.0f;
    e->fct_act = Ennem10_act2;
    FSOUND_PlaySound(FSOUND_FREE, SON_ENEM10);
}

void Ennem10_act2(Ennemi_Struct* e)
{
    anime(e, 2);
    // one step of acceleration a frame until the 15th
    if (++e->cpt2 <= FRAMES_ACCELERATION) e->vitx -= ACCELERATION_MISSILE;
    // proof against ordinary fire
    if (e->vie < 100) e->vie = VIE_MISSILE;
    // nothing gives it a vertical speed: the standard move keeps it on its line
    if (deplacement_standard(e)) return;
    if (e->vitx == 0) explose(e);   // a wall in the way
}
