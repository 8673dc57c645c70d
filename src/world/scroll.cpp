/*
 * Moves the view over the tile map and tests points and enemy boxes against the solid parts of
 * that map. avance_monde keeps the world position, the tile column and the offset within that
 * column in step, and turns the background on a counter of its own. collision_monde answers for
 * one point; collision_monde_ennemi combines four such answers into a mask that selects which
 * speeds to stop.
 */
#include "world/scroll.h"

#include "enemies/enemy.h"
#include "game/buffers.h"
#include "game/lists.h"
#include "game/view.h"
#include "players/player.h"
#include "world/stage.h"

namespace {

// The speed components a contact stops.
struct Reponse {
    Selon_signe x;
    Selon_signe y;
};

// Indexed by the probe mask: 1 top, 2 right, 4 bottom, 8 left.
constexpr Reponse reponses[] = {
    {GARDE, GARDE},             // 0: free
    {GARDE, SI_NEGATIF},        // 1 top
    {SI_POSITIF, GARDE},        // 2 right
    {SI_POSITIF, SI_NEGATIF},   // 3 top, right
    {GARDE, SI_POSITIF},        // 4 bottom
    {TOUJOURS, TOUJOURS},       // 5 top, bottom
    {SI_POSITIF, SI_POSITIF},   // 6 right, bottom
    {TOUJOURS, TOUJOURS},       // 7
    {SI_NEGATIF, GARDE},        // 8 left
    {SI_NEGATIF, SI_NEGATIF},   // 9 top, left
    {TOUJOURS, TOUJOURS},       // 10 right, left
    {TOUJOURS, TOUJOURS},       // 11
    {TOUJOURS, TOUJOURS},       // 12 bottom, left
    {TOUJOURS, TOUJOURS},       // 13
    {TOUJOURS, TOUJOURS},       // 14
    {TOUJOURS, TOUJOURS},       // 15
};
static_assert(sizeof(reponses) / sizeof(reponses[0]) == 16, "one row per probe mask");

float arrete(float v, Selon_signe s) { return concerne(v, s) ? 0.0f : v; }

// Rotates the background left by 96 pixels: the first 96 columns are saved in trans_buffer, the
// other 704 move left, and the saved ones return at the right edge.
void tourne_fond()
{
    blit(second_buffer, trans_buffer, 0, 0, 0, 0, DECALAGE_FOND, 448);
    blit(second_buffer, second_buffer, DECALAGE_FOND, 0, 0, 0, 800 - DECALAGE_FOND, 448);
    blit(trans_buffer, second_buffer, 0, 0, 800 - DECALAGE_FOND, 0, DECALAGE_FOND, 448);
}

}  // namespace

void avance_monde(int pas)
{
    pos_mondex += pas;
    pos_ecranx += pas;
    pos_arrplanx++;
    // Only one tile is taken off per call, so pas must not exceed TAILLE_TILE. An offset of
    // exactly 32 stays; 33 becomes 1 in the next column.
    if (pos_ecranx > TAILLE_TILE) {
        pos_ecranx -= TAILLE_TILE;
        pos_tilex++;
    }
    // The counter grows by one per call, not by pas, so the background also turns while the map
    // stands still.
    if (pos_arrplanx > ROTATION_FOND) {
        pos_arrplanx -= ROTATION_FOND;
        if (second_buffer && trans_buffer) tourne_fond();
    }
    pour_chaque(Players, [pas](Player_Struct* p) { p->posx += pas; });
}

bool defilement_fini() { return pos_tilex > DERNIERE_COLONNE_DEFILEE; }

int collision_monde(int x, int y)
{
    unsigned char a = attribut_sous(x, y);
    if (!(a & ATT_BLOQUE)) return 0;
    if (a & ATT_PLEIN) return 1;
    // Picks the quarter of the cell under the point: (40, 20) gives lx 8 and ly 20, the bottom
    // left. Points outside the map have attribute 0 and returned above, so the remainders are not
    // negative.
    int lx = x % TAILLE_TILE;
    int ly = y % TAILLE_TILE;
    unsigned char quart = lx < 16 ? (ly < 16 ? ATT_HAUT_G : ATT_BAS_G) : (ly < 16 ? ATT_HAUT_D : ATT_BAS_D);
    return (a & quart) ? 1 : 0;
}

int collision_monde_ennemi(Ennemi_Struct* e, float dx, float dy)
{
    int x = static_cast<int>(e->posx + dx);
    int y = static_cast<int>(e->posy + dy);
    // Contacts at the top and right give 1 | 2 = 3, and row 3 stops a rightward and an upward
    // speed while leaving the opposite ones.
    int mask = collision_monde(x, y - e->bord_h) | collision_monde(x + e->bord_d, y) << 1 |
               collision_monde(x, y + e->bord_b) << 2 | collision_monde(x - e->bord_g, y) << 3;
    if (mask == 0) return 0;
    e->vitx = arrete(e->vitx, reponses[mask].x);
    e->vity = arrete(e->vity, reponses[mask].y);
    return 1;
}
