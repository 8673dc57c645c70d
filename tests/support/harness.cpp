/*
 * Starts, steps and tears down a game that lives in the game's globals. start_game resets the
 * shared settings and controls, then takes the bare or the asset path, and the path taken is kept
 * in running so that stop_game can pick the matching teardown. step hands the two held records to
 * image_de_jeu, while hold and release_all_keys edit those records between frames. The other
 * helpers place tiles, enemies and ships in the same globals or inspect the lists the frames leave
 * behind.
 */
#include "harness.h"

#include "wav_fixture.h"

#include "allegro_env.h"
#include "combat/explosions.h"
#include "combat/shots.h"
#include "enemies/enemy.h"
#include "game/frame.h"
#include "game/lists.h"
#include "game/progress.h"
#include "game/resources.h"
#include "game/sequence.h"
#include "game/sprite_slots.h"
#include "game/sprites.h"
#include "game/view.h"
#include "players/commands.h"
#include "players/player.h"
#include "players/players.h"
#include "program/program.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/trig.h"
#include "textfct/fonts.h"
#include "world/scroll.h"
#include "world/stage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <type_traits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Which start_game ran, for stop_game.
enum Running { NOTHING, WITH_ASSETS, WITHOUT_ASSETS } running = NOTHING;
// Takes FSOUND_Init's result, so a refused open leaves it false and stop_game then skips
// FSOUND_Close.
bool sound_open = false;
// The scroll passed to image_de_jeu: 1 while the map moves, 0 once step has seen defilement_fini,
// 1 again at the next start with assets.
int scroll_step = 1;
Commandes held[2];

bool exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// lstat looks at the entry itself, so a link whose target is gone still counts, and so does a
// plain folder.
bool is_link(const char* path)
{
    struct stat st;
    return lstat(path, &st) == 0;
}

// Walks from head and returns the first broken rule; an empty list passes. camp matters for shots
// only: if constexpr drops that test for other record types, which then need no camp member.
template <typename T>
std::string check_list(const char* name, T* head, int camp = -1)
{
    if (head && head->prev) return std::string(name) + ": head has a prev";
    int count = 0;
    for (T* r = head; r; r = r->next) {
        if (r->next && r->next->prev != r) return std::string(name) + ": next's prev is not the record";
        // Bounds the walk, so that a list without an end gives a message instead of hanging the
        // test.
        if (++count > 1000000) return std::string(name) + ": cycle";
        if constexpr (std::is_same_v<T, Shoot_struct>)
            if (r->camp != camp) return std::string(name) + ": shot of the other camp";
    }
    return "";
}

}  // namespace

bool load_fonts()
{
    // A font pointer already set skips the load; otherwise charge_polices_jeu reports success as
    // 0.
    return Normal_police || charge_polices_jeu(CATWING_GAME_DIR) == 0;
}

// Links rather than a change of folder, so that whatever a test writes stays
// in its scratch folder.
bool link_game_folders(std::string* why)
{
    for (const char* sub : {"Datas", "stages", "sons"}) {
        std::string target = game_file(sub);
        if (!exists(target)) {
            *why = "no folder " + target;
            return false;
        }
        // An entry already there is kept, so a second start in the same working folder does not
        // fail on symlink.
        if (!is_link(sub) && symlink(target.c_str(), sub) != 0) {
            *why = std::string("cannot link ") + sub;
            return false;
        }
    }
    return true;
}

namespace {

void start_without_assets()
{
    // s is a reference to the slot's pointer, so the assignment below fills the table itself.
    for (Sprite_Struct*& s : Tab_sprite) {
        BITMAP* b = create_bitmap(4, 4);
        clear_to_color(b, makecol(255, 255, 255));
        s = cree_sprite(b, 2, 2);
    }
    clear_world();
    valeurs_debut_jeu();
    no_spawn_entries();
    pos_mondex = 0;   // load_stage's part of the start
    running = WITHOUT_ASSETS;
}

bool start_with_assets(const GameOptions& options, std::string* why)
{
    if (!demarre_jeu_sans_affichage(CATWING_GAME_DIR)) {
        *why = "the fonts do not load";
        return false;
    }
    if (!link_game_folders(why)) return false;
    if (options.sound && !sound_open) sound_open = FSOUND_Init(32000, 64, 0);
    Game_settings.nb_joueurs = options.players;
    // Seeded ahead of init_jeu and load_stage, so whatever they draw from rand repeats for a given
    // seed.
    std::srand(options.seed);

    // Set before init_jeu and taken back when it fails, so libere_partie runs only after init_jeu
    // has succeeded.
    running = WITH_ASSETS;
    if (!init_jeu()) {
        running = NOTHING;
        *why = "init_jeu failed";
        return false;
    }
    no_spawn_entries();
    Stage = options.stage;
    // The chain stops at the first failure, and stop_game then releases what the earlier steps
    // built.
    if (!load_stage() || !load_sprites() || !create_players()) {
        *why = "the stage, the sprites or the ships do not load";
        stop_game();
        return false;
    }
    // Comes after load_stage, so that it is the loaded map that gets wiped.
    if (options.start == EMPTY_MAP) clear_world();
    Exit_stage = 0;
    scroll_step = 1;
    return true;
}

}  // namespace

bool start_game(const GameOptions& options, std::string* why)
{
    start_allegro_headless();
    settings_par_defaut(&Game_settings);
    init_cosin();
    Nb_sprite = NB_SPRITE_SLOTS;
    release_all_keys();
    if (options.start == BARE) {
        start_without_assets();
        return true;
    }
    std::string unused;
    // The helper writes its reason without testing the pointer, so a null why is replaced by a
    // local string.
    return start_with_assets(options, why ? why : &unused);
}

