// The places of the game. Panels are 160 pixels wide and 240 high: the floor
// band (screen rows 156 to 240) at the bottom, the place's walls above it,
// and transparent sky where the background shows through.

#include "backgrounds.h"

#include "font.h"
#include "level_palette.h"

#include <array>
#include <cmath>
#include <vector>

static constexpr int PW = 160, PH = 240;
static constexpr int FLOOR_TOP = 150;  // the floor band starts here on every panel

// ---- shared painters

static void sky(picture& p, int h) {
    for (int y = 0; y < h; ++y) fill_rect(p, 0, y, p.w, 1, uint8_t(LP_SKY + std::min(15, y * 16 / std::max(1, h))));
}

static void skyline(picture& p, int base, int seed, int max_h, bool lit) {
    rng r{uint32_t(seed)};
    int x = 0;
    while (x < p.w) {
        int w = r.range(18, 46), h = r.range(max_h / 3, max_h);
        uint8_t shade = uint8_t(LP_FAR + r.range(1, 4));
        fill_rect(p, x, base - h, w, h, shade);
        if (r.range(0, 2) == 0) fill_rect(p, x + w / 2 - 1, base - h - 6, 2, 6, shade);
        if (lit)
            for (int wy = base - h + 4; wy < base - 4; wy += 6)
                for (int wx = x + 3; wx < x + w - 3; wx += 5)
                    if (r.range(0, 3) == 0) fill_rect(p, wx, wy, 2, 3, uint8_t(LP_LIGHT + r.range(0, 4)));
        x += w + r.range(0, 6);
    }
}

// Road or pavement: a floor ramp in bands, darker towards the viewer's feet.
static void floor_band(picture& p, int top, uint8_t ramp, int seed, bool road) {
    rng r{uint32_t(seed)};
    for (int y = top; y < PH; ++y) fill_rect(p, 0, y, p.w, 1, uint8_t(ramp + 2 + (y - top) * 4 / (PH - top)));
    for (int i = 0; i < 60; ++i) p.set(r.range(0, p.w - 1), r.range(top + 2, PH - 1), uint8_t(ramp + r.range(4, 7)));
    if (road) {
        fill_rect(p, 0, top, p.w, 3, uint8_t(ramp + 1));          // kerb top
        fill_rect(p, 0, top + 3, p.w, 2, uint8_t(LP_DARK + 6));    // kerb edge
        // lane marks: a period that divides the panel width, so they run on across the seams
        for (int x = 8; x < p.w; x += 40) fill_rect(p, x, 206, 24, 3, uint8_t(LP_PROP + 1));
    }
}

static void bricks(picture& p, int x0, int y0, int w, int h, uint8_t ramp, int seed) {
    rng r{uint32_t(seed)};
    fill_rect(p, x0, y0, w, h, uint8_t(ramp + 3));
    for (int y = y0; y < y0 + h; y += 6) {
        int off = ((y - y0) / 6) % 2 ? 6 : 0;
        for (int x = x0 - off; x < x0 + w; x += 12) {
            int bx = std::max(x, x0), bw = std::min(x + 11, x0 + w) - bx;
            if (bw > 0) fill_rect(p, bx, y, bw, 5, uint8_t(ramp + 2 + r.range(0, 1)));
            if (bw > 0) fill_rect(p, bx, y, bw, 1, uint8_t(ramp + 1));
        }
    }
}

static void window_box(picture& p, picture* screen, int x, int y, int w, int h, bool lit, int seed) {
    fill_rect(p, x - 2, y - 2, w + 4, h + 4, uint8_t(LP_DARK + 8));
    fill_rect(p, x, y, w, h, uint8_t(lit ? LP_LIGHT + 6 : LP_DARK + 3));
    fill_rect(p, x + w / 2, y, 1, h, uint8_t(LP_DARK + 8));
    fill_rect(p, x, y + h / 2, w, 1, uint8_t(LP_DARK + 8));
    fill_rect(p, x - 3, y + h + 2, w + 6, 2, uint8_t(LP_WALL + 1));  // sill
    if (lit && screen) {
        // a soft glow around the lit window, lightening the wall through the screen table
        rng r{uint32_t(seed)};
        for (int k = 0; k < 3; ++k) fill_rect(*screen, x - 4 + k, y - 4 + k, w + 8 - 2 * k, h + 8 - 2 * k, uint8_t(LP_LIGHT + 12 - k * 2));
        fill_rect(*screen, x, y, w, h, 0);
        (void)r;
    }
}

// Neon tube letters: drawn in the cycling colours, one hue per letter.
static void neon_text(picture& neon, int x, int y, const std::string& text, int scale) {
    for (size_t i = 0; i < text.size(); ++i) text_draw(neon, x + int(i) * 6 * scale, y, std::string(1, text[i]), uint8_t(LP_NEON + i % 8), scale);
}

struct place {
    std::string dir;  // data/levels/<dir>/
    palette_rgb pal;
};

static void add_layered(content& c, const std::string& base, const picture& normal, const picture* neon, const picture* screen) {
    c.pictures[base] = normal;
    if (neon) c.pictures[base + "_neon"] = *neon;
    if (screen) c.pictures[base + "_screen"] = *screen;
}

