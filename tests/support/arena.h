// A started game of two ships cleared for one case at a time: empty lists and
// map, nothing spawning, the game-start counters; records put where a case
// wants them, and frames stepped without scrolling so that they stay there.
#pragma once

#include <gtest/gtest.h>

struct Ennemi_Struct;
struct Player_Struct;
struct Shoot_struct;

// Empties the object lists and the map, lets nothing spawn and sets the
// shared counters to their game-start values; the ships stay.
void clear_play();
// Puts p at (x, y) at rest in normal keyboard flight with weapon 1, its full
// radius and neither shield, blink nor death running.
void place_ship(Player_Struct* p, float x, float y);
// image_de_jeu with the map held still.
void frames(int n);

// A routine for a record that stays where the test puts it.
void immobile(Ennemi_Struct*);
// A record of the factory at exactly (x, y); placed objects start their wave
// at 180 degrees turning by 2.
Ennemi_Struct* enemy(int kind, float x, float y, int p1 = 180, int p2 = 2, int p3 = 1);
// An ordinary enemy of class 1 that stays put, with these hit points and radius.
Ennemi_Struct* still_enemy(float x, float y, int vie, int rayon2 = 256);
// Shots made without speed stay where they are made.
Shoot_struct* player_shot(int kind, float x, float y);
Shoot_struct* enemy_shot(float x, float y);

bool alive(const Ennemi_Struct* e);
bool alive(const Shoot_struct* s);

// Player 1 (the head of the list) and player 0, over a stage-1 game.
class Arena : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    Player_Struct* p0 = nullptr;
    Player_Struct* p1 = nullptr;
    // clear_play, player 0 at (200, 240) and player 1 out of the way at (200, 420).
    void reset();
};
