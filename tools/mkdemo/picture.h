#pragma once
// In-memory 8-bit indexed pictures and the drawing primitives every art
// generator of the demo shares. Index 0 is transparent in every sprite.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A 256-entry palette as red, green, blue bytes.
using palette_rgb = std::array<uint8_t, 768>;

struct picture {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> px;  // w x h indices, rows top to bottom

    picture() = default;
    picture(int width, int height, uint8_t fill = 0) : w(width), h(height), px(size_t(width) * height, fill) {}
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    uint8_t get(int x, int y) const { return inside(x, y) ? px[size_t(y) * w + x] : 0; }
    void set(int x, int y, uint8_t c) {
        if (inside(x, y)) px[size_t(y) * w + x] = c;
    }
};

// Integer rectangle, inclusive of x0/y0, exclusive of x1/y1. Empty when x1 <= x0.
struct rect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};
rect rect_union(const rect& a, const rect& b);
// Bounding rectangle of every non-zero pixel; empty when the picture is blank.
rect opaque_bounds(const picture& p);

void fill_rect(picture& p, int x, int y, int w, int h, uint8_t c);
void draw_hline(picture& p, int x0, int x1, int y, uint8_t c);
void draw_line(picture& p, int x0, int y0, int x1, int y1, uint8_t c);
void fill_circle(picture& p, float cx, float cy, float r, uint8_t c);
void fill_ellipse(picture& p, float cx, float cy, float rx, float ry, uint8_t c);
// Filled convex or concave polygon (even-odd rule over pixel centres).
void fill_polygon(picture& p, const float* xy, int points, uint8_t c);
// Copies src onto dst at (x, y); index 0 of src is skipped.
void blit(picture& dst, const picture& src, int x, int y);
// Copies src mirrored left to right.
picture mirrored(const picture& src);
// Every transparent pixel touching (4-neighbour) an opaque one becomes c.
void outline_outside(picture& p, uint8_t c);
// Nearest-neighbour scale by an integer factor.
picture scaled(const picture& src, int factor);
// Sub-picture; pixels outside the source read as 0.
picture crop(const picture& src, int x, int y, int w, int h);

// Deterministic pseudo-random numbers for the generators (same art every build).
struct rng {
    uint32_t s;
    explicit rng(uint32_t seed) : s(seed ? seed : 1) {}
    uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    int range(int lo, int hi) { return lo + int(next() % uint32_t(hi - lo + 1)); }
    float unit() { return float(next() % 100000) / 100000.0f; }
};
