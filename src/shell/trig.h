// Cosine and sine of whole angles in table degrees (0.017445 rad each).
#pragma once

constexpr int NB_COSIN = 720;
extern float cosin[NB_COSIN];  // 0..359 cosines, 360..719 sines

void init_cosin();
float cosinus(int angle);  // angle 0..719
float sinus(int angle);    // angle 0..719
