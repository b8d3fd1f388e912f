// Drawing primitives on indexed pictures.

#include "picture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// An empty rectangle counts as nothing, so a union with it returns the other rectangle unchanged.
rect rect_union(const rect& a, const rect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

rect opaque_bounds(const picture& p) {
    // Starts inverted (x0 = w, x1 = 0) so that the first opaque pixel sets every edge; if none is
    // found, x1 <= x0 and the empty rect is returned.
    rect r{p.w, p.h, 0, 0};
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if (p.px[size_t(y) * p.w + x]) {
                r.x0 = std::min(r.x0, x);
                r.y0 = std::min(r.y0, y);
                r.x1 = std::max(r.x1, x + 1);
                r.y1 = std::max(r.y1, y + 1);
            }
    if (r.x1 <= r.x0) return {};
    return r;
}

// Clipped to the picture; a zero or negative width or height draws nothing.
void fill_rect(picture& p, int x, int y, int w, int h, uint8_t c) {
    for (int j = std::max(0, y); j < std::min(p.h, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(p.w, x + w); ++i) p.px[size_t(j) * p.w + i] = c;
}

void draw_hline(picture& p, int x0, int x1, int y, uint8_t c) {
    if (x1 < x0) std::swap(x0, x1);
    for (int x = x0; x <= x1; ++x) p.set(x, y, c);
}

// Bresenham's line with err holding dx plus the negative dy; both end points are drawn, and pixels
// off the picture are dropped by set.
void draw_line(picture& p, int x0, int y0, int x1, int y1, uint8_t c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        p.set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void fill_circle(picture& p, float cx, float cy, float r, uint8_t c) { fill_ellipse(p, cx, cy, r, r, c); }

// Tests each pixel's centre. For example, centre 9.5 and radius 9.5 cover columns 0 to 18, the
// 19-pixel width of the first shadow; a radius of zero or less draws nothing.
void fill_ellipse(picture& p, float cx, float cy, float rx, float ry, uint8_t c) {
    if (rx <= 0 || ry <= 0) return;
    int x0 = int(std::floor(cx - rx)), x1 = int(std::ceil(cx + rx));
    int y0 = int(std::floor(cy - ry)), y1 = int(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) p.set(x, y, c);
        }
}

// Scanline fill over pixel centres: the half-open test (one end at or below fy, the other above)
// counts a vertex lying on a row once and skips horizontal edges. The sorted crossings are filled
// in pairs, and rows are clamped to the picture.
void fill_polygon(picture& p, const float* xy, int points, uint8_t c) {
    float miny = 1e9f, maxy = -1e9f;
    for (int i = 0; i < points; ++i) {
        miny = std::min(miny, xy[2 * i + 1]);
        maxy = std::max(maxy, xy[2 * i + 1]);
    }
    std::vector<float> xs;
    for (int y = std::max(0, int(std::floor(miny))); y <= std::min(p.h - 1, int(std::ceil(maxy))); ++y) {
        float fy = y + 0.5f;
        xs.clear();
        for (int i = 0; i < points; ++i) {
            float ax = xy[2 * i], ay = xy[2 * i + 1];
            float bx = xy[2 * ((i + 1) % points)], by = xy[2 * ((i + 1) % points) + 1];
            if ((ay <= fy && by > fy) || (by <= fy && ay > fy)) xs.push_back(ax + (fy - ay) / (by - ay) * (bx - ax));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t k = 0; k + 1 < xs.size(); k += 2)
            for (int x = int(std::ceil(xs[k] - 0.5f)); x <= int(std::floor(xs[k + 1] - 0.5f)); ++x) p.set(x, y, c);
    }
}

// Index 0 of src leaves dst unchanged, so sprites can be layered.
void blit(picture& dst, const picture& src, int x, int y) {
    for (int j = 0; j < src.h; ++j)
        for (int i = 0; i < src.w; ++i) {
            uint8_t c = src.px[size_t(j) * src.w + i];
            if (c) dst.set(x + i, y + j, c);
        }
}

picture mirrored(const picture& src) {
    picture out(src.w, src.h);
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) out.px[size_t(y) * src.w + (src.w - 1 - x)] = src.px[size_t(y) * src.w + x];
    return out;
}

// Reads from a copy so that the outline drawn in this pass does not itself grow more outline.
void outline_outside(picture& p, uint8_t c) {
    picture src = p;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if (!src.get(x, y) && (src.get(x - 1, y) || src.get(x + 1, y) || src.get(x, y - 1) || src.get(x, y + 1)))
                p.set(x, y, c);
}

// Each output pixel takes the source pixel at (x / f, y / f); f must be at least 1.
picture scaled(const picture& src, int f) {
    picture out(src.w * f, src.h * f);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x) out.px[size_t(y) * out.w + x] = src.px[size_t(y / f) * src.w + x / f];
    return out;
}

// Reads through get, so any part of the window beyond the source comes out as index 0.
picture crop(const picture& src, int x, int y, int w, int h) {
    picture out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.px[size_t(j) * w + i] = src.get(x + i, y + j);
    return out;
}
