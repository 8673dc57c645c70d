// A game in memory for tests: Allegro without a display, the generated assets
// of the built game folder, a seeded rand, a loaded stage and its players,
// stepped frame by frame through image_de_jeu. Ship controls are held in the
// command records the frames take.
#pragma once

#include <allegro.h>
#include <functional>
#include <initializer_list>
#include <string>

struct Commandes;
struct Player_Struct;
struct FSOUND_SAMPLE;

// What start_game builds.
enum GameStart {
    STAGE,       // init_jeu, load_stage, load_sprites, create_players, as a game starts
    EMPTY_MAP,   // the same, then an empty map: scenes are built with put_tile
    // Without the assets: the game-start counters and settings, the view at 0,
    // an empty map with the attributes of the game's table, a distinct small
    // picture in every sprite slot (so that a test can tell the pictures
    // apart) and no ship; players, seed, stage and sound are not used.
    BARE,
};

struct GameOptions {
    int players = 1;        // nb_joueurs
    unsigned seed = 1;      // srand before the stage is assembled
    int stage = 1;
    bool sound = false;     // open the sound layer (SDL's disk or dummy driver) and load the samples
    GameStart start = STAGE;
};
constexpr GameOptions BARE_GAME = {1, 1, 1, false, BARE};

// Links Datas/, stages/ and sons/ of the built game folder into the working
// folder, where the game's "./..." paths look; false with the reason.
bool link_game_folders(std::string* why);

// The two fonts of the game folder, built once per process; false when they do not load.
bool load_fonts();

// The one way to start a game. False, with the reason when why is given,
// when the game folder lacks what a game reads; a BARE start cannot fail.
bool start_game(const GameOptions& options, std::string* why = nullptr);
// Frees everything start_game made (the ships, the object lists, the slot
// pictures); safe to call when it failed.
void stop_game();

// Steps frames as the frame loop does: the map stops once defilement_fini.
// before_frame(i) runs before frame i (0-based), to hold or release controls.
void step(int frames = 1, const std::function<void(int)>& before_frame = {});

// Ship controls of a player, in the order of the settings' key block; held
// until released, taken by every frame that step and frames run.
enum Control { UP, DOWN, RIGHT, LEFT, FIRE, SPECIAL };
void hold(int num_joueur, Control c, bool down = true);
// No key down in the key-state array and no control held.
void release_all_keys();
// The two records the frames take, indexed by num_joueur.
const Commandes* held_controls();

// The ship of player num_joueur, or null.
Player_Struct* ship(int num_joueur);

// Empty when every object list is consistent: heads without prev, links both
// ways, shots in the list of their camp, no cycle. Otherwise what is wrong.
std::string check_lists();

// A spawn table whose entries never come in (their x lies beyond any map),
// read from its start. Every start_game begins with it.
void no_spawn_entries();

// creation_ennemi, returning the new record.
struct Ennemi_Struct;
Ennemi_Struct* spawn(int x, int y, int type, int p1 = 0, int p2 = 0, int p3 = 0);
// Whether e is a record of ennemi_list.
bool in_enemy_list(const Ennemi_Struct* e);

// Records of the list headed by head.
template <typename T>
int count(const T* head)
{
    int n = 0;
    for (; head; head = head->next) n++;
    return n;
}
// Running explosions whose first frame is that slot.
int explosions(int first_slot);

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
