// Things that are not fighters: items, breakable obstacles, the steamer and
// its steam, the walker, the hit flash, knives, shots, stars and the bike.

#include "cast.h"
#include "figure.h"
#include "shapes.h"

#include <algorithm>
#include <cmath>

// Draws the pictures of everything that is not a fighter and registers them for the models that
// use them. Each drawing function paints shaded shapes onto a fresh transparent picture, with
// later shapes covering earlier ones. things_draw stores each frame in the art registry through
// put, under data/chars/<dir>/<frame>, together with its hot spot, body box and strike box, and
// stores portraits in pictures. things_models then describes, for each thing, the properties and
// animations that name those same frames. The two lists must therefore agree on dir and frame
// names.
static void put(art_registry& art, const std::string& path, picture pic, int hx, int hy, rect body, rect strike = {}) {
    frame_art fa;
    fa.pic = std::move(pic);
    fa.hot_x = hx;
    fa.hot_y = hy;
    fa.body = body;
    fa.strike = strike;
    art[path] = std::move(fa);
}

// A negative m shrinks the rect; for example grow({10,10,20,20}, -2) gives {12,12,18,18}.
static rect grow(rect r, int m) { return {r.x0 - m, r.y0 - m, r.x1 + m, r.y1 + m}; }

// ---- items: drawn on a 32x28 canvas with the hot spot at the bottom centre
static picture item_apple() {
    picture p(32, 28);
    // Drawn in order: fruit, stem, then a leaf over the stem's top.
    shaded_ellipse(p, 16, 19, 6.5f, 6, RAMP_RED);
    shaded_bar(p, 16, 13, 17, 9, 0.8f, RAMP_WOOD);
    shaded_ellipse(p, 20, 10, 3, 1.6f, RAMP_GREEN);
    return p;
}
static picture item_roast() {
    picture p(32, 28);
    shaded_ellipse(p, 16, 23, 13, 3, RAMP_CLOTH_WHITE);  // plate
    shaded_ellipse(p, 15, 17, 9, 6, RAMP_ORANGE);
    shaded_bar(p, 22, 15, 27, 10, 1.5f, RAMP_CLOTH_WHITE);  // the bone
    shaded_ellipse(p, 28, 9, 1.8f, 1.8f, RAMP_CLOTH_WHITE);
    return p;
}
static picture item_cash() {
    picture p(32, 28);
    // Three notes, each 1 px right and 3 px up from the last; drawing the bottom one first leaves
    // the top note whole.
    for (int i = 0; i < 3; ++i) shaded_box(p, 7 + i, 18 - i * 3, 18, 6, RAMP_GREEN);
    fill_rect(p, 14, 13, 6, 1, ramp_dark(RAMP_GREEN));
    fill_rect(p, 13, 12, 3, 3, ramp_light(RAMP_GOLD));
    return p;
}
static picture item_clock() {
    picture p(32, 28);
    shaded_ellipse(p, 16, 16, 9, 9, RAMP_GOLD);
    fill_circle(p, 16, 16, 6.6f, ramp_light(RAMP_CLOTH_WHITE));
    draw_line(p, 16, 16, 16, 11, COL_OUTLINE);
    draw_line(p, 16, 16, 19, 17, COL_OUTLINE);
    // Four tick marks a quarter turn apart at radius 5; the int() conversion truncates toward
    // zero.
    for (int i = 0; i < 4; ++i) p.set(16 + int(5 * std::cos(i * 1.5708f)), 16 + int(5 * std::sin(i * 1.5708f)), ramp_shade(RAMP_GREY));
    shaded_box(p, 14, 5, 4, 2, RAMP_GOLD);
    return p;
}
static picture item_life() {
    picture p(32, 28);
    // a gold star medal
    float pts[20];
    for (int i = 0; i < 10; ++i) {
        // Ten points starting at the top and stepping 36°, alternating between the outer radius
        // 10.5 and the inner radius 4.5.
        float a = -1.5708f + i * 3.14159f / 5, r = (i % 2) ? 4.5f : 10.5f;
        pts[2 * i] = 16 + r * std::cos(a);
        pts[2 * i + 1] = 15 + r * std::sin(a);
    }
    // Drawn on its own picture, so that the shading pass and outline_outside see only the star
    // before it is blitted onto p.
    picture star(32, 28);
    fill_polygon(star, pts, 10, ramp_fill(RAMP_GOLD));
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 32; ++x)
            if (star.get(x, y) && x + y > 33) star.set(x, y, ramp_shade(RAMP_GOLD));
    outline_outside(star, COL_OUTLINE);
    blit(p, star, 0, 0);
    fill_rect(p, 15, 12, 2, 5, ramp_light(RAMP_GOLD));
    return p;
}

