/*
 * Takes pos_mondex off a world x to get the screen x, so a pan holds only for the view at the time
 * of the call.
 */
#include "game/pan.h"

#include "game/view.h"
#include "shell/sound.h"

int pan_monde_x(float world_x)
{
    float x = world_x - float(pos_mondex);
    if (x < 3.0f) x = 3.0f;
    if (x > 637.0f) x = 637.0f;
    // The lowest pan is 1: 3 / 2.5 = 1.2, truncated.
    return int(x / 2.5f);
}

int pan_tir(float world_x)
{
    float s = world_x - static_cast<float>(pos_mondex);
    if (static_cast<int>(s) <= 2) s = 3.0f;
    else if (static_cast<int>(s) > 637) s = 637.0f;
    return static_cast<int>(s / 2.5f);
}

void joue_son_a(FSOUND_SAMPLE* sptr, float world_x)
{
    joue_son_pan(sptr, pan_monde_x(world_x));
}
