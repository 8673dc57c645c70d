#include "combat/explosions.h"

#include "game/lists.h"
#include "game/pan.h"
#include "game/resources.h"
#include "game/sprite_slots.h"

#include <cstdlib>

namespace {

struct ExploKind {
    int first_slot;           // the six frames are consecutive Tab_sprite slots
    FSOUND_SAMPLE** sound;    // null: silent
};

// Row 0 serves every kind outside 1..6.
constexpr ExploKind explo_kinds[] = {
    {SLOT_EXPLOSION, nullptr},                 // other: bonus and cat effects, bursts of rocket kind 3
    {SLOT_GROSSE_EXPLOSION, &SON_BIGEXPL},     // 1 big
    {SLOT_PETITE_EXPLOSION, &SON_PETITEEXPL},  // 2 small
    {SLOT_EXPLOSION_TOUCHE, &SON_TOUCH},       // 3 hit
    {SLOT_FUMEE, nullptr},                     // 4 smoke
    {SLOT_PETITE_EXPLOSION, nullptr},          // 5 trail of rocket kind 1
    {SLOT_EXPLOSION_TOUCHE, nullptr},          // 6 trail of rocket kind 3
};
constexpr int NB_EXPLO_KINDS = sizeof(explo_kinds) / sizeof(explo_kinds[0]);
static_assert(NB_EXPLO_KINDS == 7, "kinds 1 to 6 and the default row");

}  // namespace

void creation_explosion(int kind, float x, float y)
{
    Explo_Struct* e = static_cast<Explo_Struct*>(std::calloc(1, sizeof(Explo_Struct)));
    if (!e) return;
    const ExploKind& k = explo_kinds[kind >= 1 && kind < NB_EXPLO_KINDS ? kind : 0];

    insere_en_tete(explo_list, e);
    e->posx = x;
    e->posy = y;
    for (int i = 0; i < NB_FRAMES_EXPLOSION; i++) e->sprite[i] = Tab_sprite[k.first_slot + i];

    if (k.sound) play_sample_at(*k.sound, x);
}

void destruction_explosion(Explo_Struct* e)
{
    retire_de_liste(explo_list, e);
    std::free(e);
}

void delete_list_explosion()
{
    while (explo_list) destruction_explosion(explo_list);
}
