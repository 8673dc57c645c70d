// The stage sequence of a whole game, with the frame loop replaced by a script
// of stage results: what each result leads to, the texts of every screen, and
// what carries over to the next stage or the restart after a lost ship.
#include "allegro_env.h"
#include "contrast.h"
#include "harness.h"
#include "shell/null_display.h"

#include "combat/explosions.h"
#include "combat/shots.h"
#include "enemies/enemy.h"
#include "game/buffers.h"
#include "game/end_show.h"
#include "game/frame.h"
#include "game/lists.h"
#include "game/progress.h"
#include "game/resources.h"
#include "game/sprite_slots.h"
#include "game/sprites.h"
#include "game/sequence.h"
#include "game/view.h"
#include "shell/quit_request.h"
#include "shell/datafile.h"
#include "shell/settings.h"
#include "shell/trig.h"
#include "textfct/fonts.h"
#include "textfct/hiscore_screens.h"
#include "textfct/hiscores.h"
#include "world/stage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int NORMAL = 0;
constexpr int LITE = 2;

// --- what the screen showed at each key wait

std::deque<int> keys_to_press;      // scan codes, answered in order
std::vector<BITMAP*> shown_at_wait; // the screen as each key wait found it
BITMAP* shown_at_retrace = nullptr; // the screen at the first retrace after a stage
bool capture_retrace = false;

BITMAP* copy_of_screen()
{
    BITMAP* b = create_bitmap(screen->w, screen->h);
    blit(screen, b, 0, 0, 0, 0, screen->w, screen->h);
    return b;
}

void on_retrace()
{
    if (!capture_retrace) return;
    capture_retrace = false;
    if (shown_at_retrace) destroy_bitmap(shown_at_retrace);
    shown_at_retrace = copy_of_screen();
}

// A wait the script did not foresee fails and gets Escape.
int end_shows = 0;   // runs of the end show the end steps asked for

int next_key()
{
    shown_at_wait.push_back(copy_of_screen());
    if (keys_to_press.empty()) {
        ADD_FAILURE() << "a key wait more than the script holds (wait " << shown_at_wait.size() << ")";
        return KEY_ESC;
    }
    int code = keys_to_press.front();
    keys_to_press.pop_front();
    return code;
}

// --- the frame loop replaced by a script

struct Turn {
    int result;
    std::function<void()> stage_play;  // what the stage leaves behind
};

// What a stage found when it began.
struct Seen {
    int stage, vie, level, life, pos_tilex, pos_mondex, pos_ecranx, pos_arrplanx, ennemi_pos,
        boss_actif, exit_stage, enemies, shots, explosions;
    bool boss_picture_of_stage;
};

std::vector<Turn> script;
std::vector<Seen> seen;

bool same_picture(BITMAP* a, BITMAP* b)
{
    if (!a || !b || a->w != b->w || a->h != b->h) return false;
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            if (getpixel(a, x, y) != getpixel(b, x, y)) return false;
    return true;
}

// The boss slot holds the boss of the file the stage reads.
bool boss_picture_of_stage()
{
    const char* files[] = {"./Datas/boss1.dat", "./Datas/boss3.dat", "./Datas/boss2.dat"};
    if (Stage < 1 || Stage > 3 || !Tab_sprite[SLOT_BOSS]) return false;
    DATAFILE* data = charge_datafile(files[Stage - 1]);
    if (!data) return false;
    bool same = same_picture(Tab_sprite[SLOT_BOSS]->image, bitmap_du_datafile(data, 2));
    unload_datafile(data);
    return same;
}

int scripted_stage()
{
    seen.push_back({Stage, Vie, Level, Life, pos_tilex, pos_mondex, pos_ecranx, pos_arrplanx,
                    Ennemi_pos, Boss_actif, Exit_stage, count(ennemi_list),
                    count(haut_list_tir_play) + count(haut_list_tir_ennemi), count(explo_list),
                    boss_picture_of_stage()});
    if (seen.size() > script.size()) {
        ADD_FAILURE() << "a stage more than the script holds";
        return 1;
    }
    const Turn& t = script[seen.size() - 1];
    if (t.stage_play) t.stage_play();
    capture_retrace = true;
    return t.result;
}

