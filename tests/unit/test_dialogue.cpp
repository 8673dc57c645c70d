// The menu boxes on a memory target: the pointer is placed by writing its
// position, clicks by the release latch, keys by the key-state array (threads
// let them go while a poll waits for the release), the game timer by a thread.
// Sounds are counted on the mixer's channels, told apart by their volume.
#include "allegro_env.h"
#include "harness.h"
#include "menu_env.h"

#include "game/resources.h"
#include "shell/sound.h"
#include "shell/timers.h"
#include "textfct/dialogue.h"
#include "textfct/fonts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The box covers columns 170 to 469 and rows 150 to 479 of the 640 by 480 target, so it ends
// exactly on the bottom row. The slide positions expected further down are worked out from BY =
// 150.
constexpr int BX = 170, BY = 150, BL = 300, BH = 330;

// Each test gets a new box on a new target. The poll helpers write the pointer and the latch and
// then call dialogue() once, so what one poll leaves in the box, such as the highlighted button,
// is there for the next.
class Dialogue : public ::testing::Test {
protected:
    // Runs once for the suite. The fonts have to be loaded before a button is added, since its
    // rectangle comes from the width of its text.
    static void SetUpTestSuite()
    {
        start_allegro_headless();
        ASSERT_TRUE(load_fonts());
    }

    void SetUp() override
    {
        target = create_bitmap(640, 480);
        // A red that is not the box's colour, so a test can tell the background from the box.
        clear_to_color(target, makecol(200, 0, 0));
        colour = makecol(24, 44, 56);
        // Clears what an earlier test may have left in the global input state before the box is
        // made.
        input_at_rest();
        d = start_dialogue(BL, BH, BX, BY, colour, target, nullptr, nullptr);
        ASSERT_NE(d, nullptr);
    }

    void TearDown() override
    {
        // The box was given the target to draw on, so it is closed while the target still exists.
        close_dialogue(d);
        destroy_bitmap(target);
        input_at_rest();
    }

    // A poll with the pointer at a screen point, with or without a click.
    int poll_at(int x, int y, bool clic = false)
    {
        mouse_x = x;
        mouse_y = y;
        // Written on each poll, so a poll without a click also removes a latch that was still set.
        bt_g_rel = clic ? 1 : 0;
        return dialogue(d);
    }
    // The middle of a button's hit rectangle on the screen.
    int mid_x(const DBOUTON* b) const { return BX + (b->gauche + b->droite) / 2; }
    // A button's rectangle is counted from the box's corner, the pointer from the screen's, hence
    // the offset.
    int mid_y(const DBOUTON* b) const { return BY + (b->haut + b->bas) / 2; }
    int poll_on(const DBOUTON* b, bool clic = false) { return poll_at(mid_x(b), mid_y(b), clic); }
    // The point 5,5 lies outside the box, which starts at 170,150.
    int poll_away(bool clic = false) { return poll_at(5, 5, clic); }

    BITMAP* target = nullptr;
    int colour = 0;
    DIALOGUE* d = nullptr;
};

