// What start-up gives a game, for the benchmarks: Allegro without a display,
// the built game folder, the settings, the tables and the fonts.
#pragma once

// Once per process; false when the game folder or its fonts are missing.
bool start_bench_program();
// A game at its first stage with 0, 1 or 2 ships, from a seeded draw.
bool start_bench_game(int players, unsigned seed);

#include "players/commands.h"

// The controls the benchmarks' frames take: nothing pressed, or both players
// holding fire.
constexpr Commandes NO_CONTROLS[2] = {};
constexpr Commandes FIRE_HELD[2] = {{false, false, false, false, true, false},
                                    {false, false, false, false, true, false}};