// ---- the street: night city, shopfronts with neon signs, a blocked end
static palette_rgb street(content& c) {
    place_colours pc{{20, 16, 52}, {150, 70, 110}, {44, 36, 76}, {150, 70, 54}, {120, 118, 130}, {120, 116, 124},
                     {80, 80, 92}, {40, 60, 110}, {150, 150, 160}, {140, 96, 60}, {255, 220, 130}};
    palette_rgb pal = level_palette(pc);
    const std::string d = "data/levels/street/";
    picture bg(320, 160);
    sky(bg, 160);
    // stars scattered at random, a few brighter ones with a glint, none in a pattern
    rng stars(77);
    for (int i = 0; i < 48; ++i) {
        int x = stars.range(1, 318), y = stars.range(1, 72);
        bg.set(x, y, uint8_t(LP_LIGHT + stars.range(0, 3)));
        if (stars.range(0, 6) == 0) {
            uint8_t glint = uint8_t(LP_SKY + 9);
            bg.set(x - 1, y, glint);
            bg.set(x + 1, y, glint);
            bg.set(x, y - 1, glint);
            bg.set(x, y + 1, glint);
        }
    }
    skyline(bg, 160, 11, 90, true);
    c.pictures[d + "back"] = bg;
    c.palettes[d + "back"] = pal;
    c.formats[d + "back"] = picture_format::pcx;

    const char* signs[4] = {"BAR", "EAT", "24H", "VYK"};
    for (int k = 0; k < 4; ++k) {
        picture n(PW, PH), neon(PW, PH), scr(PW, PH);
        floor_band(n, FLOOR_TOP, LP_FLOOR + 8, 100 + k, true);
        // pavement
        fill_rect(n, 0, FLOOR_TOP, PW, 24, uint8_t(LP_FLOOR + 3));
        for (int x = 0; x < PW; x += 20) fill_rect(n, x, FLOOR_TOP, 1, 24, uint8_t(LP_FLOOR + 5));
        fill_rect(n, 0, FLOOR_TOP + 24, PW, 3, uint8_t(LP_FLOOR + 1));
        if (k == 3) {  // the end of the street: a wall with a barrier across
            bricks(n, 0, 30, PW, FLOOR_TOP - 30, LP_WALL, 7);
            for (int x = 8; x < PW; x += 24) fill_rect(n, x, 112, 14, 38, uint8_t(x / 24 % 2 ? LP_PROP + 2 : LP_NEON + 2));
            fill_rect(n, 0, 112, PW, 4, uint8_t(LP_PROP + 5));
            neon_text(neon, 30, 50, "NO WAY", 3);
        } else if (k == 2) {  // apartments: three columns of windows, a doorway under the middle one
            fill_rect(n, 0, 20, PW, FLOOR_TOP - 20, uint8_t(LP_WALL + 9));
            for (int y = 27; y < FLOOR_TOP; y += 6) fill_rect(n, 0, y, PW, 1, uint8_t(LP_WALL + 10));  // siding
            fill_rect(n, 0, 18, PW, 5, uint8_t(LP_WALL + 11));  // the cornice
            fill_rect(n, 0, 18, PW, 1, uint8_t(LP_WALL + 8));
            fill_rect(n, 154, 20, 3, FLOOR_TOP - 20, uint8_t(LP_PROP + 4));  // a drainpipe
            fill_rect(n, 154, 20, 1, FLOOR_TOP - 20, uint8_t(LP_PROP + 2));
            const int columns[3] = {16, 69, 122};
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col) {
                    if (row == 2 && col == 1) continue;  // the doorway's place
                    int x = columns[col], y = 30 + row * 34;
                    bool lit = (row * 5 + col * 3) % 4 != 1;
                    window_box(n, &scr, x, y, 22, 22, lit, x + y);
                }
            // the doorway, a step and a lamp above it
            fill_rect(n, 60, 104, 40, 46, uint8_t(LP_DARK + 6));
            fill_rect(n, 63, 107, 16, 43, uint8_t(LP_PROP + 12));
            fill_rect(n, 81, 107, 16, 43, uint8_t(LP_PROP + 12));
            fill_rect(n, 66, 112, 10, 14, uint8_t(LP_WATER + 9));  // glass in the doors
            fill_rect(n, 84, 112, 10, 14, uint8_t(LP_WATER + 9));
            fill_rect(n, 76, 130, 2, 4, uint8_t(LP_PROP + 2));
            fill_rect(n, 82, 130, 2, 4, uint8_t(LP_PROP + 2));
            fill_rect(n, 56, FLOOR_TOP - 3, 48, 3, uint8_t(LP_WALL + 11));
            fill_rect(n, 76, 97, 8, 4, uint8_t(LP_PROP + 4));
            fill_rect(n, 77, 100, 6, 2, uint8_t(LP_LIGHT + 1));
            fill_rect(scr, 66, 100, 28, 8, uint8_t(LP_LIGHT + 12));
            fill_rect(scr, 70, 98, 20, 14, uint8_t(LP_LIGHT + 13));
                } else {  // a shopfront with a neon sign
            bricks(n, 0, 24, PW, FLOOR_TOP - 24, LP_WALL, 3 + k);
            fill_rect(n, 10, 70, 140, 80, uint8_t(LP_DARK + 10));
            fill_rect(n, 14, 74, 100, 72, uint8_t(LP_WATER + 10));   // shop glass
            for (int i = 0; i < 5; ++i) draw_line(n, 20 + i * 18, 140, 40 + i * 18, 78, uint8_t(LP_WATER + 6));
            fill_rect(n, 120, 80, 26, 70, uint8_t(LP_PROP + 12));    // door
            fill_rect(n, 141, 112, 3, 4, uint8_t(LP_PROP + 2));
            fill_rect(scr, 14, 74, 100, 72, uint8_t(LP_LIGHT + 11)); // the shop's light spills out
            fill_rect(scr, 0, FLOOR_TOP, 130, 20, uint8_t(LP_LIGHT + 14));
            fill_rect(n, 8, 34, 144, 28, uint8_t(LP_DARK + 12));     // sign board
            neon_text(neon, 30, 38, signs[k], 3);
            for (int x = 12; x < 148; x += 3) neon.set(x, 58, uint8_t(LP_NEON + (x / 3) % 8));
            if (k == 0) {  // the bar: bottles on two shelves behind the glass
                rng bottles(31);
                for (int shelf = 0; shelf < 2; ++shelf) {
                    int y = 98 + shelf * 20;
                    fill_rect(n, 16, y, 96, 2, uint8_t(LP_DARK + 6));
                    for (int x = 19; x < 108; x += bottles.range(5, 8)) {
                        static const uint8_t glass[4] = {RAMP_GREEN, RAMP_GOLD, RAMP_MAROON, RAMP_CYAN};
                        uint8_t c = uint8_t(glass[bottles.range(0, 3)] + 2);
                        int h = bottles.range(7, 10);
                        fill_rect(n, x, y - h, 3, h - 3, c);
                        fill_rect(n, x + 1, y - h - 2, 1, 5, c);
                        n.set(x, y - h + 1, uint8_t(c - 2));
                    }
                }
            } else {  // the diner: tables behind the glass and a striped awning
                for (int x = 22; x < 108; x += 30) {
                    fill_rect(n, x, 122, 18, 2, uint8_t(LP_DARK + 6));
                    fill_rect(n, x + 8, 124, 2, 20, uint8_t(LP_DARK + 6));
                    fill_rect(n, x + 2, 118, 4, 4, uint8_t(RAMP_CLOTH_WHITE + 2));  // a cup
                }
                for (int x = 8; x < 152; ++x) {
                    uint8_t stripe = uint8_t(((x - 8) / 12) % 2 ? RAMP_CLOTH_WHITE : RAMP_RED);
                    int drop = 72 + ((x - 8) % 12 < 6 ? 1 : 0);  // a scalloped hem
                    for (int y = 63; y < drop; ++y) n.set(x, y, uint8_t(stripe + (y < 65 ? 0 : (y > 69 ? 2 : 1))));
                    n.set(x, drop, COL_OUTLINE);
                }
            }
        }
        std::string base = d + "panel" + std::string(1, char('a' + k));
        add_layered(c, base, n, k == 2 ? nullptr : &neon, k == 3 ? nullptr : &scr);
    }
    // front panel: a lamp post and a low railing passing in front
    picture f(200, PH);
    fill_rect(f, 30, 40, 5, PH - 40, uint8_t(LP_PROP + 4));
    fill_rect(f, 31, 40, 1, PH - 40, uint8_t(LP_PROP + 1));
    fill_rect(f, 20, 36, 26, 6, uint8_t(LP_PROP + 5));
    fill_rect(f, 24, 42, 18, 3, uint8_t(LP_LIGHT));
    for (int x = 90; x < 200; x += 14) fill_rect(f, x, 222, 3, 18, uint8_t(LP_PROP + 5));
    fill_rect(f, 86, 222, 114, 3, uint8_t(LP_PROP + 3));
    c.pictures[d + "front"] = f;
    return pal;
}