TEST_F(Dialogue, ButtonsAreBoundedInNumberAndLabel)
{
    // The box takes fourteen buttons. The fifteenth is dropped, the count stays at 14 and the slot
    // after the last remains null.
    for (int i = 0; i < 15; i++) add_texte_bouton(d, "B", ALIGNE_X, 10, 20 * i, BT_BOUTON, i, nullptr, nullptr);
    EXPECT_EQ(d->nb_bouton, 14);
    EXPECT_EQ(d->bouton[14], nullptr);

    DIALOGUE* e = start_dialogue(BL, BH, BX, BY, colour, target, nullptr, nullptr);
    const std::string long_label(40, 'W');
    add_texte_bouton(e, long_label.c_str(), ALIGNE_CENTRE, 0, 10, BT_BOUTON, 1, nullptr, nullptr);
    // A null label becomes an empty text. Its rectangle has no width, and as hits are strictly
    // inside the edges, the pointer can never be on it.
    add_texte_bouton(e, nullptr, ALIGNE_GAUCHE, 0, 40, BT_BOUTON, 2, nullptr, nullptr);
    add_texte_bouton(e, "PLAY", ALIGNE_CENTRE, 0, 70, BT_BOUTON, 3, nullptr, nullptr);
    add_texte_bouton(e, "QUIT", ALIGNE_DROITE, 0, 100, BT_BOUTON, 4, nullptr, nullptr);
    add_texte_bouton(e, "KIND 4", ALIGNE_X, 0, 130, 4, 5, nullptr, nullptr);
    add_texte_bouton(e, "KIND 16", ALIGNE_X, 0, 130, 16, 6, nullptr, nullptr);
    ASSERT_EQ(e->nb_bouton, 4);  // kinds outside 5..15 are not added
    // Only the first 31 of the 40 letters are kept.
    EXPECT_EQ(std::string(e->bouton[0]->texte), long_label.substr(0, 31));
    EXPECT_STREQ(e->bouton[1]->texte, "");
    EXPECT_EQ(e->bouton[1]->x, 5);
    EXPECT_EQ(e->bouton[1]->droite, e->bouton[1]->gauche);
    // Widths are measured in style 2, heights in style 1. The two halves are rounded apart: a text
    // 51 wide would start at 150 - 25 = 125, where (300 - 51) / 2 would give 124.
    int w = longueur_texte(2, "PLAY");
    EXPECT_EQ(e->bouton[2]->x, BL / 2 - w / 2);
    EXPECT_EQ(e->bouton[2]->droite, e->bouton[2]->x + w);
    EXPECT_EQ(e->bouton[2]->bas, 70 + hauteur_char(1));
    // Text aligned to the right keeps the same 5 pixels from the edge as text aligned to the left.
    EXPECT_EQ(e->bouton[3]->x, BL - longueur_texte(2, "QUIT") - 5);
    close_dialogue(e);

    // A menu without a box leaves as on Escape; nothing else minds the null box.
    EXPECT_EQ(dialogue(nullptr), DIALOGUE_ESCAPE);
    ouverture_dialogue_scroll_up(nullptr);
    fermeture_dialogue_scroll_down(nullptr);
    close_dialogue(nullptr);
}

TEST_F(Dialogue, HitTestHasStrictEdgesAndTheLastButtonWins)
{
    int level = 100;
    add_texte_bouton(d, "FIRST BUTTON", ALIGNE_X, 20, 40, BT_BOUTON, 1, nullptr, nullptr);
    add_texte_bouton(d, "SECOND", ALIGNE_X, 60, 45, BT_BOUTON, 2, nullptr, nullptr);
    add_texte_bouton(d, "TITLE", ALIGNE_X, 20, 150, BT_TITRE, 3, nullptr, nullptr);
    add_texte_bouton(d, nullptr, ALIGNE_X, 20, 200, BT_NIVEAU, 4, &level, nullptr);
    const DBOUTON* a = d->bouton[0];
    // The point of the overlap case is column 62 of the box, so the first button must reach beyond
    // it for both to be under the pointer.
    ASSERT_GT(a->droite, 60 + 2);
    // Row 42 is below the first button's top at 40 and above the second's at 45, so the edge cases
    // meet the first button alone.
    const int ya = BY + 42;  // on the first button's line, above the second
    struct Case {
        const char* what;
        int x, y;
        int actuel;
    } cases[] = {
        {"inside the first", BX + a->gauche + 1, ya, 0},
        {"on its left edge", BX + a->gauche, ya, AUCUN_BOUTON},
        {"just inside its right edge", BX + a->droite - 1, ya, 0},
        {"on its right edge", BX + a->droite, ya, AUCUN_BOUTON},
        {"on its top edge", BX + a->gauche + 1, BY + a->haut, AUCUN_BOUTON},
        {"on its bottom edge", BX + a->gauche + 1, BY + a->bas, AUCUN_BOUTON},
        {"where both overlap", BX + 62, BY + 47, 1},
        {"on the title", mid_x(d->bouton[2]), mid_y(d->bouton[2]), AUCUN_BOUTON},
        {"on the level bar", mid_x(d->bouton[3]), mid_y(d->bouton[3]), AUCUN_BOUTON},
    };
    // The edges themselves do not count as hits. Where two buttons overlap, the one added later is
    // taken: 62,47 lies in both and gives 1. Titles and level bars leave actuel at AUCUN_BOUTON.
    for (const Case& c : cases) {
        poll_at(c.x, c.y);
        EXPECT_EQ(d->actuel, c.actuel) << c.what;
    }
}

