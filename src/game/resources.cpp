#include "game/resources.h"

#include "combat/explosions.h"
#include "combat/shots.h"
#include "enemies/enemy.h"
#include "game/state.h"
#include "shell/datafile.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "world/stage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int MOITIE = -1;   // hot spot at half the picture's size

struct SlotRow {
    int first;    // first Tab_sprite slot
    int object;   // object of sprites.dat
    int frames;   // frames the picture is cut into
    int hot_x;
    int hot_y;
};

// Every slot filled from sprites.dat, in slot order. Slots 112 to 115 are the
// boss pictures and the invisible square, made elsewhere.
constexpr SlotRow slot_rows[] = {
    {0, 0, 1, 6, 6},          // big explosion, kind 1
    {1, 1, 1, 22, 22},
    {2, 2, 1, 28, 28},
    {3, 3, 1, 30, 30},
    {4, 4, 1, 30, 30},
    {5, 5, 1, 32, 32},
    {6, 6, 4, 16, 16},        // extra-ship bonus
    {10, 7, 4, 11, 11},       // weapon 3 bonus
    {14, 9, 4, 11, 11},       // weapon 1 bonus
    {18, 10, 4, 11, 11},      // weapon 4 bonus
    {22, 11, 4, 11, 11},      // weapon 2 bonus
    {26, 14, 4, 11, 11},      // unused
    {30, 12, 6, 18, 18},      // explosion of the other kinds
    {36, 17, 4, 21, 11},      // enemy kind 1
    {40, 20, 4, 10, 13},      // kind 2
    {44, 21, 4, 15, 16},      // kind 3
    {48, 22, 4, 16, 22},      // kind 4
    {52, 23, 4, 10, 16},      // kind 5
    {56, 24, 4, 17, 10},      // kind 6
    {60, 25, 4, 14, 20},      // kind 7
    {64, 26, 4, 17, 17},      // kind 8
    {68, 27, 4, 19, 19},      // unused
    {72, 18, 4, 22, 25},      // kind 10
    {76, 19, 4, 16, 16},      // kind 9
    {80, 30, 4, 20, 12},      // power bonus
    {84, 31, 4, 12, 11},      // energy bonus
    {88, 32, 6, 7, 7},        // small explosion
    {94, 33, 1, 14, 4},       // shot pictures
    {95, 34, 1, 15, 5},
    {96, 35, 1, 15, 6},
    {97, 36, 1, 5, 15},
    {98, 37, 1, 15, 5},
    {99, 38, 1, 5, 5},
    {100, 39, 1, 5, 5},
    {101, 40, 1, 5, 5},
    {102, 41, 1, 5, 5},
    {103, 42, 1, 3, 3},
    {104, 43, 1, 5, 4},
    {105, 44, 1, 3, 3},
    {106, 46, 1, 6, 6},       // hit explosion
    {107, 47, 1, 8, 8},
    {108, 48, 1, 11, 11},
    {109, 49, 1, 11, 11},
    {110, 50, 1, 12, 12},
    {111, 51, 1, 13, 13},
    {116, 45, 1, 10, 10},     // special shot
    {117, 13, 4, 23, 7},      // special-shot bonus
    {121, 28, 6, 12, 12},     // smoke
    {127, 8, 4, 11, 11},      // shield bonus
    {131, 29, 4, 25, 25},     // shield over a ship
    {135, 15, 4, 16, 16},     // cage
    {139, 16, 4, 18, 18},     // cat
};
constexpr int NB_SLOT_ROWS = sizeof(slot_rows) / sizeof(slot_rows[0]);
constexpr int NB_OBJETS_SPRITES = 52;
static_assert(NB_SLOT_ROWS == NB_OBJETS_SPRITES, "one row per object of sprites.dat");

// The rows tile the slots 0..142 without a gap or an overlap, leaving out
// exactly the four slots made at run time.
constexpr bool slots_contigus()
{
    int next = 0;
    for (const SlotRow& r : slot_rows) {
        if (next == SLOT_BOSS) next = SLOT_INVISIBLE + 1;
        if (r.first != next || r.frames < 1) return false;
        next += r.frames;
    }
    return next == NB_SPRITE_SLOTS;
}
static_assert(slots_contigus(), "slot rows cover every slot once");