void add_enemy()
{
    auto* e = static_cast<Ennemi_Struct*>(std::calloc(1, sizeof(Ennemi_Struct)));
    insere_en_tete(ennemi_list, e);
}

// Enemies, shots of both camps and an explosion on the stage.
void leave_objects(int enemies)
{
    for (int i = 0; i < enemies; i++) add_enemy();
    creation_tir(0, 1, 100, 100, 5, 0);
    creation_tir(1, 7, 300, 200, -3, 0);
    creation_explosion(1, 200, 200);
}

void place_view(int tile, int offset)
{
    pos_tilex = tile;
    pos_ecranx = offset;
    pos_mondex = 32 * tile + offset;
    pos_arrplanx = 77;
}

// --- what a screen shows

struct Text {
    int style;
    std::string text;
    int x, y;
    int number = -1;  // a number in 2 characters instead of the text
};

// Every pixel of ink the text would put there is on the screen.
bool shows(BITMAP* shot, const Text& t)
{
    BITMAP* ink = create_bitmap(shot->w, shot->h);
    const int blank = makecol(1, 2, 3);
    clear_to_color(ink, blank);
    if (t.number >= 0) ecrit_long(t.style, ink, t.number, 2, t.x, t.y);
    else ecrit_texte(PLACEMENT_POS, t.style, ink, t.text.c_str(), t.x, t.y);
    int inked = 0, wrong = 0;
    for (int y = 0; y < ink->h; y++)
        for (int x = 0; x < ink->w; x++) {
            int c = getpixel(ink, x, y);
            if (c == blank) continue;
            inked++;
            wrong += getpixel(shot, x, y) != c;
        }
    destroy_bitmap(ink);
    return inked > 0 && wrong == 0;
}

const std::vector<Text> first_preparation = {
    {LITE, "Preparing stage N'", 220, 200}, {LITE, "", 410, 200, 1},
    {NORMAL, "Preparing the world", 160, 270}, {NORMAL, "Done", 430, 270},
    {NORMAL, "Placing ennemies", 160, 320}, {NORMAL, "Done", 430, 320},
    {NORMAL, "Game ready", 260, 400}, {LITE, "Hit a key", 270, 430}};

std::vector<Text> next_preparation(int stage)
{
    return {{NORMAL, "G O O D   W O R K ! !", 220, 90}, {LITE, "Preparing stage N'", 220, 140},
            {LITE, "", 410, 140, stage},                  {NORMAL, "Preparing the world", 160, 210},
            {NORMAL, "Done", 430, 210},                   {NORMAL, "Placing ennemies", 160, 270},
            {NORMAL, "Done", 430, 270},                   {NORMAL, "Game ready", 260, 340},
            {LITE, "Hit a key", 270, 370}};
}

const std::vector<Text> bad_luck = {{NORMAL, "B A D   L U C K   !  !  !", 200, 200},
                                    {NORMAL, "H I T   A   K E Y", 222, 260}};
const std::vector<Text> game_finished = {{NORMAL, "G A M E   F I N I S H E D  ! !", 180, 200},
                                         {NORMAL, "H I T   A   K E Y", 222, 260}};
const std::vector<Text> game_won = {{NORMAL, "G O O D   W O R K !", 220, 150},
                                    {LITE, "E N D   O F   G A M E !", 190, 240}};

class StageSequence : public ::testing::Test {
protected:
    void SetUp() override { prepare(); }
    void TearDown() override { clean(); }

