// Queuing the entities' sprites, reflections and shadows for the frame, and
// the debug view that outlines their boxes.
#include "engine/entity_draw.h"

#include <cstdint>

#include "core/game_clock.h"
#include "data/level.h"
#include "engine/entity.h"
#include "engine/level_draw.h"
#include "engine/level_state.h"
#include "engine/tick.h"
#include "gfx/background.h"
#include "gfx/draw.h"
#include "gfx/palette.h"
#include "gfx/sprite_queue.h"
#include "gfx/sprite_table.h"

namespace {

constexpr uint32_t BLINK_PERIOD = 20;   // a blinking entity shows ...
constexpr uint32_t BLINK_HIDDEN = 10;   // ... after the first 10 ticks of every 20
constexpr float REFLECTION_Y = 310.0f;  // a reflection is drawn at 310 - z - altitude
constexpr int SHADOW_FIRST = 1;         // shadow numbers of the shared table
constexpr int SHADOW_LAST = SHADOW_SPRITE_COUNT - 1;

int clamp_to_int(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int>(v);
}

// A box's four edges, both ends of each included, as the hit test counts them.
void outline(const entity_rect& r, int colour, pixel_screen* screen) {
    const int left = clamp_to_int(r.left), right = clamp_to_int(r.right);
    const int top = clamp_to_int(r.top), bottom = clamp_to_int(r.bottom);
    draw_line(left, top, right, top, colour, screen);
    draw_line(left, bottom, right, bottom, colour, screen);
    draw_line(left, top, left, bottom, colour, screen);
    draw_line(right, top, right, bottom, colour, screen);
}

// The entity's current frame, or -1 when it plays nothing.
int current_frame(const game_entity& e) {
    if (!e.anim || e.frame < 0 || e.frame >= ANIM_FRAME_CAPACITY) return -1;
    return e.frame;
}

// The sprite's hot spot on the screen.
int hot_x(const game_entity& e) { return float_to_int(e.x - level_play.scroll_x); }
int hot_y(const game_entity& e, int32_t offset) { return float_to_int(e.z - e.altitude + static_cast<float>(offset)); }

}  // namespace

void entity_draw_all() {
    const level_def* level = level_current();
    const bool mirror = level && level->mirror;
    const uint32_t sprites = static_cast<uint32_t>(sprite_table_count());
    const float offset = static_cast<float>(entity_play_y);

    for (const game_entity& e : entity_pool) {
        if (!e.exists) continue;
        // Shown 10 ticks of every 20, shadow and all.
        if (e.blink && game_time % BLINK_PERIOD < BLINK_HIDDEN) continue;
        const int flipped = e.facing ? 0 : 1;
        const int x = hot_x(e);

        // Unsigned: a negative sprite number is outside the table too.
        if (static_cast<uint32_t>(e.sprite) < sprites) {
            const sprite_image* picture = sprite_table_get(e.sprite, flipped);
            int mode = SPRITE_MODE_PLAIN;
            const uint8_t* table = nullptr;
            if (e.remap) {
                mode = SPRITE_MODE_REMAP;
                table = e.remap;
            } else if (e.translucent) {
                mode = SPRITE_MODE_BLEND;
                table = screen_table;
            }
            const int depth = float_to_int(e.z);
            sprite_queue_add(x, hot_y(e, entity_play_y), static_cast<uint32_t>(depth), picture, mode, table);
            // The reflection lies behind the floor panels, whose reflecting
            // parts are transparent; it is never translucent.
            if (mirror) {
                const int y = float_to_int(REFLECTION_Y - e.z - e.altitude + offset);
                const int reflection_depth = float_to_int(static_cast<float>(DEPTH_REFLECTION_BASE) - e.z);
                sprite_queue_add(x, y, static_cast<uint32_t>(reflection_depth), picture,
                                 e.remap ? SPRITE_MODE_REMAP : SPRITE_MODE_PLAIN, e.remap);
            }
        }

        // The shadow stays on the floor under a jumping entity; none over a
        // hole or below the floor, and none for a shadow number the shared
        // table does not have.
        const int shadow = e.model ? e.model->shadow : 0;
        if (shadow >= SHADOW_FIRST && shadow <= SHADOW_LAST && e.altitude >= 0.0f &&
            level_hole_at(float_to_int(e.x), float_to_int(e.z)) == 0) {
            sprite_queue_add(x, float_to_int(e.z + offset), DEPTH_SHADOW,
                             sprite_table_get(shadow_sprites[shadow], flipped), SPRITE_MODE_BLEND, multiply_table);
        }
    }
}

void entity_draw_boxes(pixel_screen* screen) {
    if (!screen) return;
    const int green = palette_nearest(game_palette, 0, 255, 0);
    const int red = palette_nearest(game_palette, 255, 0, 0);
    // Bodies first, so that the attack boxes show on top of them.
    for (int pass = 0; pass < 2; ++pass) {
        for (const game_entity& e : entity_pool) {
            const int f = current_frame(e);
            if (!e.exists || f < 0) continue;
            const int64_t x = hot_x(e), y = hot_y(e, entity_play_y);
            const anim_def& anim = *e.anim;
            if (pass == 0 && anim.bbox_on[f]) {
                outline(entity_box_rect(anim.bbox[f], x, y, e.facing), green, screen);
            } else if (pass == 1 && (e.attacking || e.projectile) && anim.power[f] != 0 &&
                       !entity_box_empty(anim.attack[f])) {
                outline(entity_box_rect(anim.attack[f], x, y, e.facing), red, screen);
            }
        }
    }
}