// ---- the harbour: dusk over rippling water, a wooden pier that ends in the sea

// The pier's boards run along the way in rows that widen towards the viewer;
// every panel shares the rows and their colours, so the boards run on across
// the seams, while the board ends and nails fall where the panel's own seed puts them.
static void pier(picture& n, int seed) {
    rng r{uint32_t(seed)};
    int y = FLOOR_TOP, row = 0;
    while (y < PH) {
        int h = 5 + row;
        uint8_t board = uint8_t(LP_FLOOR + 2 + (row * 2 % 3 == 1 ? 1 : 0));
        fill_rect(n, 0, y, PW, h, board);
        fill_rect(n, 0, y, PW, 1, uint8_t(LP_FLOOR + 7));          // the gap between boards
        fill_rect(n, 0, y + 1, PW, 1, uint8_t(LP_FLOOR + 1));      // the lit edge of the board
        for (int k = 0; k < 3; ++k) {                              // grain
            int gx = r.range(0, PW - 20), gy = y + 2 + r.range(0, std::max(0, h - 3));
            fill_rect(n, gx, gy, r.range(6, 18), 1, uint8_t(board + 1));
        }
        for (int x = r.range(10, 60); x < PW - 4; x += r.range(50, 100)) {  // board ends with their nails
            fill_rect(n, x, y + 1, 1, h - 1, uint8_t(LP_FLOOR + 7));
            fill_rect(n, x + 1, y + 1, 1, h - 1, uint8_t(LP_FLOOR + 1));
            n.set(x - 2, y + h / 2, uint8_t(LP_DARK + 8));
            n.set(x + 3, y + h / 2, uint8_t(LP_DARK + 8));
        }
        y += h;
        ++row;
    }
    // the pier's edge: a heavy beam along the water
    fill_rect(n, 0, FLOOR_TOP - 6, PW, 6, uint8_t(LP_FLOOR + 9));
    fill_rect(n, 0, FLOOR_TOP - 6, PW, 1, uint8_t(LP_FLOOR + 5));
    fill_rect(n, 0, FLOOR_TOP - 1, PW, 1, uint8_t(LP_FLOOR + 12));
}

// An iron bollard with a turn of rope, standing on the pier's edge at x.
static void bollard(picture& n, int x) {
    fill_rect(n, x, FLOOR_TOP - 16, 10, 12, uint8_t(LP_PROP + 4));
    fill_rect(n, x + 1, FLOOR_TOP - 16, 2, 12, uint8_t(LP_PROP + 2));
    fill_rect(n, x - 2, FLOOR_TOP - 19, 14, 4, uint8_t(LP_PROP + 3));
    fill_rect(n, x - 2, FLOOR_TOP - 19, 14, 1, uint8_t(LP_PROP + 1));
    for (int k = 0; k < 3; ++k) fill_rect(n, x - 1, FLOOR_TOP - 13 + k * 3, 12, 2, uint8_t(k % 2 ? LP_PROP + 10 : LP_PROP + 9));
}

// A shipping container seen from the side: corrugated, with a shaded edge.
static void container(picture& n, int x, int y, int w, int h, uint8_t ramp) {
    fill_rect(n, x - 1, y - 1, w + 2, h + 2, COL_OUTLINE);
    fill_rect(n, x, y, w, h, ramp_fill(ramp));
    for (int cx = x + 3; cx < x + w - 2; cx += 4) fill_rect(n, cx, y + 2, 1, h - 4, ramp_shade(ramp));
    fill_rect(n, x, y, w, 2, ramp_light(ramp));
    fill_rect(n, x, y + h - 2, w, 2, ramp_dark(ramp));
    fill_rect(n, x, y, 2, h, ramp_shade(ramp));
    fill_rect(n, x + w - 2, y, 2, h, ramp_shade(ramp));
}

// A wooden crate standing at (x, y) with its bottom at y + s.
static void wooden_box(picture& n, int x, int y, int s) {
    fill_rect(n, x - 1, y - 1, s + 2, s + 2, COL_OUTLINE);
    fill_rect(n, x, y, s, s, uint8_t(LP_PROP + 10));
    fill_rect(n, x, y, s, 2, uint8_t(LP_PROP + 9));
    fill_rect(n, x, y + s / 2, s, 1, uint8_t(LP_PROP + 13));
    draw_line(n, x + 1, y + 1, x + s - 2, y + s - 2, uint8_t(LP_PROP + 12));
}

