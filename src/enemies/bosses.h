// The sub-bosses and the boss of each stage, one routine per state.
#pragma once

struct Ennemi_Struct;

void Ennem_sub_boss1_act1(Ennemi_Struct* e);   // kind 15
void Ennem_sub_boss1_fonce(Ennemi_Struct* e);
void Ennem_sub_boss1_retour(Ennemi_Struct* e);
void Ennem_boss1_act1(Ennemi_Struct* e);       // kind 16
void Ennem_boss1_mort(Ennemi_Struct* e);
void Ennem_sub_boss2_act1(Ennemi_Struct* e);   // kind 17
void Ennem_sub_boss2_act2(Ennemi_Struct* e);
void Ennem_boss2_act1(Ennemi_Struct* e);       // kind 18
void Ennem_boss2_mort(Ennemi_Struct* e);
void Ennem_sub_boss3_act1(Ennemi_Struct* e);   // kind 19
void Ennem_boss3_act(Ennemi_Struct* e);        // kind 20
void Ennem_boss3_mort(Ennemi_Struct* e);