// ---- obstacles: 48x48, hot spot bottom centre. Falling, they turn about
// their middle so that every frame stays inside the picture.
static constexpr float OBSTACLE_MID_Y = 25.0f;

static picture crate(float tilt, bool broken) {
    picture box(48, 48);
    shaded_box(box, 8, 10, 32, 30, RAMP_WOOD);
    // Plank seams at y = 17, 25 and 33.
    for (int k = 0; k < 3; ++k) fill_rect(box, 8, 17 + k * 8, 32, 1, ramp_dark(RAMP_WOOD));
    draw_line(box, 9, 11, 38, 38, ramp_shade(RAMP_WOOD));
    draw_line(box, 9, 12, 37, 38, ramp_shade(RAMP_WOOD));
    // An upright crate returns here unturned, so tilt only matters for a broken crate.
    if (!broken) return box;
    // Clears every third diagonal pixel in a 6 px column, which reads as a split down the boards.
    for (int y = 10; y < 40; ++y)
        for (int x = 20; x < 26; ++x)
            if ((x + y) % 3 == 0) box.set(x, y, 0);
    // A tumbling crate's corners reach further than the upright one: its
    // picture grows to the right and down (the hot spot stays where it is)
    // and the crate turns about a middle moved by as much.
    picture p(56, 54);
    // The turning point sits 4 px right of and 1 px below the 48x48 box's middle at (24, 25),
    // matching how much larger the 56x54 picture is.
    const float mx = 28.0f, my = OBSTACLE_MID_Y + 1.0f;
    float c = std::cos(tilt), s = std::sin(tilt);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            float dx = x - mx, dy = y - my;
            // For each pixel of the result, turns back by the tilt into the box's coordinates and
            // takes the nearest source pixel, so the turned crate has no gaps.
            int sx = int(std::lround(dx * c + dy * s + 24)), sy = int(std::lround(-dx * s + dy * c + OBSTACLE_MID_Y));
            p.set(x, y, box.get(sx, sy));
        }
    return p;
}