// The sound menu's row: "-" is a much narrower glyph than "+", yet both are as easy to hit.
TEST_F(Dialogue, MinusIsAsWideATargetAsPlusAndHoldsItsGlyph)
{
    int level = 100;
    add_texte_bouton(d, "-", ALIGNE_X, 130, 125, BT_MOINS, 0, &level, nullptr);
    add_texte_bouton(d, nullptr, ALIGNE_X, 145, 125, BT_NIVEAU, 0, &level, nullptr);
    add_texte_bouton(d, "+", ALIGNE_X, 255, 125, BT_PLUS, 0, &level, nullptr);
    // If the two glyphs were equally wide, the comparison of the targets at the end would prove
    // nothing.
    ASSERT_LT(longueur_texte(STYLE_LITE, "-"), longueur_texte(STYLE_LITE, "+"));
    const int y = BY + 125 + hauteur_char(STYLE_NORMAL) / 2;
    // The slot is the button's index in the box. The bar was added between the two signs, so "+"
    // is slot 2.
    struct Target {
        int slot, x;
        const char* label;
        std::vector<int> columns;  // the box's columns where a poll finds it
    } targets[] = {{0, 130, "-", {}}, {2, 255, "+", {}}};
    // The pointer is moved one column at a time along the middle of the row, and each column is
    // noted under the sign the poll finds there. The target is thus measured by its behaviour, not
    // by its rectangle.
    for (int x = 100; x < BL; x++) {
        poll_at(BX + x, y);
        for (Target& t : targets)
            if (d->actuel == t.slot) t.columns.push_back(x);
    }
    for (const Target& t : targets) {
        SCOPED_TRACE(t.label);
        // Stops here when no column was found, because front() and back() of an empty vector are
        // undefined.
        ASSERT_FALSE(t.columns.empty());
        // one run of columns holding the glyph's inner ones
        EXPECT_EQ(t.columns.back() - t.columns.front() + 1, static_cast<int>(t.columns.size()));
        // With strict edges the first column inside is one past the glyph's start. A glyph at 255
        // that is 10 wide must be hit at least from 256 to 263.
        EXPECT_LE(t.columns.front(), t.x + 1);
        EXPECT_GE(t.columns.back(), t.x + longueur_texte(STYLE_LITE, t.label) - 2);
    }
    EXPECT_EQ(targets[0].columns.size(), targets[1].columns.size());
    EXPECT_LT(targets[0].columns.back(), 145);  // clear of the bar
    // Lowering still lowers, from anywhere on the wider target.
    poll_at(BX + targets[0].columns.front(), y, true);
    // One click takes 10 off the level, here 100 to 90.
    EXPECT_EQ(level, 90);
}

