// Text and number entry, fed through the library's key buffer, and the key
// names against the installed library's key codes.
#include "allegro_env.h"
#include "textfct/entry.h"
#include "textfct/fonts.h"
#include "textfct/keynames.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Feeds simulated keys to the text and number entries and checks what they return, the bytes they
// store and the pixels they leave, then checks the name key_convert gives for every key code. Each
// case queues its whole key string before the entry is called, and the entry then takes the keys
// from the buffer until one of them ends it. The entry tests share a fixture with a striped bitmap
// and an untouched copy of it. The key-name test needs neither the fixture nor a display.
constexpr char UP_ARROW = '\x01';  // a key without a character

// Each byte one key: Enter, Escape and Backspace by their characters.
void feed(const std::string& keys)
{
    for (char c : keys) {
        int scancode = 0;
        // Going through unsigned char keeps a byte above 127 positive; a negative value would set
        // the scancode bits too when the two are combined.
        int ascii = static_cast<unsigned char>(c);
        if (c == '\r') scancode = KEY_ENTER;
        if (c == '\x1b') scancode = KEY_ESC;
        if (c == '\b') scancode = KEY_BACKSPACE;
        // The marker byte must not reach the buffer as character 1, so the arrow goes out with its
        // scancode and a zero character.
        if (c == UP_ARROW) {
            scancode = KEY_UP;
            ascii = 0;
        }
        // Allegro packs a key as scancode in the high byte and character in the low one: Enter is
        // KEY_ENTER << 8 | 13, while 'a' goes out as plain 0x61 with scancode 0.
        simulate_keypress(scancode << 8 | ascii);
    }
}

// Both bitmaps must have the same size: only the width and height of a are walked, so extra pixels
// in b would go unnoticed.
bool same_pixels(BITMAP* a, BITMAP* b)
{
    for (int y = 0; y < a->h; y++)
        for (int x = 0; x < a->w; x++)
            if (getpixel(a, x, y) != getpixel(b, x, y)) return false;
    return true;
}

// The entry and expected() must start from the same point, or every comparison of drawn text
// fails.
constexpr int X0 = 20;
constexpr int Y0 = 12;

// Owns both bitmaps: the entries draw on bmp, and before keeps the clean stripes. They start null
// because TearDown also runs when SetUp skips or fails before creating them.
class Entry : public ::testing::Test {
protected:
    BITMAP* bmp = nullptr;
    BITMAP* before = nullptr;

    void SetUp() override
    {
        if (!start_allegro_keyboard()) GTEST_SKIP() << "needs an X display";
        // The fonts are global and stay loaded between tests, so only the first test to get here
        // loads them.
        if (!Normal_police) {
            ASSERT_EQ(charge_polices_jeu(CATWING_GAME_DIR), 0);
        }
        // A key left by an earlier test would otherwise be read as the first key of this one.
        clear_keybuf();
        // stripes under the entry, so that a cell put back wrongly shows
        bmp = create_bitmap(420, 60);
        // Neighbouring columns differ in colour: x = 0, 1, 2 give (0,40,0), (7,40,90),
        // (14,40,180). A background restored even one pixel sideways therefore fails the
        // comparison.
        for (int x = 0; x < bmp->w; x++) vline(bmp, x, 0, bmp->h, makecol(x * 7 % 256, 40, x % 3 * 90));
        before = create_bitmap(bmp->w, bmp->h);
        blit(bmp, before, 0, 0, 0, 0, bmp->w, bmp->h);
    }
    void TearDown() override
    {
        if (bmp) destroy_bitmap(bmp);
        if (before) destroy_bitmap(before);
    }

    // What the bitmap should hold: the stripes with text drawn over them.
    BITMAP* expected(int style, const char* text, const char* marker = nullptr, int marker_x = 0)
    {
        // The caller owns the returned bitmap and has to destroy it.
        BITMAP* e = create_bitmap(bmp->w, bmp->h);
        blit(before, e, 0, 0, 0, 0, bmp->w, bmp->h);
        ecrit_texte(PLACEMENT_POS, style, e, text, X0, Y0);
        if (marker) ecrit_texte(PLACEMENT_POS, style, e, marker, marker_x, Y0);
        return e;
    }
};

