// Drives the font reader: a font it accepts must give a glyph of its
// recorded size to every code, and text drawn with it stays on the page.
#include "fuzz_input.h"
#include "textfct/fonts.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!library_ready()) return 0;
    const std::string path = input_file("p.fnt", data, size);
    if (path.empty()) return 0;
    if (init_text_font(path.c_str(), 1, 2, path.c_str(), 3, 4) == 0) {
        for (POLICE* p : {Normal_police, Lite_police})
            for (BITMAP* g : p->glyphe)
                if (!g || g->w < 1 || g->w > 32 || g->h < 1 || g->h > 32) std::abort();
        BITMAP* page = create_bitmap(64, 64);
        char text[96];
        for (int i = 0; i < 95; i++) text[i] = static_cast<char>(32 + i);
        text[95] = '\0';
        ecrit_texte(PLACEMENT_POS, 0, page, text, 40, 40);
        ecrit_texte(PLACEMENT_POS, 2, page, text, -20, -20);
        destroy_bitmap(page);
    }
    remove_text_font();
    return 0;
}
