#include "shell/messages.h"

#include "shell/quit_request.h"
#include "shell/timers.h"

#include <allegro.h>
#include <cstdio>
#include <string>

namespace {

// The messages are 8-bit Latin-1 text ("param\xe8tres"); the library reads its
// strings as UTF-8 and would swallow the letters after such a byte.
std::string texte_bibliotheque(const char* latin1)
{
    std::string out;
    for (const char* c = latin1; *c; c++) {
        unsigned char b = static_cast<unsigned char>(*c);
        if (b < 0x80 || get_uformat() != U_UTF8) {
            out += static_cast<char>(b);
        } else {
            out += static_cast<char>(0xC0 | b >> 6);
            out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return out;
}

void montre_et_attend(const char* text, int x, int y, int color)
{
    if (screen) textout_ex(screen, font, texte_bibliotheque(text).c_str(), x, y, color, makecol(0, 0, 0));
    // an Escape or a click still in the buffer would answer at once
    if (keyboard_driver) vide_clavier();
    attente_readkey();
}

}  // namespace

int couleur_message() { return makecol(255, 255, 255); }

void message_attente(const char* text, int x, int y, int color)
{
    std::fprintf(stderr, "catwing: %s\n", text);
    montre_et_attend(text, x, y, color);
}

void signale_fichier(const char* path, const char* why)
{
    std::fprintf(stderr, "catwing: %s: %s\n", path, why);
}

void message_fichier(const char* path, const char* why)
{
    signale_fichier(path, why);
    char text[160];
    std::snprintf(text, sizeof text, "FICHIER %s PAS CHARGE ! !", path);
    montre_et_attend(text, 50, 50, couleur_message());
    demande_arret(1);
}

void message_bibliotheque(const char* text)
{
    std::fprintf(stderr, "catwing: %s\n", text);
    // a full-screen mode holds the keyboard and the pointer
    if (screen) set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    allegro_message("%s", text);
}
