// Drawing a level: background and water painted straight into main_screen,
// the floor panels with their neon cycle, the holes and the front panels
// queued for the sprite queue, and the screen shake.
#include "engine/level_draw.h"

#include <cstdint>

#include "core/game_clock.h"
#include "data/level.h"
#include "engine/entity_draw.h"
#include "engine/level_state.h"
#include "gfx/background.h"
#include "gfx/bitmap.h"
#include "gfx/palette.h"
#include "gfx/panels.h"
#include "gfx/remap.h"
#include "gfx/screen.h"
#include "gfx/sprite_queue.h"
#include "gfx/sprite_table.h"

int32_t play_y = 0;
int32_t entity_play_y = 0;
const int32_t rock_offset[ROCK_OFFSET_COUNT] = {2, 2, 3, 4, 5, 6, 7, 7, 8, 8, 9, 9, 9, 9, 8, 8,
                                                7, 7, 6, 5, 4, 3, 2, 2, 1, 1, 0, 0, 0, 0, 1, 1};

namespace {

constexpr int PLAY_Y_LIFT = 4;           // with no shake the play area sits 4 pixels higher
constexpr uint32_t ROCK_TICKS = 25;      // one step of the rocking swing
constexpr uint32_t DRIFT_TICKS = 6;      // a rocking level's pictures drift a pixel this often
constexpr int WATER_BOTTOM = 160;        // the water band ends here
constexpr int WATER_PERSPECTIVE = 10;
constexpr int WATER_WAVE_STEP = 5;
constexpr int NEON_FIRST = LEVEL_NEON_FIRST;
constexpr int NEON_COLOURS = LEVEL_NEON_COLOURS;
constexpr uint32_t NEON_TICKS = 66;
constexpr int NEON_STEP = 2;
constexpr int PANEL_RIGHT_LIMIT = 321;   // columns are queued while they start left of this
constexpr int HOLE_Y = 199;
constexpr double FRONT_PANEL_SPEED = 1.4;
constexpr uint32_t QUAKE_STEP_TICKS = 8;
constexpr int64_t QUEUE_X_LIMIT = 1 << 24;  // far enough off screen for any picture

struct level_draw_state {
    // 0..7: the panels' colour cycle position. It starts at 0 once, when the
    // program starts, and runs on from level to level.
    int32_t neon_phase = 0;
};

level_draw_state drawing;

bool vertical(const level_def* level) {
    return level && (level->direction == LEVEL_DOWN || level->direction == LEVEL_UP);
}

// a mod m in 0..m-1 for any sign of a (m > 0).
int64_t wrap(int64_t a, int64_t m) {
    const int64_t r = a % m;
    return r < 0 ? r + m : r;
}

// A float view position as a whole number, safe for any value.
int64_t whole(double v) {
    if (!(v > -9.0e15)) return v != v ? 0 : -9000000000000000;  // NaN counts as 0
    if (v > 9.0e15) return 9000000000000000;
    return static_cast<int64_t>(v);
}

void draw_background(const level_def* level) {
    const pixel_screen* picture = background_screen;
    if (!picture || !main_screen) return;
    const level_play_state& s = level_play;
    if (vertical(level)) {
        const int64_t h = picture->height;
        if (h <= 0) return;
        const int64_t b = wrap(whole((static_cast<double>(s.scroll_y) + 0.5) / 2), h);
        for (int64_t y = level->direction == LEVEL_DOWN ? -b : b - h; y < main_screen->height; y += h)
            screen_put(main_screen, picture, 0, static_cast<int>(y));
        return;
    }
    const int64_t w = picture->width;
    if (w <= 0) return;
    int64_t b = whole((static_cast<double>(s.scroll_x) + 0.5) / 2);
    if (level && level->rock) b += game_time / DRIFT_TICKS;
    b = wrap(b, w);
    for (int64_t x = -b; x < main_screen->width; x += w) screen_put(main_screen, picture, static_cast<int>(x), 0);
}

// The band between the bottom of the background picture (the top of the
// screen when there is none) and y = 160.
void draw_water(const level_def* level) {
    const pixel_bitmap* water = water_bitmap();
    if (!water || !level || !main_screen || water->width <= 0) return;
    const int top = background_screen ? background_screen->height : 0;
    const int height = WATER_BOTTOM - top;
    if (height <= 0) return;
    int64_t w = whole(static_cast<double>(level_play.scroll_x) / 2);
    if (level->rock) {
        w += game_time / DRIFT_TICKS;
        // The layer repeats every picture width: keep the 8.8 offset small.
        const int offset = static_cast<int>(wrap(w, water->width) * 256);
        draw_perspective_layer(main_screen, 0, top, main_screen->width, height, offset, WATER_PERSPECTIVE, water);
    } else {
        draw_wave_layer(main_screen, 0, top, main_screen->width, height, static_cast<int>(wrap(w, water->width)), 0,
                        water, static_cast<int>(game_time & 0x7fffffff), WATER_WAVE_STEP);
    }
}

void step_neon() {
    level_play_state& s = level_play;
    if (game_time < s.neon_next_tick) return;
    for (int i = 0; i < NEON_COLOURS; ++i)
        identity_remap[NEON_FIRST + i] = static_cast<uint8_t>(NEON_FIRST + (i + drawing.neon_phase) % NEON_COLOURS);
    s.neon_next_tick = game_time + NEON_TICKS;
    drawing.neon_phase = (drawing.neon_phase + NEON_STEP) % NEON_COLOURS;
}

void queue_panels(const level_def* level) {
    const int64_t width = panel_max_width();
    if (panel_count() <= 0 || width <= 0) return;
    const int64_t v = vertical(level) ? 0 : whole(level_play.scroll_x);
    int64_t column = v / width;
    for (int64_t x = -(v % width); x < PANEL_RIGHT_LIMIT && column >= 0 && column < level->order_count;
         ++column, x += width) {
        const int panel = level->order[column];
        const int px = static_cast<int>(x);
        sprite_queue_add(px, play_y, DEPTH_PANEL, panel_layer(panel, PANEL_LAYER_NORMAL), SPRITE_MODE_PLAIN, nullptr);
        sprite_queue_add(px, play_y, DEPTH_PANEL_NEON, panel_layer(panel, PANEL_LAYER_NEON), SPRITE_MODE_REMAP,
                         identity_remap);
        sprite_queue_add(px, play_y, DEPTH_PANEL_SCREEN, panel_layer(panel, PANEL_LAYER_SCREEN), SPRITE_MODE_BLEND,
                         screen_table);
    }
}

void queue_holes(const level_def* level) {
    const sprite_image* hole = sprite_table_get(floor_hole_sprite, 0);
    if (!hole) return;
    const int64_t view = whole(level_play.scroll_x);
    for (int i = 0; i < level->holes_count && i < LEVEL_HOLE_CAPACITY; ++i) {
        const int64_t x = level->hole[i] - view;
        if (x < -QUEUE_X_LIMIT || x > QUEUE_X_LIMIT) continue;
        sprite_queue_add(static_cast<int>(x), play_y + HOLE_Y, DEPTH_HOLE, hole, SPRITE_MODE_PLAIN, nullptr);
    }
}

// Front panels repeat at the width of the first one's picture as stored
// (before trimming), so transparent margins keep the spacing the artist drew.
void queue_front_panels(const level_def* level) {
    const int count = frontpanel_count();
    const int64_t width = frontpanel_width(0);
    if (count <= 0 || width <= 0) return;
    const int64_t v = vertical(level) ? 0 : whole(static_cast<double>(level_play.scroll_x) * FRONT_PANEL_SPEED);
    int64_t index = v / width;
    for (int64_t x = -(v % width); x < PANEL_RIGHT_LIMIT; ++index, x += width)
        sprite_queue_add(static_cast<int>(x), play_y, DEPTH_FRONT_PANEL, frontpanel_get(static_cast<int>(index % count)),
                         SPRITE_MODE_PLAIN, nullptr);
}

}  // namespace

