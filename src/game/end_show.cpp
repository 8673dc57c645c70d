#include "game/end_show.h"

#include <allegro.h>

#include "combat/explosions.h"
#include "combat/fireworks.h"
#include "enemies/enemy.h"
#include "game/buffers.h"
#include "game/frame.h"
#include "game/lists.h"
#include "game/progress.h"
#include "game/screen.h"
#include "game/view.h"
#include "shell/display.h"
#include "shell/quit_request.h"
#include "shell/fades.h"
#include "shell/timers.h"
#include "textfct/fonts.h"
#include "textfct/hiscores.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>

namespace {

constexpr int ATTENTE_TIR = 10;        // a rocket once the counter passes it
constexpr int DERNIER_TIR = 999;       // no launch after this frame
constexpr int DUREE_MIN = 1000;        // the show ends only past this frame
constexpr int TIR_Y = 445;
// The show's explosions change frame every 3 frames and start opaque.
constexpr int PERIODE_EXPLOSION = 2;
constexpr int ALPHA_EXPLOSION = 255;
constexpr int COLONNE_ECRAN = 32;      // the buffer column shown at the left of the screen
constexpr int FOND_L = 672, FOND_H = 448;   // the part of main_buffer the background covers

void lance_fusee()
{
    // Three draws in this order: the place, the kind, the heading.
    int x = std::rand() % 440 + 132;
    int kind = std::rand() % 32 < 16 ? 1 : 3;
    int angle = (std::rand() % 160) / 16 + 85;
    creation_artifice(kind, x, TIR_Y, angle);
}

// z within the rectangle from (0, 0) to (w, h); w 0 when nothing is left.
Zone_image dans(Zone_image z, int w, int h)
{
    const int x0 = std::max(z.x, 0), y0 = std::max(z.y, 0);
    const int x1 = std::min(z.x + z.w, w), y1 = std::min(z.y + z.h, h);
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

// The smallest rectangle that holds a and b.
Zone_image englobe(Zone_image a, Zone_image b)
{
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// What a and b have in common; w 0 when nothing.
Zone_image commun(Zone_image a, Zone_image b)
{
    const Zone_image c = dans({a.x - b.x, a.y - b.y, a.w, a.h}, b.w, b.h);
    return c.w > 0 ? Zone_image{c.x + b.x, c.y + b.y, c.w, c.h} : c;
}

long aire(Zone_image z) { return long(z.w) * z.h; }

bool se_touchent(Zone_image a, Zone_image b)
{
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// z, within main_buffer, added to the zones that changed, in one pass: each
// zone it meets where the rectangle holding both is no larger than the two
// apart becomes part of it, so that overlapping explosions are drawn and
// shown once.
void ajoute_change(std::vector<Zone_image>* zones, Zone_image z)
{
    z = dans(z, main_buffer->w, main_buffer->h);
    if (z.w <= 0) return;
    size_t gardees = 0;
    for (const Zone_image& o : *zones) {
        const Zone_image u = englobe(o, z);
        if (se_touchent(o, z) && aire(u) <= aire(o) + aire(z)) z = u;
        else (*zones)[gardees++] = o;
    }
    zones->resize(gardees);
    zones->push_back(z);
}

// The explosions as this frame shows them, in list order, each advanced
// first (those past their last frame freed).
std::vector<Vue_explosion> vues_des_explosions()
{
    std::vector<Vue_explosion> vues;
    pour_chaque(explo_list, [&vues](Explo_Struct* e) {
        Vue_explosion v;
        if (avance_explosion(e, PERIODE_EXPLOSION) && vue_explosion(e, ALPHA_EXPLOSION, 0, 0, &v)) vues.push_back(v);
    });
    return vues;
}

bool meme_vue(const Vue_explosion& a, const Vue_explosion& b)
{
    return a.image == b.image && a.alpha == b.alpha && a.z.x == b.z.x && a.z.y == b.z.y;
}

// Where what the explosions show went from avant to apres: the rectangle of
// each explosion shown in one and not the same in the other. An
// explosion is known by its record (the last frame's are only compared,
// never read: some are freed).
void ajoute_differences(std::vector<Zone_image>* changes, std::vector<Vue_explosion> avant,
                        std::vector<Vue_explosion> apres)
{
    const auto par_record = [](const Vue_explosion& a, const Vue_explosion& b) {
        return std::less<const Explo_Struct*>()(a.explosion, b.explosion);
    };
    std::sort(avant.begin(), avant.end(), par_record);
    std::sort(apres.begin(), apres.end(), par_record);
    auto a = avant.begin(), b = apres.begin();
    while (a != avant.end() || b != apres.end()) {
        if (b == apres.end() || (a != avant.end() && par_record(*a, *b))) {
            ajoute_change(changes, (a++)->z);
        } else if (a == avant.end() || par_record(*b, *a)) {
            ajoute_change(changes, (b++)->z);
        } else {
            if (!meme_vue(*a, *b)) {
                ajoute_change(changes, a->z);
                ajoute_change(changes, b->z);
            }
            ++a;
            ++b;
        }
    }
}

// What stands over the fireworks: the texts, then the status bar of the
// finished game, each with the rectangle it covers.
struct Dessus {
    const char* texte;  // null: the status bar
    int x, y;
    Zone_image place;
};
constexpr int STYLE_TEXTES = STYLE_LITE | CERNE;

Dessus texte_dessus(const char* texte, int x, int y)
{
    return {texte, x, y,
            {x - MARGE_CERNE, y - MARGE_CERNE, longueur_texte(STYLE_TEXTES, texte) + 2 * MARGE_CERNE,
             hauteur_texte(STYLE_TEXTES, texte) + 2 * MARGE_CERNE}};
}

// Each of them drawn where it meets z, in their order.
void dessine_dessus(const std::array<Dessus, 3>& dessus, Zone_image z)
{
    for (const Dessus& d : dessus) {
        const Zone_image c = commun(d.place, z);
        if (c.w <= 0) continue;
        set_clip_rect(main_buffer, c.x, c.y, c.x + c.w - 1, c.y + c.h - 1);
        if (d.texte) ecrit_texte(PLACEMENT_POS, STYLE_TEXTES, main_buffer, d.texte, d.x, d.y);
        else blit(statut_buffer, main_buffer, 0, 0, d.x, d.y, 640, 32);
    }
}

}  // namespace

Spectacle debut_spectacle()
{
    pos_tilex = COLONNE_ECRAN / 32;
    pos_ecranx = 0;
    pos_mondex = COLONNE_ECRAN;
    Spectacle s{};
    s.high_score = Score > static_cast<unsigned int>(get_top_score());
    return s;
}

void image_du_spectacle(Spectacle* s)
{
    s->compteur_tir++;
    s->nb_frames++;
    if (s->compteur_tir > ATTENTE_TIR && s->nb_frames <= DERNIER_TIR) {
        s->compteur_tir = 0;
        lance_fusee();
    }
    pour_chaque(ennemi_list, [](Ennemi_Struct* e) { e->fct_act(e); });
    std::vector<Vue_explosion> vues = vues_des_explosions();

    s->changes.clear();
    if (s->compose) ajoute_differences(&s->changes, s->vues, vues);
    else s->changes.push_back({0, 0, main_buffer->w, main_buffer->h});

    // Each changed rectangle drawn again from the background (which lies
    // under the texts and the status bar), with the explosions that meet it
    // in their order, then the texts over them (the fireworks pass behind
    // the texts): elsewhere the buffer still holds them from the frame before.
    const std::array<Dessus, 3> dessus = {
        texte_dessus("C O N G R A T U L A T I O N ! !", 180, 150),
        s->high_score ? texte_dessus("Y O U   G E T   T H E   H I G H   S C O R E !", 90, 250)
                      : texte_dessus("Y O U   F I N I S H   T H E   G A M E  !", 130, 250),
        {nullptr, COLONNE_ECRAN, STATUT_Y, {COLONNE_ECRAN, STATUT_Y, 640, 32}},
    };
    int cl, ct, cr, cb;
    get_clip_rect(main_buffer, &cl, &ct, &cr, &cb);
    for (const Zone_image& z : s->changes) {
        set_clip_rect(main_buffer, z.x, z.y, z.x + z.w - 1, z.y + z.h - 1);
        const Zone_image f = dans(z, FOND_L, FOND_H);
        if (f.w > 0) blit(second_buffer, main_buffer, f.x, f.y, f.x, f.y, f.w, f.h);
        for (const Vue_explosion& v : vues)
            if (commun(v.z, z).w > 0) dessine_explosion(v);
        dessine_dessus(dessus, z);
    }
    set_clip_rect(main_buffer, cl, ct, cr, cb);
    s->vues = std::move(vues);
    s->compose = true;
}

void montre_spectacle(const Spectacle& s)
{
    acquire_screen();
    for (const Zone_image& c : s.changes) {
        // the screen shows the buffer from COLONNE_ECRAN on
        const Zone_image z = dans({c.x - COLONNE_ECRAN, c.y, c.w, c.h}, IMAGE_L, IMAGE_H);
        if (z.w > 0) blit(main_buffer, screen, z.x + COLONNE_ECRAN, z.y, z.x, z.y, z.w, z.h);
    }
    release_screen();
}

bool spectacle_termine(const Spectacle& s)
{
    return s.nb_frames > DUREE_MIN && !ennemi_list && !explo_list;
}

void fin_du_jeu()
{
    Spectacle s = debut_spectacle();
    while (!spectacle_termine(s) && !arret_demande()) {
        if (Game_time > TICKS_PAR_IMAGE) {
            Game_time = 0;
            image_du_spectacle(&s);
            attente_retrace_reelle();
            montre_spectacle(s);
        } else {
            laisse_ticks(TICKS_PAR_IMAGE + 1 - Game_time);
        }
    }
}
