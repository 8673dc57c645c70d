/*
 * Each explosion becomes a record at the head of explo_list, built from a table row that gives its
 * first picture slot and its sound. The six picture pointers are copied at creation, so the record
 * no longer needs its kind. Clearing the list destroys its head until none is left.
 */
#include "combat/explosions.h"

#include "game/lists.h"
#include "game/pan.h"
#include "game/resources.h"
#include "game/sprite_slots.h"

#include <cstdlib>

namespace {

struct ExploKind {
    int first_slot;           // the six frames are consecutive Tab_sprite slots
    // Address of the sample variable, since a compile-time table cannot hold a pointer set at run
    // time; it is read when the explosion sounds.
    FSOUND_SAMPLE** sound;    // null: silent
};

constexpr ExploKind genres_explo[] = {
    // EXPLOSION_EFFET: bonus and cat effects, bursts of rocket kind 3
    {SLOT_EXPLOSION, nullptr},
    {SLOT_GROSSE_EXPLOSION, &SON_BIGEXPL},     // EXPLOSION_GROSSE
    {SLOT_PETITE_EXPLOSION, &SON_PETITEEXPL},  // EXPLOSION_PETITE
    {SLOT_EXPLOSION_TOUCHE, &SON_TOUCH},       // EXPLOSION_TOUCHE
    {SLOT_FUMEE, nullptr},                     // EXPLOSION_FUMEE
    {SLOT_PETITE_EXPLOSION, nullptr},          // EXPLOSION_TRAINEE_PETITE of rocket kind 1
    {SLOT_EXPLOSION_TOUCHE, nullptr},          // EXPLOSION_TRAINEE_TOUCHE of rocket kind 3
};
static_assert(sizeof(genres_explo) / sizeof(genres_explo[0]) == NB_GENRES_EXPLOSION,
              "one row per explosion kind");

}  // namespace

void creation_explosion(int kind, float x, float y)
{
    // Zeroed memory starts the animation at frame 0; without memory the explosion is skipped,
    // sound included.
    Explo_Struct* e = static_cast<Explo_Struct*>(std::calloc(1, sizeof(Explo_Struct)));
    if (!e) return;
    bool dans_table = kind >= EXPLOSION_GROSSE && kind < NB_GENRES_EXPLOSION;
    // EXPLOSION_BONUS is 7, one past the last row, so it takes row 0, as does a negative kind.
    const ExploKind& k = genres_explo[dans_table ? kind : EXPLOSION_EFFET];

    insere_en_tete(explo_list, e);
    e->posx = x;
    e->posy = y;
    for (int i = 0; i < NB_FRAMES_EXPLOSION; i++) e->sprite[i] = Tab_sprite[k.first_slot + i];

    if (k.sound) joue_son_a(*k.sound, x);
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
