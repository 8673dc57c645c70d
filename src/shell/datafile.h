// Every datafile of the game is opened with the datafile password, which is
// reset right after the load.
#pragma once

#include <allegro.h>

const char* datafile_password();
// Loads a datafile with the password; null when it is missing or unreadable.
DATAFILE* charge_datafile(const char* path);
// The bitmap of object n, or null when the datafile has no such bitmap object.
BITMAP* datafile_bitmap(DATAFILE* data, int n);
