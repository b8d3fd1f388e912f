// The places of the game. Panels are 160 pixels wide and 240 high: the floor
// band (screen rows 156 to 240) at the bottom, the place's walls above it,
// and transparent sky where the background shows through.

#include "backgrounds.h"

#include "font.h"
#include "level_palette.h"

#include <cmath>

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
        for (int x = 10; x < p.w; x += 60) fill_rect(p, x, 206, 30, 3, uint8_t(LP_PROP + 1));  // lane marks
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
    for (int i = 0; i < 40; ++i) bg.set((i * 73) % 320, (i * 37) % 60, uint8_t(LP_LIGHT));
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
        } else if (k == 2) {  // apartments with lit windows
            fill_rect(n, 0, 20, PW, FLOOR_TOP - 20, uint8_t(LP_WALL + 9));
            for (int y = 30; y < 130; y += 34)
                for (int x = 14; x < PW; x += 48) window_box(n, &scr, x, y, 22, 22, ((x + y) / 10) % 3 != 0, x + y);
            fill_rect(n, 60, 100, 40, 50, uint8_t(LP_DARK + 6));  // doorway
            fill_rect(n, 62, 102, 36, 48, uint8_t(LP_DARK + 12));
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

// ---- the harbour: dusk over rippling water, a wooden dock that ends in the sea
static palette_rgb harbour(content& c) {
    place_colours pc{{60, 90, 170}, {250, 170, 110}, {70, 60, 100}, {120, 90, 70}, {90, 100, 110}, {150, 110, 70},
                     {110, 80, 50}, {40, 100, 150}, {120, 120, 130}, {150, 100, 60}, {255, 230, 160}};
    palette_rgb pal = level_palette(pc);
    const std::string d = "data/levels/harbour/";
    picture bg(320, 100);
    sky(bg, 100);
    fill_circle(bg, 230, 88, 18, uint8_t(LP_LIGHT + 1));  // the setting sun
    skyline(bg, 100, 23, 40, false);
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
        // dock planks
        for (int y = FLOOR_TOP; y < PH; ++y) fill_rect(n, 0, y, PW, 1, uint8_t(LP_FLOOR + 2 + ((y - FLOOR_TOP) / 9) % 2));
        for (int y = FLOOR_TOP; y < PH; y += 9) fill_rect(n, 0, y, PW, 1, uint8_t(LP_FLOOR + 6));
        for (int y = FLOOR_TOP; y < PH; y += 9)
            for (int x = (y / 9 % 3) * 17; x < PW; x += 53) fill_rect(n, x, y, 1, 9, uint8_t(LP_FLOOR + 6));
        fill_rect(n, 0, FLOOR_TOP - 6, PW, 6, uint8_t(LP_FLOOR + 9));  // the dock's edge
        if (k == 0) {  // bollards and a lamp
            for (int x = 20; x < PW; x += 70) {
                fill_rect(n, x, FLOOR_TOP - 16, 10, 12, uint8_t(LP_PROP + 3));
                fill_rect(n, x - 2, FLOOR_TOP - 18, 14, 3, uint8_t(LP_PROP + 1));
            }
        }
        if (k == 2) {  // the end of the dock: the floor stops along the slanted end line
            for (int y = FLOOR_TOP - 6; y < PH; ++y) {
                int z = y + 4, edge = z - 72;
                for (int x = std::max(0, edge); x < PW; ++x) n.set(x, y, uint8_t(LP_WATER + 6 + (x + y) % 3));
                if (edge >= 0 && edge < PW) n.set(edge, y, uint8_t(LP_DARK + 10));
            }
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

// ---- the club: a mirror wall, a dance floor lit in the cycling colours
static palette_rgb club(content& c) {
    place_colours pc{{16, 10, 30}, {50, 30, 70}, {90, 70, 140}, {70, 40, 100}, {40, 30, 60}, {60, 50, 80},
                     {30, 24, 44}, {60, 80, 140}, {170, 170, 190}, {120, 60, 90}, {255, 200, 240}};
    palette_rgb pal = level_palette(pc);
    const std::string d = "data/levels/club/";
    // the background is the mirror: dark glass with faint streaks
    picture bg(320, 160);
    for (int y = 0; y < 160; ++y) fill_rect(bg, 0, y, 320, 1, uint8_t(LP_SKY + 2 + y / 20));
    for (int x = 0; x < 320; x += 64) fill_rect(bg, x, 0, 3, 160, uint8_t(LP_FAR + 6));
    for (int i = 0; i < 12; ++i) draw_line(bg, 10 + i * 27, 150, 40 + i * 27, 10, uint8_t(LP_SKY + 6));
    c.pictures[d + "back"] = bg;
    c.palettes[d + "back"] = pal;
    c.formats[d + "back"] = picture_format::bmp;
    for (int k = 0; k < 2; ++k) {
        picture n(PW, PH), neon(PW, PH), scr(PW, PH);
        fill_rect(n, 0, 0, PW, 14, uint8_t(LP_DARK + 8));  // ceiling with lamps
        for (int x = 20; x < PW; x += 60) {
            fill_rect(n, x, 14, 12, 5, uint8_t(LP_PROP + 3));
            float cone[6] = {float(x + 2), 19, float(x + 10), 19, float(x + 40 - k * 30), float(FLOOR_TOP)};
            fill_polygon(scr, cone, 3, uint8_t(LP_LIGHT + 13));
        }
        fill_rect(n, 0, FLOOR_TOP - 6, PW, 6, uint8_t(LP_PROP + 4));  // the foot of the mirror
        // the dance floor: tiles in the neon layer, grout in the normal one
        for (int y = FLOOR_TOP; y < PH; ++y) fill_rect(n, 0, y, PW, 1, uint8_t(LP_DARK + 10));
        for (int ty = 0; ty < 5; ++ty)
            for (int tx = 0; tx < 8; ++tx) {
                int y0 = FLOOR_TOP + 2 + ty * 18, x0 = tx * 20 + (ty % 2) * 10 - 10;
                fill_rect(neon, x0 + 1, y0, 18, 16, uint8_t(LP_NEON + (tx + ty * 3 + k * 5) % 8));
                fill_rect(neon, x0 + 3, y0 + 2, 14, 12, uint8_t(LP_NEON + (tx + ty * 3 + k * 5 + 4) % 8));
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

// ---- the shaft: a lift going down past girders (vertical level)
static palette_rgb shaft(content& c) {
    place_colours pc{{30, 30, 40}, {60, 60, 70}, {80, 80, 90}, {110, 100, 90}, {90, 90, 100}, {140, 130, 110},
                     {100, 90, 80}, {40, 60, 80}, {190, 150, 60}, {110, 110, 120}, {255, 200, 100}};
    palette_rgb pal = level_palette(pc);
    const std::string d = "data/levels/shaft/";
    picture bg(320, 240);
    for (int y = 0; y < 240; ++y) fill_rect(bg, 0, y, 320, 1, uint8_t(LP_WALL + 4 + (y / 4) % 2));
    for (int y = 0; y < 240; y += 60) {
        fill_rect(bg, 0, y, 320, 8, uint8_t(LP_PROP + 3));   // girder
        fill_rect(bg, 0, y, 320, 2, uint8_t(LP_PROP + 1));
        for (int x = 0; x < 320; x += 40) draw_line(bg, x, y + 8, x + 20, y + 40, uint8_t(LP_PROP + 5));
        fill_rect(bg, 150, y + 20, 20, 10, uint8_t(LP_LIGHT + 1));  // a warning lamp
    }
    for (int i = 0; i < 6; ++i) fill_rect(bg, 40 + i * 48, 0, 4, 240, uint8_t(LP_DARK + 6));  // cables
    c.pictures[d + "back"] = bg;
    c.palettes[d + "back"] = pal;
    for (int k = 0; k < 2; ++k) {
        picture n(PW, PH), scr(PW, PH);
        for (int y = FLOOR_TOP; y < PH; ++y) fill_rect(n, 0, y, PW, 1, uint8_t(LP_FLOOR + 3 + ((y / 3) % 2)));
        for (int x = 0; x < PW; x += 8) fill_rect(n, x, FLOOR_TOP, 1, PH - FLOOR_TOP, uint8_t(LP_FLOOR + 6));
        fill_rect(n, 0, FLOOR_TOP - 40, PW, 3, uint8_t(LP_PROP + 2));  // the railing
        for (int x = k ? 0 : 6; x < PW; x += 30) fill_rect(n, x, FLOOR_TOP - 40, 3, 40, uint8_t(LP_PROP + 3));
        for (int x = 0; x < PW; x += 16) fill_rect(n, x, FLOOR_TOP - 4, 8, 4, uint8_t(x % 32 ? LP_DARK + 10 : LP_PROP + 1));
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
    picture bg(320, 80);
    sky(bg, 80);
    for (int i = 0; i < 5; ++i) fill_ellipse(bg, 30.0f + i * 64, 20.0f + (i % 2) * 12, 22, 6, uint8_t(LP_SKY + 14));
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
        for (int y = FLOOR_TOP; y < PH; ++y) fill_rect(n, 0, y, PW, 1, uint8_t(LP_FLOOR + 2 + ((y - FLOOR_TOP) / 7) % 2));
        for (int y = FLOOR_TOP; y < PH; y += 7) fill_rect(n, 0, y, PW, 1, uint8_t(LP_FLOOR + 6));
        fill_rect(n, 0, FLOOR_TOP - 22, PW, 22, uint8_t(LP_WALL + 2));  // the bulwark
        fill_rect(n, 0, FLOOR_TOP - 22, PW, 3, uint8_t(LP_WALL + 0));
        fill_rect(n, 0, FLOOR_TOP - 4, PW, 4, uint8_t(LP_WALL + 5));
        for (int x = 10; x < PW; x += 40) fill_circle(n, float(x), FLOOR_TOP - 11, 4, uint8_t(LP_DARK + 8));  // scuppers
        if (k == 1) {  // a mast
            fill_rect(n, 70, 0, 10, FLOOR_TOP - 22, uint8_t(LP_PROP + 10));
            fill_rect(n, 72, 0, 2, FLOOR_TOP - 22, uint8_t(LP_PROP + 8));
            fill_rect(n, 30, 40, 90, 4, uint8_t(LP_PROP + 11));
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
