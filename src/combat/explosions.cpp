#include "combat/explosions.h"

#include "game/state.h"
#include "shell/sound.h"

#include <cstdlib>

namespace {

struct ExploKind {
    int first_slot;           // the six frames are consecutive Tab_sprite slots
    FSOUND_SAMPLE** sound;    // null: silent
};

// Row 0 serves every kind outside 1..6.
constexpr ExploKind explo_kinds[] = {
    {30, nullptr},           // other: bonus and cat effects, bursts of rocket kind 3
    {0, &SON_BIGEXPL},       // 1 big
    {88, &SON_PETITEEXPL},   // 2 small
    {106, &SON_TOUCH},       // 3 hit
    {121, nullptr},          // 4 smoke
    {88, nullptr},           // 5 trail of rocket kind 1
    {106, nullptr},          // 6 trail of rocket kind 3
};
constexpr int NB_EXPLO_KINDS = sizeof(explo_kinds) / sizeof(explo_kinds[0]);
static_assert(NB_EXPLO_KINDS == 7, "kinds 1 to 6 and the default row");

}  // namespace

void creation_explosion(int kind, float x, float y)
{
    Explo_Struct* e = static_cast<Explo_Struct*>(std::calloc(1, sizeof(Explo_Struct)));
    if (!e) return;
    const ExploKind& k = explo_kinds[kind >= 1 && kind < NB_EXPLO_KINDS ? kind : 0];

    e->next = explo_list;
    if (explo_list) explo_list->prev = e;
    e->prev = nullptr;
    explo_list = e;
    e->posx = x;
    e->posy = y;
    for (int i = 0; i < NB_FRAMES_EXPLOSION; i++) e->sprite[i] = Tab_sprite[k.first_slot + i];

    if (k.sound) play_sample_at(*k.sound, x);
}

void destruction_explosion(Explo_Struct* e)
{
    if (e->prev) e->prev->next = e->next;
    else explo_list = e->next;
    if (e->next) e->next->prev = e->prev;
    std::free(e);
}