// A highlighted button is its text in the lite font: a title must not look like one.
TEST_F(Dialogue, TitlesDoNotLookLikeAHighlightedButton)
{
    // The title and the button have the same text and alignment and differ only in their row, 40
    // and 100, so their pixels can be compared column by column.
    add_texte_bouton(d, "Player 1", ALIGNE_CENTRE, 0, 40, BT_TITRE, 0, nullptr, nullptr);
    add_texte_bouton(d, "Player 1", ALIGNE_CENTRE, 0, 100, BT_BOUTON, 1, nullptr, nullptr);
    poll_away();
    // Puts the highlight on the button, so the picture at row 100 is the one a title must not
    // resemble.
    poll_on(d->bouton[1]);
    ASSERT_EQ(d->actuel, 1);
    const DBOUTON* titre = d->bouton[0];
    const int h = hauteur_char(STYLE_NORMAL);
    const int w = longueur_texte(STYLE_NORMAL, titre->texte);
    int differ = 0;
    for (int y = 0; y < h; y++)
        for (int x = titre->gauche; x < titre->droite; x++)
            differ += getpixel(d->bmp, x, 40 + y) != getpixel(d->bmp, x, 100 + y);
    // Asks for more than 50 pixels of difference, so that a few stray ones would not pass as
    // another look.
    EXPECT_GT(differ, 50);
    auto lite_ink = [](int c) { return c == encre_police(2) || c == encre_police(3); };
    // The title is looked at before and after redraw_dial(), since a redraw paints it again and
    // must give the same result.
    for (bool redrawn : {false, true}) {
        SCOPED_TRACE(redrawn ? "after a redraw" : "as added");
        if (redrawn) redraw_dial(d);
        int lite_in_text = 0, rule = 0;
        for (int y = 0; y < h; y++)
            for (int x = titre->gauche; x < titre->droite; x++) lite_in_text += lite_ink(getpixel(d->bmp, x, 40 + y));
        // The rule lies on the row just below the letters and runs for exactly the width of the
        // text, starting at the title's x.
        for (int x = titre->x; x < titre->x + w; x++) rule += getpixel(d->bmp, x, 40 + h) == get_lite_color();
        EXPECT_EQ(lite_in_text, 0) << "the title's letters are in the highlight's inks";
        EXPECT_EQ(rule, w) << "a rule in the highlight's ink underlines the title";
        // the title's text is exactly as given, and no poll lights it
        EXPECT_STREQ(titre->texte, "Player 1");
        poll_on(titre);
        EXPECT_EQ(d->actuel, AUCUN_BOUTON);
    }
}

