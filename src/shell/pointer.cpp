#include "shell/pointer.h"

#include <allegro/internal/aintern.h>

namespace {

BITMAP* cible = nullptr;    // the picture the pointer is on
BITMAP* dessous = nullptr;  // what it hides there
int px = 0, py = 0;         // where its top left is
bool pose = false;

// f drawn with the whole of b open to it, b's clipping kept for after.
template <typename F>
void sur_tout(BITMAP* b, F f)
{
    const int clip = b->clip, cl = b->cl, cr = b->cr, ct = b->ct, cb = b->cb;
    b->clip = TRUE;
    b->cl = b->ct = 0;
    b->cr = b->w;
    b->cb = b->h;
    f();
    b->clip = clip;
    b->cl = cl;
    b->cr = cr;
    b->ct = ct;
    b->cb = cb;
}

bool dessous_pret(BITMAP* s)
{
    if (dessous && dessous->w == s->w && dessous->h == s->h &&
        bitmap_color_depth(dessous) == bitmap_color_depth(s))
        return true;
    if (dessous) destroy_bitmap(dessous);
    dessous = create_bitmap_ex(bitmap_color_depth(s), s->w, s->h);
    return dessous != nullptr;
}

}  // namespace

void montre_pointeur(BITMAP* b)
{
    if (cible && pose) sur_tout(cible, [] { blit(dessous, cible, 0, 0, px, py, dessous->w, dessous->h); });
    cible = b;
    pose = false;
    BITMAP* s = mouse_sprite;
    if (!b || !s || !_mouse_on || !dessous_pret(s)) return;
    px = _mouse_x - mouse_x_focus;
    py = _mouse_y - mouse_y_focus;
    sur_tout(b, [b, s] {
        blit(b, dessous, px, py, 0, 0, s->w, s->h);
        draw_sprite(b, s, px, py);
    });
    pose = true;
}