    void prepare()
    {
        start_allegro_headless();
        std::string why;
        ASSERT_TRUE(link_game_folders(&why)) << why;
        ASSERT_TRUE(load_fonts());
        settings_par_defaut(&Game_settings);
        init_cosin();
        Nb_sprite = NB_SPRITE_SLOTS;
        init_hiscore_list("./files/datas.sdt");  // best score 10000
        release_all_keys();
        std::srand(7);

        cree_ecran_memoire(on_retrace);
        scripte_touches(next_key);
        joue_stage = scripted_stage;
        spectacle_fin = [] { end_shows++; };
        place_score_fin = [](BITMAP*, int, int, long) { return 1; };
        end_shows = 0;
    }

    void clean()
    {
        joue_stage = nullptr;
        spectacle_fin = fin_du_jeu;
        place_score_fin = get_placed_hiscore;
        scripte_touches(nullptr);
        libere_ecran_memoire();
        for (BITMAP* b : shown_at_wait) destroy_bitmap(b);
        shown_at_wait.clear();
        if (shown_at_retrace) destroy_bitmap(shown_at_retrace);
        shown_at_retrace = nullptr;
        capture_retrace = false;
        keys_to_press.clear();
        script.clear();
        seen.clear();
        release_all_keys();
        close_hiscore_list();
    }

    // One whole game: the stages give the scripted results, the key waits
    // get the keys in order.
    void play(std::vector<Turn> turns, std::deque<int> keys)
    {
        script = std::move(turns);
        keys_to_press = std::move(keys);
        sub_game();
        EXPECT_TRUE(keys_to_press.empty()) << keys_to_press.size() << " keys not asked for";
        EXPECT_EQ(main_buffer, nullptr) << "the game's resources are released";
        EXPECT_EQ(Players, nullptr);
        EXPECT_EQ(ennemi_list, nullptr);
        EXPECT_EQ(explo_list, nullptr);
        EXPECT_EQ(haut_list_tir_play, nullptr);
        for (Sprite_Struct* s : Tab_sprite) EXPECT_EQ(s, nullptr);
    }

    void expect_screen(size_t wait, const std::vector<Text>& texts, const std::string& what)
    {
        ASSERT_LT(wait, shown_at_wait.size()) << what;
        for (const Text& t : texts)
            EXPECT_TRUE(shows(shown_at_wait[wait], t)) << what << ": \"" << t.text << "\" at (" << t.x
                                                       << ", " << t.y << ")";
    }
};

