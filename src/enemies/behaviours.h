// The behaviours of the ordinary enemy kinds 1 to 10: one routine per state,
// stored in fct_act.
#pragma once

struct Ennemi_Struct;

void Ennem1_act1(Ennemi_Struct* e);   // wave flyer
void Ennem1_act2(Ennemi_Struct* e);
void Ennem1_act3(Ennemi_Struct* e);
void Ennem2_act(Ennemi_Struct* e);    // interceptor
void Ennem3_act1(Ennemi_Struct* e);   // drifter
void Ennem4_act(Ennemi_Struct* e);    // hunter and its states
void Ennem4_act_bouge(Ennemi_Struct* e);
void Ennem4_act_chasse(Ennemi_Struct* e);
void Ennem4_act_fuite(Ennemi_Struct* e);
void Ennem5_act(Ennemi_Struct* e);    // ground fan turret
void Ennem6_act(Ennemi_Struct* e);    // walker
void Ennem7_act(Ennemi_Struct* e);    // ceiling turret
void Ennem8_act(Ennemi_Struct* e);    // mine
void Ennem11_act_prem(Ennemi_Struct* e);  // column: its head, then its segments
void Ennem11_act(Ennemi_Struct* e);
void Ennem10_act1(Ennemi_Struct* e);  // missile
void Ennem10_act2(Ennemi_Struct* e);
void Ennem10_act3(Ennemi_Struct* e);

// One shot of the creation_tir kind from (x, y) towards the nearest ship.
void Ennemi_tir(int kind, float x, float y, float speed);
