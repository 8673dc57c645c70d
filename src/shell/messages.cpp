#include "shell/messages.h"

#include <allegro.h>

void message_attente(const char* text, int x, int y, int color)
{
    if (screen) textout_ex(screen, font, text, x, y, color, makecol(0, 0, 0));
    if (keyboard_driver) readkey();
}