struct BossRow {
    const char* file;
    int boss_hot_x, boss_hot_y;   // slot 112
    int sub_hot_x, sub_hot_y;     // slot 113
};

// Stage 2 takes the pictures of the third file and stage 3 those of the second.
constexpr BossRow boss_rows[] = {
    {"./Datas/boss1.dat", 8, 68, MOITIE, MOITIE},
    {"./Datas/boss3.dat", 8, 68, MOITIE, MOITIE},
    {"./Datas/boss2.dat", 10, 68, 16, 16},
};
static_assert(sizeof(boss_rows) / sizeof(boss_rows[0]) == 3, "one row per stage");

struct SampleRow {
    FSOUND_SAMPLE** handle;
    const char* file;
    bool own_volume;   // keeps the volume of its file, whatever the settings
};

// In the order of loading; they are freed in the reverse order.
constexpr SampleRow sample_rows[] = {
    {&SON_TIRBBL, "./sons/tirbbl.wav", false},
    {&SON_TIRLSR, "./sons/tirlsr.wav", false},
    {&SON_TIRMSL, "./sons/tirmsl.wav", false},
    {&SON_TIRPWR, "./sons/tirpwr.wav", false},
    {&SON_PETITEEXPL, "./sons/petiteexpl.wav", false},
    {&SON_BIGEXPL, "./sons/bigexpl.wav", false},
    {&SON_TOUCH, "./sons/touch.wav", false},
    {&SON_BONUS, "./sons/bonus.wav", false},
    {&SON_TIR_ENEM1, "./sons/tiren1.wav", false},
    {&SON_TIR_ENEM4, "./sons/tiren4.wav", false},
    {&SON_TIR_ENEM5, "./sons/tiren5.wav", false},
    {&SON_TIR_ENEM6, "./sons/tiren6.wav", false},
    {&SON_TIR_ENEM7, "./sons/tiren7.wav", false},
    {&SON_TIR_ENEM8, "./sons/tiren8.wav", false},
    {&SON_ENEM10, "./sons/enem10.wav", true},
    {&SON_TIR_BOSS1, "./sons/tirboss1.wav", false},
    {&SON_TIR_SPECIAL, "./sons/tirspecial.wav", false},
};
static_assert(sizeof(sample_rows) / sizeof(sample_rows[0]) == NB_SAMPLES_JEU, "17 samples");

constexpr const char* GENIMG_FILE = "./Datas/genimg.dat";
constexpr const char* SPRITES_FILE = "./Datas/sprites.dat";
constexpr int GENIMG_LEVELBAR = 0;
constexpr int GENIMG_LIFEBAR = 1;
constexpr int GENIMG_SLIFE = 4;
constexpr int GENIMG_STATUT = 5;
constexpr int NB_BARRES = 5;

void message_fichier(const char* path, const char* why)
{
    std::fprintf(stderr, "catwing: %s: %s\n", path, why);
    char text[160];
    std::snprintf(text, sizeof text, "FICHIER %s PAS CHARGE ! !", path);
    message_attente(text, 50, 50, makecol(255, 255, 255));
}

BITMAP* copie_bitmap(BITMAP* src, int w, int h)
{
    BITMAP* b = create_bitmap(w, h);
    if (b) {
        clear_bitmap(b);
        blit(src, b, 0, 0, 0, 0, w, h);
    }
    return b;
}

void detruit(BITMAP*& b)
{
    if (b) destroy_bitmap(b);
    b = nullptr;
}

// The five 73 x 10 pictures stacked in a 73 x 50 object.
void coupe_barres(BITMAP* src, BITMAP* barres[NB_BARRES])
{
    BITMAP* scratch = copie_bitmap(src, 73, 50);
    for (int i = 0; i < NB_BARRES; i++) {
        barres[i] = create_bitmap(73, 10);
        if (barres[i] && scratch) blit(scratch, barres[i], 0, 10 * i, 0, 0, 73, 10);
    }
    if (scratch) destroy_bitmap(scratch);
}

