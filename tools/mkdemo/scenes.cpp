// Scenes and backdrops. Every picture keeps the shared character colours in
// its lower palette half, so figures and the fonts look right on them.

#include "scenes.h"

#include "figure.h"
#include "font.h"
#include "level_palette.h"
#include "poses.h"

#include <algorithm>
#include <cmath>

static constexpr uint8_t SCENE_CLEAR = 255;  // the transparent index of overlay frames

static palette_rgb backdrop_palette(std::array<uint8_t, 3> top, std::array<uint8_t, 3> bottom) {
    place_colours pc{top, bottom, {30, 24, 50}, {90, 60, 110}, {60, 50, 80}, {80, 70, 90}, {50, 40, 60},
                     {40, 70, 120}, {150, 150, 170}, {120, 80, 60}, {255, 220, 140}};
    palette_rgb pal = level_palette(pc);
    pal[SCENE_CLEAR * 3] = 255;
    pal[SCENE_CLEAR * 3 + 1] = 0;
    pal[SCENE_CLEAR * 3 + 2] = 255;
    return pal;
}

static void gradient(picture& p) {
    for (int y = 0; y < p.h; ++y) fill_rect(p, 0, y, p.w, 1, uint8_t(LP_SKY + y * 16 / p.h));
}

static void city(picture& p, int base, int seed) {
    rng r{uint32_t(seed)};
    int x = 0;
    while (x < p.w) {
        int w = r.range(20, 44), h = r.range(30, 100);
        fill_rect(p, x, base - h, w, h, uint8_t(LP_FAR + r.range(2, 5)));
        for (int wy = base - h + 4; wy < base - 4; wy += 7)
            for (int wx = x + 3; wx < x + w - 3; wx += 6)
                if (r.range(0, 3) == 0) fill_rect(p, wx, wy, 2, 3, uint8_t(LP_LIGHT + r.range(0, 5)));
        x += w + r.range(0, 4);
    }
    fill_rect(p, 0, base, p.w, p.h - base, uint8_t(LP_DARK + 10));
}

// A cast member standing in a pose, scaled, with its feet at (x, y). A
// figure that would reach above the top margin is lowered until it fits: its
// feet go down behind the caption bar, as if it stood closer.
static void figure_at(picture& p, const char* dir, const char* pose_name, int x, int y, int scale, bool flip = false) {
    constexpr int TOP_MARGIN = 8;
    const character_spec* spec = cast_spec(dir);
    const pose* po = spec ? find_pose(spec->style, pose_name) : nullptr;
    if (!spec || !po) return;
    picture fig = draw_figure(*spec, *po, nullptr);
    figure_canvas cv = canvas_for(*spec);
    if (flip) fig = mirrored(fig);
    picture big = scaled(fig, scale);
    int hx = flip ? fig.w - 1 - cv.hot_x : cv.hot_x;
    int top = y - cv.hot_y * scale + opaque_bounds(fig).y0 * scale;
    if (top < TOP_MARGIN) y += TOP_MARGIN - top;
    blit(p, big, x - hx * scale, y - cv.hot_y * scale);
}

// An overlay frame holding one or two lines of text, centred on the screen.
static anim_frame caption(const std::string& line1, const std::string& line2, int y, int delay) {
    anim_frame f;
    f.pic = picture(320, 26, SCENE_CLEAR);
    fill_rect(f.pic, 0, 0, 320, 26, uint8_t(LP_DARK + 12));
    text_draw_shadowed(f.pic, (320 - text_width(line1)) / 2, 3, line1, COL_WHITE, COL_OUTLINE);
    if (!line2.empty()) text_draw_shadowed(f.pic, (320 - text_width(line2)) / 2, 14, line2, ramp_light(RAMP_YELLOW), COL_OUTLINE);
    f.top = y;
    f.delay = delay;
    f.transparent = SCENE_CLEAR;
    return f;
}