TEST_F(Dialogue, ClickEnterAndEscape)
{
    add_texte_bouton(d, "BUTTON", ALIGNE_X, 20, 40, BT_BOUTON, 7, nullptr, nullptr);
    add_texte_bouton(d, "LABEL", ALIGNE_X, 20, 100, BT_LABEL, 5, nullptr, nullptr);
    // Uses up the first poll, which ignores a latch; without it the first click in the table might
    // not count.
    poll_away();
    enum { AWAY, BUTTON, LABEL };
    struct Case {
        const char* what;
        int where;
        bool latch, enter, escape;
        // The button's own number when it is chosen, DIALOGUE_ESCAPE, or 0 for nothing. On a
        // button Enter comes before Escape. On a label neither a click nor Enter does anything, so
        // with Escape down the box is left and 5 is never returned.
        int result;
    } cases[] = {
        {"nothing", BUTTON, false, false, false, 0},
        {"a click away from the buttons", AWAY, true, false, false, 0},
        {"a click on the button", BUTTON, true, false, false, 7},
        {"Enter away from the buttons", AWAY, false, true, false, 0},
        {"Enter on the button", BUTTON, false, true, false, 7},
        {"Enter on a label", LABEL, false, true, false, 0},
        {"Escape away from the buttons", AWAY, false, false, true, DIALOGUE_ESCAPE},
        {"Escape on the button", BUTTON, false, false, true, DIALOGUE_ESCAPE},
        {"Escape and Enter on the button", BUTTON, false, true, true, 7},
        {"Escape and a click on a label", LABEL, true, false, true, DIALOGUE_ESCAPE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The keys are put down before the script starts; the other way round, its release could
        // come first and be overwritten, and the poll would wait for a key that stays down.
        key[KEY_ENTER] = c.enter;
        key[KEY_ESC] = c.escape;
        // Held keys count once let go: the poll waits for the release.
        KeyScript release({{30, KEY_ENTER, false}, {30, KEY_ESC, false}});
        int r = c.where == AWAY     ? poll_away(c.latch)
                : c.where == BUTTON ? poll_on(d->bouton[0], c.latch)
                                    : poll_on(d->bouton[1], c.latch);
        EXPECT_EQ(r, c.result);
        // The latch is used up even when the click hit nothing, so it cannot act on a button
        // reached later.
        EXPECT_EQ(bt_g_rel, 0);
    }
}

// The first poll clears the latch and returns 0, and the same click on the second poll counts. A
// click left over from before the box opened therefore does not press the button under the
// pointer.
TEST_F(Dialogue, ALatchSetBeforeTheFirstPollIsNotAClick)
{
    add_texte_bouton(d, "PLAY", ALIGNE_CENTRE, 0, 75, BT_BOUTON, 1, nullptr, nullptr);
    EXPECT_EQ(poll_on(d->bouton[0], true), 0);
    EXPECT_EQ(bt_g_rel, 0);
    EXPECT_EQ(poll_on(d->bouton[0], true), 1);
}

// The mouse callback's reports between two polls, however the library grouped
// them: a press and a release make one click, even with the button never
// seen down and the release reported together with a move.
TEST_F(Dialogue, AClickCountsHoweverItsEventsWereReported)
{
    add_texte_bouton(d, "BUTTON", ALIGNE_X, 20, 40, BT_BOUTON, 7, nullptr, nullptr);
    poll_away();
    constexpr int DOWN = MOUSE_FLAG_LEFT_DOWN, UP = MOUSE_FLAG_LEFT_UP, MOVE = MOUSE_FLAG_MOVE;
    struct Case {
        const char* what;
        std::vector<int> reports;
        // The state of the button itself at the poll, apart from the events reported. A press with
        // no release yet gives 0.
        int button;  // mouse_b at the poll
        int result;
    } cases[] = {
        {"press and release", {DOWN, UP}, 0, 7},
        {"the release with a move", {DOWN, UP | MOVE}, 0, 7},
        {"a press still held", {DOWN}, 1, 0},
        {"moves only", {MOVE, MOVE}, 0, 0},
        {"a release with a move, its press not seen", {UP | MOVE}, 0, 0},
    };
    const DBOUTON* b = d->bouton[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also separates the cases: the press still held in one must not pair up with the lone
        // release in a later one.
        input_at_rest(mid_x(b), mid_y(b));
        for (int flags : c.reports) bt_gauche_souris_relache(flags);
        mouse_b = c.button;
        EXPECT_EQ(dialogue(d), c.result);
        if (c.result) {
            // The poll that returned the button used up the click, and no new report has come
            // since.
            EXPECT_EQ(dialogue(d), 0) << "a click counts once";
        }
    }
    mouse_b = 0;
    // a press held over a poll is a click once let go
    bt_gauche_souris_relache(DOWN);
    mouse_b = 1;
    // This poll returns 0 but must not forget the press, or the release that follows would count
    // as one whose press was not seen.
    EXPECT_EQ(dialogue(d), 0);
    mouse_b = 0;
    bt_gauche_souris_relache(UP);
    EXPECT_EQ(dialogue(d), 7);
}

TEST_F(Dialogue, HoverAndClickSounds)
{
    ASSERT_TRUE(open_test_sound({&SON_BOUTON, &SON_CLIK}));
    // FMOD leaves a default unchanged where it is given -1, so only the volume is set. Different
    // volumes are what tells the two sounds apart.
    FSOUND_Sample_SetDefaults(SON_BOUTON, -1, 100, -1, -1);
    FSOUND_Sample_SetDefaults(SON_CLIK, -1, 200, -1, -1);
    // Converts from the 0 to 255 range of the sample to the mixer's range. Adding 127 before the
    // division rounds to the nearest value, which matters because the channels are compared for
    // equality.
    const int hover_volume = (100 * VOLUME_CANAL_MAX + 127) / 255;
    const int click_volume = (200 * VOLUME_CANAL_MAX + 127) / 255;
    auto playing = [](int volume) {
        int n = 0;
        for (int ch = 0; ch < nombre_canaux(); ch++)
            if (canaux_en_jeu(ch) && volume_canal(ch) == volume) n++;
        return n;
    };
    d->son_survol = SON_BOUTON;
    d->son_clic = SON_CLIK;
    int players = 1;
    add_texte_bouton(d, "BUTTON", ALIGNE_X, 20, 40, BT_BOUTON, 7, nullptr, nullptr);
    add_texte_bouton(d, "LABEL", ALIGNE_X, 20, 100, BT_LABEL, 5, nullptr, nullptr);
    add_texte_bouton(d, "1 Player ", ALIGNE_X, 20, 160, BT_JOUEURS, 11, &players, nullptr);
    poll_away();
    struct Step {
        const char* what;
        int button;  // -1: away
        bool click;
        // How many sounds of each kind the step must start. A label sounds under the pointer but
        // not on a click. A click on the switch drops its highlight, so the next poll counts as
        // moving onto it again.
        int hovers, clicks;
    } steps[] = {
        {"onto the button", 0, false, 1, 0},
        {"staying on it", 0, false, 0, 0},
        {"a click on it", 0, true, 0, 1},
        {"onto the label", 1, false, 1, 0},
        {"a click on the label", 1, true, 0, 0},
        {"onto the switch", 2, false, 1, 0},
        {"a click on the switch", 2, true, 0, 1},
        {"the next poll highlights it afresh", 2, false, 1, 0},
        {"off every button", -1, false, 0, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Silences what earlier steps started, so the counts below belong to this step alone.
        arrete_canaux();
        if (s.button < 0) poll_away(s.click);
        else poll_on(d->bouton[s.button], s.click);
        EXPECT_EQ(playing(hover_volume), s.hovers);
        EXPECT_EQ(playing(click_volume), s.clicks);
    }
    close_test_sound();
}

TEST_F(Dialogue, SwitchAndLevelActions)
{
    struct Case {
        int kind;
        const char* label;
        // Steps of 10 that stop at the ends: 250 goes to 255 and not 260, 5 goes to 0. The player
        // switch turns any of its values but 1 into 1, as the row from 0 shows. Control 3 stays 3,
        // and only its text is put right.
        int before, after;
        const char* text;   // the button's text once the box was redrawn; null: unchanged
        int result;
    } cases[] = {
        {BT_PLUS, "+", 250, 255, nullptr, 0},
        {BT_PLUS, "+", 255, 255, nullptr, 0},
        {BT_MOINS, "-", 5, 0, nullptr, 0},
        {BT_MOINS, "-", 100, 90, nullptr, 0},
        {BT_JOUEURS, "1 Player ", 1, 2, "2 Players", 40},
        {BT_JOUEURS, "2 Players", 2, 1, "1 Player ", 40},
        {BT_JOUEURS, "2 Players", 0, 1, "1 Player ", 40},
        {BT_CONTROLE, "Keyboard", 1, 2, "Joystick", 40},
        {BT_CONTROLE, "Joystick", 2, 1, "Keyboard", 40},
        {BT_CONTROLE, "Keyboard", 3, 3, " Mouse", 40},
    };
    poll_away();
    // One value for each case, because the buttons stay in the box with their pointers and are
    // redrawn in later rounds. All ten cases fit below the limit of fourteen buttons.
    int values[sizeof cases / sizeof cases[0]];
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.label) + " from " + std::to_string(c.before));
        values[i] = c.before;
        add_texte_bouton(d, c.label, ALIGNE_X, 20, 10 + 22 * i, c.kind, 40, &values[i], nullptr);
        DBOUTON* b = d->bouton[i];
        poll_on(b);
        EXPECT_EQ(poll_on(b, true), c.result);
        EXPECT_EQ(values[i], c.after);
        // The click changes the value at once, but the box is only marked for redrawing and its
        // highlight forgotten. The poll after it redraws, sets the new text and highlights the
        // button again.
        EXPECT_EQ(d->ancien, AUCUN_BOUTON);
        EXPECT_EQ(d->redessine, 1);
        poll_on(b);  // redraws the box, highlights the button again
        EXPECT_EQ(d->redessine, 0);
        EXPECT_EQ(d->ancien, i);
        EXPECT_STREQ(b->texte, c.text ? c.text : c.label);
        i++;
    }
}