void libere_slot(int slot)
{
    libere_sprite(Tab_sprite[slot]);
    Tab_sprite[slot] = nullptr;
}

int moitie_ou(int hot, int size) { return hot == MOITIE ? size / 2 : hot; }

const BossRow& boss_du_stage()
{
    return boss_rows[Stage == 1 ? 0 : Stage == 2 ? 1 : 2];
}

bool charge_boss()
{
    const BossRow& row = boss_du_stage();
    DATAFILE* data = charge_datafile(row.file);
    if (!data) {
        message_fichier(row.file, "missing or unreadable");
        return false;
    }
    BITMAP* sub = datafile_bitmap(data, 0);
    BITMAP* shot = datafile_bitmap(data, 1);
    BITMAP* boss = datafile_bitmap(data, 2);
    if (!sub || !shot || !boss) {
        unload_datafile(data);
        message_fichier(row.file, "lacks a picture");
        return false;
    }
    transfert_data(data, 2, SLOT_BOSS, 1, moitie_ou(row.boss_hot_x, boss->w),
                   moitie_ou(row.boss_hot_y, boss->h));
    transfert_data(data, 0, SLOT_SOUS_BOSS, 1, moitie_ou(row.sub_hot_x, sub->w),
                   moitie_ou(row.sub_hot_y, sub->h));
    transfert_data(data, 1, SLOT_TIR_BOSS, 1, shot->w / 2, shot->h / 2);
    unload_datafile(data);
    return true;
}

void valeurs_debut_jeu()
{
    Players = nullptr;
    ennemi_list = nullptr;
    haut_list_tir_play = nullptr;
    haut_list_tir_ennemi = nullptr;
    explo_list = nullptr;
    pos_ecranx = 0;
    pos_arrplanx = 0;
    pos_tilex = 0;
    Ennemi_pos = 0;
    Stage = 1;
    Boss_actif = 0;
    Score = 0;
    Last_Score = 1;
    Time_Score = 0;
    Niveau = 1;
    Level = 10;
    Last_Level = 8;
    Life = 79;
    Last_Life = 70;
    Vie = 2;
    Last_vie = 1;
    Nb_special = 3;
    Nb_last_special = 4;
    Blink = 0;
    Exit_stage = 0;
    Move_delta = 0.44f;
}

}  // namespace

