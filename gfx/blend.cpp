// Blending tables. Each table needs 32,896 nearest-colour searches; they
// are answered with exactly palette_nearest's result (the lowest index
// among the nearest) while comparing few colours.
//
// The colour cube is cut into cells. For a cell, a colour can only be
// nearest to some point in it when its least distance to the cell is within
// the greatest distance of some colour to the cell; those candidates are
// all that a search in the cell has to compare. A cell's candidates are
// among those of any cell that contains it, so the lists are made coarse to
// fine (cells of 64, then 16 on a side), each the first time a search falls
// into it. Lists are kept as blocks of eight colours in index order, one
// plane per channel and one of indices, padded with colours too far away to
// matter, and compared eight at a time.
#include "gfx/blend.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "gfx/palette.h"

namespace {

constexpr int LEVEL_SHIFTS[] = {6, 4};  // cell sides 64 and 16
constexpr int LEVELS = 2;
constexpr int LANES = 8;
constexpr int16_t FAR_AWAY = 0x2000;  // a padding colour: never near, never a bound

struct colour_block {
    int16_t r[LANES], g[LANES], b[LANES], index[LANES];
};

// Eight 16-bit lanes.
struct lanes {
    int16_t v[LANES];
};

#if defined(__SSE2__)
inline __m128i load(const int16_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline __m128i abs_diff(__m128i a, __m128i b) { return _mm_max_epi16(_mm_sub_epi16(a, b), _mm_sub_epi16(b, a)); }
#endif

// Per lane: the least and the greatest distance of the block's colours to
// the cell [lo, lo + span] on every channel.
inline void block_cell_distances(const colour_block& c, const int lo[3], int span, lanes* least, lanes* most) {
#if defined(__SSE2__)
    __m128i near = _mm_setzero_si128(), far = _mm_setzero_si128();
    const int16_t* planes[3] = {c.r, c.g, c.b};
    for (int ch = 0; ch < 3; ++ch) {
        const __m128i v = load(planes[ch]);
        const __m128i a = _mm_set1_epi16(static_cast<int16_t>(lo[ch]));
        const __m128i z = _mm_set1_epi16(static_cast<int16_t>(lo[ch] + span));
        const __m128i below = _mm_sub_epi16(a, v), above = _mm_sub_epi16(v, z);
        near = _mm_add_epi16(near, _mm_max_epi16(_mm_max_epi16(below, above), _mm_setzero_si128()));
        far = _mm_add_epi16(far, _mm_max_epi16(_mm_sub_epi16(v, a), _mm_sub_epi16(z, v)));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(least->v), near);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(most->v), far);
#else
    const int16_t* planes[3] = {c.r, c.g, c.b};
    for (int l = 0; l < LANES; ++l) {
        int near = 0, far = 0;
        for (int ch = 0; ch < 3; ++ch) {
            const int v = planes[ch][l], a = lo[ch], z = lo[ch] + span;
            near += std::max(std::max(a - v, v - z), 0);
            far += std::max(v - a, z - v);
        }
        least->v[l] = static_cast<int16_t>(near);
        most->v[l] = static_cast<int16_t>(far);
    }
#endif
}

class colour_search {
public:
    explicit colour_search(const uint8_t* palette) {
        for (int l = 0; l < LEVELS; ++l) {
            const int side = 256 >> LEVEL_SHIFTS[l];
            levels_[l].first.assign(side * side * side, -1);
            levels_[l].count.assign(side * side * side, 0);
        }
        // The whole palette: the list that the coarsest cells are cut from.
        block_builder all(&blocks_);
        for (int i = 0; i < 256; ++i) all.add(palette[3 * i], palette[3 * i + 1], palette[3 * i + 2], i);
        all.finish();
        blocks_.reserve(1 << 13);
    }

    uint8_t nearest(int r, int g, int b) {
        const cell_blocks cell = find(LEVELS - 1, r, g, b);
#if defined(__SSE2__)
        __m128i vbest = _mm_set1_epi16(0x7fff), vindex = _mm_setzero_si128();
        const __m128i vr = _mm_set1_epi16(static_cast<int16_t>(r)), vg = _mm_set1_epi16(static_cast<int16_t>(g)),
                      vb = _mm_set1_epi16(static_cast<int16_t>(b));
        for (int k = 0; k < cell.count; ++k) {
            const colour_block& c = blocks_[cell.first + k];
            const __m128i d =
                _mm_add_epi16(_mm_add_epi16(abs_diff(load(c.r), vr), abs_diff(load(c.g), vg)), abs_diff(load(c.b), vb));
            const __m128i less = _mm_cmplt_epi16(d, vbest);  // strictly: each lane keeps its lowest index
            vbest = _mm_min_epi16(vbest, d);
            vindex = _mm_or_si128(_mm_and_si128(less, load(c.index)), _mm_andnot_si128(less, vindex));
        }
        // Across the lanes: the smallest distance, then the smallest index
        // among the lanes that have it.
        __m128i m = _mm_min_epi16(vbest, _mm_shuffle_epi32(vbest, _MM_SHUFFLE(1, 0, 3, 2)));
        m = _mm_min_epi16(m, _mm_shuffle_epi32(m, _MM_SHUFFLE(2, 3, 0, 1)));
        m = _mm_min_epi16(m, _mm_shufflelo_epi16(_mm_shufflehi_epi16(m, _MM_SHUFFLE(2, 3, 0, 1)), _MM_SHUFFLE(2, 3, 0, 1)));
        const __m128i at_min = _mm_cmpeq_epi16(vbest, m);
        __m128i idx = _mm_or_si128(_mm_and_si128(at_min, vindex), _mm_andnot_si128(at_min, _mm_set1_epi16(0x7fff)));
        idx = _mm_min_epi16(idx, _mm_shuffle_epi32(idx, _MM_SHUFFLE(1, 0, 3, 2)));
        idx = _mm_min_epi16(idx, _mm_shuffle_epi32(idx, _MM_SHUFFLE(2, 3, 0, 1)));
        idx = _mm_min_epi16(idx, _mm_shufflelo_epi16(idx, _MM_SHUFFLE(2, 3, 0, 1)));
        return static_cast<uint8_t>(_mm_cvtsi128_si32(idx) & 255);
#else
        lanes best, best_index;
        for (int l = 0; l < LANES; ++l) best.v[l] = 0x7fff, best_index.v[l] = 0;
        for (int k = 0; k < cell.count; ++k) {
            const colour_block& c = blocks_[cell.first + k];
            for (int l = 0; l < LANES; ++l) {
                const int d = std::abs(c.r[l] - r) + std::abs(c.g[l] - g) + std::abs(c.b[l] - b);
                if (d < best.v[l]) best.v[l] = static_cast<int16_t>(d), best_index.v[l] = c.index[l];
            }
        }
        int best_d = best.v[0], best_i = best_index.v[0];
        for (int l = 1; l < LANES; ++l)
            if (best.v[l] < best_d || (best.v[l] == best_d && best_index.v[l] < best_i))
                best_d = best.v[l], best_i = best_index.v[l];
        return static_cast<uint8_t>(best_i);
#endif
    }

private:
    struct cell_blocks {
        int first, count;
    };
    struct level {
        std::vector<int> first;  // each cell's first block, -1 until made
        std::vector<int> count;
    };

