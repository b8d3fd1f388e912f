// The vector colour-map and blending writers. This unit alone is built with
// the 512-bit byte-permute features (see CMakeLists.txt); it shares only
// internal-linkage code with the rest of the engine, so nothing built for
// those features runs on a processor without them.
#if defined(__AVX512VBMI__) && defined(__AVX512BW__) && defined(__BMI2__)

#include <immintrin.h>

#include "gfx/sprite_vector.h"
#include "gfx/sprite_walk.h"

namespace {

// The 256-byte map in four registers; bit 6 of a sprite byte picks the
// register of a pair, bit 7 the pair.
struct remap_pixels_vbmi {
    __m512i map0, map1, map2, map3;

    VYK_PIXELS_INLINE __m512i look_up(__m512i bytes) const {
        const __m512i low = _mm512_permutex2var_epi8(map0, bytes, map1);
        const __m512i high = _mm512_permutex2var_epi8(map2, bytes, map3);
        return _mm512_mask_blend_epi8(_mm512_movepi8_mask(bytes), low, high);
    }
    VYK_PIXELS_INLINE void operator()(uint8_t* __restrict d, const uint8_t* __restrict s, int n) const {
        for (; n > 64; n -= 64, d += 64, s += 64)
            _mm512_storeu_si512(d, look_up(_mm512_loadu_si512(s)));
        const __mmask64 run = _bzhi_u64(~0ull, static_cast<unsigned>(n));
        _mm512_mask_storeu_epi8(d, run, look_up(_mm512_maskz_loadu_epi8(run, s)));
    }
};

// The blending writer. A piece of up to 64 pixels whose sprite bytes are
// all one colour c (a shadow, a flat layer) is a colour map of the screen
// bytes through row c of the table: its 256 bytes go into four registers and
// the piece is looked up like a colour-mapped run, read and written under
// the piece's byte mask. A piece of several colours goes to the portable
// writer, one table look-up per pixel.
struct blend_pixels_vbmi {
    const uint8_t* table;

    VYK_PIXELS_INLINE void operator()(uint8_t* __restrict d, const uint8_t* __restrict s, int n) const {
        // Loading a row costs more than it saves on a run under 8 pixels, and
        // checking every run of a shaded character costs more than the few
        // one-colour runs give back: only runs that end in the colour they
        // start with are checked.
        if (n < 8 || s[0] != s[n - 1]) {
            blend_pixels{table}(d, s, n);
            return;
        }
        for (;;) {
            const int piece = n < 64 ? n : 64;
            const __mmask64 in = _bzhi_u64(~0ull, static_cast<unsigned>(piece));
            const __m512i colours = _mm512_maskz_loadu_epi8(in, s);
            if (_mm512_mask_cmpneq_epi8_mask(in, colours, _mm512_set1_epi8(static_cast<char>(s[0]))) == 0) {
                const uint8_t* row = table + s[0] * 256;
                const remap_pixels_vbmi by_row{_mm512_loadu_si512(row), _mm512_loadu_si512(row + 64),
                                               _mm512_loadu_si512(row + 128), _mm512_loadu_si512(row + 192)};
                _mm512_mask_storeu_epi8(d, in, by_row.look_up(_mm512_maskz_loadu_epi8(in, d)));
            } else {
                blend_pixels{table}(d, s, piece);
            }
            if (n <= 64) return;
            n -= 64;
            d += 64;
            s += 64;
        }
    }
};

}  // namespace

void sprite_draw_blend_vbmi(int x, int y, const sprite_image* sprite, pixel_screen* screen, const uint8_t* table) {
    if (!table) return;
    draw_with(x, y, sprite, screen, blend_pixels_vbmi{table});
}

void sprite_draw_remap_vbmi(int x, int y, const sprite_image* sprite, pixel_screen* screen, const uint8_t* map) {
    if (!map) return;
    remap_pixels_vbmi write;
    write.map0 = _mm512_loadu_si512(map);
    write.map1 = _mm512_loadu_si512(map + 64);
    write.map2 = _mm512_loadu_si512(map + 128);
    write.map3 = _mm512_loadu_si512(map + 192);
    draw_with(x, y, sprite, screen, write);
}

#endif
