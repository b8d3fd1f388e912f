// Drawing against peers in the same run: sprites against SDL2's 8-bit
// colour-keyed RLE blit of the same pictures onto the same screen (each
// drawing mode alone, and a level's frame of characters with their shadows;
// SDL has no colour-mapped or blended 8-bit blit, so it copies plainly),
// blended sprites and the frame also against SDL blending the same pictures
// as 32-bit surfaces with per-pixel alpha, the work a 32-bit engine does, the
// screen stretch against a memcpy of the destination size, and the blending
// tables against the literal nearest-colour rule.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_ratio.h"
#include "gfx/bitmap.h"
#include "gfx/blend.h"
#include "gfx/palette.h"
#include "gfx/screen.h"
#include "gfx/sprite.h"
#include "gfx/sprite_vector.h"

#if __has_include(<SDL.h>)
#include <SDL.h>
#define VYK_BENCH_SDL 1
#endif

namespace {

constexpr int SCREEN_W = 320, SCREEN_H = 240;
constexpr int PICTURE_COUNT = 8;

// A character-sized picture (about 48 x 80): head, body, arms and legs of
// varying shape, shaded across, with transparent gaps between the limbs.
std::vector<uint8_t> character_pixels(int n, int w, int h) {
    std::vector<uint8_t> p(static_cast<size_t>(w) * h, 0);
    auto inside_ellipse = [](double x, double y, double cx, double cy, double rx, double ry) {
        const double dx = (x - cx) / rx, dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    };
    const double sway = 3.0 * std::sin(n * 1.3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double fx = x + 0.5, fy = y + 0.5;
            bool on = inside_ellipse(fx, fy, w / 2.0 + sway, h * 0.12, w * 0.16, h * 0.1) ||  // head
                      inside_ellipse(fx, fy, w / 2.0, h * 0.42, w * 0.26, h * 0.22) ||         // body
                      inside_ellipse(fx, fy, w * 0.15 - sway, h * 0.4, w * 0.1, h * 0.18) ||  // arms
                      inside_ellipse(fx, fy, w * 0.85 + sway, h * 0.38, w * 0.1, h * 0.2) ||
                      inside_ellipse(fx, fy, w * 0.36 - sway, h * 0.8, w * 0.1, h * 0.2) ||   // legs
                      inside_ellipse(fx, fy, w * 0.64 + sway, h * 0.8, w * 0.1, h * 0.2);
            if (on) p[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(1 + ((x * 5 / w + y / 9 + n) % 40) * 3);
        }
    return p;
}

struct sprite_set {
    std::vector<std::vector<uint8_t>> sprites;  // our encodings
    std::vector<pixel_bitmap*> pictures;
    std::vector<int> widths, heights;
    pixel_screen* screen = nullptr;
    std::vector<uint8_t> shadow;  // a 36 x 10 ellipse drawn under each character
    pixel_bitmap* shadow_picture = nullptr;
    std::vector<uint8_t> remap = std::vector<uint8_t>(256);
    std::vector<uint8_t> table = std::vector<uint8_t>(65536);

    sprite_set() {
        for (int n = 0; n < PICTURE_COUNT; ++n) {
            const int w = 44 + 2 * n, h = 76 + 3 * n;
            std::vector<uint8_t> px = character_pixels(n, w, h);
            pixel_bitmap* b = bitmap_alloc(w, h);
            std::memcpy(b->pixels, px.data(), px.size());
            sprites.emplace_back(sprite_size(b));
            sprite_encode(w / 2, h - 1, b, sprites.back().data());  // hot spot at the feet
            pictures.push_back(b);
            widths.push_back(w);
            heights.push_back(h);
        }
        shadow_picture = bitmap_alloc(36, 10);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 36; ++x) {
                const double dx = (x + 0.5 - 18) / 18, dy = (y + 0.5 - 5) / 5;
                shadow_picture->pixels[y * 36 + x] = dx * dx + dy * dy <= 1.0 ? 1 : 0;
            }
        shadow.resize(sprite_size(shadow_picture));
        sprite_encode(18, 5, shadow_picture, shadow.data());
        screen = screen_alloc(SCREEN_W, SCREEN_H);
        for (int i = 0; i < SCREEN_W * SCREEN_H; ++i) screen->pixels[i] = static_cast<uint8_t>(i * 7);
        for (int i = 0; i < 256; ++i) remap[i] = static_cast<uint8_t>(255 - i);
        for (int i = 0; i < 65536; ++i) table[i] = static_cast<uint8_t>((i >> 8) / 2 + (i & 255) / 2);
    }
    const sprite_image* sprite(int n) const { return reinterpret_cast<const sprite_image*>(sprites[n].data()); }
    const sprite_image* shadow_sprite() const { return reinterpret_cast<const sprite_image*>(shadow.data()); }
};

const sprite_set& sprites() {
    static const sprite_set set;
    return set;
}

// Hot-spot positions: a crowd of characters fully on the screen, or each
// crossing an edge (left, right, top, bottom, corners).
struct place {
    int x, y;
};
std::vector<place> places(bool clipped) {
    std::vector<place> out;
    for (int k = 0; k < 24; ++k) {
        if (!clipped) {
            out.push_back({40 + (k * 37) % 240, 110 + (k * 23) % 120});
        } else {
            static const place edge[] = {{5, 150}, {315, 160}, {160, 30}, {150, 260}, {10, 20}, {312, 262}};
            out.push_back({edge[k % 6].x + (k / 6) * 3, edge[k % 6].y + (k / 6) * 2});
        }
    }
    return out;
}

enum draw_mode { PLAIN, REMAP, BLEND };

void BM_sprites(benchmark::State& state, draw_mode mode, bool clipped) {
    const sprite_set& s = sprites();
    const std::vector<place> at = places(clipped);
    for (auto _ : state) {
        for (size_t k = 0; k < at.size(); ++k) {
            const sprite_image* spr = s.sprite(static_cast<int>(k % PICTURE_COUNT));
            if (mode == PLAIN)
                sprite_draw(at[k].x, at[k].y, spr, s.screen);
            else if (mode == REMAP)
                sprite_draw_remap(at[k].x, at[k].y, spr, s.screen, s.remap.data());
            else
                sprite_draw_blend(at[k].x, at[k].y, spr, s.screen, s.table.data());
        }
        benchmark::DoNotOptimize(s.screen->pixels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(at.size()));
}

// A frame as a level draws it: every character's shadow blended under its
// feet, then the characters, every third one through a colour map. With
// portable_blend the shadows go through the portable blending writer even
// where the processor has the vector one, to show what the vector one gives.
void BM_sprites_frame(benchmark::State& state, bool clipped, bool portable_blend) {
    const sprite_set& s = sprites();
    const std::vector<place> at = places(clipped);
    if (portable_blend) sprite_vector_blend_use(false);
    for (auto _ : state) {
        for (const place& p : at) sprite_draw_blend(p.x, p.y, s.shadow_sprite(), s.screen, s.table.data());
        for (size_t k = 0; k < at.size(); ++k) {
            const sprite_image* spr = s.sprite(static_cast<int>(k % PICTURE_COUNT));
            if (k % 3 == 1)
                sprite_draw_remap(at[k].x, at[k].y, spr, s.screen, s.remap.data());
            else
                sprite_draw(at[k].x, at[k].y, spr, s.screen);
        }
        benchmark::DoNotOptimize(s.screen->pixels);
        benchmark::ClobberMemory();
    }
    sprite_vector_blend_use(true);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(2 * at.size()));
}

#ifdef VYK_BENCH_SDL
// The same pictures as 8-bit surfaces keyed on index 0 with RLE
// acceleration, blitted onto a 320 x 240 8-bit surface with the same palette.
struct sdl_set {
    std::vector<SDL_Surface*> pictures;
    SDL_Surface* screen = nullptr;