// A steel drum: a round body a little fuller at the middle, shaded across
// its width as a cylinder, two rolled hoops that curve with the body, and the
// lid seen from above with its rim and bung. Drawn point by point in the
// drum's own frame, so a tilted drum is as clean as an upright one.
static picture barrel(float tilt) {
    picture p(48, 48);
    // The lid is the vertical half-axis of the lid ellipse. mid_y = 23.5 is the drum's centre in
    // the picture.
    const float half_h = 14.5f, lid = 3.6f, mid_y = OBSTACLE_MID_Y - 1.5f;  // the bottom rim rests on the hot spot
    const float c = std::cos(tilt), s = std::sin(tilt);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x) {
            // Samples at pixel centres.
            float dx = x + 0.5f - 24.0f, dy = y + 0.5f - mid_y;
            float u = dx * c + dy * s, v = -dx * s + dy * c;  // across the drum, down its axis
            // The half-width bulges from 10.5 at the ends to 11.7 at the middle.
            float hw = 10.5f + 1.2f * (1.0f - (v / half_h) * (v / half_h));
            float t = std::clamp(u / 10.5f, -1.0f, 1.0f);
            // 3.6 at u = 0 and 0 at the edges, so the bottom edge and the hoops bow downward in
            // the middle.
            float curve = lid * std::sqrt(1.0f - t * t);  // how far the front of a circle round the drum dips
            // Lid ellipse centred at v = -half_h with half-axes 10.5 and 3.6; the pixel is inside
            // when top <= 1.
            float top = (u / 10.5f) * (u / 10.5f) + ((v + half_h) / lid) * ((v + half_h) / lid);
            bool in_lid = top <= 1.0f;
            bool in_body = std::fabs(u) <= hw && v >= -half_h && v <= half_h + curve;
            if (!in_lid && !in_body) continue;
            uint8_t col;
            if (in_lid) {
                float bung = ((u - 4.5f) / 2.2f) * ((u - 4.5f) / 2.2f) + ((v + half_h) / 1.1f) * ((v + half_h) / 1.1f);
                // The outer band of the lid ellipse (top > 0.62) is the rim, a small ellipse at u
                // = 4.5 is the bung, and the rest is the lid face.
                col = top > 0.62f ? ramp_light(RAMP_BLUE) : (bung <= 1.0f ? ramp_dark(RAMP_STEEL) : ramp_shade(RAMP_BLUE));
                // The rim's near half (v > -half_h) is steel light; the far half keeps the blue
                // light.
                if (top > 0.62f && v > -half_h) col = ramp_light(RAMP_STEEL);
            } else {
                float across = u / hw;  // -1 left edge .. 1 right edge
                // From left to right the bands take the ramp entries 1, 0, 1, 2, 3 after
                // RAMP_BLUE; for example across = 0.9 gives step 3.
                int step = across < -0.75f ? 1 : across < -0.2f ? 0 : across < 0.45f ? 1 : across < 0.8f ? 2 : 3;
                col = uint8_t(RAMP_BLUE + step);
                for (float hoop : {-5.0f, 5.5f}) {
                    // Each hoop bows with 0.9 of the bottom's curve. Its band takes steel one step
                    // further along than the body, with an entry-3 blue line just under it.
                    float d = v - (hoop + curve * 0.9f);
                    if (d > -1.0f && d < 0.6f) col = uint8_t(RAMP_STEEL + std::min(3, step + 1));
                    else if (d >= 0.6f && d < 1.4f) col = uint8_t(RAMP_BLUE + 3);
                }
                // The last 1.2 px above the curved bottom edge form a dark rim.
                if (v > half_h - 1.2f + curve) col = ramp_dark(RAMP_BLUE);
            }
            p.set(x, y, col);
        }
    // Outlined after the whole drum is drawn, so a tilted drum gets its outline along its turned
    // edges.
    outline_outside(p, COL_OUTLINE);
    return p;
}

// A 16x16 portrait of an obstacle: the whole thing scaled to fit a plate.
static picture obstacle_icon(const picture& pic) {
    rect b = opaque_bounds(pic);
    // The larger side of the opaque bounds sets the scale, so the thing keeps its proportions and
    // is centred on the plate.
    int side = std::max(b.width(), b.height());
    picture icon(16, 16, ramp_dark(RAMP_GREY));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // For example, bounds 32 wide give sx = b.x0 + 2x + 1, the middle of each 2-pixel
            // step. Transparent samples leave the grey plate showing.
            int sx = b.x0 - (side - b.width()) / 2 + (x * side + side / 2) / 16;
            int sy = b.y0 - (side - b.height()) / 2 + (y * side + side / 2) / 16;
            uint8_t v = pic.get(sx, sy);
            if (v) icon.set(x, y, v);
        }
    return icon;
}

