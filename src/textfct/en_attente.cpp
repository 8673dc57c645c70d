#include "textfct/en_attente.h"

#include <cstdio>

// Stand-in: the code in digits until the key-name table is merged.
void nom_de_touche(char* out, int code) { std::snprintf(out, 15, "%d", code); }

// Stand-in: returns at once until the high-score screen is merged.
void ecran_des_hiscores() {}
