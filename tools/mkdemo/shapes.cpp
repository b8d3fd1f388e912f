// Shaded, outlined primitive shapes.

#include "shapes.h"

#include <algorithm>
#include <cmath>

// The ellipse is filled one pixel larger in COL_OUTLINE first and the body painted over it,
// leaving a one-pixel outline ring.
void shaded_ellipse(picture& p, float cx, float cy, float rx, float ry, uint8_t ramp) {
    fill_ellipse(p, cx, cy, rx + 1, ry + 1, COL_OUTLINE);
    for (int y = int(cy - ry - 1); y <= int(cy + ry + 1); ++y)
        for (int x = int(cx - rx - 1); x <= int(cx + rx + 1); ++x) {
            // Pixel centres are normalised by the radii, so d is 1 exactly on the rim.
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            float d = dx * dx + dy * dy;
            if (d > 1.0f) continue;
            // s is the pixel's reach along (0.55, 0.83). Pixels far along it take steps 2 or 3,
            // those opposite take step 0, and later tests win; for example, d 0.7 and s 0.7 give
            // step 3.
            float s = dx * 0.55f + dy * 0.83f;
            int step = 1;
            if (d > 0.25f && s > 0.3f) step = 2;
            if (d > 0.6f && s > 0.6f) step = 3;
            if (d > 0.2f && s < -0.55f) step = 0;
            p.set(x, y, uint8_t(ramp + step));
        }
}

void shaded_box(picture& p, int x, int y, int w, int h, uint8_t ramp) {
    // The two-pixel shade on the bottom and right is drawn last, so it covers the light row and
    // column at the bottom-left and top-right corners.
    fill_rect(p, x - 1, y - 1, w + 2, h + 2, COL_OUTLINE);
    fill_rect(p, x, y, w, h, ramp_fill(ramp));
    fill_rect(p, x, y, w, 1, ramp_light(ramp));
    fill_rect(p, x, y, 1, h, ramp_light(ramp));
    fill_rect(p, x, y + h - 2, w, 2, ramp_shade(ramp));
    fill_rect(p, x + w - 2, y, 2, h, ramp_shade(ramp));
}

void shaded_bar(picture& p, float x0, float y0, float x1, float y1, float r, uint8_t ramp) {
    // Pass 0 paints the whole r + 1 capsule in COL_OUTLINE; pass 1 paints the r-wide body over it,
    // leaving a one-pixel outline.
    for (int pass = 0; pass < 2; ++pass) {
        float rr = pass == 0 ? r + 1 : r;
        int bx0 = int(std::min(x0, x1) - rr - 1), bx1 = int(std::max(x0, x1) + rr + 1);
        int by0 = int(std::min(y0, y1) - rr - 1), by1 = int(std::max(y0, y1) + rr + 1);
        float vx = x1 - x0, vy = y1 - y0, l2 = vx * vx + vy * vy;
        for (int y = by0; y <= by1; ++y)
            for (int x = bx0; x <= bx1; ++x) {
                float px = x + 0.5f - x0, py = y + 0.5f - y0;
                // t clamps the projection onto the segment, so d is the distance to its nearest
                // point; a zero-length bar uses t 0 and draws a round dot.
                float t = l2 > 0 ? std::clamp((px * vx + py * vy) / l2, 0.0f, 1.0f) : 0.0f;
                float dx = px - vx * t, dy = py - vy * t;
                float d = std::sqrt(dx * dx + dy * dy);
                if (d > rr) continue;
                if (pass == 0) {
                    p.set(x, y, COL_OUTLINE);
                    continue;
                }
                // On the centre line d is 0, so s falls back to 0 and the pixel gets step 1.
                float s = d > 0 ? (dx * 0.55f + dy * 0.83f) / d : 0;
                int step = s > 0.3f && d > r * 0.35f ? 2 : (s < -0.55f && d > r * 0.5f ? 0 : 1);
                p.set(x, y, uint8_t(ramp + step));
            }
    }
}
