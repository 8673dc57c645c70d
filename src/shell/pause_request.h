// A pause asked for from outside the frame: the window lost its focus, a pad
// went away. The play loop takes it before its next frame.
#pragma once

void demande_pause();
// True once for each request, which it clears.
bool prend_pause_demandee();
