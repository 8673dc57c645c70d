#include "game/screen.h"

#include "combat/explosions.h"
#include "combat/shots.h"
#include "enemies/enemy.h"
#include "game/buffers.h"
#include "game/lists.h"
#include "game/progress.h"
#include "game/sprite_slots.h"
#include "game/sprites.h"
#include "game/status_bar.h"
#include "game/view.h"
#include "players/player.h"
#include "shell/drawing.h"
#include "shell/fades.h"
#include "textfct/fonts.h"
#include "world/stage.h"

#include <algorithm>

namespace {

constexpr int COLONNES_VISIBLES = 22;
constexpr int ALPHA_BOUCLIER = 125;
constexpr int ALPHA_EXPLOSION = 200;   // minus 32 a frame
constexpr int PERIODE_ANIM_EXPLOSION = 3;   // the next picture once the counter passes it: every 4 frames
constexpr int FRAMES_SCORE_LITE = 5;
constexpr int MAX_ICONES = 5;

void dessine(const Sprite_Struct* s, float posx, float posy)
{
    if (!s || !s->image) return;
    copie_masquee(s->image, main_buffer, ecran_x(s, posx), ecran_y(s, posy));
}

void dessine_trans(const Sprite_Struct* s, float posx, float posy, int alpha)
{
    if (!s || !s->image) return;
    copie_translucide(s->image, main_buffer, ecran_x(s, posx), ecran_y(s, posy), alpha);
}

// The tile drawn at column i of the view and row r of the world, or 0: nothing
// there, past the world's end, or a number past the last bitmap, which comes
// only from a damaged block file.
int tile_en(int i, int r)
{
    if (i >= COLONNES_VISIBLES || pos_tilex + i >= MONDE_COLONNES) return 0;
    const int t = monde[(pos_tilex + i) * MONDE_LIGNES + r];
    return t != 0 && t < NB_TILES && tile[t] ? t : 0;
}

// Whether the tile there is drawn with a plain copy: its square then hides
// what lies under it.
bool tile_couvrant(int i, int r)
{
    const int t = tile_en(i, r);
    return t && tile_opaque[t];
}

// The background, shown from pos_ecranx + 16 and taken from pos_arrplanx / 2,
// where no square of a plain tile hides it: row of tiles by row, in runs of
// the columns between those squares.
void dessine_fond()
{
    const int gauche = pos_ecranx + 16, droite = gauche + 640, decalage = (pos_arrplanx >> 1) - gauche;
    auto colonne = [](int x) { return (x - 16) / TAILLE_TILE; };
    auto fin_colonne = [=](int x) { return std::min(droite, 16 + TAILLE_TILE * (colonne(x) + 1)); };
    for (int r = 1; r < MONDE_LIGNES - 1; r++) {
        const int y = TAILLE_TILE * (r - 1);
        for (int x = gauche; x < droite;) {
            if (tile_couvrant(colonne(x), r)) {
                x = fin_colonne(x);
                continue;
            }
            const int debut = x;
            while (x < droite && !tile_couvrant(colonne(x), r)) x = fin_colonne(x);
            blit(second_buffer, main_buffer, debut + decalage, y, debut, y, x - debut, TAILLE_TILE);
        }
    }
}

void dessine_fond_et_tiles()
{
    dessine_fond();
    for (int i = 0; i < COLONNES_VISIBLES; i++) {
        for (int r = 1; r < MONDE_LIGNES - 1; r++) {
            const int t = tile_en(i, r);
            if (!t) continue;
            // Drawn masked; a tile without transparent pixels draws the same with a plain copy.
            int x = TAILLE_TILE * i + 16, y = TAILLE_TILE * (r - 1);
            if (tile_opaque[t]) copie_bitmap(tile[t], main_buffer, x, y);
            else copie_masquee(tile[t], main_buffer, x, y);
        }
    }
}

void dessine_vaisseaux()
{
    if (Blink <= 0) {
        pour_chaque(Players, [](Player_Struct* p) {
            dessine(p->sprite[p->anim], p->posx, p->posy);
            if (p->bouclier) dessine_trans(Tab_sprite[SLOT_BOUCLIER + p->anim], p->posx, p->posy, ALPHA_BOUCLIER);
        });
        return;
    }
    // Blinking ships show every other frame, without the shield.
    Blink = Blink == 1 ? 2 : 1;
    if (Blink == 1)
        pour_chaque(Players, [](Player_Struct* p) { dessine(p->sprite[p->anim], p->posx, p->posy); });
}

int index_barre(int i) { return i > NB_BARRES - 1 ? NB_BARRES - 1 : i; }

// Mark i of the special-shot stock, counted from the bottom of its well: gold
// lit from the top, so that it reads against the dark sockets.
void marque_special(int i)
{
    int y = 26 - 6 * i;
    rectfill(statut_buffer, 145, y, 152, y + 3, makecol(250, 200, 60));
    hline(statut_buffer, 145, y, 152, makecol(255, 242, 170));
    hline(statut_buffer, 145, y + 3, 152, makecol(186, 116, 28));
}

void patch_statut()
{
    if (Score != Last_Score) {
        rectfill(statut_buffer, 492, 4, 625, 25, makecol(0, 0, 0));
        // A new score flashes in the lite font before it settles.
        if (Time_Score < FRAMES_SCORE_LITE) {
            ecrit_long(2, statut_buffer, static_cast<int>(Score), 6, 544, 4);
            Time_Score++;
        } else {
            ecrit_long(0, statut_buffer, static_cast<int>(Score), 6, 544, 4);
            Last_Score = Score;
            Time_Score = 0;
        }
    }
    if (Life != Last_Life) {
        if (Life < 1) Life = 1;
        if (BITMAP* b = lifebar[index_barre(Life >> 4)]) blit(b, statut_buffer, 0, 0, 167, 17, 73, 10);
        Last_Life = Life;
    }
    if (Level != Last_Level) {
        int s = Level >> 3;
        if (s >= 1)
            if (BITMAP* b = levelbar[index_barre(s - 1)]) blit(b, statut_buffer, 0, 0, 327, 17, 73, 10);
        Last_Level = Level;
    }
    if (Vie != Last_vie) {
        blit(vie_buffer, statut_buffer, 0, 0, 10, 0, vie_buffer->w, vie_buffer->h);
        for (int i = 0; i < MAX_ICONES && i < Vie; i++)
            copie_masquee(slife, statut_buffer, 15 + 26 * i, 8);
        Last_vie = Vie;
    }
    if (Nb_special != Nb_last_special) {
        blit(tir_special_buffer, statut_buffer, 0, 0, 141, 0, tir_special_buffer->w, tir_special_buffer->h);
        for (int i = 0; i < MAX_ICONES && i < Nb_special; i++) marque_special(i);
        Nb_last_special = Nb_special;
    }
}

}  // namespace

