#include "combat/shots.h"

#include "game/state.h"

#include <cstdlib>

void destruction_tir(Shoot_struct* s)
{
    if (s->prev) s->prev->next = s->next;
    else if (s->camp == 0) haut_list_tir_play = s->next;
    else haut_list_tir_ennemi = s->next;
    if (s->next) s->next->prev = s->prev;
    std::free(s);
}
