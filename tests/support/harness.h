// A game in memory for tests: Allegro without a display, the generated assets
// of the built game folder, a seeded rand, a loaded stage and its players,
// stepped frame by frame through game_frame. Keys are pressed by writing the
// key-state array before a frame.
#pragma once

#include <allegro.h>
#include <functional>
#include <initializer_list>
#include <string>

struct Player_Struct;
struct FSOUND_SAMPLE;

struct GameOptions {
    int players = 1;        // nb_joueurs
    unsigned seed = 1;      // srand before the stage is assembled
    int stage = 1;
    bool sound = false;     // open the sound layer (SDL's disk or dummy driver) and load the samples
};

// Links Datas/, stages/ and sons/ of the built game folder into the working
// folder, where the game's "./..." paths look; false with the reason.
bool link_game_folders(std::string* why);

// The two fonts of the game folder, in the colours the game gives them (once).
bool load_game_fonts();

// init_jeu, load_stage, load_sprites, create_players, as a game starts.
// False with the reason when the game folder lacks what a game reads.
bool start_game(const GameOptions& options, std::string* why);
// Frees everything start_game made; safe to call when it failed.
void stop_game();

// Steps frames as the frame loop does: the map stops once past column 405.
// before_frame(i) runs before frame i (0-based), to hold or release keys.
void step(int frames = 1, const std::function<void(int)>& before_frame = {});

// Ship controls, by the settings' key block of a player.
enum Control { UP, DOWN, RIGHT, LEFT, FIRE, SPECIAL };
void hold(int num_joueur, Control c, bool down = true);
void release_all_keys();

// The ship of player num_joueur, or null.
Player_Struct* ship(int num_joueur);

// Empty when every object list is consistent: heads without prev, links both
// ways, shots in the list of their camp, no cycle. Otherwise what is wrong.
std::string check_lists();

// A spawn table whose entries never come in (their x lies beyond any map),
// read from its start. start_game and start_bare_game begin with it.
void no_spawn_entries();

// start_game, then an empty map: scenes are built with put_tile.
bool start_game_on_empty_map(const GameOptions& options, std::string* why);
// creation_ennemi, returning the new record.
struct Ennemi_Struct;
Ennemi_Struct* spawn(int x, int y, int type, int p1 = 0, int p2 = 0, int p3 = 0);
// Records of ennemi_list, and whether e is one of them.
int enemy_count();
bool in_enemy_list(const Ennemi_Struct* e);

// Without the assets: the game-start counters and settings, the view at 0, an
// empty map with the attributes of the game's table, a distinct small picture
// in every sprite slot (so that a test can tell the pictures apart) and no ship.
void start_bare_game();
// Frees the ships, the object lists and the slot pictures.
void stop_bare_game();
// Adds the ship of player num_joueur of a game of nb_joueurs with its start
// values and frames of the real size (47 x 30, hot spot 30, 17).
Player_Struct* add_test_ship(int num_joueur, int nb_joueurs = 1);

// A tile number whose whole cell is solid, and the map cell setter.
constexpr int SOLID_TILE = 3;
void clear_world();
void put_tile(int col, int row, int tile_number);

// Opens the sound layer (SDL's disk or dummy driver) and loads a half-second
// square-wave tone into each handle; false when either fails. The close frees
// the samples and clears the handles.
bool open_test_sound(std::initializer_list<FSOUND_SAMPLE**> handles);
void close_test_sound();