// ---- effects
static picture flash(int stage) {
    picture p(32, 32);
    // Radii of 5, 9 and 13 for stages 0 to 2.
    float r = 5.0f + stage * 4.0f;
    float pts[16];
    for (int i = 0; i < 8; ++i) {
        // Eight points alternating between r and 0.45 r, turned a further 0.3 rad each stage.
        float a = i * 3.14159f / 4 + stage * 0.3f, rr = (i % 2) ? r * 0.45f : r;
        pts[2 * i] = 16 + rr * std::cos(a);
        pts[2 * i + 1] = 16 + rr * std::sin(a);
    }
    // The burst takes ramp entries 1, 2 and 3 after RAMP_FIRE_HOT for stages 0 to 2; the core
    // takes entries 0 to 2.
    fill_polygon(p, pts, 8, uint8_t(RAMP_FIRE_HOT + std::min(3, stage + 1)));
    fill_circle(p, 16, 16, r * 0.35f, uint8_t(RAMP_FIRE_HOT + stage));
    // Only the first two stages are outlined.
    if (stage < 2) outline_outside(p, ramp_fill(RAMP_FIRE_DEEP));
    return p;
}
static picture steam(int stage) {
    picture p(40, 40);
    // The radius grows from 4 to 13.5 over stages 0 to 5.
    float r = 4.0f + stage * 1.9f;  // the last puff still fits its picture
    // Stages 0 to 5 take steam entries 0, 0, 1, 1, 3, 3, so the puff jumps to the last entry as it
    // ends.
    uint8_t c = uint8_t(RAMP_STEAM + std::min(3, stage / 2 + (stage > 3 ? 1 : 0)));
    // Each stage, the three circles rise 2 px.
    fill_circle(p, 20, 34 - stage * 2.0f, r, c);
    fill_circle(p, 20 - r * 0.6f, 36 - stage * 2.0f, r * 0.7f, c);
    fill_circle(p, 20 + r * 0.6f, 35 - stage * 2.0f, r * 0.75f, c);
    // A small bright core in the first three stages only.
    if (stage < 3) fill_circle(p, 19, 32 - stage * 2.0f, r * 0.5f, uint8_t(RAMP_STEAM));
    return p;
}
static picture vent() {
    picture p(48, 16);
    shaded_box(p, 6, 5, 36, 7, RAMP_STEEL);
    // Slats every 4 px from x = 9 to x = 37.
    for (int x = 9; x < 40; x += 4) fill_rect(p, x, 6, 2, 5, ramp_dark(RAMP_STEEL));
    return p;
}
static picture cat(int frame, bool walking) {
    picture p(40, 28);
    // While walking, odd frames lift the body 1 px and the tail swings ±2 px. When idle, frame 1
    // lowers the tail tip by 1 px.
    float bob = walking ? (frame % 2) * 1.0f : 0;
    float tail = walking ? (frame % 2 ? -2.0f : 2.0f) : (frame ? 1.0f : 0.0f);
    // legs: two pairs, swinging when walking
    float sw = walking ? ((frame % 4) < 2 ? 3.0f : -3.0f) : 0.0f;
    // The far legs and tail are drawn before the body so it covers them; the near legs, head and
    // ears are drawn after.
    shaded_bar(p, 12, 18 - bob, 12 - sw, 24, 1.3f, RAMP_HAIR_BLACK);
    shaded_bar(p, 26, 18 - bob, 26 + sw, 24, 1.3f, RAMP_HAIR_BLACK);
    shaded_bar(p, 7, 14 - bob, 4, 8 + tail, 1.4f, RAMP_HAIR_BLACK);
    shaded_ellipse(p, 18, 16 - bob, 10, 4.5f, RAMP_HAIR_BLACK);
    shaded_bar(p, 16, 18 - bob, 16 + sw, 24, 1.3f, RAMP_HAIR_BLACK);
    shaded_bar(p, 23, 18 - bob, 23 - sw, 24, 1.3f, RAMP_HAIR_BLACK);
    shaded_ellipse(p, 30, 11 - bob, 4.5f, 4, RAMP_HAIR_BLACK);
    float ear[6] = {27, 8 - bob, 29, 3 - bob, 30.5f, 8 - bob};
    fill_polygon(p, ear, 3, ramp_fill(RAMP_HAIR_BLACK));
    float ear2[6] = {30.5f, 8 - bob, 33, 3 - bob, 34, 9 - bob};
    fill_polygon(p, ear2, 3, ramp_fill(RAMP_HAIR_BLACK));
    p.set(32, int(10 - bob), ramp_fill(RAMP_YELLOW));
    return p;
}
static picture knife() {
    picture p(24, 12);
    shaded_bar(p, 5, 6, 9, 6, 1.6f, RAMP_LEATHER);
    float blade[8] = {10, 4.5f, 19, 5.2f, 21.5f, 6.2f, 10, 7.6f};
    fill_polygon(p, blade, 4, ramp_fill(RAMP_STEEL));
    draw_hline(p, 11, 19, 5, ramp_light(RAMP_STEEL));
    outline_outside(p, COL_OUTLINE);
    return p;
}
// The shot is drawn where the shooter's gun fires: forwards and at chest
// height of the hot spot, which stays on the floor.
static picture shot(int frame) {
    picture p(64, 64);
    // Row 13, which is 45 px above row 58, where things_draw puts the hot spot.
    int y = 64 - 6 - 45;
    shaded_ellipse(p, 44, float(y), 3.5f, 2, RAMP_FIRE_HOT);
    // Three trail dashes behind the head, moving 2 px left per frame, on alternating rows and
    // further along the fire ramp.
    for (int i = 1; i <= 3; ++i) draw_hline(p, 44 - 4 - i * 4 - frame * 2, 44 - 2 - i * 4 - frame * 2, y + (i % 2), uint8_t(RAMP_FIRE_HOT + i));
    return p;
}
static picture star(int frame) {
    picture p(20, 20);
    float pts[16];
    for (int i = 0; i < 8; ++i) {
        // Four long and four short points, turned 0.39 rad per frame.
        float a = i * 3.14159f / 4 + frame * 0.39f, r = (i % 2) ? 2.5f : 7.5f;
        pts[2 * i] = 10 + r * std::cos(a);
        pts[2 * i + 1] = 10 + r * std::sin(a);
    }
    fill_polygon(p, pts, 8, ramp_fill(RAMP_STEEL));
    fill_circle(p, 10, 10, 1.6f, ramp_dark(RAMP_STEEL));
    outline_outside(p, COL_OUTLINE);
    return p;
}

