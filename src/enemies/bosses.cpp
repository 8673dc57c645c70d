#include "enemies/bosses.h"

#include "combat/explosions.h"
#include "combat/shots.h"
#include "enemies/behaviours.h"
#include "enemies/enemy.h"
#include "enemies/moves.h"
#include "game/frame.h"
#include "game/lists.h"
#include "game/progress.h"
#include "game/view.h"
#include "players/player.h"
#include "shell/trig.h"

#include <cstdlib>

namespace {

constexpr int KIND_SOUS_BOSS3 = 19;

// Death sequence.
constexpr int VIE_MOURANT = 15;        // a boss below this starts dying
constexpr int RAYON2_MOURANT = -50;    // no circle test can reach it
constexpr int PERIODE_EXPLOSIONS = 5;  // one explosion every 6 frames
constexpr int DUREE_MORT = 180;        // the stage ends on the frame after
constexpr int EXPLOSION_LARGEUR = 85;
constexpr int EXPLOSION_HAUTEUR = 140;

// Sub-bosses cannot be worn down: their hit points come back.
constexpr int VIE_SOUS_BOSS_MIN = 100;
constexpr int VIE_SOUS_BOSS = 200;

// Vertical patrols: the bosses of stages 1 and 2, the sub-bosses of stage 1.
constexpr float HAUT_BOSS = 102;
constexpr float BAS_BOSS = 410;
constexpr float HAUT_SOUS_BOSS1 = 49;
constexpr float BAS_SOUS_BOSS1 = 463;

// The next shot of a burst comes 9 frames after the last.
constexpr int ECART_RAFALE = 8;
constexpr int TIRS_RAFALE = 5;
constexpr int TIRS_RAFALE_BOSS1 = 6;

// Up and down at the speed param3 between haut and bas, turning back one
// frame early so that the record never passes a limit.
void patrouille(Ennemi_Struct* e, float haut, float bas)
{
    e->vity = e->param3;
    if (e->posy + e->vity < haut || e->posy + e->vity > bas) {
        e->vity = 0;
        e->param3 = -e->param3;
    }
}

// The common entry into the death sequence: from now on the boss can be
// neither shot nor rammed.
void controle_mort(Ennemi_Struct* e, void (*mort)(Ennemi_Struct*))
{
    if (e->vie >= VIE_MOURANT) return;
    e->fct_act = mort;
    e->cpt2 = 0;
    e->freq_tir = 0;
    e->rayon2 = RAYON2_MOURANT;
    e->type_coll = COLL_BOSS_MOURANT;
}

// The boss stays where it fell under a rain of explosions, then ends the stage.
void mort_du_boss(Ennemi_Struct* e, int code_fin)
{
    if (++e->freq_tir > PERIODE_EXPLOSIONS) {
        e->freq_tir = 0;
        float x = e->posx + std::rand() % EXPLOSION_LARGEUR;
        float y = e->posy + std::rand() % EXPLOSION_HAUTEUR - EXPLOSION_HAUTEUR / 2;
        creation_explosion(EXPLOSION_GROSSE, x, y);
    }
    if (++e->cpt2 > DUREE_MORT) Exit_stage = code_fin;
}

void retablit_vie(Ennemi_Struct* e)
{
    if (e->vie < VIE_SOUS_BOSS_MIN) e->vie = VIE_SOUS_BOSS;
}

// One more shot of a burst of tirs counted in compteur: the next one soon, or
// a rest once the burst is complete; true then.
bool suite_rafale(Ennemi_Struct* e, int& compteur, int tirs)
{
    if (compteur < tirs) {
        e->cpt_tir = e->freq_tir - ECART_RAFALE;
        return false;
    }
    e->cpt_tir = 0;
    compteur = 0;
    return true;
}

// Circling: the angle param turns by param1 a frame at the speed param2; sens
// -1 mirrors the loop; the vertical speed is held within limite.
void vitesse_en_cercle(Ennemi_Struct* e, float sens, float limite)
{
    e->param += static_cast<int>(e->param1);
    if (e->param > 360) e->param -= 360;
    if (e->param < 0) e->param += 360;
    e->vitx = cosinus(e->param) * e->param2;
    e->vity = sens * sinus(e->param) * e->param2;
    if (e->vity > limite) e->vity = limite;
    if (e->vity < -limite) e->vity = -limite;
}

void sous_boss2(Ennemi_Struct* e, float sens)
{
    retablit_vie(e);
    vitesse_en_cercle(e, sens, 6.5f);
    cadre_et_avance(e);
}

// One shot at each ship, aimed at the ship itself and 10 frames ahead of its
// vertical motion.
void salve_boss3(const Ennemi_Struct* e)
{
    for (const Player_Struct* p = Players; p; p = p->next) {
        Visee v{p->posx - e->posx, float(p->vity) * Move_delta * 10 + p->posy - e->posy};
        int a = angle_visee_degres(v);
        creation_tir(CAMP_ENNEMI, TIR_BOSS, e->posx, e->posy, 6 * oriente(cosinus(a), v.dx),
                     6 * oriente(sinus(a), v.dy));
    }
}

void lance_sous_boss3(const Ennemi_Struct* e)
{
    for (int i = 0; i < 3; i++) {
        int x = static_cast<int>(e->posx + std::rand() % 15);
        int y = static_cast<int>(e->posy - 67 + std::rand() % 135);
        creation_ennemi(x, y, KIND_SOUS_BOSS3, 0, 5, 0);
    }
}

}  // namespace