static palette_rgb harbour(content& c) {
    place_colours pc{{60, 90, 170}, {250, 170, 110}, {70, 60, 100}, {120, 90, 70}, {90, 100, 110}, {150, 110, 70},
                     {110, 80, 50}, {40, 100, 150}, {120, 120, 130}, {150, 100, 60}, {255, 230, 160}};
    palette_rgb pal = level_palette(pc);
    const std::string d = "data/levels/harbour/";
    // the far shore: low sheds, two gantry cranes, a ship at anchor and a lighthouse
    picture bg(320, 100);
    sky(bg, 100);
    fill_circle(bg, 230, 88, 18, uint8_t(LP_LIGHT + 1));  // the setting sun
    fill_circle(bg, 230, 88, 14, uint8_t(LP_LIGHT + 0));
    skyline(bg, 100, 23, 22, false);
    const uint8_t far = uint8_t(LP_FAR + 3);
    for (int cx : {44, 178}) {  // gantry cranes: legs, boom and cab
        fill_rect(bg, cx, 56, 3, 44, far);
        fill_rect(bg, cx + 22, 56, 3, 44, far);
        for (int y = 62; y < 100; y += 12) draw_line(bg, cx + 2, y, cx + 22, y + 10, far);
        fill_rect(bg, cx - 18, 52, 70, 3, far);
        fill_rect(bg, cx + 4, 46, 14, 8, far);
        draw_line(bg, cx + 10, 46, cx - 16, 52, far);
        draw_line(bg, cx + 10, 46, cx + 50, 52, far);
        fill_rect(bg, cx + 38, 55, 1, 14, far);
    }
    {   // a freighter at anchor
        float hull[8] = {96, 88, 160, 88, 154, 98, 102, 98};
        fill_polygon(bg, hull, 4, uint8_t(LP_FAR + 4));
        fill_rect(bg, 140, 76, 12, 12, uint8_t(LP_FAR + 4));
        fill_rect(bg, 144, 70, 4, 6, uint8_t(LP_FAR + 4));
        for (int x = 108; x < 136; x += 9) fill_rect(bg, x, 82, 8, 6, uint8_t(LP_FAR + 2 + (x / 9) % 2));
        bg.set(146, 79, uint8_t(LP_LIGHT + 2));
    }
    fill_rect(bg, 292, 58, 6, 42, uint8_t(LP_FAR + 2));  // the lighthouse
    fill_rect(bg, 291, 54, 8, 4, uint8_t(LP_LIGHT + 1));
    fill_rect(bg, 293, 50, 4, 4, uint8_t(LP_FAR + 2));
    c.pictures[d + "back"] = bg;
    c.palettes[d + "back"] = pal;
    // water: 64 wide, rows of ripples; the wave layer shifts each row
    picture w(64, 60);
    rng r(5);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 64; ++x) w.set(x, y, uint8_t(LP_WATER + 4 + y / 10));
        for (int k = 0; k < 3; ++k) {
            int x = r.range(0, 60);
            fill_rect(w, x, y, r.range(3, 8), 1, uint8_t(LP_WATER + std::max(0, 3 - y / 20)));
        }
    }
    c.pictures[d + "water"] = w;
    c.formats[d + "water"] = picture_format::bmp;
    for (int k = 0; k < 3; ++k) {
        picture n(PW, PH);
        pier(n, 40 + k);
        if (k == 0) {  // bollards with rope, a lamp post and a life ring
            bollard(n, 14);
            bollard(n, 98);
            fill_rect(n, 130, 52, 3, FLOOR_TOP - 52, uint8_t(LP_PROP + 5));
            fill_rect(n, 131, 52, 1, FLOOR_TOP - 52, uint8_t(LP_PROP + 2));
            fill_rect(n, 124, 48, 15, 5, uint8_t(LP_PROP + 6));
            fill_rect(n, 126, 53, 11, 3, uint8_t(LP_LIGHT + 1));
            fill_rect(n, 58, 110, 3, FLOOR_TOP - 110, uint8_t(LP_PROP + 12));  // the life ring's post
            for (int a = 0; a < 32; ++a) {
                float t = a * 6.2832f / 32;
                int x = 59 + int(std::lround(7 * std::cos(t))), y = 116 + int(std::lround(7 * std::sin(t)));
                fill_rect(n, x - 1, y - 1, 3, 3, uint8_t((a / 4) % 2 ? RAMP_CLOTH_WHITE + 1 : RAMP_RED + 1));
            }
        } else if (k == 1) {  // containers stacked on the pier, crates and a coil of rope beside them
            container(n, 6, 112, 92, 32, RAMP_RED);
            container(n, 16, 82, 74, 29, RAMP_BLUE);
            wooden_box(n, 108, 126, 18);
            wooden_box(n, 128, 130, 14);
            wooden_box(n, 114, 110, 15);
            for (int ring = 0; ring < 3; ++ring)
                fill_ellipse(n, 146, float(FLOOR_TOP - 4 - ring * 2), 9.0f - ring, 2.5f, uint8_t(ring % 2 ? LP_PROP + 9 : LP_PROP + 10));
        } else {  // the end of the pier: the boards stop along the slanted end line; a last post
            for (int y = FLOOR_TOP - 6; y < PH; ++y) {
                int z = y + 4, edge = z - 72;
                for (int x = std::max(0, edge); x < PW; ++x) n.set(x, y, 0);
                if (edge >= 0 && edge < PW) n.set(edge, y, uint8_t(LP_DARK + 10));
            }
            bollard(n, 30);
            fill_rect(n, 50, 100, 3, FLOOR_TOP - 100, uint8_t(LP_PROP + 12));  // a sign warning of the drop
            fill_rect(n, 40, 96, 23, 14, COL_OUTLINE);
            fill_rect(n, 41, 97, 21, 12, uint8_t(RAMP_YELLOW + 1));
            for (int i = 0; i < 3; ++i) fill_rect(n, 44 + i * 6, 100, 3, 6, COL_OUTLINE);
        }
        c.pictures[d + "panel" + std::string(1, char('a' + k))] = n;
    }
    picture f(120, PH);  // mooring posts close to the viewer
    fill_rect(f, 40, 190, 14, 50, uint8_t(LP_PROP + 12));
    fill_rect(f, 42, 190, 3, 50, uint8_t(LP_PROP + 9));
    fill_rect(f, 38, 186, 18, 5, uint8_t(LP_PROP + 10));
    c.pictures[d + "front"] = f;
    return pal;
}

// ---- the club: a bar, a stage and framed mirrors on a panelled wall, a
// dance floor lit in the cycling colours. The level reflects its fighters
// (its "mirror" line): the reflections are drawn behind the panels, so the
// panels are opaque everywhere but in the mirrors' glass, and the glass
// stays below the HUD.

// A speaker cabinet: a dark box with two cones.
static void speaker(picture& n, int x, int y, int w, int h) {
    fill_rect(n, x - 1, y - 1, w + 2, h + 2, COL_OUTLINE);
    fill_rect(n, x, y, w, h, uint8_t(LP_DARK + 4));
    fill_rect(n, x, y, w, 1, uint8_t(LP_DARK + 1));
    float r1 = w * 0.36f, r2 = w * 0.22f;
    fill_circle(n, x + w / 2.0f, y + h * 0.34f, r1, uint8_t(LP_PROP + 6));
    fill_circle(n, x + w / 2.0f, y + h * 0.34f, r1 * 0.45f, uint8_t(LP_DARK + 12));
    fill_circle(n, x + w / 2.0f, y + h * 0.76f, r2, uint8_t(LP_PROP + 6));
    fill_circle(n, x + w / 2.0f, y + h * 0.76f, r2 * 0.45f, uint8_t(LP_DARK + 12));
}

