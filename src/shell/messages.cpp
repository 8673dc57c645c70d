#include "shell/messages.h"

#include <allegro.h>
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

}  // namespace

void message_attente(const char* text, int x, int y, int color)
{
    if (screen) textout_ex(screen, font, texte_bibliotheque(text).c_str(), x, y, color, makecol(0, 0, 0));
    if (keyboard_driver) readkey();
}
