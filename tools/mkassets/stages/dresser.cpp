// The tile dresser: which tile picture each cell of a drawn record gets
// (ground top, underside, wall face, ends, texture variants), from its
// neighbours and the tile roles.
#include "stages.h"
#include "common/tiles.h"

#include <cstdint>

namespace {

// The same cell always gets the same variant: the builder is deterministic.
std::uint32_t mix(std::uint32_t a)
{
    a ^= a >> 16;
    a *= 0x7feb352dU;
    a ^= a >> 15;
    a *= 0x846ca68bU;
    a ^= a >> 16;
    return a;
}

struct Dresser {
    const BlockRecord& rec;
    std::uint32_t seed;

    char at(int c, int row) const
    {
        if (c < 0) c = 0;
        if (c >= BLOCK_COLS) c = BLOCK_COLS - 1;
        return rec.rows[row][c];
    }
    // Beyond the hidden border rows the terrain goes on; beyond the block's
    // ends the edge column does.
    int q(int c, int row) const
    {
        if (row < 0 || row >= BLOCK_ROWS) return 15;
        return quarters(at(c, row));
    }
    int pick(int n, int c, int row, int salt) const
    {
        return static_cast<int>(mix(seed ^ mix(static_cast<std::uint32_t>(c * 131 + row * 17 + salt * 7919))) %
                                static_cast<std::uint32_t>(n));
    }

    // One of the tiles of a role, by the cell.
    int any(TileRole role, int material, int c, int row, int salt) const
    {
        return role_tile(role, material, pick(role_count(role, material), c, row, salt));
    }

    int solid(int c, int row) const
    {
        int m = at(c, row) == '=' ? 1 : 0;
        if ((q(c, row - 1) & 12) == 0) {
            bool left = (q(c - 1, row) & 2) == 0, right = (q(c + 1, row) & 1) == 0;
            if (left && right) return role_tile(r_ground_both, m);
            if (left) return role_tile(r_ground_left, m);
            if (right) return role_tile(r_ground_right, m);
            return any(r_ground, m, c, row, 1);
        }
        if ((q(c, row + 1) & 3) == 0) {
            if ((q(c - 1, row) & 8) == 0) return role_tile(r_under_left, m);
            if ((q(c + 1, row) & 4) == 0) return role_tile(r_under_right, m);
            return any(r_under, m, c, row, 2);
        }
        bool left = (q(c - 1, row) & 10) == 0, right = (q(c + 1, row) & 5) == 0;
        if (left && (!right || pick(2, c, row, 3) == 0)) return role_tile(r_face_left, m);
        if (right) return role_tile(r_face_right, m);
        // Half the cells show the plain interior, the others one of the variants.
        if (pick(2, c, row, 4) == 0) return role_tile(r_interior, m);
        return role_tile(r_interior, m, 1 + pick(role_count(r_interior, m) - 1, c, row, 5));
    }

    int quarter(int c, int row) const
    {
        // The material of the cells around decides which set the slope takes.
        int second = 0, first = 0;
        for (int d : {-1, 1}) {
            for (char n : {at(c + d, row), row + d >= 0 && row + d < BLOCK_ROWS ? at(c, row + d) : '.'}) {
                if (n == '=') second++;
                if (n == '#') first++;
            }
        }
        int m = second > first ? 1 : 0;
        unsigned char want = static_cast<unsigned char>(0x01 | quarters(at(c, row)) << 3);
        int found[4], n = 0;
        for (int k = 0; k < role_count(r_quarter, m); k++) {
            int t = role_tile(r_quarter, m, k);
            if (tile_attribute(t) == want && n < 4) found[n++] = t;
        }
        return n ? found[pick(n, c, row, 6)] : 0;
    }

    int vertical(int c, int row, int middle) const
    {
        char ch = at(c, row);
        bool top = row == 0 || at(c, row - 1) != ch, bottom = row + 1 == BLOCK_ROWS || at(c, row + 1) != ch;
        if (top && !bottom) return role_tile(r_vpipe_top);
        if (bottom && !top) return role_tile(r_vpipe_bottom);
        return middle;
    }

    int horizontal(int c, int row) const
    {
        auto pipe = [&](int cc) { return cc >= 0 && cc < BLOCK_COLS && (at(cc, row) == '-' || at(cc, row) == '+'); };
        if (!pipe(c - 1)) return role_tile(r_hpipe_left);
        if (!pipe(c + 1)) return role_tile(r_hpipe_right);
        return role_tile(r_hpipe_mid, 0, pick(4, c, row, 7) ? 0 : 1);
    }

    // Lamps and crystals hang, stand or float by what is next to them.
    int attached(int c, int row, int salt) const
    {
        if (hangs(rec, c, row) || (row > 0 && at(c, row - 1) == '|')) return any(r_hang, 0, c, row, salt);
        if (stands(rec, c, row)) return any(r_stand, 0, c, row, salt);
        return any(r_float, 0, c, row, salt);
    }

    int tall(int c, int row) const { return pick(role_count(r_tall_bottom), c, row, 8); }

    int tile(int c, int row) const
    {
        char ch = at(c, row);
        if (ch == '#' || ch == '=') return solid(c, row);
        if (is_solid(ch)) return quarter(c, row);
        switch (ch) {
        case 'y': return any(r_stand, 0, c, row, 9);
        case 'v': return any(r_hang, 0, c, row, 10);
        case '|': return vertical(c, row, role_tile(r_vpipe_mid));
        case 'c': return vertical(c, row, role_tile(r_vpipe_mid, 0, 1));
        case '-': return horizontal(c, row);
        case '+': return role_tile(r_pipe_cross);
        case 'o': return attached(c, row, 11);
        case '*': return attached(c, row, 12);
        case 'r': return role_tile(r_rubble);
        case 'T': return role_tile(r_tall_bottom, 0, tall(c, row));
        default: break;
        }
        // The top half of a tall piece sits over its lower half.
        if (row + 1 < BLOCK_ROWS && at(c, row + 1) == 'T') return role_tile(r_tall_top, 0, tall(c, row + 1));
        return 0;
    }
};

}  // namespace

void dress_record(std::vector<unsigned char>& out, const BlockRecord& rec, int file, int record)
{
    Dresser d{rec, mix(static_cast<std::uint32_t>(file * 64 + record + 1))};
    out.push_back(static_cast<unsigned char>(rec.next));
    out.push_back(0);
    for (int c = 0; c < BLOCK_COLS; c++)
        for (int row = 0; row < BLOCK_ROWS; row++) out.push_back(static_cast<unsigned char>(d.tile(c, row)));
}