static palette_rgb club(content& c) {
    place_colours pc{{16, 10, 30}, {50, 30, 70}, {90, 70, 140}, {70, 40, 100}, {40, 30, 60}, {60, 50, 80},
                     {30, 24, 44}, {60, 80, 140}, {170, 170, 190}, {120, 60, 90}, {255, 200, 240}};
    palette_rgb pal = level_palette(pc);
    const std::string d = "data/levels/club/";
    // the background is what the mirrors show: dark glass with the reflected
    // lights of the room as soft dots and faint streaks
    picture bg(320, 160);
    for (int y = 0; y < 160; ++y) fill_rect(bg, 0, y, 320, 1, uint8_t(LP_SKY + 2 + y / 20));
    for (int i = 0; i < 12; ++i) draw_line(bg, 10 + i * 27, 150, 40 + i * 27, 10, uint8_t(LP_SKY + 6));
    rng dots(12);
    for (int i = 0; i < 70; ++i) {
        int x = dots.range(2, 317), y = dots.range(20, 130);
        uint8_t col = dots.range(0, 2) ? uint8_t(LP_SKY + 10 + dots.range(0, 3)) : uint8_t(LP_LIGHT + 6 + dots.range(0, 4));
        bg.set(x, y, col);
        if (dots.range(0, 3) == 0) bg.set(x + 1, y, col);
    }
    c.pictures[d + "back"] = bg;
    c.palettes[d + "back"] = pal;
    for (int k = 0; k < 3; ++k) {
        picture n(PW, PH), neon(PW, PH), scr(PW, PH);
        // the ceiling: a lighting truss with lamps whose beams fall to the floor
        fill_rect(n, 0, 0, PW, 14, uint8_t(LP_DARK + 8));
        fill_rect(n, 0, 14, PW, 3, uint8_t(LP_PROP + 4));
        for (int x = 0; x < PW; x += 10) draw_line(n, x, 14, x + 5, 16, uint8_t(LP_PROP + 6));
        for (int x = 20; x < PW; x += 60) {
            fill_rect(n, x, 17, 12, 5, uint8_t(LP_PROP + 3));
            float cone[6] = {float(x + 2), 22, float(x + 10), 22, float(x + 40 - k * 30), float(FLOOR_TOP)};
            fill_polygon(scr, cone, 3, uint8_t(LP_LIGHT + 13));
        }
        // the wall: dark panelling with grooves and a rail, on a skirting board
        fill_rect(n, 0, 17, PW, FLOOR_TOP - 23, uint8_t(LP_WALL + 13));
        for (int x = 9; x < PW; x += 20) fill_rect(n, x, 17, 1, FLOOR_TOP - 23, uint8_t(LP_WALL + 15));
        fill_rect(n, 0, 96, PW, 3, uint8_t(LP_WALL + 11));
        fill_rect(n, 0, 99, PW, 1, uint8_t(LP_WALL + 15));
        fill_rect(n, 0, FLOOR_TOP - 6, PW, 6, uint8_t(LP_PROP + 4));
        if (k == 2) {
            // a mirror in a gold frame: its glass, and only that, is left
            // clear; it starts below the HUD's lines
            const int left = 14, top = 40, right = 146, bottom = FLOOR_TOP - 7;
            fill_rect(n, left - 5, top - 5, right - left + 10, bottom - top + 10, COL_OUTLINE);
            fill_rect(n, left - 4, top - 4, right - left + 8, bottom - top + 8, ramp_fill(RAMP_GOLD));
            fill_rect(n, left - 4, top - 4, right - left + 8, 1, ramp_light(RAMP_GOLD));
            fill_rect(n, left - 4, top - 4, 1, bottom - top + 8, ramp_light(RAMP_GOLD));
            fill_rect(n, left - 1, top - 1, right - left + 2, bottom - top + 2, ramp_shade(RAMP_GOLD));
            fill_rect(n, left, top, right - left, bottom - top, COL_CLEAR);
            for (int corner = 0; corner < 4; ++corner) {  // rosettes on the corners
                int cx = corner % 2 ? right + 2 : left - 3, cy = corner / 2 ? bottom + 2 : top - 3;
                fill_circle(n, float(cx), float(cy), 2.5f, ramp_light(RAMP_GOLD));
                n.set(cx, cy, ramp_shade(RAMP_GOLD));
            }
        } else if (k == 0) {
            // the bar: a pillar, shelves of bottles lit from below, the counter and its stools
            fill_rect(n, 0, 17, 10, FLOOR_TOP - 23, uint8_t(LP_WALL + 12));
            fill_rect(n, 1, 17, 2, FLOOR_TOP - 23, uint8_t(LP_WALL + 9));
            rng bottles(8);
            for (int shelf = 0; shelf < 2; ++shelf) {
                int y = 66 + shelf * 22;
                fill_rect(n, 22, y, 118, 3, uint8_t(LP_PROP + 11));
                for (int x = 24; x < 136; ++x) neon.set(x, y + 3, uint8_t(LP_NEON + 5));
                for (int x = 25; x < 134; x += bottles.range(5, 9)) {
                    static const uint8_t glass[4] = {RAMP_GREEN, RAMP_GOLD, RAMP_MAROON, RAMP_CYAN};
                    uint8_t col = uint8_t(glass[bottles.range(0, 3)] + 1);
                    int h = bottles.range(8, 12);
                    fill_rect(n, x, y - h, 4, h - 3, col);
                    fill_rect(n, x + 1, y - h - 3, 2, 4, col);
                    fill_rect(n, x, y - h, 1, h - 3, uint8_t(col - 1));
                }
            }
            neon_text(neon, 58, 37, "BAR", 2);  // below the HUD's lines
            fill_rect(n, 14, 112, 140, 32, uint8_t(LP_PROP + 11));  // the counter
            fill_rect(n, 12, 108, 144, 5, uint8_t(LP_PROP + 9));
            fill_rect(n, 12, 108, 144, 1, uint8_t(LP_PROP + 8));
            for (int x = 20; x < 150; x += 20) fill_rect(n, x, 116, 1, 26, uint8_t(LP_PROP + 13));
            for (int x = 14; x < 154; ++x) neon.set(x, 113, uint8_t(LP_NEON + (x / 4) % 8));
            for (int x = 26; x < 150; x += 34) {  // stools
                fill_rect(n, x - 6, 124, 14, 3, uint8_t(RAMP_RED + 2));
                fill_rect(n, x, 127, 2, 15, uint8_t(LP_PROP + 5));
                fill_rect(n, x - 4, 141, 10, 2, uint8_t(LP_PROP + 5));
            }
        } else {
            // the stage: speaker stacks, the booth with its turntables, a sign and a mirror ball
            fill_rect(n, 0, 122, PW, 22, uint8_t(LP_DARK + 6));
            fill_rect(n, 0, 122, PW, 2, uint8_t(LP_PROP + 3));
            for (int x = 0; x < PW; ++x) neon.set(x, 143, uint8_t(LP_NEON + (x / 5) % 8));
            speaker(n, 6, 72, 26, 50);
            speaker(n, 128, 72, 26, 50);
            speaker(n, 8, 44, 22, 27);
            speaker(n, 130, 44, 22, 27);
            fill_rect(n, 46, 98, 68, 24, uint8_t(LP_WALL + 13));  // the booth
            fill_rect(n, 44, 95, 72, 4, uint8_t(LP_PROP + 4));
            fill_ellipse(n, 62, 94, 9, 2, uint8_t(LP_DARK + 10));
            fill_ellipse(n, 98, 94, 9, 2, uint8_t(LP_DARK + 10));
            for (int x = 50; x < 110; x += 6) neon.set(x, 108, uint8_t(LP_NEON + (x / 6) % 8));
            neon_text(neon, 36, 40, "CLUB", 2);  // below the HUD's lines
            fill_rect(n, 110, 17, 1, 46, uint8_t(LP_PROP + 6));  // the mirror ball on its wire
            for (int y = -9; y <= 9; ++y)
                for (int x = -9; x <= 9; ++x)
                    if (x * x + y * y <= 81) {
                        bool seam = (x + 20) % 3 == 0 || (y + 20) % 3 == 0;
                        if (seam) n.set(110 + x, 70 + y, uint8_t(LP_DARK + 8));
                        else neon.set(110 + x, 70 + y, uint8_t(LP_NEON + ((x + 20) / 3 + (y + 20) / 3) % 8));
                    }
        }
        // the dance floor: tiles in the neon layer, grout in the normal one
        for (int y = FLOOR_TOP; y < PH; ++y) fill_rect(n, 0, y, PW, 1, uint8_t(LP_DARK + 10));
        for (int ty = 0; ty < 5; ++ty)
            for (int tx = 0; tx < 9; ++tx) {
                int y0 = FLOOR_TOP + 2 + ty * 18, x0 = tx * 20 + (ty % 2) * 10 - 10;
                // a tile cut by the panel's edge gets the same colours on both panels
                fill_rect(neon, x0 + 1, y0, 18, 16, uint8_t(LP_NEON + (tx + ty * 3) % 8));
                fill_rect(neon, x0 + 3, y0 + 2, 14, 12, uint8_t(LP_NEON + (tx + ty * 3 + 4) % 8));
            }
        add_layered(c, d + "panel" + std::string(1, char('a' + k)), n, &neon, &scr);
    }
    picture f(160, PH);  // speakers at the front
    fill_rect(f, 10, 180, 36, 60, uint8_t(LP_DARK + 4));
    fill_circle(f, 28, 200, 12, uint8_t(LP_PROP + 6));
    fill_circle(f, 28, 200, 5, uint8_t(LP_DARK + 12));
    fill_circle(f, 28, 226, 8, uint8_t(LP_PROP + 6));
    c.pictures[d + "front"] = f;
    return pal;
}