Sprite_Struct* nouveau_sprite(BITMAP* image, int hot_x, int hot_y)
{
    Sprite_Struct* s = static_cast<Sprite_Struct*>(std::calloc(1, sizeof(Sprite_Struct)));
    if (!s) {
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

bool init_jeu()
{
    for (BITMAP*& t : tile) t = create_bitmap(TAILLE_TILE, TAILLE_TILE);

    DATAFILE* data = charge_datafile(GENIMG_FILE);
    if (!data) {
        message_fichier(GENIMG_FILE, "missing or unreadable");
        quit_jeu();
        return false;
    }
    BITMAP* bars = datafile_bitmap(data, GENIMG_LEVELBAR);
    BITMAP* gauges = datafile_bitmap(data, GENIMG_LIFEBAR);
    BITMAP* icon = datafile_bitmap(data, GENIMG_SLIFE);
    BITMAP* statut = datafile_bitmap(data, GENIMG_STATUT);
    if (!bars || !gauges || !icon || !statut) {
        unload_datafile(data);
        message_fichier(GENIMG_FILE, "lacks a picture");
        quit_jeu();
        return false;
    }

    coupe_barres(gauges, lifebar);
    coupe_barres(bars, levelbar);
    trans_buffer = create_bitmap(96, 448);
    statut_buffer = copie_bitmap(statut, 640, 32);
    vie_buffer = create_bitmap(135, 32);
    tir_special_buffer = create_bitmap(15, 32);
    if (statut_buffer && vie_buffer) blit(statut_buffer, vie_buffer, 10, 0, 0, 0, 135, 32);
    if (statut_buffer && tir_special_buffer)
        blit(statut_buffer, tir_special_buffer, 141, 0, 0, 0, 15, 32);
    slife = copie_bitmap(icon, 24, 15);
    unload_datafile(data);

    detruit(main_buffer);   // the menu's picture buffer
    main_buffer = create_bitmap(704, 480);
    second_buffer = create_bitmap(800, 448);
    if (main_buffer) clear_bitmap(main_buffer);
    if (second_buffer) clear_bitmap(second_buffer);
    if (trans_buffer) clear_bitmap(trans_buffer);

    std::memset(tab_ennemis, 0, sizeof tab_ennemis);

    // The effects volume is taken now: a change in the sound menu applies
    // from the next game on.
    for (const SampleRow& s : sample_rows) {
        *s.handle = FSOUND_Sample_Load(FSOUND_UNMANAGED, s.file, FSOUND_LOOP_OFF, 0);
        if (!s.own_volume) FSOUND_Sample_SetDefaults(*s.handle, -1, Game_settings.vol_sons, 128, -1);
    }

    valeurs_debut_jeu();
    return true;
}

void quit_jeu()
{
    detruit(second_buffer);
    detruit(main_buffer);
    detruit(slife);
    detruit(tir_special_buffer);
    detruit(vie_buffer);
    detruit(statut_buffer);
    detruit(trans_buffer);
    for (int i = NB_SAMPLES_JEU - 1; i >= 0; i--) {
        FSOUND_Sample_Free(*sample_rows[i].handle);
        *sample_rows[i].handle = nullptr;
    }
    for (BITMAP*& b : levelbar) detruit(b);
    for (BITMAP*& b : lifebar) detruit(b);
    for (int i = NB_TILES - 1; i >= 0; i--) detruit(tile[i]);
}

void transfert_data(DATAFILE* data, int object, int first, int frames, int hot_x, int hot_y)
{
    BITMAP* src = datafile_bitmap(data, object);
    if (!src) return;
    if (frames <= 1) {
        Tab_sprite[first] = nouveau_sprite(copie_bitmap(src, src->w, src->h), hot_x, hot_y);
        return;
    }
    // A strip whose width is not a multiple of the count loses its rightmost columns.
    int w = src->w / frames;
    for (int i = 0; i < frames; i++) {
        BITMAP* b = create_bitmap(w, src->h);
        if (b) blit(src, b, i * w, 0, 0, 0, w, src->h);
        Tab_sprite[first + i] = nouveau_sprite(b, hot_x, hot_y);
    }
}

bool load_sprites()
{
    DATAFILE* data = charge_datafile(SPRITES_FILE);
    if (!data) {
        message_fichier(SPRITES_FILE, "missing or unreadable");
        return false;
    }
    for (const SlotRow& r : slot_rows) {
        if (!datafile_bitmap(data, r.object)) {
            unload_datafile(data);
            message_fichier(SPRITES_FILE, "lacks a picture");
            return false;
        }
    }
    for (const SlotRow& r : slot_rows) transfert_data(data, r.object, r.first, r.frames, r.hot_x, r.hot_y);

    BITMAP* invisible = create_bitmap(5, 5);
    if (invisible) clear_to_color(invisible, makecol(255, 0, 255));
    Tab_sprite[SLOT_INVISIBLE] = nouveau_sprite(invisible, 3, 3);
    unload_datafile(data);
    return charge_boss();
}

bool MaJ_Boss()
{
    libere_slot(SLOT_TIR_BOSS);
    libere_slot(SLOT_SOUS_BOSS);
    libere_slot(SLOT_BOSS);
    return charge_boss();
}

void destroy_sprites()
{
    for (int i = NB_SPRITE_SLOTS - 1; i >= 0; i--) libere_slot(i);
}

void delete_list_tir()
{
    while (haut_list_tir_play) destruction_tir(haut_list_tir_play);
    delete_list_tir_ennemi();
}

void delete_list_tir_ennemi()
{
    while (haut_list_tir_ennemi) destruction_tir(haut_list_tir_ennemi);
}

void delete_list_ennemi()
{
    while (ennemi_list) destruction_ennemi(ennemi_list);
}

void delete_list_explosion()
{
    while (explo_list) destruction_explosion(explo_list);
}
