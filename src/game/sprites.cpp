/*
 * Fills Tab_sprite with frames copied out of Allegro datafiles and frees them again. load_sprites
 * cuts the common strips as the rows of lignes_slots say, adds a plain invisible frame, then lets
 * charge_boss fill the three boss slots for the current stage. MaJ_Boss repeats only that last
 * step when the stage changes. The slots own their records, and transfert_data stores without
 * looking at what a slot held, so a filled slot has to be freed first.
 */
#include "game/sprites.h"

#include "game/progress.h"
#include "game/sprite_slots.h"
#include "shell/datafile.h"
#include "shell/drawing.h"
#include "shell/messages.h"

#include <cstdlib>
#include <string>

namespace {

constexpr const char* SPRITES_FILE = "./Datas/sprites.dat";

// Every object of sprites.dat is a strip of at least as many columns as its frames.
struct ObjetsSprites {
    ObjetAttendu objets[NB_OBJETS_SPRITES];
};
constexpr ObjetsSprites objets_sprites()
{
    // Objects without a row keep zeros; if two rows name one object, the later row's frame count
    // stands.
    ObjetsSprites t{};
    for (const SlotRow& r : lignes_slots) t.objets[r.object] = {DAT_BITMAP, 0, 0, r.frames};
    return t;
}
constexpr ObjetsSprites sprites_attendus = objets_sprites();

// By place in the file: sub-boss, shot, boss. charge_boss reads them by these indices.
constexpr ObjetAttendu boss_attendus[] = {IMAGE_LIBRE, IMAGE_LIBRE, IMAGE_LIBRE};
constexpr int MOITIE = -1;   // hot spot at half the picture's size

struct BossRow {
    const char* file;
    int boss_hot_x, boss_hot_y;   // SLOT_BOSS
    int sub_hot_x, sub_hot_y;     // SLOT_SOUS_BOSS
};

// Stage 2 takes the pictures of the third file and stage 3 those of the second.
constexpr BossRow lignes_boss[] = {
    {"./Datas/boss1.dat", 8, 68, MOITIE, MOITIE},
    {"./Datas/boss3.dat", 8, 68, MOITIE, MOITIE},
    {"./Datas/boss2.dat", 10, 68, 16, 16},
};
static_assert(sizeof(lignes_boss) / sizeof(lignes_boss[0]) == NB_RANGS_STAGE, "one row per stage");

void libere_slot(int slot)
{
    libere_sprite(Tab_sprite[slot]);
    Tab_sprite[slot] = nullptr;
}

// MOITIE with a size of 33 gives 16; any other value is taken as it is, so -1 cannot be a real hot
// spot.
int moitie_ou(int hot, int size) { return hot == MOITIE ? size / 2 : hot; }

bool charge_boss()
{
    const BossRow& row = lignes_boss[rang_stage()];
    std::string why;
    DATAFILE* data = charge_datafile(row.file, boss_attendus, &why);
    if (!data) {
        message_fichier(row.file, why.c_str());
        return false;
    }
    BITMAP* sub = bitmap_du_datafile(data, 0);
    BITMAP* shot = bitmap_du_datafile(data, 1);
    BITMAP* boss = bitmap_du_datafile(data, 2);
    transfert_data(data, 2, SLOT_BOSS, 1, moitie_ou(row.boss_hot_x, boss->w),
                   moitie_ou(row.boss_hot_y, boss->h));
    transfert_data(data, 0, SLOT_SOUS_BOSS, 1, moitie_ou(row.sub_hot_x, sub->w),
                   moitie_ou(row.sub_hot_y, sub->h));
    transfert_data(data, 1, SLOT_TIR_BOSS, 1, shot->w / 2, shot->h / 2);
    // The sizes above are read from the datafile's own pictures, so it is unloaded last.
    unload_datafile(data);
    return true;
}

}  // namespace

Sprite_Struct* cree_sprite(BITMAP* image, int hot_x, int hot_y)
{
    Sprite_Struct* s = static_cast<Sprite_Struct*>(std::calloc(1, sizeof(Sprite_Struct)));
    if (!s) {
        // The image belongs to this function even on failure, so callers have nothing to release.
        if (image) destroy_bitmap(image);
        return nullptr;
    }
    s->image = image;
    s->hot_x = hot_x;
    s->hot_y = hot_y;
    return s;
}

void libere_sprite(Sprite_Struct* s)
{
    if (!s) return;
    if (s->image) destroy_bitmap(s->image);
    std::free(s);
}

void transfert_data(DATAFILE* data, int object, int first, int frames, int hot_x, int hot_y)
{
    BITMAP* src = bitmap_du_datafile(data, object);
    if (!src) return;
    if (frames <= 1) {
        Tab_sprite[first] = cree_sprite(duplique_bitmap(src, src->w, src->h), hot_x, hot_y);
        return;
    }
    // A strip whose width is not a multiple of the count loses its rightmost columns.
    int w = src->w / frames;
    // A strip 100 wide with 3 frames gives w = 33: the cuts start at 0, 33 and 66, and column 99
    // is dropped.
    for (int i = 0; i < frames; i++) {
        BITMAP* b = create_bitmap(w, src->h);
        if (b) blit(src, b, i * w, 0, 0, 0, w, src->h);
        // If the bitmap could not be created, the slot still gets a record, with a null image.
        Tab_sprite[first + i] = cree_sprite(b, hot_x, hot_y);
    }
}

bool load_sprites()
{
    std::string why;
    DATAFILE* data = charge_datafile(SPRITES_FILE, sprites_attendus.objets, &why);
    if (!data) {
        message_fichier(SPRITES_FILE, why.c_str());
        return false;
    }
    for (const SlotRow& r : lignes_slots) transfert_data(data, r.object, r.first, r.frames, r.hot_x, r.hot_y);

    BITMAP* invisible = create_bitmap(5, 5);
    // Magenta is Allegro's mask colour in high and true colour modes, so masked drawing skips it.
    if (invisible) clear_to_color(invisible, makecol(255, 0, 255));
    Tab_sprite[SLOT_INVISIBLE] = cree_sprite(invisible, 3, 3);
    unload_datafile(data);
    return charge_boss();
}

bool MaJ_Boss()
{
    // Freed before loading, as the new records overwrite the pointers. If the load fails, the
    // three slots stay null.
    libere_slot(SLOT_TIR_BOSS);
    libere_slot(SLOT_SOUS_BOSS);
    libere_slot(SLOT_BOSS);
    return charge_boss();
}

void destroy_sprites()
{
    // Empty slots are passed over, so this also clears a table left half filled by a failed load.
    for (int i = NB_SPRITE_SLOTS - 1; i >= 0; i--) libere_slot(i);
}
