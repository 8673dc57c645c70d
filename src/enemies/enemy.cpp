#include "enemies/enemy.h"

#include "game/lists.h"
#include "game/state.h"

#include <cstdlib>
#include <cstring>

Entree_ennemi tab_ennemis[NB_ENTREES_ENNEMIS];

void vide_tab_ennemis() { std::memset(tab_ennemis, 0, sizeof tab_ennemis); }

void destruction_ennemi(Ennemi_Struct* e)
{
    retire_de_liste(ennemi_list, e);
    std::free(e);
}

void delete_list_ennemi()
{
    while (ennemi_list) destruction_ennemi(ennemi_list);
}
