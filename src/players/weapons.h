// The four weapons a ship's fct_tir can hold. Each plays its sound once,
// panned by the ship's place on the screen, and fires the volley of the
// power step Level / 8 (1 to 5; any other step fires the volley of 5).
#pragma once

struct Player_Struct;

void Tir_player_type1(Player_Struct* p);   // straight laser
void Tir_player_type2(Player_Struct* p);   // curving shots
void Tir_player_type3(Player_Struct* p);   // forwards, backwards, down and up
void Tir_player_type4(Player_Struct* p);   // missiles, curving shots and a bomb
