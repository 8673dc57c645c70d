// The view in the world: pos_mondex == 32 * pos_tilex + pos_ecranx.
#pragma once

extern int pos_mondex;
extern int pos_tilex;
extern int pos_ecranx;
extern int pos_arrplanx;
extern float Move_delta;
extern int Ennemi_pos;