// The bike, with or without its rider; wheels turn with the frame.
static picture bike(int frame, bool rider, figure_boxes* rider_boxes, int* hot_x, int* hot_y) {
    const character_spec& rs = rider_spec();
    figure_canvas cv = canvas_for(rs);
    // The picture takes the rider canvas's height, so the rider fits and the ridden and empty
    // frames match.
    int w = 120, h = cv.h;
    picture p(w, h);
    // The hot spot is at the bottom centre, on this floor row.
    int floor = h - 6;
    *hot_x = w / 2;
    *hot_y = floor;
    auto wheel = [&](float cx) {
        // Radius 9 with its centre 9 px above the floor, so each wheel touches the floor.
        float cy = float(floor) - 9;
        shaded_ellipse(p, cx, cy, 9, 9, RAMP_CLOTH_BLACK);
        fill_circle(p, cx, cy, 4.5f, ramp_fill(RAMP_STEEL));
        // Two crossed spokes, turned 0.8 rad per frame.
        float a = frame * 0.8f;
        for (int k = 0; k < 2; ++k) {
            float aa = a + k * 1.5708f;
            draw_line(p, int(cx - 4 * std::cos(aa)), int(cy - 4 * std::sin(aa)), int(cx + 4 * std::cos(aa)), int(cy + 4 * std::sin(aa)), ramp_dark(RAMP_STEEL));
        }
    };
    wheel(w / 2 - 26.0f);
    wheel(w / 2 + 28.0f);
    shaded_bar(p, w / 2 - 20.0f, floor - 20.0f, w / 2 + 22.0f, floor - 22.0f, 4, RAMP_RED);   // frame
    shaded_ellipse(p, w / 2 + 2.0f, floor - 27.0f, 11, 5, RAMP_RED);                           // tank
    shaded_bar(p, w / 2 + 20.0f, floor - 24.0f, w / 2 + 28.0f, floor - 9.0f, 1.6f, RAMP_STEEL); // fork
    shaded_bar(p, w / 2 + 16.0f, floor - 36.0f, w / 2 + 21.0f, floor - 27.0f, 1.4f, RAMP_STEEL);
    shaded_bar(p, w / 2 - 30.0f, floor - 16.0f, w / 2 - 12.0f, floor - 14.0f, 2, RAMP_STEEL);  // exhaust
    shaded_box(p, w / 2 - 16, floor - 31, 12, 4, RAMP_CLOTH_BLACK);                            // seat
    // An exhaust puff on odd frames.
    if (frame % 2) p.set(w / 2 - 33, floor - 15, ramp_light(RAMP_GREY));
    if (rider) {
        pose ride;
        // leaning over the tank, both hands on the grips, a foot on the peg
        ride.l(18).fa(54, 12).ba(50, 16).fl(78, 62).bl(70, 72).up(0);
        figure_boxes fb;
        picture fig = draw_figure(rs, ride, &fb);
        // seat the rider: the hip just above the seat, so the trousers rest on it
        int ox = w / 2 - 10 - cv.hot_x;
        // Places the figure so its hip row lands at floor - 36, above the seat that starts at
        // floor - 31, with its hot spot 10 px left of the bike's centre.
        int oy = int(std::lround((floor - 36) - cv.hot_y + figure_hip_height(rs)));
        blit(p, fig, ox, oy);
        // Only the body box is moved into the bike's coordinates; the callers use no other box.
        fb.body = {fb.body.x0 + ox, fb.body.y0 + oy, fb.body.x1 + ox, fb.body.y1 + oy};
        *rider_boxes = fb;
    }
    return p;
}