// After a lost ship with ships in reserve: the view one column back before
// any boss (never before column 0), kept once a boss came; the enemies
// removed or kept with it; Level raised to 12; the spawn index kept.
TEST_F(StageSequence, ALostShipRestartsTheStage)
{
    struct Case {
        const char* what;
        int tile, offset, boss, level;
        int tile_after, enemies_after, level_after;
    } cases[] = {
        {"before the boss", 10, 7, 0, 9, 9, 0, 12},
        {"at the first column", 0, 25, 0, 20, 0, 0, 20},
        {"with the boss on the screen", 406, 12, 1, 11, 406, 2, 12},
        {"level 12 already", 3, 1, 0, 12, 2, 0, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play({{2,
               [&] {
                   place_view(c.tile, c.offset);
                   Boss_actif = c.boss;
                   Level = c.level;
                   Ennemi_pos = 33;
                   Exit_stage = 2;
                   Life = 10;
                   Score = 1234;
                   leave_objects(2);
               }},
              {1, nullptr}},
             {KEY_A, KEY_SPACE});
        ASSERT_EQ(seen.size(), 2u);
        const Seen& s = seen[1];
        EXPECT_EQ(s.vie, 1);
        EXPECT_EQ(s.pos_tilex, c.tile_after);
        EXPECT_EQ(s.pos_mondex, 32 * c.tile_after);
        EXPECT_EQ(s.pos_ecranx, 0);
        EXPECT_EQ(s.pos_arrplanx, 0);
        EXPECT_EQ(s.level, c.level_after);
        EXPECT_EQ(s.life, 79);
        EXPECT_EQ(s.enemies, c.enemies_after);
        EXPECT_EQ(s.shots, 0);
        EXPECT_EQ(s.explosions, 0);
        EXPECT_EQ(s.ennemi_pos, 33) << "removed enemies do not come back";
        EXPECT_EQ(s.exit_stage, 0);
        EXPECT_EQ(s.boss_actif, c.boss);
        EXPECT_EQ(s.stage, 1);
        expect_screen(0, first_preparation, "preparation");
        expect_screen(1, bad_luck, "lost ship");
        for (Sprite_Struct* s : Tab_sprite) EXPECT_EQ(s, nullptr);
        clean();
        prepare();
    }
}

// Which screens follow which results, in whole games.
TEST_F(StageSequence, ResultsLeadToTheirScreens)
{
    const std::vector<Text> none;
    struct Case {
        const char* what;
        std::vector<Turn> turns;
        std::deque<int> keys;
        std::vector<std::vector<Text>> screens;  // at each key wait, in order
        int vie_at_end;
        int shows;   // end shows asked for: a won game
    } cases[] = {
        {"three losses end the game", {{2, nullptr}, {2, nullptr}, {2, nullptr}},
         {KEY_A, KEY_B, KEY_C, KEY_D}, {first_preparation, bad_luck, bad_luck, game_finished}, 0, 0},
        {"Escape after a lost ship ends the game, one ship fewer", {{2, nullptr}},
         {KEY_A, KEY_ESC}, {first_preparation, bad_luck}, 1, 0},
        {"a quit shows no text", {{1, nullptr}}, {KEY_A}, {first_preparation}, 2, 0},
        {"three bosses win the game",
         {{10, [] { Boss_actif = 1; Score = 700; leave_objects(3); place_view(406, 9); Ennemi_pos = 90; }},
          {20, [] { Boss_actif = 1; Exit_stage = 20; }},
          {30, [] { Boss_actif = 1; }}},
         {KEY_A, KEY_B, KEY_C, KEY_D},
         {first_preparation, next_preparation(2), next_preparation(3), game_won}, 2, 1},
        {"a lost ship on stage 2", {{10, nullptr}, {2, nullptr}, {1, nullptr}},
         {KEY_A, KEY_B, KEY_C}, {first_preparation, next_preparation(2), bad_luck}, 1, 0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        size_t stages = c.turns.size();
        play(std::move(c.turns), c.keys);
        EXPECT_EQ(seen.size(), stages);
        EXPECT_EQ(shown_at_wait.size(), c.screens.size());
        for (size_t i = 0; i < c.screens.size(); i++)
            expect_screen(i, c.screens[i], "wait " + std::to_string(i));
        EXPECT_EQ(Vie, c.vie_at_end);
        EXPECT_EQ(end_shows, c.shows);
        for (const Seen& s : seen) EXPECT_TRUE(s.boss_picture_of_stage) << "stage " << s.stage;
        clean();
        prepare();
    }
}

// A boss of stage 1 or 2 gives the next stage from scratch: view, spawn
// index, lists and boss flag reset; score, ships and power carried over.
TEST_F(StageSequence, ABossGivesTheNextStage)
{
    auto stage_end = [](int tile) {
        return [tile] {
            Boss_actif = 1;
            Exit_stage = 10;
            Score += 500;
            Level = 30;
            Vie = 4;
            Life = 5;
            Ennemi_pos = 200;
            place_view(tile, 20);
            leave_objects(4);
        };
    };
    play({{10, stage_end(406)}, {20, stage_end(407)}, {1, nullptr}}, {KEY_A, KEY_B, KEY_C});
    ASSERT_EQ(seen.size(), 3u);
    for (int i : {1, 2}) {
        const Seen& s = seen[i];
        EXPECT_EQ(s.stage, i + 1);
        EXPECT_EQ(s.pos_tilex, 0);
        EXPECT_EQ(s.pos_mondex, 0);
        EXPECT_EQ(s.pos_ecranx, 0);
        EXPECT_EQ(s.pos_arrplanx, 0);
        EXPECT_EQ(s.ennemi_pos, 0);
        EXPECT_EQ(s.exit_stage, 0);
        EXPECT_EQ(s.boss_actif, 0);
        EXPECT_EQ(s.enemies + s.shots + s.explosions, 0);
        EXPECT_EQ(s.level, 30);
        EXPECT_EQ(s.vie, 4);
        EXPECT_EQ(s.life, 79);
        EXPECT_TRUE(s.boss_picture_of_stage);
    }
    EXPECT_EQ(Score, 1000u);
}

// The first stage is prepared over the menu backdrop: each line, with a
// margin of two pixels, stands on the plain panel, never on the frame round it.
TEST_F(StageSequence, TheFirstPreparationStandsInsideTheMenuPanel)
{
    DATAFILE* data = charge_datafile("./Datas/menu.dat");
    ASSERT_NE(data, nullptr);
    BITMAP* backdrop = bitmap_du_datafile(data, 0);
    ASSERT_NE(backdrop, nullptr);
    const int panel = getpixel(backdrop, 320, 400);
    for (const Text& t : first_preparation) {
        int w = longueur_texte(t.style, t.number >= 0 ? "00" : t.text.c_str());
        int h = hauteur_char(t.style);
        int off_panel = 0;
        for (int y = t.y - 2; y < t.y + h + 2; y++)
            for (int x = t.x - 2; x < t.x + w + 2; x++) off_panel += getpixel(backdrop, x, y) != panel;
        EXPECT_EQ(off_panel, 0) << "\"" << t.text << "\" at (" << t.x << ", " << t.y << "), " << w << " x " << h;
    }
    unload_datafile(data);
}

// A result the sequence does not know ends the game once Space is held.
TEST_F(StageSequence, AnUnknownResultWaitsForSpace)
{
    play({{7, [] { key[KEY_SPACE] = 1; }}}, {KEY_A});
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(shown_at_wait.size(), 1u) << "no key wait but the preparation";
    ASSERT_NE(shown_at_retrace, nullptr);
    for (const Text& t : {Text{NORMAL, "S O R T I E   A N O R M A L E ! !", 180, 200},
                          Text{NORMAL, "P R E S S   S P A C E", 210, 260}})
        EXPECT_TRUE(shows(shown_at_retrace, t)) << t.text;
}

// The joystick buttons answer a key wait; a button that never comes up does
// not hold the game once Escape is pressed.
TEST_F(StageSequence, AJoystickButtonAnswersAKeyWait)
{
    scripte_touches(nullptr);  // no key waiting in the buffer
    Joystick_actif = 1;
    struct Case {
        int button;
        int answer;
    } cases[] = {{Game_settings.bouton_tir, KEY_ENTER}, {Game_settings.bouton_special, KEY_ESC}};
    for (const Case& c : cases) {
        joy[0] = JOYSTICK_INFO{};
        joy[0].num_buttons = 8;
        joy[0].button[c.button].b = 1;
        key[KEY_ESC] = 1;
        EXPECT_EQ(attente_frappe(), c.answer) << "button " << c.button;
    }
    joy[0] = JOYSTICK_INFO{};
    key[KEY_ESC] = 0;
    Joystick_actif = 0;
}

// A quit request (a signal) during a stage ends the game when the stage
// ends, whatever its result: no next stage, no key wait, the end steps run.
TEST_F(StageSequence, AQuitRequestEndsTheGameAfterTheStage)
{
    for (int result : {2, 10, 20}) {
        SCOPED_TRACE(result);
        play({{result, [] { Score = 300; demande_arret(0); }}}, {KEY_A});
        EXPECT_EQ(seen.size(), 1u);
        EXPECT_EQ(shown_at_wait.size(), 1u) << "no key wait after the preparation";
        EXPECT_EQ(statut_arret(), 0);
        oublie_arret();
        clean();
        prepare();
    }
}

}  // namespace

// --- texts over play

namespace {

constexpr double LEGIBLE = 4.5;   // the WCAG contrast for body text

// The rows the texts over play take, from "G O O D   W O R K ! !" to the
// end show's second line.
constexpr int TEXT_TOP = 90, TEXT_BOTTOM = 270;

// The text's pixels over the mask colour, as the game places them.
BITMAP* ink_of(const Text& t, int w, int h)
{
    BITMAP* ink = create_bitmap(w, h);
    clear_to_color(ink, bitmap_mask_color(ink));
    if (t.number >= 0) ecrit_long(t.style, ink, t.number, 2, t.x, t.y);
    else ecrit_texte(PLACEMENT_POS, t.style, ink, t.text.c_str(), t.x, t.y);
    return ink;
}

void expect_legible(BITMAP* shot, const std::vector<Text>& texts, const std::string& where)
{
    for (const Text& t : texts) {
        BITMAP* ink = ink_of(t, shot->w, shot->h);
        double c = weakest_letter_contrast(shot, ink);
        destroy_bitmap(ink);
        EXPECT_GE(c, LEGIBLE) << where << ": \"" << t.text << "\", weakest letter " << c;
    }
}

const std::vector<Text> quit_prompt = {{NORMAL, "Q U I T  ?", 280, 200},
                                       {NORMAL, "ESC : YES   SPACE : NO", 210, 260}};
// In the end show's buffer, whose column 32 is the screen's left edge.
const std::vector<Text> end_show_texts = {{LITE, "C O N G R A T U L A T I O N ! !", 180, 150},
                                          {LITE, "Y O U   F I N I S H   T H E   G A M E  !", 130, 250}};

// The quit prompt and the end show's texts over the picture on the screen,
// each measured on its own and the stage's pictures put back.
void measure_quit_prompt_and_end_show(const std::string& where)
{
    BITMAP* frame = copy_of_screen();
    demande_arret(0);   // the prompt returns as soon as it is drawn
    EXPECT_EQ(demande_quitter(), RESULTAT_QUITTE);
    oublie_arret();
    expect_legible(screen, quit_prompt, where + ", quit prompt");
    blit(frame, screen, 0, 0, 0, 0, frame->w, frame->h);

    BITMAP* level = create_bitmap(second_buffer->w, second_buffer->h);
    blit(second_buffer, level, 0, 0, 0, 0, level->w, level->h);
    blit(frame, second_buffer, 0, 0, 32, 0, 640, 448);
    Spectacle s{};
    image_du_spectacle(&s);
    expect_legible(main_buffer, end_show_texts, where + ", end show");
    blit(level, second_buffer, 0, 0, 0, 0, level->w, level->h);
    destroy_bitmap(level);
    destroy_bitmap(frame);
}

}  // namespace

// The texts drawn over a frozen stage read over its brightest stretch, on
// every level: the letters against the pixels round them.
TEST_F(StageSequence, TextsOverPlayReadOverTheBrightestStretchOfEachLevel)
{
    auto brightest = [](int result) {
        return Turn{result, [] {
                        show_brightest_stretch(TEXT_TOP, TEXT_BOTTOM);
                        measure_quit_prompt_and_end_show("stage " + std::to_string(Stage));
                    }};
    };
    struct Case {
        std::vector<int> results;
        std::vector<std::vector<Text>> screens;  // the key waits after the first preparation
    } cases[] = {
        {{2, 10, 2, 20, 2}, {bad_luck, next_preparation(2), bad_luck, next_preparation(3), game_finished}},
        {{10, 20, 2, 2, 30}, {next_preparation(2), next_preparation(3), bad_luck, bad_luck, game_won}},
        {{2, 2, 2}, {bad_luck, bad_luck, game_finished}},
    };
    for (const Case& c : cases) {
        std::vector<Turn> turns;
        for (int r : c.results) turns.push_back(brightest(r));
        std::deque<int> keys(c.screens.size() + 1, KEY_A);
        play(turns, keys);
        ASSERT_EQ(shown_at_wait.size(), c.screens.size() + 1);
        for (size_t i = 0; i < c.screens.size(); i++)
            expect_legible(shown_at_wait[i + 1], c.screens[i], "wait " + std::to_string(i + 1));
        clean();
        prepare();
    }
}
