// Placeholders until the cages, cats and bonuses are built: each only frames its record.
#include "enemies/bonuses.h"

#include "enemies/enemy.h"

void Cage_act(Ennemi_Struct* e) { cadrage_ennemi(e); }
void Chat_act(Ennemi_Struct* e) { cadrage_ennemi(e); }
void Bonus_act(Ennemi_Struct* e) { cadrage_ennemi(e); }