void things_draw(art_registry& art, std::map<std::string, picture>& pictures) {
    auto item = [&](const char* dir, picture pic) {
        // Items get their opaque pixels as their body box and a hot spot at (16, 25).
        rect b = opaque_bounds(pic);
        put(art, std::string("data/chars/") + dir + "/idle", pic, 16, 25, b);
        // the portrait is the item itself, centred on a 16x16 plate
        picture icon(16, 16, ramp_dark(RAMP_GREY));
        picture small(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) small.set(x, y, pic.get(b.x0 + x * b.width() / 16, b.y0 + y * b.height() / 16));
        // Blitting onto the plate lets the plate show through transparent pixels.
        blit(icon, small, 0, 0);
        pictures[std::string("data/chars/") + dir + "/icon"] = icon;
    };
    item("apple", item_apple());
    item("roast", item_roast());
    item("cash", item_cash());
    item("time", item_clock());
    item("life", item_life());

    picture c0 = crate(0, false);
    // The idle crate's body is 2 px inside its pixels. The falling frames have no body, so they
    // cannot be hit again.
    put(art, "data/chars/crate/idle", c0, 24, 42, grow(opaque_bounds(c0), -2));
    put(art, "data/chars/crate/fall0", crate(-0.35f, true), 24, 42, {});
    put(art, "data/chars/crate/fall1", crate(-0.8f, true), 24, 42, {});
    picture b0 = barrel(0);
    put(art, "data/chars/barrel/idle", b0, 24, 42, grow(opaque_bounds(b0), -2));
    put(art, "data/chars/barrel/fall0", barrel(-0.5f), 24, 42, {});
    put(art, "data/chars/barrel/fall1", barrel(-1.2f), 24, 42, {});
    pictures["data/chars/crate/icon"] = obstacle_icon(c0);
    pictures["data/chars/barrel/icon"] = obstacle_icon(b0);

    put(art, "data/chars/vent/idle", vent(), 24, 11, {});
    for (int i = 0; i < 6; ++i) put(art, "data/chars/steam/puff" + std::to_string(i), steam(i), 20, 36, {});
    for (int i = 0; i < 3; ++i) put(art, "data/chars/flash/flash" + std::to_string(i), flash(i), 16, 16, {});
    for (int i = 0; i < 2; ++i) put(art, "data/chars/cat/idle" + std::to_string(i), cat(i, false), 20, 24, {});
    for (int i = 0; i < 4; ++i) put(art, "data/chars/cat/walk" + std::to_string(i), cat(i, true), 20, 24, {});

    picture k = knife();
    // The knife has no body, only a strike box 1 px larger than its pixels.
    put(art, "data/chars/knife/knife", k, 12, 6, {}, grow(opaque_bounds(k), 1));
    for (int i = 0; i < 2; ++i) {
        picture s = shot(i);
        // Encloses the shot's head, an ellipse at (44, 13).
        rect head{38, 64 - 6 - 45 - 4, 50, 64 - 6 - 45 + 5};
        put(art, "data/chars/shot/shot" + std::to_string(i), s, 32, 58, {}, head);
    }
    for (int i = 0; i < 2; ++i) {
        picture s = star(i);
        put(art, "data/chars/star/star" + std::to_string(i), s, 10, 10, {}, grow(opaque_bounds(s), 0));
    }
    for (int i = 0; i < 2; ++i) {
        figure_boxes fb;
        int hx, hy;
        picture ridden = bike(i, true, &fb, &hx, &hy);
        // The strike area lies 14 to 40 px ahead of the hot spot and 40 px high; the ridden and
        // the empty bike share it.
        rect front{hx + 14, hy - 40, hx + 40, hy};
        put(art, "data/chars/rider/ride" + std::to_string(i), ridden, hx, hy, fb.body, front);
        picture empty = bike(i, false, &fb, &hx, &hy);
        // The empty frame passes no body box, so fb from the ridden call goes unused.
        put(art, "data/chars/rider/bike" + std::to_string(i), empty, hx, hy, {}, front);
        if (i == 0) {
            rect b = opaque_bounds(ridden);
            // The portrait is a 16x16 crop from the top of the ridden bike, 4 px right of centre.
            pictures["data/chars/rider/icon"] = crop(ridden, b.x0 + (b.width() - 16) / 2 + 4, b.y0, 16, 16);
        }
    }
}

