#include "enemies/enemy.h"

#include "game/state.h"

#include <cstdlib>

Entree_ennemi tab_ennemis[NB_ENTREES_ENNEMIS];

void destruction_ennemi(Ennemi_Struct* e)
{
    if (e->prev) e->prev->next = e->next;
    else ennemi_list = e->next;
    if (e->next) e->next->prev = e->prev;
    std::free(e);
}
