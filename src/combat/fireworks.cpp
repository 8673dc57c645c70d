#include "combat/fireworks.h"

#include "combat/explosions.h"
#include "enemies/enemy.h"
#include "game/lists.h"
#include "game/sprite_slots.h"
#include "shell/trig.h"

#include <cstdlib>

namespace {

struct ArtificeKind {
    int points;                           // kind of the explosions it makes
    void (*fct_act)(Ennemi_Struct*);
    int gerbe;                            // firework kind a rocket bursts into; 0 for a burst
};

constexpr ArtificeKind genres_artifice[] = {
    {0, nullptr, 0},                             // 0: none
    {EXPLOSION_TRAINEE_PETITE, Artifice1, 2},    // 1 rocket, small trail, big burst
    {EXPLOSION_GROSSE, Artifice1_Explosion, 0},  // 2 burst of big explosions with sound
    {EXPLOSION_TRAINEE_TOUCHE, Artifice1, 4},    // 3 rocket, hit trail, silent burst
    {EXPLOSION_BONUS, Artifice1_Explosion, 0},   // 4 burst of silent effects
};
constexpr int NB_GENRES_ARTIFICE = sizeof(genres_artifice) / sizeof(genres_artifice[0]);
static_assert(NB_GENRES_ARTIFICE == 5, "kinds 1 to 4 after an empty row");

constexpr float VITESSE_DEPART = 7.0f;
constexpr float VITESSE_MIN = 2.0f;
constexpr float FREINAGE = 0.07f;
constexpr float PENTE = 0.4f;          // degrees a frame
constexpr int PERIODE_TRAINEE = 3;     // a trail explosion once the counter passes it
constexpr int PERIODE_GERBE = 6;
constexpr int DISPERSION = 100;        // a burst scatters its explosions over a square this wide
constexpr int GERBE_X_MIN = 64;
constexpr int GERBE_X_MAX = 640;
// The area a rocket may climb in, in buffer coordinates.
constexpr float BORD_GAUCHE = 32.0f;
constexpr float BORD_DROIT = 672.0f;
constexpr float BORD_HAUT = 5.0f;

// The burst a rocket of these explosions turns into; 0 for none.
int gerbe_de(int points)
{
    for (const ArtificeKind& k : genres_artifice)
        if (k.fct_act == Artifice1 && k.points == points) return k.gerbe;
    return 0;
}

}  // namespace

void creation_artifice(int kind, int x, int y, int angle)
{
    if (kind < 1 || kind >= NB_GENRES_ARTIFICE) return;
    Ennemi_Struct* e = static_cast<Ennemi_Struct*>(std::calloc(1, sizeof(Ennemi_Struct)));
    if (!e) return;
    const ArtificeKind& k = genres_artifice[kind];
    e->posx = static_cast<float>(x);
    e->posy = static_cast<float>(y);
    e->param = 1;
    e->param1 = static_cast<float>(angle);
    e->param3 = VITESSE_DEPART;
    e->bord_g = e->bord_d = e->bord_h = e->bord_b = 10;
    e->freq_tir = 50 + (std::rand() % 960) / 16;
    e->points = k.points;
    // Not 1: fireworks stay out of the ship collisions.
    e->type_coll = COLL_AUCUNE;
    for (Sprite_Struct*& s : e->sprite) s = Tab_sprite[SLOT_INVISIBLE];
    e->fct_act = k.fct_act;
    insere_en_tete(ennemi_list, e);
}

void Artifice1(Ennemi_Struct* e)
{
    if (++e->cpt2 > e->freq_tir) {
        if (int gerbe = gerbe_de(e->points))
            creation_artifice(gerbe, static_cast<int>(e->posx), static_cast<int>(e->posy), 0);
        destruction_ennemi(e);
        return;
    }
    // Leaning away from the vertical it started on either side of.
    if (static_cast<int>(e->param1) > 89) e->param1 += PENTE;
    else e->param1 -= PENTE;
    if (e->param3 > VITESSE_MIN) e->param3 -= FREINAGE;

    int angle = static_cast<int>(e->param1);
    e->vitx = cosinus(angle) * e->param3;
    e->vity = sinus(angle) * e->param3;
    e->posx += e->vitx;
    e->posy -= e->vity;
    if (e->posx < BORD_GAUCHE || e->posx > BORD_DROIT || e->posy < BORD_HAUT) {
        destruction_ennemi(e);
        return;
    }

    if (++e->cpt_anim > PERIODE_TRAINEE) {
        e->cpt_anim = 0;
        creation_explosion(e->points, e->posx, e->posy);
    }
}

void Artifice1_Explosion(Ennemi_Struct* e)
{
    e->cpt2 += 2;
    e->posy += 1.0f;
    if (e->cpt2 > e->freq_tir) {
        destruction_ennemi(e);
        return;
    }
    if (++e->cpt_tir > PERIODE_GERBE) {
        e->cpt_tir = 0;
        int x = static_cast<int>(e->posx) + std::rand() % DISPERSION - DISPERSION / 2;
        int y = static_cast<int>(e->posy) + std::rand() % DISPERSION - DISPERSION / 2;
        if (x < GERBE_X_MIN) x = GERBE_X_MIN;
        if (x > GERBE_X_MAX) x = GERBE_X_MAX;
        creation_explosion(e->points, static_cast<float>(x), static_cast<float>(y));
    }
}