static anim_src one(const char* name, std::vector<frame_ref> frames, bool loop, int power = 0, int drop = 0) {
    anim_src a;
    a.name = name;
    a.frames = std::move(frames);
    a.loop = loop;
    a.power = power;
    // power and drop default to 0.
    a.drop = drop;
    return a;
}

void things_models(std::vector<model_src>& out) {
    auto item = [&](const char* name, const char* dir, const char* props) {
        // Each property line ends in a newline, so props must be empty or end in its own newline.
        // Frame names here refer to the frames put under data/chars/<dir>/.
        out.push_back({name, dir, std::string("type item\n") + props + "shadow 1\nicon data/chars/" + dir + "/icon\n",
                       {one("idle", {{"idle", 100}}, false)}});
    };
    item("Apple", "apple", "health 20\n");
    item("Roast", "roast", "health 60\n");
    item("Cash", "cash", "score 1000\n");
    item("Time", "time", "");
    item("Life", "life", "");
    // Obstacles have two falling frames of 10 each that do not loop, and play the break sound when
    // destroyed.
    out.push_back({"Crate", "crate", "type obstacle\nhealth 10\nshadow 3\nicon data/chars/crate/icon\ndiesound data/sounds/break.wav\n",
                   {one("idle", {{"idle", 100}}, false), one("fall", {{"fall0", 10}, {"fall1", 10}}, false)}});
    out.push_back({"Barrel", "barrel", "type obstacle\nhealth 16\nshadow 3\nicon data/chars/barrel/icon\ndiesound data/sounds/break.wav\n",
                   {one("idle", {{"idle", 100}}, false), one("fall", {{"fall0", 10}, {"fall1", 10}}, false)}});
    // The vent names the Steam model below to load.
    out.push_back({"Vent", "vent", "type steamer\nload Steam\n", {one("idle", {{"idle", 100}}, false)}});
    out.push_back({"Steam", "steam", "type none\n",
                   {one("idle", {{"puff0", 8}, {"puff1", 8}, {"puff2", 10}, {"puff3", 10}, {"puff4", 12}, {"puff5", 12}}, false)}});
    out.push_back({"Cat", "cat", "type none\nspeed 12\nshadow 2\n",
                   {one("idle", {{"idle0", 40}, {"idle1", 40}}, true),
                    one("walk", {{"walk0", 8}, {"walk1", 8}, {"walk2", 8}, {"walk3", 8}}, true)}});
    out.push_back({"flash", "flash", "type none\n", {one("idle", {{"flash0", 3}, {"flash1", 3}, {"flash2", 4}}, false)}});
    // The knife, shot and star are enemies with only a strike box; power and drop are given as the
    // last two arguments of one.
    out.push_back({"Knife", "knife", "type enemy\n", {one("idle", {{"knife", 100}}, false, 8, 0)}});
    out.push_back({"Shot", "shot", "type enemy\n", {one("idle", {{"shot0", 4}, {"shot1", 4}}, true, 10, 1)}});
    out.push_back({"Star", "star", "type enemy\n", {one("idle", {{"star0", 4}, {"star1", 4}}, true, 6, 0)}});
    out.push_back({"Rider", "rider",
                   "type enemy\nsubtype biker\nhealth 30\nscore 800\nshadow 6\nicon data/chars/rider/icon\n"
                   "diesound data/sounds/die_kay.wav\nload K'\n",
                   {one("idle", {{"ride0", 6}, {"ride1", 6}}, true, 10, 1), one("pain", {{"bike0", 6}, {"bike1", 6}}, true, 8, 1)}});
}
