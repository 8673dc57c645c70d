// The stage blocks as drawn: eighteen block files of hand-drawn terrain. Every stage
// is strung together from 40-column records of these files, so each record
// opens at both ends, always leaves the ship a way through, and gives the
// ground and ceiling enemies somewhere to stand or hang.
//
// A record is drawn as 14 strings, map rows 1 to 14, one character a cell:
//   .        empty
//   #        the level's main rock or metal        =   its second material
//   1 2 4 8  a single solid quarter: top left, top right, bottom left, bottom right
//   7 b d e  three solid quarters: all but bottom right, bottom left, top right, top left
//   y        a plant or crystal standing on the ground below it
//   v        a vine or stalactite hanging from the cell above
//   |  c     a pipe or post, a chain: vertical runs
//   -  +     a horizontal pipe, a pipe crossing
//   o  *     a lamp, a crystal: hanging, standing or floating by what is next to it
//   r        rubble on the ground
//   T        a tall piece standing on the ground; the cell above holds its top
// The quarter shapes make the slopes: "8e" climbs one row in two columns,
// a diagonal of 8 one row a column; "d4" and 4 go down, "2b", 2, "71" and 1
// do the same for ceilings. Which tile picture a cell gets (ground top,
// underside, wall face, ends, texture variants) follows from its neighbours.
#pragma once

#include "world/stage.h"

constexpr int BLOCK_COLS = BLOC_COLONNES;
constexpr int BLOCK_ROWS = BLOC_LIGNES;   // map rows 1..14
constexpr int FILES_PER_FAMILY = 6;

struct BlockRecord {
    int next;                      // file number (0..5) of the file of the next block
    const char* rows[BLOCK_ROWS];  // map rows 1..14, top to bottom
};

struct BlockFile {
    const char* name;
    const BlockRecord* records;
    int count;
};

// Ordinary blocks fill positions 0..8 of a stage but the middle one, which
// the game draws from 3 to 8; a closing block ends the stage. bloc00 opens
// every stage, so it has the most records. The next-file numbers of a file
// point at the other files, so that the chain wanders.
extern const BlockFile ordinary_files[FILES_PER_FAMILY];  // stages/bloc00.stg ..
extern const BlockFile middle_files[FILES_PER_FAMILY];    // stages/mil00.stg ..
extern const BlockFile closing_files[FILES_PER_FAMILY];   // stages/fin00.stg ..
inline const BlockFile* const block_families[3] = {ordinary_files, middle_files, closing_files};

// ---- the drawings checked while compiling

constexpr int quarters(char ch)
{
    switch (ch) {
    case '#': case '=': return 15;
    case '1': return 1;
    case '2': return 2;
    case '4': return 4;
    case '8': return 8;
    case '7': return 7;
    case 'b': return 11;
    case 'd': return 13;
    case 'e': return 14;
    default: return 0;
    }
}

constexpr bool is_scenery(char ch)
{
    for (const char* s = "yv|c-+o*rT"; *s; s++)
        if (*s == ch) return true;
    return false;
}

constexpr bool is_solid(char ch) { return quarters(ch) != 0; }
constexpr bool known(char ch) { return ch == '.' || is_solid(ch) || is_scenery(ch); }

// Standing scenery needs the whole top of the cell below; hanging scenery the
// whole bottom of the cell above, or another hanging piece.
constexpr bool stands(const BlockRecord& r, int c, int row)
{
    return row + 1 < BLOCK_ROWS && (quarters(r.rows[row + 1][c]) & 3) == 3;
}
constexpr bool hangs(const BlockRecord& r, int c, int row)
{
    if (row == 0) return false;
    char above = r.rows[row - 1][c];
    return (quarters(above) & 12) == 12 || above == 'v' || above == 'c';
}

constexpr bool drawing_ok(const BlockRecord& r)
{
    if (r.next < 0 || r.next >= FILES_PER_FAMILY) return false;
    for (int row = 0; row < BLOCK_ROWS; row++) {
        const char* s = r.rows[row];
        for (int c = 0; c < BLOCK_COLS; c++)
            if (s[c] == '\0' || !known(s[c])) return false;
        if (s[BLOCK_COLS] != '\0') return false;
    }
    for (int row = 0; row < BLOCK_ROWS; row++)
        for (int c = 0; c < BLOCK_COLS; c++) {
            char ch = r.rows[row][c];
            if ((ch == 'y' || ch == 'r' || ch == 'T') && !stands(r, c, row)) return false;
            if (ch == 'T' && (row == 0 || r.rows[row - 1][c] != '.')) return false;
            if (ch == 'v' && !hangs(r, c, row)) return false;
        }
    return true;
}

constexpr bool files_ok(const BlockFile (&files)[FILES_PER_FAMILY])
{
    for (const BlockFile& f : files)
        for (int i = 0; i < f.count; i++)
            if (!drawing_ok(f.records[i])) return false;
    return true;
}
