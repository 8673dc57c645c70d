/*
 * Turns an Allegro key code into the text shown for it, by indexing a table laid out in the order
 * of the library's key numbers. Two compile-time checks guard that table: it must have KEY_MAX
 * rows, and no name in it may exceed NOM_TOUCHE_MAX characters. nom_touche does the lookup and
 * replaces codes without a name by a fallback; key_convert copies its result, so both give the
 * same text for a code.
 */
#include "textfct/keynames.h"

#include <allegro.h>
#include <cstdio>

namespace {

// Its 13 characters fit within NOM_TOUCHE_MAX, but noms_tiennent looks only at the table, so a
// longer text here would pass the build and be cut by key_convert.
constexpr const char* NON_GEREE = "Not managed !";

// One name per code of the installed library's numbering; the codes it keeps
// for other systems (103 to 114) have none.
constexpr const char* noms_touches[] = {
    nullptr,                                                              // 0
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",      // 1
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",      // 14
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",                     // 27
    "0 pad", "1 pad", "2 pad", "3 pad", "4 pad",                          // 37
    "5 pad", "6 pad", "7 pad", "8 pad", "9 pad",                          // 42
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",  // 47
    "Escape",          // 59
    "*",               // 60
    "-",               // 61
    "=",               // 62
    "Back space",      // 63
    "Tab",             // 64
    "Open Brace",      // 65
    "Close Brace",     // 66
    "Enter",           // 67
    "Colon",           // 68
    "Quote",           // 69
    "Back Slash",      // 70
    "2nd Back Slash",  // 71
    ",",               // 72
    "Stop",            // 73
    "/",               // 74
    "Space",           // 75
    "Insert",          // 76
    "Del",             // 77
    "Home",            // 78
    "End",             // 79
    "Pg Up",           // 80
    "Pg Dn",           // 81
    "Left",            // 82
    "Right",           // 83
    "Up",              // 84
    "Down",            // 85
    "/ Pad",           // 86
    "Aster",           // 87
    "- Pad",           // 88
    "+ Pad",           // 89
    "Del Pad",         // 90
    "Enter Pad",       // 91
    "Prtscr",          // 92
    "Pause",           // 93
    "Abnt C1",         // 94
    "Yen",             // 95
    "Kana",            // 96
    "Convert",         // 97
    "NoConvert",       // 98
    "At",              // 99
    "Circumflex",      // 100
    "Colon 2",         // 101
    "KanJi",           // 102
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 103
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 109
    "Left Shift",      // 115
    "Right Shift",     // 116
    "Left Ctrl",       // 117
    "Right Ctrl",      // 118
    "Alt",             // 119
    "Alt Gr",          // 120
    "Left Win",        // 121
    "Right Win",       // 122
    "Menu",            // 123
    "Scrl Lock",       // 124
    "Num Lock",        // 125
    "Caps Lock",       // 126
};
// Catches a row added or dropped, but not two rows swapped: the position in the table is the only
// link between a name and its code.
static_assert(sizeof noms_touches / sizeof noms_touches[0] == KEY_MAX, "one row per key code");

// Measures each name during compilation; a null row counts as length 0. "2nd Back Slash" has
// exactly 14 characters and so sets the limit.
constexpr bool noms_tiennent()
{
    for (const char* nom : noms_touches) {
        int n = 0;
        while (nom && nom[n]) n++;
        if (n > NOM_TOUCHE_MAX) return false;
    }
    return true;
}
static_assert(noms_tiennent(), "every name fits the buttons' field");

}  // namespace

const char* nom_touche(int code)
{
    // The range tests must come before the index, since -1 or KEY_MAX would read outside the
    // table. Code 103 is within range, but its row is null and gets the fallback too.
    if (code < 0 || code >= KEY_MAX || !noms_touches[code]) return NON_GEREE;
    return noms_touches[code];
}

void key_convert(char* out, int code)
{
    // The size includes the terminating zero, so out must hold 15 bytes.
    std::snprintf(out, NOM_TOUCHE_MAX + 1, "%s", nom_touche(code));
}
