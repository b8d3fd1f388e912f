// Sprite drawing: the run walkers of gfx/sprite_walk.h instantiated for the
// three ways a pixel is written. The colour map and the blending have vector
// writers too, used when the processor has byte permutes
// (gfx/sprite_draw_vbmi.cpp).
#include <cstring>

#include "gfx/sprite_vector.h"
#include "gfx/sprite_walk.h"

namespace {

// Copies N bytes as one piece.
template <int N>
inline void copy_piece(uint8_t* d, const uint8_t* s) {
    uint8_t piece[N];
    std::memcpy(piece, s, N);
    std::memcpy(d, piece, N);
}

// Writes the sprite bytes as they are. Runs up to 32 pixels are copied
// without a loop, as two overlapping pieces covering the first and the last
// bytes; only longer runs go through the library copy.
struct plain_pixels {
    void operator()(uint8_t* d, const uint8_t* s, int n) const {
        if (n >= 16) {
            if (n > 32) {
                std::memcpy(d, s, n);
                return;
            }
            copy_piece<16>(d, s);
            copy_piece<16>(d + n - 16, s + n - 16);
        } else if (n >= 8) {
            copy_piece<8>(d, s);
            copy_piece<8>(d + n - 8, s + n - 8);
        } else if (n >= 4) {
            copy_piece<4>(d, s);
            copy_piece<4>(d + n - 4, s + n - 4);
        } else if (n >= 2) {
            copy_piece<2>(d, s);
            copy_piece<2>(d + n - 2, s + n - 2);
        } else {
            d[0] = s[0];
        }
    }
};

// Writes map[sprite byte], four pixels read and written as one word. The
// last four pixels of a run are written as one piece ending at the run's
// end, overlapping the word before it (a pixel written twice gets the same
// value), so no loop over single leftover pixels follows; runs of 1 to 3
// pixels write their first, middle and last pixel.
struct remap_pixels {
    const uint8_t* map;
    VYK_PIXELS_INLINE uint32_t four(const uint8_t* s) const {
        uint32_t in;
        std::memcpy(&in, s, 4);
        return uint32_t{map[in & 255]} | uint32_t{map[(in >> 8) & 255]} << 8 |
               uint32_t{map[(in >> 16) & 255]} << 16 | uint32_t{map[in >> 24]} << 24;
    }
    VYK_PIXELS_INLINE void operator()(uint8_t* __restrict d, const uint8_t* __restrict s, int n) const {
        if (n >= 4) {
            const uint32_t last = four(s + n - 4);
            for (int i = 0; i < n - 4; i += 4) {
                const uint32_t out = four(s + i);
                std::memcpy(d + i, &out, 4);
            }
            std::memcpy(d + n - 4, &last, 4);
        } else {
            d[0] = map[s[0]];
            d[n >> 1] = map[s[n >> 1]];
            d[n - 1] = map[s[n - 1]];
        }
    }
};

}  // namespace

void sprite_draw(int x, int y, const sprite_image* sprite, pixel_screen* screen) {
    draw_with(x, y, sprite, screen, plain_pixels{});
}

#if defined(VYK_SPRITE_VBMI)
bool sprite_vector_remap_supported() {
    // Asked during static initialisation too, possibly before the runtime's
    // own processor detection has run: run it first.
    static const bool supported = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512vbmi") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("bmi2");
    }();
    return supported;
}
#else
bool sprite_vector_remap_supported() { return false; }
#endif

namespace {
bool use_vector_remap = sprite_vector_remap_supported();
bool use_vector_blend = sprite_vector_remap_supported();
}  // namespace

bool sprite_vector_remap_use(bool on) {
    use_vector_remap = on && sprite_vector_remap_supported();
    return use_vector_remap;
}

bool sprite_vector_blend_use(bool on) {
    use_vector_blend = on && sprite_vector_remap_supported();
    return use_vector_blend;
}

void sprite_draw_remap(int x, int y, const sprite_image* sprite, pixel_screen* screen, const uint8_t* map) {
#if defined(VYK_SPRITE_VBMI)
    if (use_vector_remap) {
        sprite_draw_remap_vbmi(x, y, sprite, screen, map);
        return;
    }
#endif
    draw_with(x, y, sprite, screen, remap_pixels{map});
}

void sprite_draw_blend(int x, int y, const sprite_image* sprite, pixel_screen* screen, const uint8_t* table) {
#if defined(VYK_SPRITE_VBMI)
    if (use_vector_blend) {
        sprite_draw_blend_vbmi(x, y, sprite, screen, table);
        return;
    }
#endif
    draw_with(x, y, sprite, screen, blend_pixels{table});
}