int space_width(int style) { return longueur_texte(style, " "); }

}  // namespace

// Enter with nothing typed returns 1 and stores "nobody"; Escape returns 0 and stores one space,
// whatever was typed before. With maxlen at zero or below there is room for neither, and the
// buffer holds only its terminator.
TEST_F(Entry, TextFromKeySequences)
{
    struct Case {
        const char* what;
        int maxlen;
        std::string keys;
        int result;
        std::string text;
    } cases[] = {
        {"Enter at once", 9, "\r", 1, "nobody"},
        {"Escape at once", 9, "\x1b", 0, " "},
        {"Escape after typing", 9, "ab\x1b", 0, " "},
        {"the tenth character is ignored", 9, "abcdefghij\r", 1, "abcdefghi"},
        {"Backspace then Enter", 9, "abcdefghij\b\r", 1, "abcdefgh"},
        {"Backspace at the start does nothing", 9, "\b\bab\r", 1, "ab"},
        {"Backspace at the start, then Enter", 9, "a\b\b\r", 1, "nobody"},
        {"the character typed is stored as it is", 9, "qamz,.;/\r", 1, "qamz,.;/"},
        {"space and } are taken, ~ and keys without a character are not", 9,
         std::string("a ~}") + UP_ARROW + "\t\r", 1, "a }"},
        {"maxlen above 59 is held to 59", 80, std::string(61, 'k') + "\r", 1, std::string(59, 'k')},
        {"maxlen 0 takes nothing", 0, "ab\r", 1, ""},
        {"maxlen 0 cancelled", 0, "\x1b", 0, ""},
        {"negative maxlen", -4, "ab\r", 1, ""},
        {"keys after the ending stay unread and are dropped", 9, "ok\rmore", 1, "ok"},
    };
    for (const Case& c : cases) {
        feed(c.keys);
        // exactly maxlen + 1 bytes, so that a write past them is caught
        int room = std::min(std::max(c.maxlen, 0), TEXTE_MAX) + 1;
        // A maxlen of -4 gives one byte, 9 gives ten, and 80 gives TEXTE_MAX + 1. The '#' filling
        // tells a byte the entry never wrote from a zero it did write.
        std::vector<char> out(static_cast<size_t>(room), '#');
        EXPECT_EQ(get_texte(2, bmp, out.data(), c.maxlen, X0, Y0), c.result) << c.what;
        EXPECT_EQ(std::string(out.data()), c.text) << c.what;
        // The whole rest of the buffer must be zeroed, not just one terminator: "ab" with maxlen 9
        // is checked at bytes 2 to 9.
        for (size_t k = c.text.size(); k < out.size(); k++) EXPECT_EQ(out[k], '\0') << c.what << " byte " << k;
        EXPECT_FALSE(keypressed()) << c.what;
        // After a failed case, leftover keys would spoil the following ones as well.
        clear_keybuf();
    }
}

// Zero stands for no digit, for Escape and for a 29th digit alike. Leading zeros count towards the
// 28 digits: 26 zeros and "42" still give 42. Larger values stop at INT_MAX instead of wrapping.
// With 29 ones the last digit already ends the entry, so the Enter behind it has to be dropped
// too.
TEST_F(Entry, NumbersFromKeySequences)
{
    struct Case {
        const char* what;
        std::string keys;
        int result;
    } cases[] = {
        {"42", "42\r", 42},
        {"no digit", "\r", 0},
        {"Escape", "42\x1b", 0},
        {"only digits are taken", "a4-2 \r", 42},
        {"Backspace", "43\b2\r", 42},
        {"28 digits are taken", std::string(26, '0') + "42\r", 42},
        {"a 29th digit cancels", std::string(29, '1') + "\r", 0},
        {"the int range is the limit", "2147483647\r", INT_MAX},
        {"beyond the int range", "2147483648\r", INT_MAX},
        {"far beyond the int range", std::string(28, '9') + "\r", INT_MAX},
    };
    for (const Case& c : cases) {
        feed(c.keys);
        EXPECT_EQ(get_int(1, bmp, X0, Y0), c.result) << c.what;
        EXPECT_FALSE(keypressed()) << c.what;
        clear_keybuf();
    }
}