int ecran_x(const Sprite_Struct* s, float posx)
{
    return static_cast<int>(posx) - TAILLE_TILE * pos_tilex - s->hot_x + 16;
}

int ecran_y(const Sprite_Struct* s, float posy) { return static_cast<int>(posy) - s->hot_y - 32; }

bool avance_explosion(Explo_Struct* e, int periode)
{
    if (++e->cpt_anim > periode) {
        e->cpt_anim = 0;
        e->anim++;
    }
    if (e->anim < NB_FRAMES_EXPLOSION) return true;
    destruction_explosion(e);
    return false;
}

bool vue_explosion(const Explo_Struct* e, int alpha, int dx, int dy, Vue_explosion* v)
{
    const Sprite_Struct* s = e->sprite[e->anim];
    if (!s || !s->image) return false;
    *v = {e, s->image, alpha - 32 * e->anim,
          {static_cast<int>(e->posx) + dx - s->hot_x, static_cast<int>(e->posy) + dy - s->hot_y, s->image->w,
           s->image->h}};
    return true;
}

void dessine_explosion(const Vue_explosion& v) { copie_translucide(v.image, main_buffer, v.z.x, v.z.y, v.alpha); }

void anime_explosions(int periode, int alpha, int dx, int dy)
{
    pour_chaque(explo_list, [=](Explo_Struct* e) {
        Vue_explosion v;
        if (avance_explosion(e, periode) && vue_explosion(e, alpha, dx, dy, &v)) dessine_explosion(v);
    });
}

void refresh_screen()
{
    dessine_fond_et_tiles();
    auto dessine_tir = [](Shoot_struct* s) { dessine(s->sprite, s->posx, s->posy); };
    pour_chaque(haut_list_tir_play, dessine_tir);
    pour_chaque(haut_list_tir_ennemi, dessine_tir);
    dessine_vaisseaux();
    pour_chaque(ennemi_list, [](Ennemi_Struct* e) { dessine(e->sprite[e->anim], e->posx, e->posy); });
    anime_explosions(PERIODE_ANIM_EXPLOSION, ALPHA_EXPLOSION, 16 - TAILLE_TILE * pos_tilex, -32);

    patch_statut();
    blit(statut_buffer, main_buffer, 0, 0, pos_ecranx + 16, STATUT_Y, 640, 32);

    if (Affiche_fps) {
        int x = pos_ecranx + 20;
        int c = makecol(200, 200, 200);
        int bg = makecol(0, 0, 0);
        textprintf_ex(main_buffer, font, x, 5, c, bg, "FPS : %i", nb_fps);
        textprintf_ex(main_buffer, font, x, 15, c, bg, "Top_time : %i", Top_game_time);
        textprintf_ex(main_buffer, font, x, 25, c, bg, "Pos_monde_x : %i", pos_mondex);
    }
}

void highcolor_fade_in(BITMAP* bitmap, int speed) { fondu_entrant(bitmap, speed, pos_ecranx + 16); }