    // Appends colours to blocks in the order given, padding the last block.
    class block_builder {
    public:
        explicit block_builder(std::vector<colour_block>* out) : out_(out) {}
        void add(int r, int g, int b, int index) {
            if (lane_ == 0) open_ = colour_block{};
            open_.r[lane_] = static_cast<int16_t>(r);
            open_.g[lane_] = static_cast<int16_t>(g);
            open_.b[lane_] = static_cast<int16_t>(b);
            open_.index[lane_] = static_cast<int16_t>(index);
            if (++lane_ == LANES) {
                out_->push_back(open_);
                lane_ = 0;
            }
        }
        void finish() {
            if (lane_ == 0) return;
            for (; lane_ < LANES; ++lane_) {
                open_.r[lane_] = open_.g[lane_] = open_.b[lane_] = FAR_AWAY;
                open_.index[lane_] = 255;
            }
            out_->push_back(open_);
            lane_ = 0;
        }

    private:
        std::vector<colour_block>* out_;
        colour_block open_{};
        int lane_ = 0;
    };

    // The blocks of the level-l cell holding (r, g, b).
    cell_blocks find(int l, int r, int g, int b) {
        const int shift = LEVEL_SHIFTS[l], side = 256 >> shift;
        const int index = ((r >> shift) * side + (g >> shift)) * side + (b >> shift);
        level& lv = levels_[l];
        if (lv.first[index] < 0) {
            const cell_blocks parent = l > 0 ? find(l - 1, r, g, b) : cell_blocks{0, 256 / LANES};
            const int lo[3] = {(r >> shift) << shift, (g >> shift) << shift, (b >> shift) << shift};
            const int first = static_cast<int>(blocks_.size());
            cut(parent, lo, (1 << shift) - 1);
            lv.first[index] = first;
            lv.count[index] = static_cast<int>(blocks_.size()) - first;
        }
        return {lv.first[index], lv.count[index]};
    }

    // Appends the colours of parent that may be nearest to a point of the
    // cell [lo, lo + span].
    void cut(cell_blocks parent, const int lo[3], int span) {
        std::vector<lanes>& least = scratch_;
        least.resize(parent.count);
        int bound = 0x7fff;
        for (int k = 0; k < parent.count; ++k) {
            lanes most;
            block_cell_distances(blocks_[parent.first + k], lo, span, &least[k], &most);
            for (int l = 0; l < LANES; ++l) bound = std::min<int>(bound, most.v[l]);
        }
        // Room first, so the parent's blocks stay in place while the cut grows
        // the list (doubling, so room is rarely made).
        const size_t need = blocks_.size() + parent.count;
        if (blocks_.capacity() < need) blocks_.reserve(std::max(need, 2 * blocks_.capacity()));
        block_builder out(&blocks_);
        for (int k = 0; k < parent.count; ++k) {
            const colour_block& c = blocks_[parent.first + k];
            for (int l = 0; l < LANES; ++l)
                if (least[k].v[l] <= bound) out.add(c.r[l], c.g[l], c.b[l], c.index[l]);
        }
        out.finish();
    }

    level levels_[LEVELS];
    std::vector<colour_block> blocks_;
    std::vector<lanes> scratch_;
};

template <class Mix>
uint8_t* build_table(const uint8_t* palette, Mix mix) {
    if (!palette) return nullptr;
    auto* table = static_cast<uint8_t*>(std::malloc(BLEND_TABLE_SIZE));
    if (!table) return nullptr;
    colour_search search(palette);
    for (int i = 0; i < 256; ++i) {
        const uint8_t* c1 = palette + 3 * i;
        for (int j = i; j < 256; ++j) {
            const uint8_t* c2 = palette + 3 * j;
            table[i * 256 + j] = search.nearest(mix(c1[0], c2[0]), mix(c1[1], c2[1]), mix(c1[2], c2[2]));
        }
    }
    // The table is symmetric: the lower half mirrors the upper one.
    for (int j = 1; j < 256; ++j)
        for (int i = 0; i < j; ++i) table[j * 256 + i] = table[i * 256 + j];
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
