/*
 * Gives tests a running two-ship game that can be emptied and set up again for each case. SetUp
 * starts the game once per test and finds the ships; reset then clears the play and puts both
 * ships back. The helpers for enemies and shots create records through the game's own factories
 * and return the head of the matching list, so they rely on new records being put in front.
 */
#include "arena.h"

#include "harness.h"

#include "combat/explosions.h"
#include "combat/shots.h"
#include "enemies/enemy.h"
#include "game/frame.h"
#include "game/lists.h"
#include "game/progress.h"
#include "game/resources.h"
#include "game/sprite_slots.h"
#include "players/flight.h"
#include "players/player.h"
#include "players/weapons.h"

#include <string>

void clear_play()
{
    delete_list_ennemi();
    delete_list_tir();
    delete_list_explosion();
    // The head of the ship list is held across the reset of the game values, so that p0 and p1
    // remain in the list.
    Player_Struct* ships = Players;
    valeurs_debut_jeu();
    Players = ships;
    clear_world();
    no_spawn_entries();
}

void place_ship(Player_Struct* p, float x, float y)
{
    p->posx = x;
    p->posy = y;
    p->vitx = p->vity = 0;
    p->rayon2 = 255;
    p->bouclier = p->cpt_bouclier = 0;
    p->cpt_blink = 0;
    p->cpt_mort = 1;
    p->fct_vol = Vol_Normal_kb;
    p->fct_tir = Tir_player_type1;
}

// Reads the held controls afresh for each frame; the 0 is the scrolling step.
void frames(int n)
{
    for (int i = 0; i < n; i++) image_de_jeu(held_controls(), 0);
}

void immobile(Ennemi_Struct*) {}

Ennemi_Struct* enemy(int kind, float x, float y, int p1, int p2, int p3)
{
    // The factory gets whole numbers, so a position such as 10.5 is set again on the record
    // afterwards.
    creation_ennemi(static_cast<int>(x), static_cast<int>(y), kind, p1, p2, p3);
    Ennemi_Struct* e = ennemi_list;
    e->posx = x;
    e->posy = y;
    return e;
}

Ennemi_Struct* still_enemy(float x, float y, int vie, int rayon2)
{
    Ennemi_Struct* e = enemy(3, x, y);
    e->fct_act = immobile;
    e->vie = vie;
    e->rayon2 = rayon2;
    return e;
}

Shoot_struct* player_shot(int kind, float x, float y)
{
    creation_tir(0, kind, x, y, 0, 0);
    return haut_list_tir_play;
}

Shoot_struct* enemy_shot(float x, float y)
{
    creation_tir(1, 7, x, y, 0, 0);
    return haut_list_tir_ennemi;
}

namespace {

template <typename T>
bool in_list(const T* head, const T* r)
{
    // Compares addresses without reading through r, so a test can ask about a record that the game
    // has already destroyed.
    for (; head; head = head->next)
        if (head == r) return true;
    return false;
}

}  // namespace

bool alive(const Ennemi_Struct* e) { return in_list(ennemi_list, e); }
bool alive(const Shoot_struct* s) { return in_list(haut_list_tir_play, s) || in_list(haut_list_tir_ennemi, s); }

void Arena::SetUp()
{
    std::string why;
    // A failed start leaves SetUp here, before the ships are looked up.
    ASSERT_TRUE(start_game(GameOptions{2, 1}, &why)) << why;
    p0 = ship(0);
    p1 = ship(1);
}

void Arena::TearDown() { stop_game(); }

void Arena::reset()
{
    clear_play();
    place_ship(p0, 200, 240);
    place_ship(p1, 200, 420);
}
