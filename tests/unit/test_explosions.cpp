// Explosions: the frames of each kind and the links of explo_list.
#include "combat/explosions.h"
#include "game/lists.h"
#include "game/sprite_slots.h"
#include "game/sprites.h"

#include <gtest/gtest.h>

namespace {

// Creates ten explosions and checks that each becomes the head of explo_list, linked both ways,
// with its animation at zero and consecutive frames from its kind's first slot; 0, -3 and 40 take
// the same frames as kind 7. Tab_sprite points at distinct dummy sprites, so comparing addresses
// shows which slot was used. The list must be empty at the start for the final count to hold.
TEST(Explosions, KindsTakeTheirFramesAndTheNewestLeads)
{
    static Sprite_Struct frames[NB_SPRITE_SLOTS];
    for (int i = 0; i < NB_SPRITE_SLOTS; i++) Tab_sprite[i] = &frames[i];
    struct Case {
        int kind, first;
    };
    for (const Case& c : {Case{1, SLOT_GROSSE_EXPLOSION}, {2, SLOT_PETITE_EXPLOSION}, {3, SLOT_EXPLOSION_TOUCHE},
                          {4, SLOT_FUMEE}, {5, SLOT_PETITE_EXPLOSION}, {6, SLOT_EXPLOSION_TOUCHE},
                          {7, SLOT_EXPLOSION}, {0, SLOT_EXPLOSION}, {-3, SLOT_EXPLOSION}, {40, SLOT_EXPLOSION}}) {
        SCOPED_TRACE(c.kind);
        Explo_Struct* older = explo_list;
        creation_explosion(c.kind, 12.5f, 300.25f);
        Explo_Struct* e = explo_list;
        ASSERT_NE(e, older);
        EXPECT_EQ(e->prev, nullptr);
        EXPECT_EQ(e->next, older);
        if (older) {
            EXPECT_EQ(older->prev, e);
        }
        EXPECT_EQ(e->anim, 0);
        EXPECT_EQ(e->cpt_anim, 0);
        EXPECT_EQ(e->posx, 12.5f);
        EXPECT_EQ(e->posy, 300.25f);
        for (int i = 0; i < NB_FRAMES_EXPLOSION; i++) EXPECT_EQ(e->sprite[i], &frames[c.first + i]) << i;
    }
    // Removing from the middle, the head and the tail keeps both directions linked.
    destruction_explosion(explo_list->next->next);
    destruction_explosion(explo_list);
    Explo_Struct* tail = explo_list;
    while (tail->next) tail = tail->next;
    destruction_explosion(tail);
    int n = 0;
    for (Explo_Struct* e = explo_list; e; e = e->next, n++) {
        if (e->next) {
            EXPECT_EQ(e->next->prev, e);
        }
    }
    // Ten created less three removed; a removal that cut off part of the list would leave fewer.
    EXPECT_EQ(n, 7);
    while (explo_list) destruction_explosion(explo_list);
    // Tab_sprite is shared, so the dummy frames must not stay in it for later tests.
    for (Sprite_Struct*& s : Tab_sprite) s = nullptr;
}

}  // namespace
