// The demo games of the main menu: one for each stage, flown by a scripted
// pilot through the game's own headless frames from the start sub_game gives
// a game (a replay starting at a later stage starts there with a new game's
// counters), and recorded as any game is. Seeded, so the same build makes the same
// replays.
#include "mkassets.h"

#include "enemies/placement.h"
#include "game/frame.h"
#include "game/lists.h"
#include "game/view.h"
#include "game/progress.h"
#include "game/replay.h"
#include "game/resources.h"
#include "game/screen.h"
#include "game/sequence.h"
#include "game/sprites.h"
#include "players/commands.h"
#include "players/player.h"
#include "combat/shots.h"
#include "enemies/enemy.h"
#include "players/players.h"
#include "shell/library.h"
#include "shell/replay_file.h"
#include "shell/settings.h"
#include "shell/trig.h"
#include "textfct/fonts.h"
#include "world/scroll.h"
#include "world/stage.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Demo {
    const char* file;
    int stage;
    int players;
    uint32_t seed;
};
constexpr Demo demos[] = {
    {"replays/demo1.cwr", 1, 1, 20261219u},
    {"replays/demo2.cwr", 2, 2, 4417u},
    {"replays/demo3.cwr", 3, 1, 90210u},
};
constexpr int DEMO_FRAMES = 36 * 40;   // 40 s, then the pilot leaves
constexpr int LIFE_TO_LEAVE = 20;

// Flies as a careful player: fire held, a special now and then, the ship kept
// in the left half of the screen, a height chosen afresh every second or so,
// and away from the rock it sees coming.
struct Pilot {
    uint32_t state;
    int target_y[2] = {240, 240};
    int frames = 0;
    int next(int n)
    {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % static_cast<uint32_t>(n));
    }
    static bool clear(int x, int y)
    {
        for (int ahead = 0; ahead <= 112; ahead += 16)
            for (int h = -20; h <= 20; h += 10)
                if (collision_monde(x + ahead, y + h)) return false;
        return true;
    }
    uint16_t steer(const Player_Struct* p)
    {
        const int n = p->num_joueur;
        const int x = static_cast<int>(p->posx), y = static_cast<int>(p->posy);
        const int screen_x = x - pos_mondex;
        if (next(40) == 0) target_y[n] = 70 + next(340);
        // tapped, which fires every second frame
        uint16_t w = frames % 2 ? FIRE : 0;
        if (next(150) == 0) w |= SPECIAL;
        if (!clear(x, y)) {
            int best = 0;
            for (int dy : {-24, 24, -48, 48, -96, 96})
                if (clear(x, y + dy)) {
                    best = dy;
                    break;
                }
            target_y[n] = y + (best ? best : (y < 240 ? 64 : -64));
        }
        // the nearest enemy shot or enemy coming at the ship's height
        for (const Shoot_struct* t = haut_list_tir_ennemi; t; t = t->next) {
            const int dx = static_cast<int>(t->posx) - x, dy = static_cast<int>(t->posy) - y;
            if (dx > -30 && dx < 110 && dy > -36 && dy < 36) target_y[n] = y + (dy > 0 ? -60 : 60);
        }
        for (const Ennemi_Struct* e = ennemi_list; e; e = e->next) {
            const int dx = static_cast<int>(e->posx) - x, dy = static_cast<int>(e->posy) - y;
            if (e->type_coll == COLL_ENNEMI && dx > -20 && dx < 70 && dy > -40 && dy < 40)
                target_y[n] = y + (dy > 0 ? -70 : 70);
        }
        if (target_y[n] < 50) target_y[n] = 50;
        if (target_y[n] > 420) target_y[n] = 420;
        if (target_y[n] < y - 6) w |= UP;
        else if (target_y[n] > y + 6) w |= DOWN;
        if (screen_x < 90 + 60 * n) w |= RIGHT;
        else if (screen_x > 220 + 60 * n || !clear(x + 24, y)) w |= LEFT;
        return static_cast<uint16_t>(w << (6 * n));
    }
    uint16_t frame()
    {
        frames++;
        uint16_t word = 0;
        for (const Player_Struct* p = Players; p; p = p->next) word |= steer(p);
        return word;
    }
    static constexpr uint16_t UP = 1, DOWN = 2, RIGHT = 4, LEFT = 8, FIRE = 16, SPECIAL = 32;
};

// sub_game's start of a game and its first stage loop, without screens.
bool record(const Demo& d, Replay* r)
{
    settings_par_defaut(&Game_settings);
    Game_settings.nb_joueurs = d.players;
    *r = Replay{};
    std::memset(memoire_stage, 0, sizeof memoire_stage);   // each demo on its own
    r->graine = d.seed;
    r->joueurs = static_cast<uint32_t>(d.players);
    r->premier_stage = static_cast<uint32_t>(d.stage);
    std::memcpy(r->memoire, memoire_stage, sizeof memoire_stage);
    std::srand(d.seed);
    if (!init_jeu()) return false;
    Stage = d.stage;
    if (!load_stage() || !load_sprites()) {
        libere_partie();
        return false;
    }
    create_ennemis();
    if (!create_players()) {
        libere_partie();
        return false;
    }
    refresh_screen();

    Pilot pilot{d.seed};
    Replay_segment s;
    int scroll_step = 1;
    Exit_stage = RESULTAT_EN_COURS;
    int result = RESULTAT_EN_COURS;
    while (result == RESULTAT_EN_COURS) {
        // the pilot leaves before its last ship is lost: a demo shows play
        if (static_cast<int>(s.commandes.size()) >= DEMO_FRAMES || Life < LIFE_TO_LEAVE) {
            result = RESULTAT_QUITTE;
            break;
        }
        const uint16_t word = pilot.frame();
        Commandes c[2];
        commandes_du_mot(word, c);
        image_de_jeu(c, scroll_step);
        s.commandes.push_back(word);
        if (defilement_fini()) scroll_step = 0;
        if (Exit_stage != RESULTAT_EN_COURS) result = Exit_stage;
    }
    s.stage = static_cast<uint32_t>(Stage);
    s.resultat = static_cast<uint32_t>(result);
    s.empreinte = empreinte_jeu();
    r->segments.push_back(std::move(s));
    r->score = Score;
    libere_partie();
    return true;
}

}  // namespace

int make_demos(const BuildContext& ctx)
{
    char back[PATH_MAX];
    if (!getcwd(back, sizeof back) || chdir(ctx.game_dir.c_str()) != 0) return 1;
    // the game's own colour depth and start, in the folder it reads from
    int failures = 0;
    if (!demarre_bibliotheque_sans_systeme(16) || charge_polices_jeu(".") != 0) failures++;
    init_cosin();
    init_attributs();
    mkdir("replays", 0755);
    for (const Demo& d : demos) {
        Replay r;
        if (failures || !record(d, &r) || !ecrit_replay(d.file, r)) {
            std::fprintf(stderr, "mkassets: the demo %s cannot be made\n", d.file);
            failures++;
        }
    }
    remove_text_font();
    set_color_depth(24);
    if (chdir(back) != 0) failures++;
    return failures ? 1 : 0;
}
