// Placeholders until the bosses are built: each only frames its record.
#include "enemies/bosses.h"

#include "enemies/enemy.h"

void Ennem_sub_boss1_act1(Ennemi_Struct* e) { cadrage_ennemi(e); }
void Ennem_sub_boss1_fonce(Ennemi_Struct* e) { cadrage_ennemi(e); }
void Ennem_sub_boss1_retour(Ennemi_Struct* e) { cadrage_ennemi(e); }
void Ennem_boss1_act1(Ennemi_Struct* e) { cadrage_ennemi(e); }
void Ennem_boss1_mort(Ennemi_Struct* e) { cadrage_ennemi(e); }
void Ennem_sub_boss2_act1(Ennemi_Struct* e) { cadrage_ennemi(e); }
void Ennem_sub_boss2_act2(Ennemi_Struct* e) { cadrage_ennemi(e); }
void Ennem_boss2_act1(Ennemi_Struct* e) { cadrage_ennemi(e); }
void Ennem_boss2_mort(Ennemi_Struct* e) { cadrage_ennemi(e); }
void Ennem_sub_boss3_act1(Ennemi_Struct* e) { cadrage_ennemi(e); }
void Ennem_boss3_act(Ennemi_Struct* e) { cadrage_ennemi(e); }
void Ennem_boss3_mort(Ennemi_Struct* e) { cadrage_ennemi(e); }