// What lay under the cursor is back after each ending; the typed glyphs stay
// after Enter, Escape puts back the whole field, and a 29th digit leaves its
// marker one space after the cursor's place.
TEST_F(Entry, TheBitmapAfterEachEnding)
{
    // drawn is the text that must remain on the stripes, empty when the field has to look
    // untouched; marker is set only where a second text must remain.
    struct Case {
        const char* what;
        bool number;
        std::string keys;
        const char* drawn;
        const char* marker;
    } cases[] = {
        {"Enter at once leaves the bitmap as it was", false, "\r", "", nullptr},
        {"typed text, Enter", false, "Tom\r", "Tom", nullptr},
        {"a Backspace erases the character", false, "Tomy\b\r", "Tom", nullptr},
        {"Escape at once", false, "\x1b", "", nullptr},
        {"Escape after a name longer than a cell", false, "WAVEFORM\x1b", "", nullptr},
        {"Escape after a Backspace", false, "ABCD\b\x1b", "", nullptr},
        {"number, Escape", true, "4242\x1b", "", nullptr},
        {"number, Enter", true, "42\r", "42", nullptr},
        {"number, Enter at once", true, "\r", "", nullptr},
        {"a 29th digit", true, std::string(29, '7'), "7777777777777777777777777777", "X"},
    };
    for (const Case& c : cases) {
        blit(before, bmp, 0, 0, 0, 0, bmp->w, bmp->h);
        // An entry that went by where the last text ended, not by the X0 and Y0 it is given, would
        // draw in the wrong place.
        ecrit_texte(PLACEMENT_POS, 1, bmp, "", 300, 40);  // a pen far from the entry
        feed(c.keys);
        int style = c.number ? 1 : 2;
        char out[10];
        if (c.number) get_int(style, bmp, X0, Y0);
        else get_texte(style, bmp, out, 9, X0, Y0);
        // The cursor stands right after the remaining text. After 28 sevens it is X0 plus their
        // width, and the "X" is expected one space width further on.
        int cursor_x = X0 + longueur_texte(style, c.drawn);
        BITMAP* e = expected(style, c.drawn, c.marker, cursor_x + space_width(style));
        // A non-fatal check, so that the expected bitmap is destroyed after a mismatch too.
        EXPECT_TRUE(same_pixels(bmp, e)) << c.what;
        destroy_bitmap(e);
    }
}