TEST_F(Dialogue, LevelBarLightsItsColumnsByTheValue)
{
    // The two ends of the range. A full bar is lit up to its hundredth column, followed by one
    // column in the normal colour and then the box. An empty one still has its first column lit.
    int full = 255, empty = 0;
    add_texte_bouton(d, nullptr, ALIGNE_X, 20, 40, BT_NIVEAU, 0, &full, nullptr);
    add_texte_bouton(d, nullptr, ALIGNE_X, 20, 80, BT_NIVEAU, 0, &empty, nullptr);
    for (bool redrawn : {false, true}) {
        SCOPED_TRACE(redrawn ? "after a redraw" : "as added");
        if (redrawn) redraw_dial(d);
        EXPECT_EQ(getpixel(d->bmp, 20 + 99, 40), get_lite_color());
        EXPECT_EQ(getpixel(d->bmp, 20 + 100, 40), get_normal_color());
        EXPECT_EQ(getpixel(d->bmp, 20 + 101, 40), colour);
        EXPECT_EQ(getpixel(d->bmp, 20, 80), get_lite_color());
        EXPECT_EQ(getpixel(d->bmp, 21, 80 + hauteur_char(1)), get_normal_color());
    }
    // The box on the target, where it stands.
    EXPECT_EQ(getpixel(target, BX + 20 + 99, BY + 40), get_lite_color());
}

