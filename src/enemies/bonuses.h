// Cages, the cats they hold, and the bonuses.
#pragma once

struct Ennemi_Struct;

void Cage_act(Ennemi_Struct* e);
void Chat_act(Ennemi_Struct* e);
void Bonus_act(Ennemi_Struct* e);