TEST(KeyNames, EveryCodeOfTheLibrary)
{
    struct Name {
        int code;
        const char* name;
    } names[] = {
        {KEY_ESC, "Escape"}, {KEY_TILDE, "*"}, {KEY_MINUS, "-"}, {KEY_EQUALS, "="},
        {KEY_BACKSPACE, "Back space"}, {KEY_TAB, "Tab"}, {KEY_OPENBRACE, "Open Brace"},
        {KEY_CLOSEBRACE, "Close Brace"}, {KEY_ENTER, "Enter"}, {KEY_COLON, "Colon"},
        {KEY_QUOTE, "Quote"}, {KEY_BACKSLASH, "Back Slash"}, {KEY_BACKSLASH2, "2nd Back Slash"},
        {KEY_COMMA, ","}, {KEY_STOP, "Stop"}, {KEY_SLASH, "/"}, {KEY_SPACE, "Space"},
        {KEY_INSERT, "Insert"}, {KEY_DEL, "Del"}, {KEY_HOME, "Home"}, {KEY_END, "End"},
        {KEY_PGUP, "Pg Up"}, {KEY_PGDN, "Pg Dn"}, {KEY_LEFT, "Left"}, {KEY_RIGHT, "Right"},
        {KEY_UP, "Up"}, {KEY_DOWN, "Down"}, {KEY_SLASH_PAD, "/ Pad"}, {KEY_ASTERISK, "Aster"},
        {KEY_MINUS_PAD, "- Pad"}, {KEY_PLUS_PAD, "+ Pad"}, {KEY_DEL_PAD, "Del Pad"},
        {KEY_ENTER_PAD, "Enter Pad"}, {KEY_PRTSCR, "Prtscr"}, {KEY_PAUSE, "Pause"},
        {KEY_ABNT_C1, "Abnt C1"}, {KEY_YEN, "Yen"}, {KEY_KANA, "Kana"}, {KEY_CONVERT, "Convert"},
        {KEY_NOCONVERT, "NoConvert"}, {KEY_AT, "At"}, {KEY_CIRCUMFLEX, "Circumflex"},
        {KEY_COLON2, "Colon 2"}, {KEY_KANJI, "KanJi"}, {KEY_LSHIFT, "Left Shift"},
        {KEY_RSHIFT, "Right Shift"}, {KEY_LCONTROL, "Left Ctrl"}, {KEY_RCONTROL, "Right Ctrl"},
        {KEY_ALT, "Alt"}, {KEY_ALTGR, "Alt Gr"}, {KEY_LWIN, "Left Win"}, {KEY_RWIN, "Right Win"},
        {KEY_MENU, "Menu"}, {KEY_SCRLOCK, "Scrl Lock"}, {KEY_NUMLOCK, "Num Lock"},
        {KEY_CAPSLOCK, "Caps Lock"},
        // the codes the library keeps for other systems, and codes beyond its range
        {0, "Not managed !"}, {KEY_EQUALS_PAD, "Not managed !"}, {KEY_COMMAND, "Not managed !"},
        {KEY_UNKNOWN8, "Not managed !"}, {KEY_MAX, "Not managed !"}, {-1, "Not managed !"},
        {1000, "Not managed !"},
    };
    std::vector<Name> all(std::begin(names), std::end(names));
    static const char* const letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                          "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static const char* const digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    static const char* const pads[] = {"0 pad", "1 pad", "2 pad", "3 pad", "4 pad",
                                       "5 pad", "6 pad", "7 pad", "8 pad", "9 pad"};
    static const char* const functions[] = {"F1", "F2", "F3", "F4", "F5", "F6",
                                            "F7", "F8", "F9", "F10", "F11", "F12"};
    // The loops rely on letters, digits, pad digits and function keys having consecutive codes.
    // The two checks on KEY_Z and KEY_F12 pin the ends of two of these runs.
    for (int i = 0; i < 26; i++) all.push_back({KEY_A + i, letters[i]});
    for (int i = 0; i < 10; i++) all.push_back({KEY_0 + i, digits[i]});
    for (int i = 0; i < 10; i++) all.push_back({KEY_0_PAD + i, pads[i]});
    for (int i = 0; i < 12; i++) all.push_back({KEY_F1 + i, functions[i]});
    EXPECT_EQ(KEY_Z, 26);
    EXPECT_EQ(KEY_F12, 58);
    for (int i = KEY_EQUALS_PAD; i <= KEY_UNKNOWN8; i++) all.push_back({i, "Not managed !"});

    // Marks the codes that were checked. -1, KEY_MAX and 1000 are tried as well but have no place
    // here, hence the range test before marking.
    std::vector<bool> seen(KEY_MAX, false);
    for (const Name& n : all) {
        // exactly the room the buttons give a name
        std::vector<char> out(NOM_TOUCHE_MAX + 1, '#');
        key_convert(out.data(), n.code);
        EXPECT_STREQ(out.data(), n.name) << "code " << n.code;
        if (n.code >= 0 && n.code < KEY_MAX) seen[n.code] = true;
    }
    // A library code without an entry above fails here by its number, so the list cannot silently
    // fall behind the library.
    for (int code = 0; code < KEY_MAX; code++) EXPECT_TRUE(seen[code]) << "code " << code << " unchecked";
}