TEST_F(Dialogue, KeyCaptureWaitsForTheKeysRelease)
{
    int fire = KEY_SPACE;
    add_texte_bouton(d, "FIRE", ALIGNE_X, 20, 40, BT_TOUCHE, 8, &fire, nullptr);
    poll_away();
    poll_on(d->bouton[0]);
    // Escape and Enter are the hard ones to assign, since both would otherwise act on the box.
    for (int captured : {KEY_ESC, KEY_ENTER}) {
        SCOPED_TRACE(captured);
        key[KEY_ENTER] = 1;
        {
            // Enter starts the capture and is let go first, then the new key goes down and is held
            // for a while. With Enter as the new key, this shows that the press that began the
            // capture is not taken as the answer.
            KeyScript script({{30, KEY_ENTER, false}, {80, captured, true}, {250, captured, false}});
            EXPECT_EQ(poll_on(d->bouton[0]), 8);
            EXPECT_EQ(key[captured], 0) << "returned before the key was let go";
        }
        EXPECT_EQ(fire, captured);
        // Assigned, the key does not act on the box as well.
        EXPECT_EQ(poll_on(d->bouton[0]), 0);
    }
    // The scan reaches the modifiers and takes the highest key down.
    key[KEY_A] = 1;
    // Two keys are down at once. The scan must return the shift key, which has the higher index,
    // and not stop at the first one it meets.
    key[KEY_RSHIFT] = 1;
    {
        KeyScript script({{50, KEY_A, false}, {50, KEY_RSHIFT, false}});
        EXPECT_EQ(get_all_key(), KEY_RSHIFT);
        EXPECT_EQ(key[KEY_RSHIFT], 0);
    }
    key[KEY_CAPSLOCK] = 1;
    KeyScript script({{50, KEY_CAPSLOCK, false}});
    EXPECT_EQ(get_all_key(), KEY_CAPSLOCK);
}