// --- stage 1

void Ennem_boss1_act1(Ennemi_Struct* e)
{
    patrouille(e, HAUT_BOSS, BAS_BOSS);
    if (++e->cpt_tir > e->freq_tir) {
        e->param++;
        // A burst keeps the cannon it picked first.
        if (e->param1 == 0) e->param1 = std::rand() % 64 < 32 ? 40.0f : -40.0f;
        Ennemi_tir(TIR_BOSS, e->posx + 10, e->posy + e->param1, 8.0f);
        if (suite_rafale(e, e->param, TIRS_RAFALE_BOSS1)) e->param1 = 0;
    }
    controle_mort(e, Ennem_boss1_mort);
    e->posy += e->vity;
}

void Ennem_boss1_mort(Ennemi_Struct* e) { mort_du_boss(e, RESULTAT_BOSS_STAGE1); }

void Ennem_sub_boss1_act1(Ennemi_Struct* e)
{
    e->cpt_tir++;
    patrouille(e, HAUT_SOUS_BOSS1, BAS_SOUS_BOSS1);
    retablit_vie(e);
    if (e->cpt_tir > e->freq_tir) {
        e->cpt_tir = 0;
        e->fct_act = Ennem_sub_boss1_fonce;
    }
    e->posy += e->vity;
}

void Ennem_sub_boss1_fonce(Ennemi_Struct* e)
{
    if (e->posx > pos_mondex + 20) {
        e->vitx = -5.0f;
    } else {
        e->vitx = 0;
        e->fct_act = Ennem_sub_boss1_retour;
    }
    retablit_vie(e);
    e->posx += e->vitx;
}

void Ennem_sub_boss1_retour(Ennemi_Struct* e)
{
    if (e->posx < pos_mondex + e->param2) {
        e->vitx = 5.0f;
    } else {
        e->vitx = 0;
        e->freq_tir = e->cpt2 + std::rand() % 150;
        e->fct_act = Ennem_sub_boss1_act1;
    }
    retablit_vie(e);
    e->posx += e->vitx;
}

// --- stage 2

void Ennem_boss3_act(Ennemi_Struct* e)
{
    patrouille(e, HAUT_BOSS, BAS_BOSS);
    if (++e->cpt_tir > e->freq_tir) {
        e->cpt_anim++;
        salve_boss3(e);
        suite_rafale(e, e->cpt_anim, TIRS_RAFALE);
    }
    if (++e->cpt2 > 45) {
        e->cpt2 = 0;
        lance_sous_boss3(e);
    }
    controle_mort(e, Ennem_boss3_mort);
    avance(e);
}

void Ennem_boss3_mort(Ennemi_Struct* e) { mort_du_boss(e, RESULTAT_BOSS_STAGE2); }

void Ennem_sub_boss3_act1(Ennemi_Struct* e)
{
    e->param1 += e->param2;
    if (e->param1 > 220) {
        e->param1 = 220;
        e->param2 = -2.0f;
    }
    if (e->param1 < 140) {
        e->param1 = 140;
        e->param2 = 2.0f;
    }
    e->vity = 4.0f * sinus(static_cast<int>(e->param1));
    e->vitx = -e->param3;
    retablit_vie(e);
    cadre_et_avance(e);
}

// --- stage 3

void Ennem_boss2_act1(Ennemi_Struct* e)
{
    if (++e->cpt_tir > e->freq_tir) {
        e->cpt_anim++;
        Ennemi_tir(TIR_BOSS, e->posx, e->posy, 9.0f);
        suite_rafale(e, e->cpt_anim, TIRS_RAFALE);
    }
    controle_mort(e, Ennem_boss2_mort);
    vitesse_en_cercle(e, 1.0f, 5.0f);
    cadre_et_avance(e);
}

void Ennem_boss2_mort(Ennemi_Struct* e) { mort_du_boss(e, RESULTAT_BOSS_STAGE3); }

void Ennem_sub_boss2_act1(Ennemi_Struct* e) { sous_boss2(e, 1.0f); }
void Ennem_sub_boss2_act2(Ennemi_Struct* e) { sous_boss2(e, -1.0f); }