void level_draw_reset() {
    play_y = 0;
    entity_play_y = 0;
    identity_remap_reset();
}

level_draw_carry level_draw_state_now() {
    level_draw_carry c{};
    c.play_y = play_y;
    c.entity_play_y = entity_play_y;
    c.neon_phase = drawing.neon_phase;
    for (int i = 0; i < NEON_COLOURS; ++i) c.neon_map[i] = identity_remap[NEON_FIRST + i];
    return c;
}

void level_draw_set_state(const level_draw_carry& carry) {
    play_y = carry.play_y;
    entity_play_y = carry.entity_play_y;
    drawing.neon_phase = carry.neon_phase;
    for (int i = 0; i < NEON_COLOURS; ++i) identity_remap[NEON_FIRST + i] = carry.neon_map[i];
}

void level_draw_update() {
    level_play_state& s = level_play;
    if (s.scroll_x < 0) s.scroll_x = 0;
    const level_def* level = level_current();
    if (!level) return;
    // The neon cycle turns only while the level has panels to show it.
    if (panel_count() > 0 && panel_max_width() > 0) step_neon();
    entity_play_y = play_y;
    play_y = s.quake - PLAY_Y_LIFT;
    if (level->rock) play_y -= rock_offset[(game_time / ROCK_TICKS) % ROCK_OFFSET_COUNT];
    if (s.quake > 0 && game_time >= s.quake_next_tick) {
        --s.quake;
        s.quake_next_tick = game_time + QUAKE_STEP_TICKS;
    }
}

void level_draw() {
    const level_def* level = level_current();
    draw_background(level);
    draw_water(level);
    if (!level) return;
    queue_panels(level);
    queue_holes(level);
    queue_front_panels(level);
}
