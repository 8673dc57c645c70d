/*
 * Draws a stage held in the game's memory and checks where its enemies land. read_lineup passes
 * the spawn entries one at a time through the game's factory, keeps what the drawing needs and
 * destroys the enemy again, so the two line-up painters work from plain LineupEntry values.
 * draw_map must come first because it paints over the full play height of dst; sprites go over it,
 * and marks last, after any shrinking, so that their text stays readable.
 */
#include "stages/stage_view.h"

#include "enemies/enemy.h"
#include "enemies/placement.h"
#include "game/buffers.h"
#include "game/lists.h"
#include "game/progress.h"
#include "game/screen.h"
#include "game/sprites.h"
#include "shell/drawing.h"
#include "world/scroll.h"
#include "world/stage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr int BACKGROUND_W = 800;
constexpr int PLAY_H = 448;
// How far a box may reach into the floor it stands on or the ceiling it hangs
// from: the walkers' box goes 2 pixels into their ground.
constexpr int RESTING = 3;

}  // namespace

void draw_map(BITMAP* dst, const unsigned char* map, int col0)
{
    // Each screen column is copied singly, so the wrap at BACKGROUND_W can fall anywhere: map
    // pixels 1598 and 1599 both take background column 799, and 1600 takes column 0 again.
    if (second_buffer)
        for (int x = 0; x < dst->w; x++)
            blit(second_buffer, dst, ((col0 * TAILLE_TILE + x) / 2) % BACKGROUND_W, 0, x, 0, 1, PLAY_H);
    else
        clear_bitmap(dst);
    for (int c = 0; c * TAILLE_TILE < dst->w && col0 + c < MONDE_COLONNES; c++)
        for (int r = 1; r < MONDE_LIGNES - 1; r++) {
            int t = map[(col0 + c) * MONDE_LIGNES + r];
            if (t == 0 || t >= NB_TILES || !tile[t]) continue;
            int x = TAILLE_TILE * c, y = TAILLE_TILE * (r - 1);
            if (tile_opaque[t]) copie_bitmap(tile[t], dst, x, y);
            else copie_masquee(tile[t], dst, x, y);
        }
}

bool in_scenery(const Ennemi_Struct* e)
{
    Ennemi_Struct probe = *e;
    // Clamped at 0 so that a side shorter than RESTING does not turn negative and probe past the
    // centre. A bottom reach of 20 is tested at 17, which clears a floor the box enters by 2.
    probe.bord_g = std::max(0, e->bord_g - RESTING);
    probe.bord_d = std::max(0, e->bord_d - RESTING);
    probe.bord_h = std::max(0, e->bord_h - RESTING);
    probe.bord_b = std::max(0, e->bord_b - RESTING);
    return collision_monde(static_cast<int>(e->posx), static_cast<int>(e->posy)) ||
           collision_monde_ennemi(&probe, 0, 0);
}

std::vector<LineupEntry> read_lineup()
{
    std::vector<LineupEntry> out;
    int saved_boss = Boss_actif;
    for (const Entree_ennemi& n : tab_ennemis) {
        if (n.x == X_VIDE) break;
        creation_ennemi(n.x, n.y, n.type, n.p1, n.p2, n.p3);
        // The new enemy is taken from the head of the list, so nothing may be created between
        // these two lines.
        Ennemi_Struct* e = ennemi_list;
        int x = static_cast<int>(e->posx), y = static_cast<int>(e->posy);
        out.push_back({x, y, n.type, n.y < Y_MIN_ENTREE || n.y > Y_MAX_ENTREE, in_scenery(e),
                       e->sprite[e->anim], x - e->bord_g, x + e->bord_d, y - e->bord_h, y + e->bord_b});
        destruction_ennemi(e);
    }
    Boss_actif = saved_boss;
    return out;
}

void draw_lineup(BITMAP* dst, const std::vector<LineupEntry>& lineup, int col0)
{
    for (const LineupEntry& e : lineup) {
        const Sprite_Struct* s = e.frame;
        if (!s || !s->image) continue;
        // The screen's placement, less its 16-pixel margin, with column col0 at 0.
        copie_masquee(s->image, dst, e.x - s->hot_x - TAILLE_TILE * col0, ecran_y(s, static_cast<float>(e.y)));
    }
}

void mark_lineup(BITMAP* dst, const std::vector<LineupEntry>& lineup, int col0, int shrink, int y0)
{
    const int red = makecol(255, 40, 40), white = makecol(255, 255, 255), yellow = makecol(255, 230, 60);
    const int black = makecol(0, 0, 0);
    // World pixels to dst: map row 1 is the top of the picture.
    auto sx = [&](int x) { return (x - TAILLE_TILE * col0) / shrink; };
    auto sy = [&](int y) { return (y - TAILLE_TILE) / shrink + y0; };
    for (const LineupEntry& e : lineup) {
        if (!e.in_scenery) continue;
        // Half the longer side at the picture's scale, plus 3: a 64 by 40 box at shrink 2 gives 64
        // / 4 + 3 = 19.
        int r = std::max(e.right - e.left, e.bottom - e.top) / (2 * shrink) + 3;
        int cx = sx((e.left + e.right) / 2), cy = sy((e.top + e.bottom) / 2);
        circle(dst, cx, cy, r, red);
        circle(dst, cx, cy, r + 1, red);
    }
    // A second pass, so that no ring is drawn across a number.
    for (const LineupEntry& e : lineup) {
        char text[8];
        std::snprintf(text, sizeof text, "%d", e.type);
        int x = sx(e.right) + 2, y = sy(e.top);
        rectfill(dst, x, y, x + 8 * static_cast<int>(std::strlen(text)), y + 8, black);
        textout_ex(dst, font, text, x + 1, y + 1, e.y_moved ? yellow : white, -1);
    }
}