// With running at NOTHING only the controls are released, so a second call frees nothing again.
void stop_game()
{
    release_all_keys();
    if (running == WITHOUT_ASSETS) {
        destroy_players();
        delete_list_explosion();
        delete_list_ennemi();
        delete_list_tir();
        destroy_sprites();
    } else if (running == WITH_ASSETS) {
        libere_partie();
        if (sound_open) {
            FSOUND_Close();
            sound_open = false;
        }
    }
    running = NOTHING;
}

void step(int frames, const std::function<void(int)>& before_frame)
{
    for (int i = 0; i < frames; i++) {
        // An empty function tests false and is skipped. Running it before the frame lets a hold
        // made in it count in that same frame.
        if (before_frame) before_frame(i);
        image_de_jeu(held, scroll_step);
        // Tested after the frame, so the frame that reaches the end has still been given the old
        // step.
        if (defilement_fini()) scroll_step = 0;
    }
}

void hold(int num_joueur, Control c, bool down)
{
    // Indexed by Control, so the order must follow that enum: RIGHT is 2 and picks droite.
    constexpr bool Commandes::*controls[] = {&Commandes::haut,   &Commandes::bas, &Commandes::droite,
                                             &Commandes::gauche, &Commandes::tir, &Commandes::special};
    // Catches a control added without its member, but not two entries swapped.
    static_assert(sizeof(controls) / sizeof(controls[0]) == SPECIAL + 1, "one member per control");
    // num_joueur is used as an index unchecked and must be 0 or 1.
    held[num_joueur].*controls[c] = down;
}

void release_all_keys()
{
    for (int i = 0; i < KEY_MAX; i++) key[i] = 0;
    held[0] = held[1] = Commandes{};
}

const Commandes* held_controls() { return held; }

Player_Struct* ship(int num_joueur)
{
    Player_Struct* found = nullptr;
    pour_chaque(Players, [&](Player_Struct* p) {
        // The first match is kept; a later ship with the same number is ignored.
        if (!found && p->num_joueur == num_joueur) found = p;
    });
    return found;
}

// Checks the lists in the order written and returns the first complaint. The players' shots must
// carry camp 0 and the enemies' shots camp 1.
std::string check_lists()
{
    for (const std::string& s :
         {check_list("Players", Players), check_list("ennemi_list", ennemi_list),
          check_list("haut_list_tir_play", haut_list_tir_play, 0),
          check_list("haut_list_tir_ennemi", haut_list_tir_ennemi, 1),
          check_list("explo_list", explo_list)})
        if (!s.empty()) return s;
    return "";
}

Ennemi_Struct* spawn(int x, int y, int type, int p1, int p2, int p3)
{
    creation_ennemi(x, y, type, p1, p2, p3);
    // Returns the list's head, which is the new record because creation_ennemi links it in at the
    // front.
    return ennemi_list;
}

int explosions(int first_slot)
{
    int n = 0;
    for (Explo_Struct* x = explo_list; x; x = x->next)
        if (x->sprite[0] == Tab_sprite[first_slot]) n++;
    return n;
}

// Compares addresses and never reads through e, so a test may ask about a record that has already
// been freed.
bool in_enemy_list(const Ennemi_Struct* e)
{
    for (Ennemi_Struct* r = ennemi_list; r; r = r->next)
        if (r == e) return true;
    return false;
}

void no_spawn_entries()
{
    std::memset(tab_ennemis, 0x20, sizeof tab_ennemis);
    Ennemi_pos = 0;
}

void clear_world()
{
    init_attributs();
    std::memset(monde, 0, sizeof monde);
}

void put_tile(int col, int row, int tile_number)
{
    // The map is stored column by column: column 2, row 3 is cell 2 * MONDE_LIGNES + 3. Neither
    // index is checked, and the tile number is cut to one byte.
    monde[col * MONDE_LIGNES + row] = static_cast<unsigned char>(tile_number);
}

Player_Struct* add_test_ship(int num_joueur, int nb_joueurs)
{
    start_allegro_headless();
    BITMAP* strip = create_bitmap(LARGEUR_BANDE_VAISSEAU, HAUTEUR_VAISSEAU);
    clear_to_color(strip, makecol(40, 90, 200));
    Player_Struct* p = cree_joueur(num_joueur, nb_joueurs, strip);
    // The strip is destroyed as soon as cree_joueur returns, so the ship must not go on using it.
    destroy_bitmap(strip);
    return p;
}

namespace {

// Addresses of the tests' own pointers, which must stay alive until close_test_sound has written
// null through them.
std::vector<FSOUND_SAMPLE**> test_sound_handles;

void write_tone(const char* path, int rate, int samples)
{
    std::vector<int16_t> square(samples);
    // The sign flips every 20 samples, a period of 40: at 22050 Hz that is about 551 Hz.
    for (int i = 0; i < samples; i++) square[i] = (i / 20) % 2 ? 12000 : -12000;
    write_test_wav(path, rate, square);
}

}  // namespace

bool open_test_sound(std::initializer_list<FSOUND_SAMPLE**> handles)
{
    if (!FSOUND_Init(32000, 64, 0)) return false;
    write_tone("tone.wav", 22050, 22050 / 2);
    for (FSOUND_SAMPLE** h : handles) {
        *h = FSOUND_Sample_Load(FSOUND_UNMANAGED, "tone.wav", FSOUND_LOOP_OFF, 0);
        if (!*h) return false;
        // Recorded one by one, so that after a later load fails close_test_sound still frees the
        // earlier samples.
        test_sound_handles.push_back(h);
    }
    return true;
}

void close_test_sound()
{
    for (FSOUND_SAMPLE** h : test_sound_handles) {
        FSOUND_Sample_Free(*h);
        *h = nullptr;
    }
    FSOUND_Close();
    test_sound_handles.clear();
}
