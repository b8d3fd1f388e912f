// Blending tables. Each table needs 32,896 nearest-colour searches; they are
// answered by a search that gives exactly palette_nearest's result (the
// lowest index among the nearest) but looks at few colours: the palette is
// sorted by r + g + b, and since |dr| + |dg| + |db| >= |(r + g + b) - sum|,
// the search walks outward from the target's sum and stops on each side
// once that bound exceeds the best distance found.
#include "gfx/blend.h"

#include <algorithm>
#include <cstdlib>

#include "gfx/palette.h"

namespace {

constexpr int MAX_SUM = 3 * 255;

struct sorted_colour {
    int sum;
    uint8_t r, g, b;
    uint8_t index;  // the lowest palette index holding this colour
};

struct colour_search {
    sorted_colour colours[256];
    int count = 0;
    int first_at_or_above[MAX_SUM + 2];  // for each sum: the first colour whose sum is not smaller

    explicit colour_search(const uint8_t* palette) {
        // Repeated colours can never win over their first index: keep one.
        for (int i = 0; i < 256; ++i) {
            const uint8_t* c = palette + 3 * i;
            bool seen = false;
            for (int k = 0; k < count && !seen; ++k)
                seen = colours[k].r == c[0] && colours[k].g == c[1] && colours[k].b == c[2];
            if (!seen) colours[count++] = {c[0] + c[1] + c[2], c[0], c[1], c[2], static_cast<uint8_t>(i)};
        }
        std::stable_sort(colours, colours + count,
                         [](const sorted_colour& a, const sorted_colour& b) { return a.sum < b.sum; });
        int k = 0;
        for (int s = 0; s <= MAX_SUM + 1; ++s) {
            while (k < count && colours[k].sum < s) ++k;
            first_at_or_above[s] = k;
        }
    }

    uint8_t nearest(int r, int g, int b) const {
        const int sum = r + g + b;
        int best = 1000000, best_index = 256;
        auto consider = [&](const sorted_colour& c) {
            const int d = std::abs(c.r - r) + std::abs(c.g - g) + std::abs(c.b - b);
            if (d < best || (d == best && c.index < best_index)) {
                best = d;
                best_index = c.index;
            }
        };
        int up = first_at_or_above[sum], down = up - 1;
        // Equal bounds may still hide an equal distance at a lower index, so
        // a side stops only when its bound is strictly above the best.
        for (;;) {
            const int up_bound = up < count ? colours[up].sum - sum : 1000000;
            const int down_bound = down >= 0 ? sum - colours[down].sum : 1000000;
            if (up_bound > best && down_bound > best) break;
            if (up_bound <= down_bound)
                consider(colours[up++]);
            else
                consider(colours[down--]);
        }
        return static_cast<uint8_t>(best_index);
    }
};

template <class Mix>
uint8_t* build_table(const uint8_t* palette, Mix mix) {
    if (!palette) return nullptr;
    auto* table = static_cast<uint8_t*>(std::malloc(BLEND_TABLE_SIZE));
    if (!table) return nullptr;
    const colour_search search(palette);
    for (int i = 0; i < 256; ++i) {
        const uint8_t* c1 = palette + 3 * i;
        for (int j = i; j < 256; ++j) {
            const uint8_t* c2 = palette + 3 * j;
            const uint8_t v = search.nearest(mix(c1[0], c2[0]), mix(c1[1], c2[1]), mix(c1[2], c2[2]));
            table[i * 256 + j] = v;
            table[j * 256 + i] = v;
        }
    }
    return table;
}

}  // namespace

uint8_t* blend_table_multiply(const uint8_t* palette) {
    return build_table(palette, [](int a, int b) { return a * b / 255; });
}

uint8_t* blend_table_screen(const uint8_t* palette) {
    // Colour 1 is always the lower index (i <= j).
    return build_table(palette, [](int a, int b) { return a * (255 - b) / 255 + b; });
}

void blend_table_free(uint8_t* table) { std::free(table); }