// A calm plate for text to stand on: inside the rectangle the sky turns
// almost black and whatever stood before it (buildings, figures) a shade
// lighter, a faint silhouette that nothing lit breaks; a light rim above
// and below.
static void calm_plate(picture& p, int x, int y, int w, int h) {
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) {
            const uint8_t v = p.get(xx, yy);
            const bool sky = v >= LP_SKY && v < LP_SKY + 16;
            p.set(xx, yy, uint8_t(sky ? LP_DARK + 13 : LP_DARK + 10));
        }
    fill_rect(p, x, y, w, 1, uint8_t(LP_LIGHT + 2));
    fill_rect(p, x, y + h - 1, w, 1, uint8_t(LP_LIGHT + 2));
}

static anim_frame full(picture p, int delay) {
    anim_frame f;
    f.pic = std::move(p);
    f.delay = delay;
    return f;
}

// The logo's letters V, Y and K as polygons in a 5 x 7 box, so that the V
// comes to a point and the strokes are bold at any size.
static const std::vector<std::vector<float>>& logo_letters() {
    static const std::vector<std::vector<float>> letters = {
        {0, 0, 1.75f, 0, 2.5f, 4.7f, 3.25f, 0, 5, 0, 3.1f, 7, 1.9f, 7},
        {0, 0, 1.75f, 0, 2.5f, 2.5f, 3.25f, 0, 5, 0, 3.3f, 3.9f, 3.3f, 7, 1.7f, 7, 1.7f, 3.9f},
        {0, 0, 1.7f, 0, 1.7f, 2.9f, 3.2f, 0, 5, 0, 3.0f, 3.4f, 5, 7, 3.2f, 7, 1.7f, 4.3f, 1.7f, 7, 0, 7},
    };
    return letters;
}

// "VYK" in gold at height y, each letter 5 x 7 units of scale pixels, 6 units
// apart, centred: a dark drop shadow, a light band across the top and a
// darker one along the bottom, and a dark edge.
static void title_text(picture& p, int y, int scale) {
    const float s = float(scale);
    int x = (320 - text_width("VYK", scale)) / 2;
    for (size_t k = 0; k < logo_letters().size(); ++k) {
        const std::vector<float>& shape = logo_letters()[k];
        const int n = int(shape.size()) / 2;
        std::vector<float> at(shape.size()), shadow(shape.size());
        for (int i = 0; i < n; ++i) {
            at[2 * i] = float(x) + (float(k) * 6 + shape[2 * i]) * s;
            at[2 * i + 1] = float(y) + shape[2 * i + 1] * s;
            shadow[2 * i] = at[2 * i] + s * 0.5f;
            shadow[2 * i + 1] = at[2 * i + 1] + s * 0.5f;
        }
        fill_polygon(p, shadow.data(), n, COL_OUTLINE);
        picture letter(p.w, p.h);
        fill_polygon(letter, at.data(), n, ramp_fill(RAMP_GOLD));
        for (int yy = y; yy < y + 7 * scale; ++yy)
            for (int xx = 0; xx < p.w; ++xx) {
                if (!letter.get(xx, yy)) continue;
                if (yy < y + 2 * scale) letter.set(xx, yy, ramp_light(RAMP_GOLD));
                else if (yy >= y + 5 * scale) letter.set(xx, yy, ramp_shade(RAMP_GOLD));
            }
        outline_outside(letter, ramp_dark(RAMP_GOLD));
        blit(p, letter, 0, 0);
    }
}

