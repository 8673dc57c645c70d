#include "enemies/bonuses.h"

#include "combat/explosions.h"
#include "enemies/enemy.h"
#include "enemies/moves.h"
#include "game/difficulty.h"
#include "game/progress.h"
#include "game/resources.h"
#include "players/player.h"
#include "players/weapons.h"
#include "shell/sound.h"
#include "world/scroll.h"

namespace {

constexpr int PERIODE_CAGE = 4;
constexpr int PERIODE_CHAT = 6;
constexpr int PERIODE_BONUS = 4;
constexpr float RECUL_CAGE = -0.9f;    // the fastest they drift left
constexpr float RECUL_CHAT = -0.9f;
constexpr float RECUL_BONUS = -0.8f;
constexpr int INTACT = 100;            // a cage or cat below it was hit
constexpr int TYPE_CHAT_LIBERE = 23;   // the factory makes it a cat
constexpr int PAN_BONUS = 200;
constexpr unsigned int SCORE_PLANCHER = 1;   // a shot cat never takes the score below it

constexpr int PUISSANCE_MAX = 47;
constexpr int ENERGIE_MAX = 79;
constexpr int PRIME = 100;             // points for a bonus its counter cannot use
constexpr int SANS_PRIME = PUISSANCE_MAX;
constexpr int DUREE_BOUCLIER = 700;

// What a bonus type does to the shared counters and to the ship that takes it.
struct Effet_bonus {
    int puissance;          // added to Level, up to 47
    int prime_au_dela;      // 100 points when Level is above it before the gain
    int energie;            // added to Life below full; at full energy 100 points instead
    int vaisseaux;          // added to Vie
    int speciaux;           // added to Nb_special
    void (*arme)(Player_Struct*);   // the taker's new weapon; null keeps it
    int bouclier;           // shield frames of the taker; 0 none
};

// Indexed by the type held in a bonus's points; 0 and 8 never occur.
constexpr Effet_bonus effets_bonus[] = {
    {0, SANS_PRIME, 0, 0, 0, nullptr, 0},            // 0
    {8, 45, 0, 0, 0, nullptr, 0},                    // 1 power
    {0, SANS_PRIME, 32, 0, 0, nullptr, 0},           // 2 energy
    {0, SANS_PRIME, 0, 1, 0, nullptr, 0},            // 3 extra ship
    {4, SANS_PRIME, 0, 0, 0, Tir_player_type2, 0},   // 4 weapon 2
    {4, SANS_PRIME, 0, 0, 0, Tir_player_type1, 0},   // 5 weapon 1
    {4, SANS_PRIME, 0, 0, 0, Tir_player_type3, 0},   // 6 weapon 3
    {4, SANS_PRIME, 0, 0, 0, Tir_player_type4, 0},   // 7 weapon 4
    {0, SANS_PRIME, 0, 0, 0, nullptr, 0},            // 8
    {0, SANS_PRIME, 0, 0, 0, nullptr, DUREE_BOUCLIER},  // 9 shield
    {0, SANS_PRIME, 0, 0, 1, nullptr, 0},            // 10 special shot
};
constexpr int NB_TYPES_BONUS = sizeof(effets_bonus) / sizeof(effets_bonus[0]);
static_assert(NB_TYPES_BONUS == 11, "bonus types 0 to 10");

void applique_bonus(int type, Player_Struct* p)
{
    if (type < 0 || type >= NB_TYPES_BONUS) return;
    const Effet_bonus& b = effets_bonus[type];
    if (b.puissance) {
        if (Level > b.prime_au_dela) Score += PRIME;
        Level += b.puissance;
        if (Level > PUISSANCE_MAX) Level = PUISSANCE_MAX;
    }
    if (b.energie) {
        if (Life < ENERGIE_MAX) Life += selon(b.energie, regles_difficulte().energie_bonus);
        else Score += PRIME;
        if (Life > ENERGIE_MAX) Life = ENERGIE_MAX;
    }
    Vie += b.vaisseaux;
    Nb_special += b.speciaux;
    if (b.arme) p->fct_tir = b.arme;
    if (b.bouclier) {
        p->bouclier = 1;
        p->cpt_bouclier = b.bouclier;
    }
}

void son_bonus()
{
    int channel = FSOUND_PlaySound(FSOUND_FREE, SON_BONUS);
    if (channel >= 0) FSOUND_SetPan(channel, PAN_BONUS);
}

// The sound and sparkle of a pick-up; the record vanishes two frames later.
void ramasse(Ennemi_Struct* e)
{
    son_bonus();
    creation_explosion(EXPLOSION_BONUS, e->posx, e->posy);
    e->cpt_tir = 1;
    e->fct_act = Ennemi_touche;
}

// Cats and bonuses never drift out of the play area vertically.
void reste_dans_l_aire(Ennemi_Struct* e)
{
    if (e->posy + e->vity - e->bord_h < 33 || e->posy + e->vity + e->bord_b > 479) e->vity = 0;
}

void borne_recul(Ennemi_Struct* e, float recul)
{
    if (e->vitx < recul) e->vitx = recul;
}

}  // namespace

void Cage_act(Ennemi_Struct* e)
{
    anime(e, PERIODE_CAGE);
    mouvement_vague(e);
    borne_recul(e, RECUL_CAGE);
    regarde_devant(e);
    if (cadrage_ennemi(e)) return;
    if (e->vie < INTACT) {
        // Any damage breaks it: its cat goes on along the same wave.
        creation_explosion(EXPLOSION_GROSSE, e->posx, e->posy);
        creation_ennemi(static_cast<int>(e->posx), static_cast<int>(e->posy), TYPE_CHAT_LIBERE,
                        static_cast<int>(e->param1), static_cast<int>(e->param2), 0);
        destruction_ennemi(e);
        return;
    }
    avance(e);
}

void Chat_act(Ennemi_Struct* e)
{
    e->cpt_tir++;
    anime(e, PERIODE_CHAT);
    if (e->vie < INTACT) {
        creation_explosion(EXPLOSION_GROSSE, e->posx, e->posy);
        unsigned int prix = static_cast<unsigned int>(e->points);
        Score = Score <= prix ? SCORE_PLANCHER : Score - prix;
        destruction_ennemi(e);
        return;
    }
    mouvement_vague(e);
    reste_dans_l_aire(e);
    borne_recul(e, RECUL_CHAT);
    if (ramasseur(e)) {
        ramasse(e);
        Score += static_cast<unsigned int>(e->points);
        e->points = 0;   // rescued: nothing left to pay or to charge
    }
    deplacement_standard(e);
}

void Bonus_act(Ennemi_Struct* e)
{
    e->cpt_tir++;
    anime(e, PERIODE_BONUS);
    mouvement_vague(e);
    reste_dans_l_aire(e);
    borne_recul(e, RECUL_BONUS);
    if (Player_Struct* p = ramasseur(e)) {
        ramasse(e);
        applique_bonus(e->points, p);
    }
    // Bonuses float through walls.
    cadre_et_avance(e);
}