    sdl_set() {
        const sprite_set& s = sprites();
        screen = SDL_CreateRGBSurfaceWithFormat(0, SCREEN_W, SCREEN_H, 8, SDL_PIXELFORMAT_INDEX8);
        SDL_Color colours[256];
        for (int i = 0; i < 256; ++i)
            colours[i] = {static_cast<Uint8>(i), static_cast<Uint8>(255 - i), static_cast<Uint8>(i * 3), 255};
        SDL_SetPaletteColors(screen->format->palette, colours, 0, 256);
        for (int n = 0; n < PICTURE_COUNT; ++n) {
            SDL_Surface* p =
                SDL_CreateRGBSurfaceWithFormat(0, s.widths[n], s.heights[n], 8, SDL_PIXELFORMAT_INDEX8);
            SDL_SetPaletteColors(p->format->palette, colours, 0, 256);
            for (int y = 0; y < s.heights[n]; ++y)
                std::memcpy(static_cast<uint8_t*>(p->pixels) + y * p->pitch,
                            s.pictures[n]->pixels + y * s.widths[n], s.widths[n]);
            SDL_SetColorKey(p, SDL_TRUE | SDL_RLEACCEL, 0);
            pictures.push_back(p);
        }
        shadow = SDL_CreateRGBSurfaceWithFormat(0, 36, 10, 8, SDL_PIXELFORMAT_INDEX8);
        SDL_SetPaletteColors(shadow->format->palette, colours, 0, 256);
        for (int y = 0; y < 10; ++y)
            std::memcpy(static_cast<uint8_t*>(shadow->pixels) + y * shadow->pitch, s.shadow_picture->pixels + y * 36, 36);
        SDL_SetColorKey(shadow, SDL_TRUE | SDL_RLEACCEL, 0);
    }
    SDL_Surface* shadow = nullptr;
};

const sdl_set& sdl_sprites() {
    static const sdl_set set;
    return set;
}

// Blits the characters at their places, each picture's hot spot (its
// bottom centre) on the place.
void sdl_blit_characters(const sprite_set& s, const sdl_set& sdl, const std::vector<place>& at) {
    for (size_t k = 0; k < at.size(); ++k) {
        const int n = static_cast<int>(k % PICTURE_COUNT);
        SDL_Rect to = {at[k].x - s.widths[n] / 2, at[k].y - (s.heights[n] - 1), 0, 0};
        SDL_BlitSurface(sdl.pictures[n], nullptr, sdl.screen, &to);
    }
}

void BM_sdl_rle(benchmark::State& state, bool clipped) {
    const sprite_set& s = sprites();
    const sdl_set& sdl = sdl_sprites();
    const std::vector<place> at = places(clipped);
    for (auto _ : state) {
        sdl_blit_characters(s, sdl, at);
        benchmark::DoNotOptimize(sdl.screen->pixels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(at.size()));
}

// The same pictures as a 32-bit engine holds them: ARGB8888 surfaces with
// per-pixel alpha (transparent pixels alpha 0), blended onto a 320 x 240
// ARGB8888 screen. The characters drawn translucently carry alpha 128 in
// every opaque pixel; in the frame they are opaque (alpha 255) and only the
// shadows are half transparent. The surfaces are RLE-accelerated, SDL's
// faster way for sprites with transparent areas (opaque runs are copied,
// translucent runs blended).
struct sdl_argb_set {
    std::vector<SDL_Surface*> translucent, opaque;
    SDL_Surface* shadow = nullptr;
    SDL_Surface* screen = nullptr;

    // The picture's pixels in colour i = (i, 255 - i, 3i), alpha `alpha`
    // where the index is not 0.
    static SDL_Surface* surface(const uint8_t* pixels, int w, int h, Uint8 alpha) {
        SDL_Surface* p = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t i = pixels[y * w + x];
                const Uint32 argb = i ? SDL_MapRGBA(p->format, i, static_cast<Uint8>(255 - i),
                                                    static_cast<Uint8>(i * 3), alpha)
                                      : 0;
                std::memcpy(static_cast<uint8_t*>(p->pixels) + y * p->pitch + 4 * x, &argb, 4);
            }
        SDL_SetSurfaceBlendMode(p, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceRLE(p, 1);
        return p;
    }

    sdl_argb_set() {
        const sprite_set& s = sprites();
        screen = SDL_CreateRGBSurfaceWithFormat(0, SCREEN_W, SCREEN_H, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < SCREEN_H; ++y)
            for (int x = 0; x < SCREEN_W; ++x) {
                const Uint32 i = static_cast<Uint32>(y * SCREEN_W + x) * 7;
                const Uint32 argb = 0xFF000000u | (i & 255) << 16 | ((255 - i) & 255) << 8 | ((i * 3) & 255);
                std::memcpy(static_cast<uint8_t*>(screen->pixels) + y * screen->pitch + 4 * x, &argb, 4);
            }
        for (int n = 0; n < PICTURE_COUNT; ++n) {
            translucent.push_back(surface(s.pictures[n]->pixels, s.widths[n], s.heights[n], 128));
            opaque.push_back(surface(s.pictures[n]->pixels, s.widths[n], s.heights[n], 255));
        }
        shadow = surface(s.shadow_picture->pixels, 36, 10, 128);
    }
};

const sdl_argb_set& sdl_argb_sprites() {
    static const sdl_argb_set set;
    return set;
}

// The characters of BM_sprites at their places, blended by SDL.
void BM_sdl_argb(benchmark::State& state, bool clipped) {
    const sprite_set& s = sprites();
    const sdl_argb_set& sdl = sdl_argb_sprites();
    const std::vector<place> at = places(clipped);
    for (auto _ : state) {
        for (size_t k = 0; k < at.size(); ++k) {
            const int n = static_cast<int>(k % PICTURE_COUNT);
            SDL_Rect to = {at[k].x - s.widths[n] / 2, at[k].y - (s.heights[n] - 1), 0, 0};
            SDL_BlitSurface(sdl.translucent[n], nullptr, sdl.screen, &to);
        }
        benchmark::DoNotOptimize(sdl.screen->pixels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(at.size()));
}

// The frame of BM_sprites_frame in 32 bits: shadows blended, then the
// characters (opaque where the picture is).
void BM_sdl_argb_frame(benchmark::State& state, bool clipped) {
    const sprite_set& s = sprites();
    const sdl_argb_set& sdl = sdl_argb_sprites();
    const std::vector<place> at = places(clipped);
    for (auto _ : state) {
        for (const place& p : at) {
            SDL_Rect to = {p.x - 18, p.y - 5, 0, 0};
            SDL_BlitSurface(sdl.shadow, nullptr, sdl.screen, &to);
        }
        for (size_t k = 0; k < at.size(); ++k) {
            const int n = static_cast<int>(k % PICTURE_COUNT);
            SDL_Rect to = {at[k].x - s.widths[n] / 2, at[k].y - (s.heights[n] - 1), 0, 0};
            SDL_BlitSurface(sdl.opaque[n], nullptr, sdl.screen, &to);
        }
        benchmark::DoNotOptimize(sdl.screen->pixels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(2 * at.size()));
}

// The frame of BM_sprites_frame, every picture blitted plainly.
void BM_sdl_rle_frame(benchmark::State& state, bool clipped) {
    const sprite_set& s = sprites();
    const sdl_set& sdl = sdl_sprites();
    const std::vector<place> at = places(clipped);
    for (auto _ : state) {
        for (const place& p : at) {
            SDL_Rect to = {p.x - 18, p.y - 5, 0, 0};
            SDL_BlitSurface(sdl.shadow, nullptr, sdl.screen, &to);
        }
        sdl_blit_characters(s, sdl, at);
        benchmark::DoNotOptimize(sdl.screen->pixels);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(2 * at.size()));
}
#endif

// ---- the screen stretch of every "-res 640 480" frame, against copying as many bytes

void BM_stretch_640x480(benchmark::State& state) {
    pixel_screen* src = screen_alloc(320, 240);
    pixel_screen* dest = screen_alloc(640, 480);
    for (int i = 0; i < 320 * 240; ++i) src->pixels[i] = static_cast<uint8_t>(i * 3);
    for (auto _ : state) {
        screen_stretch(dest, src);
        benchmark::DoNotOptimize(dest->pixels);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 640 * 480);
    screen_free(src);
    screen_free(dest);
}

void BM_memcpy_640x480(benchmark::State& state) {
    std::vector<uint8_t> src(640 * 480, 5), dest(640 * 480);
    for (auto _ : state) {
        std::memcpy(dest.data(), src.data(), dest.size());
        benchmark::DoNotOptimize(dest.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 640 * 480);
}

// ---- blending tables: a level's palette, built as behind "Loading..."

// 128 character colours (eight hues in sixteen shades) and 128 background
// colours (sky, ground and stone ramps with some noise).
std::vector<uint8_t> level_palette() {
    std::vector<uint8_t> p(768);
    const int hues[8][3] = {{255, 200, 160}, {200, 60, 40}, {60, 90, 200}, {240, 220, 80},
                            {90, 60, 30},    {40, 160, 60}, {180, 180, 190}, {150, 40, 160}};
    for (int i = 0; i < 128; ++i)
        for (int c = 0; c < 3; ++c) p[3 * i + c] = static_cast<uint8_t>(hues[i / 16][c] * (i % 16 + 1) / 16);
    uint32_t seed = 7;
    for (int i = 128; i < 256; ++i) {
        seed = seed * 1103515245 + 12345;
        const int ramp = (i - 128) / 32, step = (i - 128) % 32, jitter = (seed >> 16) % 12;
        const int base[4][3] = {{90, 140, 230}, {120, 90, 50}, {110, 110, 100}, {30, 80, 40}};
        for (int c = 0; c < 3; ++c)
            p[3 * i + c] = static_cast<uint8_t>(std::min(255, base[ramp][c] * (step + 8) / 32 + jitter));
    }
    return p;
}

void BM_blend_tables(benchmark::State& state) {
    const std::vector<uint8_t> palette = level_palette();
    for (auto _ : state) {
        uint8_t* multiply = blend_table_multiply(palette.data());
        uint8_t* screen = blend_table_screen(palette.data());
        benchmark::DoNotOptimize(multiply);
        benchmark::DoNotOptimize(screen);
        blend_table_free(multiply);
        blend_table_free(screen);
    }
}

// The rule as it reads: every pair, one full palette_nearest search each.
void literal_tables(const uint8_t* palette, uint8_t* multiply, uint8_t* screen) {
    for (int i = 0; i < 256; ++i)
        for (int j = i; j < 256; ++j) {
            const uint8_t* a = palette + 3 * i;
            const uint8_t* b = palette + 3 * j;
            const uint8_t m = static_cast<uint8_t>(
                palette_nearest(palette, a[0] * b[0] / 255, a[1] * b[1] / 255, a[2] * b[2] / 255));
            const uint8_t s = static_cast<uint8_t>(palette_nearest(palette, a[0] * (255 - b[0]) / 255 + b[0],
                                                                   a[1] * (255 - b[1]) / 255 + b[1],
                                                                   a[2] * (255 - b[2]) / 255 + b[2]));
            multiply[i * 256 + j] = multiply[j * 256 + i] = m;
            screen[i * 256 + j] = screen[j * 256 + i] = s;
        }
}

void BM_blend_tables_literal(benchmark::State& state) {
    const std::vector<uint8_t> palette = level_palette();
    std::vector<uint8_t> multiply(65536), screen(65536);
    for (auto _ : state) {
        literal_tables(palette.data(), multiply.data(), screen.data());
        benchmark::DoNotOptimize(multiply.data());
        benchmark::DoNotOptimize(screen.data());
    }
    // The fast tables must be the same, byte for byte.
    uint8_t* fast_multiply = blend_table_multiply(palette.data());
    uint8_t* fast_screen = blend_table_screen(palette.data());
    if (std::memcmp(fast_multiply, multiply.data(), 65536) != 0 || std::memcmp(fast_screen, screen.data(), 65536) != 0)
        state.SkipWithError("the fast tables differ from the literal rule");
    blend_table_free(fast_multiply);
    blend_table_free(fast_screen);
}

const bool registered = [] {
    const struct {
        const char* label;
        draw_mode mode;
        bool clipped;
    } cases[] = {
        {"plain", PLAIN, false}, {"plain", PLAIN, true}, {"remap", REMAP, false},
        {"remap", REMAP, true},  {"blend", BLEND, false}, {"blend", BLEND, true},
    };
    for (const auto& c : cases) {
        const std::string where = c.clipped ? "clipped" : "unclipped";
        const std::string ours = std::string("sprites/") + c.label + "/" + where + "/vyk";
        benchmark::RegisterBenchmark(ours.c_str(), BM_sprites, c.mode, c.clipped);
#ifdef VYK_BENCH_SDL
        const std::string peer = "sprites/" + where + "/sdl_rle";
        bench_ratio(("sprites " + std::string(c.label) + " " + where + " vs SDL RLE blit").c_str(), ours.c_str(),
                    peer.c_str());
        // Blending against a peer that blends too.
        if (c.mode == BLEND)
            bench_ratio(("sprites blend " + where + " vs SDL ARGB8888 alpha blend").c_str(), ours.c_str(),
                        ("sprites/" + where + "/sdl_argb").c_str());
#endif
    }
    for (bool clipped : {false, true}) {
        const std::string where = clipped ? "clipped" : "unclipped";
        const std::string ours = "sprites/frame/" + where + "/vyk";
        benchmark::RegisterBenchmark(ours.c_str(), BM_sprites_frame, clipped, false);
        const std::string portable = "sprites/frame/" + where + "/vyk_portable_blend";
        if (sprite_vector_blend_use(true)) {
            benchmark::RegisterBenchmark(portable.c_str(), BM_sprites_frame, clipped, true);
            bench_ratio(("sprites frame " + where + ": vector vs portable blending writer").c_str(), ours.c_str(),
                        portable.c_str());
        }
#ifdef VYK_BENCH_SDL
        const std::string peer = "sprites/frame/" + where + "/sdl_rle";
        benchmark::RegisterBenchmark(peer.c_str(), BM_sdl_rle_frame, clipped);
        bench_ratio(("sprites frame (shadows blended, a third remapped) " + where + " vs SDL RLE blit").c_str(),
                    ours.c_str(), peer.c_str());
        const std::string argb = "sprites/frame/" + where + "/sdl_argb";
        benchmark::RegisterBenchmark(argb.c_str(), BM_sdl_argb_frame, clipped);
        bench_ratio(("sprites frame " + where + " vs SDL ARGB8888 alpha blend").c_str(), ours.c_str(), argb.c_str());
#endif
    }
#ifdef VYK_BENCH_SDL
    benchmark::RegisterBenchmark("sprites/unclipped/sdl_rle", BM_sdl_rle, false);
    benchmark::RegisterBenchmark("sprites/clipped/sdl_rle", BM_sdl_rle, true);
    benchmark::RegisterBenchmark("sprites/unclipped/sdl_argb", BM_sdl_argb, false);
    benchmark::RegisterBenchmark("sprites/clipped/sdl_argb", BM_sdl_argb, true);
#endif
    benchmark::RegisterBenchmark("stretch/320x240_to_640x480/vyk", BM_stretch_640x480);
    benchmark::RegisterBenchmark("stretch/640x480/memcpy", BM_memcpy_640x480);
    bench_ratio("screen_stretch 320x240 -> 640x480 vs memcpy", "stretch/320x240_to_640x480/vyk",
                "stretch/640x480/memcpy");
    benchmark::RegisterBenchmark("blend_tables/both/vyk", BM_blend_tables);
    benchmark::RegisterBenchmark("blend_tables/both/literal", BM_blend_tables_literal);
    bench_ratio("blending tables vs the literal nearest-colour rule", "blend_tables/both/vyk",
                "blend_tables/both/literal");
    return true;
}();

}  // namespace