void scenes_draw(content& c) {
    // ---- backdrops
    {
        palette_rgb pal = backdrop_palette({4, 4, 10}, {20, 16, 40});
        picture p(320, 240);
        gradient(p);
        title_text(p, 70, 8);
        const std::string sub = "a beat-'em-up made with the Vyk engine";
        text_draw_shadowed(p, (320 - text_width(sub)) / 2, 140, sub, ramp_light(RAMP_GREY), COL_OUTLINE);
        c.pictures["data/bgs/logo"] = p;
        c.palettes["data/bgs/logo"] = pal;
    }
    // The title: the logo over the city, the two heroes, and a plate where
    // "PRESS START" blinks. The menus' backdrop keeps the logo and Bruno at
    // the left and lays one plate under everything the menus print (from x
    // 60 and y 90: the option menus, the control setup, the difficulty).
    palette_rgb title_pal = backdrop_palette({16, 10, 44}, {170, 70, 100});
    const std::string tagline = "STREETS OF THE NIGHT";
    picture title(320, 240);
    gradient(title);
    city(title, 200, 42);
    title_text(title, 20, 7);
    text_draw_shadowed(title, (320 - text_width(tagline)) / 2, 82, tagline, ramp_light(RAMP_CYAN), COL_OUTLINE);
    figure_at(title, "bruno", "idle0", 62, 226, 1);
    figure_at(title, "kira", "idle0", 258, 226, 1, true);
    calm_plate(title, 115, 153, 80, 22);
    c.pictures["data/bgs/title"] = title;
    c.palettes["data/bgs/title"] = title_pal;
    c.formats["data/bgs/title"] = picture_format::pcx;
    picture titleb(320, 240);
    gradient(titleb);
    city(titleb, 200, 42);
    title_text(titleb, 12, 7);
    text_draw_shadowed(titleb, (320 - text_width(tagline)) / 2, 71, tagline, ramp_light(RAMP_CYAN), COL_OUTLINE);
    figure_at(titleb, "bruno", "idle0", 26, 230, 1);
    calm_plate(titleb, 52, 84, 264, 152);
    c.pictures["data/bgs/titleb"] = titleb;
    c.palettes["data/bgs/titleb"] = title_pal;
    c.formats["data/bgs/titleb"] = picture_format::bmp;
    {
        palette_rgb pal = backdrop_palette({30, 20, 60}, {90, 40, 90});
        picture p(320, 240);
        gradient(p);
        const std::string h = "CHOOSE YOUR FIGHTER";
        text_draw_shadowed(p, (320 - text_width(h, 2)) / 2, 14, h, ramp_light(RAMP_GOLD), COL_OUTLINE, 2);
        // Two spotlit platforms where the heroes stand (their feet at y 230),
        // each with a plate below for the game's caption: the hero's name, or
        // which key joins.
        for (int k = 0; k < 2; ++k) {
            int cx = 83 + 155 * k;
            // the spotlight's beam: the backdrop a few steps lighter inside it
            picture beam(320, 240);
            float cone[8] = {float(cx - 9), 30, float(cx + 9), 30, float(cx + 46), 220, float(cx - 46), 220};
            fill_polygon(beam, cone, 4, 1);
            for (int y = 0; y < 240; ++y)
                for (int x = 0; x < 320; ++x)
                    if (beam.get(x, y)) p.set(x, y, uint8_t(std::min(LP_SKY + 15, p.get(x, y) + 3)));
            fill_ellipse(p, float(cx), 220, 48, 10, uint8_t(LP_PROP + 2));
            fill_ellipse(p, float(cx), 218, 44, 8, uint8_t(LP_PROP + 0));
            fill_rect(p, cx - 56, 230, 112, 10, uint8_t(LP_DARK + 12));
            fill_rect(p, cx - 56, 230, 112, 1, uint8_t(LP_LIGHT + 2));
        }
        c.pictures["data/bgs/select"] = p;
        c.palettes["data/bgs/select"] = pal;
    }

    // ---- logo: the letters come one by one, then the line under them
    {
        anim_gif a;
        a.pal = backdrop_palette({4, 4, 10}, {20, 16, 40});
        picture base(320, 240);
        gradient(base);
        a.frames.push_back(full(base, 40));
        picture logo = base;
        title_text(logo, 70, 8);
        for (int k = 0; k < 3; ++k) {
            anim_frame f;
            int x0 = (320 - text_width("VYK", 8)) / 2 + k * 48;
            f.pic = crop(logo, x0, 70, 48, 64);
            f.left = x0;
            f.top = 70;
            f.delay = 35;
            a.frames.push_back(f);
        }
        a.frames.push_back(caption("VYK DEMO GAME", "drawn and composed by code", 150, 250));
        c.anims["data/scenes/logo.gif"] = a;
    }
    // ---- intro: three pictures, each with its lines of story
    auto story_picture = [&](const char* path, std::array<uint8_t, 3> top, std::array<uint8_t, 3> bottom, auto&& paint,
                             std::vector<std::pair<std::string, std::string>> lines) {
        anim_gif a;
        a.pal = backdrop_palette(top, bottom);
        picture p(320, 240);
        gradient(p);
        paint(p);
        a.frames.push_back(full(p, 80));
        for (size_t i = 0; i < lines.size(); ++i) a.frames.push_back(caption(lines[i].first, lines[i].second, 200, i + 1 == lines.size() ? 350 : 250));
        c.anims[path] = a;
    };
    story_picture("data/scenes/intro1.gif", {8, 8, 30}, {80, 40, 90}, [](picture& p) { city(p, 190, 7); },
                  {{"The city never sleeps.", ""}, {"But lately it is afraid of the dark.", ""}});
    story_picture("data/scenes/intro2.gif", {40, 4, 10}, {120, 30, 30}, [](picture& p) {
        city(p, 200, 3);
        figure_at(p, "dirk", "idle0", 36, 202, 1);
        figure_at(p, "jax", "idle0", 86, 196, 1);
        figure_at(p, "vargo", "roar", 166, 196, 2);
        figure_at(p, "hook", "idle0", 236, 196, 1, true);
        figure_at(p, "rex", "aim0", 286, 202, 1, true);
    }, {{"Vargo and his gang took the streets.", ""}, {"Nobody dares to stand up to them.", ""}});
    story_picture("data/scenes/intro3.gif", {10, 30, 60}, {200, 120, 90}, [](picture& p) {
        city(p, 200, 9);
        figure_at(p, "bruno", "idle0", 110, 196, 2);
        figure_at(p, "kira", "idle0", 214, 196, 2, true);
    }, {{"Nobody... except Bruno and Kira.", ""}, {"Tonight they take the streets back.", "Press start!"}});
    // ---- how to play: the keys of both players and of a game pad, then each
    // move with a fighter showing it, ten of them in two columns. Everything
    // keeps 8 pixels from the edges.
    {
        anim_gif a;
        a.pal = backdrop_palette({10, 20, 40}, {40, 60, 90});
        picture p(320, 240);
        gradient(p);
        text_draw_shadowed(p, (320 - text_width("HOW TO PLAY", 2)) / 2, 4, "HOW TO PLAY", ramp_light(RAMP_GOLD), COL_OUTLINE, 2);
        // the key table on a dark plate with a light rim
        const int plate_top = 22, plate_bottom = 91;
        fill_rect(p, 8, plate_top, 304, plate_bottom - plate_top + 1, uint8_t(LP_DARK + 12));
        for (int x = 8; x < 312; ++x) {
            p.set(x, plate_top, uint8_t(LP_LIGHT + 2));
            p.set(x, plate_bottom, uint8_t(LP_LIGHT + 2));
        }
        for (int y = plate_top; y <= plate_bottom; ++y) {
            p.set(8, y, uint8_t(LP_LIGHT + 2));
            p.set(311, y, uint8_t(LP_LIGHT + 2));
        }
        struct key_row { const char* what; const char* one; const char* two; const char* pad; };
        const key_row keys[] = {
            {"", "Player 1", "Player 2", "Game pad"},
            {"Move", "Arrow keys", "I J K L", "D-pad/stick"},
            {"Attack", "Z", "U", "X"},
            {"Jump", "X", "O", "A"},
            {"Special", "C", "P", "Y"},
            {"Start", "Enter", "Space", "Start"},
        };
        const int column[4] = {16, 78, 156, 228};
        for (int r = 0; r < 6; ++r) {
            int y = plate_top + 3 + r * 9 + (r > 0 ? 1 : 0);
            const char* cells[4] = {keys[r].what, keys[r].one, keys[r].two, keys[r].pad};
            for (int k = 0; k < 4; ++k) {
                uint8_t colour = r == 0 || k == 0 ? ramp_light(RAMP_YELLOW) : COL_WHITE;
                text_draw_shadowed(p, column[k], y, cells[k], colour, COL_OUTLINE);
            }
        }
        small_text_draw(p, column[0], plate_bottom - 9, "Escape backs out of menus and pauses", ramp_light(RAMP_GREY),
                        COL_OUTLINE);
        a.frames.push_back(full(p, 60));
        struct step { const char* who; const char* pose; const char* what; const char* line1; const char* line2; };
        const step steps[] = {
            {"bruno", "walk0", "Walk", "Move; up and down go", "into the street"},
            {"kira", "jab1", "Attack", "Hits in a row make", "a combination"},
            {"bruno", "jkick", "Jump", "Attack in the air", "for a jump kick"},
            {"kira", "grab0", "Grab", "Walk into a foe;", "Attack hits, Back lets go"},
            {"bruno", "throw1", "Throw", "Grabbing, hold Back", "and press Attack"},
            {"kira", "spin1", "Special", "Hits all around;", "costs some health"},
            {"bruno", "dash1", "Dash attack", "Forward twice,", "then Attack"},
            {"kira", "rkick1", "Charged blow", "Hold Attack two", "seconds, then let go"},
            {"bruno", "get1", "Pick up", "Attack over food,", "money or a clock"},
            {"kira", "idle0", "Join in", "Second player: Start", "during a level"},
        };
        const int rows_top = plate_bottom + 2, row_height = 28;
        for (int i = 0; i < 10; ++i) {
            anim_frame f;
            f.pic = picture(152, row_height - 1, SCENE_CLEAR);
            const character_spec* spec = cast_spec(steps[i].who);
            picture fig = draw_figure(*spec, *find_pose(spec->style, steps[i].pose), nullptr);
            rect b = opaque_bounds(fig);
            // shrunk to fit a 26 x 26 corner beside the text
            int step = std::max({2, (b.width() + 25) / 26, (b.height() + 25) / 26});
            picture small(b.width() / step + 1, b.height() / step + 1, SCENE_CLEAR);
            for (int y = 0; y < small.h; ++y)
                for (int x = 0; x < small.w; ++x) {
                    uint8_t v = fig.get(b.x0 + x * step, b.y0 + y * step);
                    if (v) small.set(x, y, v);
                }
            for (int y = 0; y < small.h; ++y)
                for (int x = 0; x < small.w; ++x)
                    if (small.get(x, y) != SCENE_CLEAR) f.pic.set(x + (26 - small.w) / 2, y + f.pic.h - small.h, small.get(x, y));
            text_draw_shadowed(f.pic, 30, 0, steps[i].what, ramp_light(RAMP_YELLOW), COL_OUTLINE);
            small_text_draw(f.pic, 30, 10, steps[i].line1, COL_WHITE, COL_OUTLINE);
            small_text_draw(f.pic, 30, 19, steps[i].line2, COL_WHITE, COL_OUTLINE);
            f.left = 8 + (i % 2) * 156;
            f.top = rows_top + (i / 2) * row_height;
            f.delay = 120;
            f.transparent = SCENE_CLEAR;
            a.frames.push_back(f);
        }
        a.frames.back().delay = 600;
        c.anims["data/scenes/howto.gif"] = a;
    }
    story_picture("data/scenes/story.gif", {20, 10, 40}, {60, 40, 110}, [](picture& p) {
        city(p, 200, 21);
        figure_at(p, "tank", "pain1", 170, 200, 2);
    }, {{"Big Tank talked at last:", "\"Vargo runs the club by the river.\""}, {"The night is not over yet.", ""}});
    story_picture("data/scenes/ending.gif", {60, 90, 170}, {250, 190, 130}, [](picture& p) {
        city(p, 200, 33);
        figure_at(p, "bruno", "slam0", 120, 196, 2);
        figure_at(p, "kira", "spin1", 210, 196, 2, true);
    }, {{"Vargo is down and the gang is gone.", ""}, {"The streets are quiet again.", "Thanks for playing!"}});
}