// ---- the shaft: a lift going down a concrete shaft past its landings (vertical level)

// Yellow and black stripes on a slant, for edges that must be seen.
static void hazard(picture& p, int x, int y, int w, int h) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) p.set(xx, yy, ((xx + yy) / 4) % 2 ? COL_OUTLINE : ramp_fill(RAMP_YELLOW));
}

// Round rivet heads along a line.
static void rivets(picture& p, int x0, int x1, int y, int step, uint8_t ramp_base) {
    for (int x = x0; x < x1; x += step) {
        p.set(x, y, uint8_t(ramp_base + 1));
        p.set(x + 1, y + 1, uint8_t(ramp_base + 5));
    }
}

static palette_rgb shaft(content& c) {
    place_colours pc{{30, 30, 40}, {60, 60, 70}, {80, 80, 90}, {110, 100, 90}, {90, 90, 100}, {140, 130, 110},
                     {100, 90, 80}, {40, 60, 80}, {190, 150, 60}, {110, 110, 120}, {255, 200, 100}};
    palette_rgb pal = level_palette(pc);
    const std::string d = "data/levels/shaft/";
    // Two landings tall, so that the floors passing by are not all the same:
    // cast concrete in blocks, guide rails of riveted steel on both sides,
    // girders with braces, a pipe, the lift's cables and a landing door with
    // its floor number every 240 rows.
    picture bg(320, 480);
    rng r(61);
    for (int by = 0; by < bg.h; by += 40)
        for (int bx = 0; bx < 320; bx += 80) {
            uint8_t tone = uint8_t(LP_WALL + 3 + r.range(0, 1));
            fill_rect(bg, bx, by, 80, 40, tone);
            fill_rect(bg, bx, by, 80, 1, uint8_t(LP_WALL + 6));
            fill_rect(bg, bx, by, 1, 40, uint8_t(LP_WALL + 6));
            for (int k = 0; k < 3; ++k) {  // stains running down from the joints
                int sx = bx + r.range(4, 74), len = r.range(6, 22);
                fill_rect(bg, sx, by + 1, 1, len, uint8_t(tone + 1));
            }
            bg.set(bx + 6, by + 6, uint8_t(LP_WALL + 7));  // form-tie holes
            bg.set(bx + 73, by + 6, uint8_t(LP_WALL + 7));
            bg.set(bx + 6, by + 33, uint8_t(LP_WALL + 7));
            bg.set(bx + 73, by + 33, uint8_t(LP_WALL + 7));
        }
    for (int landing = 0; landing < 2; ++landing) {
        int y0 = landing * 240;
        // the landing door: frame, two leaves, the sill and the floor number above
        fill_rect(bg, 112, y0 + 52, 96, 92, uint8_t(LP_DARK + 6));
        fill_rect(bg, 116, y0 + 56, 88, 84, uint8_t(LP_PROP + 10));
        fill_rect(bg, 159, y0 + 56, 2, 84, uint8_t(LP_DARK + 8));
        for (int x = 120; x < 204; x += 8) fill_rect(bg, x, y0 + 60, 1, 76, uint8_t(LP_PROP + 11));
        fill_rect(bg, 106, y0 + 144, 108, 6, uint8_t(LP_PROP + 3));
        hazard(bg, 106, y0 + 150, 108, 4);
        fill_rect(bg, 144, y0 + 30, 32, 16, COL_OUTLINE);
        fill_rect(bg, 145, y0 + 31, 30, 14, uint8_t(LP_DARK + 4));
        text_draw(bg, 149, y0 + 34, landing ? "B2" : "B1", ramp_fill(RAMP_YELLOW), 2);
        // girders across the shaft with braces in the side bays
        for (int gy : {y0 + 10, y0 + 184}) {
            fill_rect(bg, 0, gy, 320, 10, uint8_t(LP_PROP + 3));
            fill_rect(bg, 0, gy, 320, 2, uint8_t(LP_PROP + 1));
            fill_rect(bg, 0, gy + 8, 320, 2, uint8_t(LP_PROP + 6));
            rivets(bg, 4, 320, gy + 4, 8, LP_PROP);
        }
        for (int bx : {40, 246}) {
            draw_line(bg, bx, y0 + 20, bx + 40, y0 + 184, uint8_t(LP_PROP + 5));
            draw_line(bg, bx + 1, y0 + 20, bx + 41, y0 + 184, uint8_t(LP_PROP + 4));
            draw_line(bg, bx + 40, y0 + 20, bx, y0 + 184, uint8_t(LP_PROP + 5));
            draw_line(bg, bx + 41, y0 + 20, bx + 1, y0 + 184, uint8_t(LP_PROP + 4));
        }
        // a caged lamp beside each rail
        for (int lx : {44, 270}) {
            fill_rect(bg, lx, y0 + 120, 8, 10, uint8_t(LP_LIGHT + 1));
            for (int k = 0; k < 3; ++k) fill_rect(bg, lx, y0 + 121 + k * 3, 8, 1, uint8_t(LP_DARK + 6));
            fill_rect(bg, lx - 1, y0 + 119, 10, 1, uint8_t(LP_DARK + 6));
        }
    }
    // the guide rails: riveted steel columns down both walls
    for (int rx : {18, 288}) {
        fill_rect(bg, rx, 0, 14, bg.h, uint8_t(LP_PROP + 4));
        fill_rect(bg, rx, 0, 3, bg.h, uint8_t(LP_PROP + 2));
        fill_rect(bg, rx + 11, 0, 3, bg.h, uint8_t(LP_PROP + 6));
        for (int y = 6; y < bg.h; y += 12) {
            bg.set(rx + 6, y, uint8_t(LP_PROP + 1));
            bg.set(rx + 7, y + 1, uint8_t(LP_PROP + 6));
        }
    }
    fill_rect(bg, 66, 0, 5, bg.h, uint8_t(LP_PROP + 12));  // a pipe with its brackets
    fill_rect(bg, 67, 0, 1, bg.h, uint8_t(LP_PROP + 9));
    for (int y = 30; y < bg.h; y += 60) fill_rect(bg, 63, y, 11, 3, uint8_t(LP_PROP + 5));
    for (int k = 0; k < 3; ++k) fill_rect(bg, 224 + k * 4, 0, 1, bg.h, uint8_t(LP_DARK + 4));  // the cables
    c.pictures[d + "back"] = bg;
    c.palettes[d + "back"] = pal;
    // the lift's platform: tread plate, a railing along the back with its
    // kick plate, the cage's corner posts and, on the right half, the controls
    for (int k = 0; k < 2; ++k) {
        picture n(PW, PH), scr(PW, PH);
        for (int y = FLOOR_TOP; y < PH; ++y) fill_rect(n, 0, y, PW, 1, uint8_t(LP_FLOOR + 3 + (y - FLOOR_TOP) * 3 / (PH - FLOOR_TOP)));
        for (int y = FLOOR_TOP + 3; y < PH; y += 6)
            for (int x = ((y - FLOOR_TOP) / 6 % 2) * 5; x < PW; x += 10) {
                n.set(x, y, uint8_t(LP_FLOOR + 1));
                n.set(x + 1, y + 1, uint8_t(LP_FLOOR + 1));
                n.set(x + 2, y + 1, uint8_t(LP_FLOOR + 6));
            }
        fill_rect(n, 0, FLOOR_TOP - 42, PW, 3, uint8_t(LP_PROP + 2));  // the railing
        fill_rect(n, 0, FLOOR_TOP - 26, PW, 2, uint8_t(LP_PROP + 3));
        for (int x = 8; x < PW; x += 38) fill_rect(n, x, FLOOR_TOP - 42, 3, 42, uint8_t(LP_PROP + 3));
        hazard(n, 0, FLOOR_TOP - 8, PW, 8);
        if (k == 0) {
            fill_rect(n, 0, 0, 7, FLOOR_TOP, uint8_t(LP_PROP + 4));
            fill_rect(n, 1, 0, 2, FLOOR_TOP, uint8_t(LP_PROP + 2));
        } else {
            fill_rect(n, PW - 7, 0, 7, FLOOR_TOP, uint8_t(LP_PROP + 4));
            fill_rect(n, PW - 6, 0, 2, FLOOR_TOP, uint8_t(LP_PROP + 2));
            fill_rect(n, 110, FLOOR_TOP - 62, 20, 26, COL_OUTLINE);  // the control box
            fill_rect(n, 111, FLOOR_TOP - 61, 18, 24, uint8_t(LP_PROP + 5));
            fill_rect(n, 115, FLOOR_TOP - 57, 4, 4, ramp_fill(RAMP_GREEN));
            fill_rect(n, 121, FLOOR_TOP - 57, 4, 4, ramp_fill(RAMP_RED));
            fill_rect(n, 115, FLOOR_TOP - 49, 10, 2, uint8_t(LP_DARK + 4));
            fill_rect(n, 119, FLOOR_TOP - 36, 2, 36, uint8_t(LP_PROP + 4));
        }
        fill_rect(scr, 0, FLOOR_TOP - 40, PW, 40, uint8_t(LP_LIGHT + 14));
        add_layered(c, d + "panel" + std::string(1, char('a' + k)), n, nullptr, &scr);
    }
    c.formats[d + "panela"] = picture_format::pcx;
    return pal;
}

