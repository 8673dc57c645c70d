/*
 * Holds the global variables of a running game and puts them at their starting values.
 * valeurs_debut_jeu sets the stage, which rang_stage then turns into the row of the per-stage
 * tables.
 */
#include "game/buffers.h"
#include "game/difficulty.h"
#include "game/lists.h"
#include "game/progress.h"
#include "game/sprite_slots.h"
#include "game/status_bar.h"
#include "game/view.h"

Player_Struct* Players = nullptr;
Ennemi_Struct* ennemi_list = nullptr;
Shoot_struct* haut_list_tir_play = nullptr;
Shoot_struct* haut_list_tir_ennemi = nullptr;
Explo_Struct* explo_list = nullptr;

int pos_mondex = 0;
int pos_tilex = 0;
int pos_ecranx = 0;
int pos_arrplanx = 0;
float Move_delta = 0.0f;
int Ennemi_pos = 0;

Choix_jeu Choix_partie = CHOIX_DEFAUT;

int Stage = 0;
int Niveau = 0;
unsigned int Score = 0;
int Life = 0;
int Vie = 0;
int Level = 0;
int Nb_special = 0;
int Boss_actif = 0;
int Exit_stage = 0;
int Blink = 0;

unsigned int Last_Score = 0;
int Time_Score = 0;
int Last_Life = 0;
int Last_Level = 0;
int Last_vie = 0;
int Nb_last_special = 0;

int nb_fps = 0;
int Top_game_time = 0;
int Affiche_fps = 0;

BITMAP* main_buffer = nullptr;
BITMAP* autre_buffer = nullptr;
BITMAP* second_buffer = nullptr;
BITMAP* trans_buffer = nullptr;
BITMAP* statut_buffer = nullptr;
BITMAP* vie_buffer = nullptr;
BITMAP* tir_special_buffer = nullptr;
BITMAP* slife = nullptr;
BITMAP* lifebar[NB_BARRES] = {};
BITMAP* levelbar[NB_BARRES] = {};
BITMAP* mouse_buffer = nullptr;

int Nb_sprite = 0;
Sprite_Struct* Tab_sprite[NB_SPRITE_SLOTS] = {};

// Until the first valeurs_debut_jeu Stage is 0, which gives the last row, 2, like stage 3 and
// beyond.
int rang_stage() { return Stage == 1 ? 0 : Stage == 2 ? 1 : 2; }

void valeurs_debut_jeu()
{
    // The list heads are only cleared, so records still linked here would be lost, not freed.
    Players = nullptr;
    ennemi_list = nullptr;
    haut_list_tir_play = nullptr;
    haut_list_tir_ennemi = nullptr;
    explo_list = nullptr;
    pos_ecranx = 0;
    pos_arrplanx = 0;
    pos_tilex = 0;
    Ennemi_pos = 0;
    Stage = 1;
    Boss_actif = 0;
    Score = 0;
    // Each Last_ value only has to differ from its counter: 1 against a Score of 0, 8 against a
    // Level of 10, 70 against a Life of 79.
    Last_Score = 1;
    Time_Score = 0;
    Niveau = 1;
    Level = 10;
    Last_Level = 8;
    Life = ENERGIE_DEPART;
    Last_Life = JAUGE_A_REDESSINER;
    Vie = 2;
    Last_vie = 1;
    Nb_special = 3;
    Nb_last_special = 4;
    Blink = 0;
    Exit_stage = 0;
    Move_delta = 0.44f;
}
