/*
 * Sets up and tears down what one game holds: tiles, drawing buffers, status-bar pictures and
 * sound samples. init_jeu checks and opens the picture datafile first, copies what it needs out of
 * it, then closes it before making the large buffers and loading the samples. One table of samples
 * drives both the loading and the freeing. The bitmap pointers and sample handles are globals
 * shared with the drawing and game code, and quit_jeu returns them to null so that another game
 * can start.
 */
#include "game/resources.h"

#include <string>

#include "enemies/enemy.h"
#include "game/buffers.h"
#include "game/progress.h"
#include "shell/datafile.h"
#include "shell/drawing.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "world/stage.h"

FSOUND_SAMPLE* SON_TIRLSR = nullptr;
FSOUND_SAMPLE* SON_TIRPWR = nullptr;
FSOUND_SAMPLE* SON_TIRBBL = nullptr;
FSOUND_SAMPLE* SON_TIRMSL = nullptr;
FSOUND_SAMPLE* SON_PETITEEXPL = nullptr;
FSOUND_SAMPLE* SON_BIGEXPL = nullptr;
FSOUND_SAMPLE* SON_TOUCH = nullptr;
FSOUND_SAMPLE* SON_BONUS = nullptr;
FSOUND_SAMPLE* SON_TIR_ENEM1 = nullptr;
FSOUND_SAMPLE* SON_TIR_ENEM4 = nullptr;
FSOUND_SAMPLE* SON_TIR_ENEM6 = nullptr;
FSOUND_SAMPLE* SON_TIR_ENEM7 = nullptr;
FSOUND_SAMPLE* SON_TIR_BOSS1 = nullptr;
FSOUND_SAMPLE* SON_TIR_SPECIAL = nullptr;
FSOUND_SAMPLE* SON_TIR_ENEM5 = nullptr;
FSOUND_SAMPLE* SON_TIR_ENEM8 = nullptr;
FSOUND_SAMPLE* SON_ENEM10 = nullptr;
// Absent from the sample table, like SON_CLIK, so starting or ending a game leaves both alone.
FSOUND_SAMPLE* SON_BOUTON = nullptr;
FSOUND_SAMPLE* SON_CLIK = nullptr;

FMUSIC_MODULE* mod = nullptr;

namespace {

struct SampleRow {
    FSOUND_SAMPLE** handle;
    const char* file;
    bool own_volume;   // keeps the volume of its file, whatever the settings
};

// In the order of loading; they are freed in the reverse order.
constexpr SampleRow lignes_samples[] = {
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
// quit_jeu counts down from NB_SAMPLES_JEU while init_jeu walks the table itself, so a new row
// needs the constant raised too.
static_assert(sizeof(lignes_samples) / sizeof(lignes_samples[0]) == NB_SAMPLES_JEU, "17 samples");

// Object indices in the datafile, which must match the order of genimg_attendus: index 4, for
// example, is its 24 x 15 entry.
constexpr int GENIMG_LEVELBAR = 0;
constexpr int GENIMG_LIFEBAR = 1;
constexpr int GENIMG_SLIFE = 4;
constexpr int GENIMG_STATUT = 5;

// Takes the pointer by reference so the caller's own variable becomes null, which makes a repeated
// release harmless.
void libere_bitmap(BITMAP*& b)
{
    if (b) destroy_bitmap(b);
    b = nullptr;
}

// The five 73 x 10 pictures stacked in a 73 x 50 object.
void coupe_barres(BITMAP* src, BITMAP* barres[NB_BARRES])
{
    BITMAP* scratch = duplique_bitmap(src, 73, 50);
    for (int i = 0; i < NB_BARRES; i++) {
        barres[i] = create_bitmap(73, 10);
        // Picture i starts at row 10 * i: i = 3 copies rows 30 to 39.
        if (barres[i] && scratch) blit(scratch, barres[i], 0, 10 * i, 0, 0, 73, 10);
    }
    if (scratch) destroy_bitmap(scratch);
}

}  // namespace

bool init_jeu()
{
    cree_tiles();

    std::string why;
    DATAFILE* data = charge_datafile(GENIMG_FILE, genimg_attendus, &why);
    if (!data) {
        message_fichier(GENIMG_FILE, why.c_str());
        // Reached before any game buffer exists; the cleanup releases the tiles and main_buffer.
        quit_jeu();
        return false;
    }
    BITMAP* bars = bitmap_du_datafile(data, GENIMG_LEVELBAR);
    BITMAP* gauges = bitmap_du_datafile(data, GENIMG_LIFEBAR);
    BITMAP* icon = bitmap_du_datafile(data, GENIMG_SLIFE);
    BITMAP* statut = bitmap_du_datafile(data, GENIMG_STATUT);

    coupe_barres(gauges, lifebar);
    coupe_barres(bars, levelbar);
    trans_buffer = create_bitmap(96, 448);
    statut_buffer = duplique_bitmap(statut, 640, 32);
    vie_buffer = create_bitmap(135, 32);
    tir_special_buffer = create_bitmap(15, 32);
    // Keeps a clean copy of columns 10 to 144, before any icon is drawn; patch_statut puts it back
    // to erase the old ship icons.
    if (statut_buffer && vie_buffer) blit(statut_buffer, vie_buffer, 10, 0, 0, 0, 135, 32);
    if (statut_buffer && tir_special_buffer)
        blit(statut_buffer, tir_special_buffer, 141, 0, 0, 0, 15, 32);
    slife = duplique_bitmap(icon, 24, 15);
    // The pictures fetched above belong to the datafile, so this must follow the last use of them.
    unload_datafile(data);

    libere_bitmap(main_buffer);   // the menu's picture buffer
    // 480 rows are the 448 of the play area plus the 32 of the status bar.
    main_buffer = create_bitmap(704, 480);
    second_buffer = create_bitmap(800, 448);
    // create_bitmap does not clear its pixels.
    if (main_buffer) clear_bitmap(main_buffer);
    if (second_buffer) clear_bitmap(second_buffer);
    if (trans_buffer) clear_bitmap(trans_buffer);

    vide_tab_ennemis();

    // The effects volume is taken now: a change in the sound menu applies
    // from the next game on.
    for (const SampleRow& s : lignes_samples) {
        *s.handle = FSOUND_Sample_Load(FSOUND_UNMANAGED, s.file, FSOUND_LOOP_OFF, 0);
        // The -1 arguments leave frequency and priority as they are, and 128 centres the sound.
        if (!s.own_volume) FSOUND_Sample_SetDefaults(*s.handle, -1, Game_settings.vol_sons, 128, -1);
    }

    valeurs_debut_jeu();
    return true;
}

void quit_jeu()
{
    libere_bitmap(second_buffer);
    libere_bitmap(main_buffer);
    libere_bitmap(autre_buffer);
    libere_bitmap(slife);
    libere_bitmap(tir_special_buffer);
    libere_bitmap(vie_buffer);
    libere_bitmap(statut_buffer);
    libere_bitmap(trans_buffer);
    for (int i = NB_SAMPLES_JEU - 1; i >= 0; i--) {
        FSOUND_Sample_Free(*lignes_samples[i].handle);
        *lignes_samples[i].handle = nullptr;
    }
    for (BITMAP*& b : levelbar) libere_bitmap(b);
    for (BITMAP*& b : lifebar) libere_bitmap(b);
    libere_tiles();
}
