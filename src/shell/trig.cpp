#include "shell/trig.h"

#include <cmath>

float cosin[NB_COSIN];

void init_cosin()
{
    for (int i = 0; i < 360; i++) {
        // the product is rounded once to single precision (the factor itself is
        // not rounded first) before the double-precision call
        float x = static_cast<float>(i * 0.017445);
        cosin[i] = static_cast<float>(std::cos(static_cast<double>(x)));
        cosin[i + 360] = static_cast<float>(std::sin(static_cast<double>(x)));
    }
}

namespace {
// Angles above 359 lose one turn; anything else outside 0..719 is reduced
// modulo 360 so that no caller can read outside the table.
int table_angle(int angle)
{
    if (angle > 359) angle -= 360;
    if (angle < 0 || angle > 359) angle = ((angle % 360) + 360) % 360;
    return angle;
}
}  // namespace

float cosinus(int angle) { return cosin[table_angle(angle)]; }
float sinus(int angle) { return cosin[360 + table_angle(angle)]; }
