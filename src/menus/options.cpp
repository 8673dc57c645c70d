#include "menus/options.h"

// The option menus come later; until then OPTIONS comes straight back.
void options_menu() {}