// Works out the places a slide passes, from the step function itself. The start is not in the
// list. The limit is tested before each step, so the last place may lie beyond it: going down, 470
// is still within 476 and leads to 478.
std::vector<int> slide(int from, int y, bool up)
{
    std::vector<int> positions;
    for (int t = from; up ? t > y : t <= 476;) {
        t += up ? -pas_glissement(t, y) : pas_glissement(t, y);
        positions.push_back(t);
    }
    return positions;
}

// Positions from first to last by a step.
void run(std::vector<int>& out, int first, int last, int step)
{
    // The sign of the step picks the comparison, so one helper serves both directions. The last
    // value is included when the steps land on it.
    for (int t = first; step > 0 ? t <= last : t >= last; t += step) out.push_back(t);
}

TEST_F(Dialogue, SlidesSlowDownNearTheirRestingPlace)
{
    std::vector<int> in;
    // The step shrinks with the distance left: 8 from 182, which is 32 away, 4 from 174, 2 from
    // 162 and 1 from 152. The final steps of 1 make it land on 150 and not pass it.
    run(in, 470, 174, -8);
    run(in, 170, 162, -4);
    run(in, 160, 152, -2);
    run(in, 151, 150, -1);
    EXPECT_EQ(slide(478, 150, true), in);

    std::vector<int> out;
    // The way out follows the same distances in reverse: from 154, 4 away, the step becomes 2,
    // from 166 it becomes 4 and from 182 it becomes 8.
    run(out, 151, 154, 1);
    run(out, 156, 166, 2);
    run(out, 170, 182, 4);
    run(out, 190, 478, 8);
    EXPECT_EQ(slide(150, 150, false), out);
}

TEST_F(Dialogue, SlideOutLeavesTheBoxEdgeAtEveryPlaceItPassed)
{
    MemoryScreen memory_screen;
    FakeTimer timer;
    // The box on the target with a marked top row; the slide takes the box as shown.
    ouverture_dialogue(d);
    const int mark = makecol(255, 255, 0);
    // Drawn on the target and not in the box's own bitmap, after the box was shown, so the mark
    // travels only if the slide picks up what is on the target.
    hline(target, BX, BY, BX + BL - 1, mark);
    fermeture_dialogue_scroll_down(d);

    std::vector<int> marked;
    // Looks down one column inside the box. Each row with the mark is a place where the top edge
    // was left behind.
    for (int row = 0; row < 480; row++)
        if (getpixel(target, BX + 10, row) == mark) marked.push_back(row);
    // The resting place is added by hand because slide() leaves out its start. Rows from 480 on
    // would be off the target, but the last place is 478.
    std::vector<int> expected = {BY};
    for (int t : slide(BY, BY, false))
        if (t < 480) expected.push_back(t);
    EXPECT_EQ(marked, expected);
    // The screen shows the target as it was left.
    EXPECT_EQ(getpixel(memory_screen.bitmap(), BX + 10, 478), mark);
}

TEST_F(Dialogue, SlideInStopsExactlyAtTheBoxPlace)
{
    MemoryScreen memory_screen;
    FakeTimer timer;
    add_texte_bouton(d, "PLAY", ALIGNE_CENTRE, 0, 75, BT_BOUTON, 1, nullptr, nullptr);
    // Here the mark goes into the box's own bitmap before the slide, since that is what the slide
    // in has to bring onto the target.
    hline(d->bmp, 0, 0, BL - 1, makecol(255, 255, 0));
    ouverture_dialogue_scroll_up(d);
    // Every seventh pixel in both directions is compared, and the first difference ends the test.
    for (int y = 0; y < BH; y += 7)
        for (int x = 0; x < BL; x += 7)
            ASSERT_EQ(getpixel(target, BX + x, BY + y), getpixel(d->bmp, x, y)) << x << "," << y;
    // The row just above the box still has the background's red, so the box did not go past its
    // place on the way up.
    EXPECT_EQ(getpixel(target, BX + 10, BY - 1), makecol(200, 0, 0));
    EXPECT_EQ(getpixel(memory_screen.bitmap(), BX + 10, BY), makecol(255, 255, 0));
}

}  // namespace