// ---- the ship: a rocking deck on open sea
static palette_rgb ship(content& c) {
    place_colours pc{{30, 60, 130}, {170, 200, 230}, {90, 110, 140}, {200, 200, 190}, {150, 60, 50}, {170, 130, 90},
                     {140, 100, 70}, {30, 90, 140}, {120, 120, 130}, {160, 110, 70}, {255, 240, 200}};
    palette_rgb pal = level_palette(pc);
    const std::string d = "data/levels/ship/";
    // the sky with heaped clouds, each a cluster of puffs with a lit top and
    // a shaded base; drawn wrapped round, since the sky drifts and repeats
    picture bg(320, 80);
    sky(bg, 80);
    rng clouds(17);
    for (int i = 0; i < 6; ++i) {
        float cx = float(clouds.range(0, 319)), cy = float(clouds.range(16, 44));
        int puffs = clouds.range(4, 6);
        std::vector<std::array<float, 3>> ps;
        for (int k = 0; k < puffs; ++k)
            ps.push_back({cx + (k - puffs / 2.0f) * 9 + float(clouds.range(-3, 3)), cy - float(clouds.range(0, 6)), float(clouds.range(6, 10))});
        for (int pass = 0; pass < 3; ++pass)
            for (const auto& pf : ps) {
                const uint8_t tone[3] = {uint8_t(LP_SKY + 11), uint8_t(LP_SKY + 15), uint8_t(LP_WALL + 0)};
                float dy = pass == 0 ? 2.0f : (pass == 1 ? 0.0f : -1.5f), shrink = pass == 2 ? 0.55f : 1.0f;
                for (int y = int(pf[1] - pf[2]); y <= int(pf[1] + pf[2]); ++y)
                    for (int x = int(pf[0] - pf[2]); x <= int(pf[0] + pf[2]); ++x) {
                        float ddx = x + 0.5f - pf[0], ddy = y + 0.5f - (pf[1] + dy);
                        float rr = pf[2] * shrink;
                        if (ddx * ddx + ddy * ddy * 2.2f > rr * rr || y > int(cy) + 4) continue;
                        bg.set(((x % 320) + 320) % 320, y, tone[pass]);
                    }
            }
    }
    c.pictures[d + "back"] = bg;
    c.palettes[d + "back"] = pal;
    picture w(128, 80);
    rng r(9);
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 128; ++x) w.set(x, y, uint8_t(LP_WATER + 3 + y / 12));
        for (int k = 0; k < 4; ++k) fill_rect(w, r.range(0, 120), y, r.range(2, 9), 1, uint8_t(LP_WATER + std::max(0, 2 - y / 30)));
    }
    c.pictures[d + "water"] = w;
    for (int k = 0; k < 2; ++k) {
        picture n(PW, PH);
        // the deck: planks along the ship, black caulking between them, butt joints staggered
        rng planks{uint32_t(70 + k)};
        for (int y = FLOOR_TOP, row = 0; y < PH; y += 7, ++row) {
            fill_rect(n, 0, y, PW, 7, uint8_t(LP_FLOOR + 2 + (row % 3 == 1 ? 1 : 0)));
            fill_rect(n, 0, y, PW, 1, uint8_t(LP_FLOOR + 7));
            fill_rect(n, 0, y + 1, PW, 1, uint8_t(LP_FLOOR + 1));
            for (int x = planks.range(0, 70); x < PW; x += planks.range(70, 110)) fill_rect(n, x, y + 1, 1, 6, uint8_t(LP_FLOOR + 7));
            for (int g = 0; g < 2; ++g) fill_rect(n, planks.range(0, PW - 16), y + planks.range(2, 5), planks.range(6, 16), 1, uint8_t(LP_FLOOR + 4));
        }
        fill_rect(n, 0, FLOOR_TOP - 22, PW, 22, uint8_t(LP_WALL + 2));  // the bulwark
        fill_rect(n, 0, FLOOR_TOP - 25, PW, 4, uint8_t(LP_PROP + 10));   // its wooden rail
        fill_rect(n, 0, FLOOR_TOP - 25, PW, 1, uint8_t(LP_PROP + 8));
        fill_rect(n, 0, FLOOR_TOP - 4, PW, 4, uint8_t(LP_WALL + 5));
        for (int x = 10; x < PW; x += 40) fill_circle(n, float(x), FLOOR_TOP - 11, 4, uint8_t(LP_DARK + 8));  // scuppers
        if (k == 0) {  // a ventilator cowl and a coil of rope on deck
            fill_rect(n, 24, 104, 8, FLOOR_TOP - 104, uint8_t(LP_WALL + 1));
            fill_rect(n, 25, 104, 2, FLOOR_TOP - 104, uint8_t(LP_WALL + 0));
            fill_ellipse(n, 30, 100, 9, 8, uint8_t(LP_WALL + 1));
            fill_ellipse(n, 33, 100, 5, 5, uint8_t(LP_DARK + 8));
            for (int ring = 0; ring < 3; ++ring)
                fill_ellipse(n, 118, float(FLOOR_TOP - 3 - ring * 2), 11.0f - ring * 2, 3, uint8_t(ring % 2 ? LP_PROP + 9 : LP_PROP + 10));
        } else {  // the mast with its yard, shrouds down to the rail and a lantern
            for (int side = -1; side <= 1; side += 2)
                for (int k2 = 0; k2 < 3; ++k2) draw_line(n, 75, 20, 75 + side * (28 + k2 * 14), FLOOR_TOP - 25, uint8_t(LP_PROP + 13));
            fill_rect(n, 70, 0, 10, FLOOR_TOP - 22, uint8_t(LP_PROP + 10));
            fill_rect(n, 72, 0, 2, FLOOR_TOP - 22, uint8_t(LP_PROP + 8));
            fill_rect(n, 30, 40, 90, 4, uint8_t(LP_PROP + 11));
            fill_rect(n, 81, 70, 6, 8, uint8_t(LP_LIGHT + 1));
            fill_rect(n, 80, 68, 8, 2, uint8_t(LP_DARK + 6));
            fill_rect(n, 80, 78, 8, 2, uint8_t(LP_DARK + 6));
        }
        c.pictures[d + "panel" + std::string(1, char('a' + k))] = n;
    }
    return pal;
}

void backgrounds_draw(content& c) {
    struct { const char* dir; palette_rgb (*draw)(content&); } places[] = {
        {"data/levels/street/", street}, {"data/levels/harbour/", harbour}, {"data/levels/club/", club},
        {"data/levels/shaft/", shaft},   {"data/levels/ship/", ship},
    };
    for (auto& pl : places) {
        palette_rgb pal = pl.draw(c);
        // every picture of the place carries the place's palette in its file
        for (auto& [path, pic] : c.pictures)
            if (path.rfind(pl.dir, 0) == 0) c.palettes[path] = pal;
    }
}
