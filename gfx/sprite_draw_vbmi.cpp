// The vector colour-map writer. This unit alone is built with the 512-bit
// byte-permute features (see CMakeLists.txt); it shares only internal-linkage
// code with the rest of the engine, so nothing built for those features runs
// on a processor without them.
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

}  // namespace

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
