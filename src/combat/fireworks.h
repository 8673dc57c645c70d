// The rockets and bursts of the end show. They are records of ennemi_list
// with routines of their own, placed in the show's buffer coordinates; only
// their explosions are ever seen.
#pragma once

struct Ennemi_Struct;

// Kinds 1 and 3 are rockets (trails of small and of hit explosions), 2 and 4
// the bursts they turn into (big explosions with sound, silent effects).
// Angle in table degrees, 90 straight up. Any other kind creates nothing.
void creation_artifice(int kind, int x, int y, int angle);
// A rocket: climbs leaning away from the vertical and slowing down, leaves a
// trail explosion every 4 frames, bursts once its age passes its lifetime
// and vanishes without a burst when it leaves the area.
void Artifice1(Ennemi_Struct* e);
// A burst: sinks a pixel a frame, scatters an explosion around itself every
// 7 frames and ends once its age, growing by 2, passes its lifetime.
void Artifice1_Explosion(Ennemi_Struct* e);
