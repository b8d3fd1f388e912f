#include "game/frame.h"

#include "core/game_clock.h"
#include "core/settings.h"
#include "core/timer.h"
#include "engine/entity.h"
#include "engine/entity_draw.h"
#include "engine/hud.h"
#include "engine/level_draw.h"
#include "engine/level_play.h"
#include "engine/spawn_view.h"
#include "engine/tick.h"
#include "game/level_reload.h"
#include "game/online.h"
#include "gfx/palette.h"
#include "gfx/screen.h"
#include "gfx/sprite_queue.h"
#include "gfx/video.h"
#include "input/control.h"
#include "seam/platform.h"
#include "sound/music.h"

namespace {

struct frame_state {
    bool show_boxes = false;  // the debug view (F1): every entity's boxes over the picture
    bool show_spawn_list = false;  // F4: the level's spawn list over the picture
};

frame_state frame;

// What a game maker asked to see over a level, on top of everything: the
// spawn list and a failed reload's message. Their text goes through the
// sprite queue once more, after the picture's own queue was drawn.
void draw_maker_views() {
    sprite_queue_reset();
    if (frame.show_spawn_list) spawn_view_draw(main_screen);
    level_reload_draw_message(main_screen);
    sprite_queue_draw(main_screen);
}

}  // namespace

void frame_rules(int in_level) {
    if (!in_level) return;
    level_draw_update();
    hud_update();
}

void frame_draw(int in_level) {
    // What is shown is the state the previous frame's ticks left.
    entity_draw_all();
    if (in_level) {
        level_draw();
        hud_draw_panel();
    } else if (background_screen) {
        screen_copy(main_screen, background_screen);
    }
}

void frame_show(int in_level, int wait_retrace) {
    sprite_queue_draw(main_screen);
    if (in_level) hud_draw_bars();
    if (in_level && frame.show_boxes) entity_draw_boxes(main_screen);
    if (in_level) draw_maker_views();
    if (wait_retrace) video_wait_retrace();
    video_present_main();
    sprite_queue_reset();
    if (platform_input().events & FRAME_EVENT_DEBUG_BOXES) frame.show_boxes = !frame.show_boxes;
    if (platform_input().events & FRAME_EVENT_SPAWN_LIST) frame.show_spawn_list = !frame.show_spawn_list;
}

void frame_advance(int in_level) { frame_advance_keys(in_level, nullptr); }

void frame_advance_keys(int in_level, const uint32_t keys[2]) {
    // Controls.
    if (keys) {
        // Online: a player who left goes out of the game, on both sides alike.
        uint32_t played[2] = {keys[0], keys[1]};
        for (int p = 0; p < 2; ++p) {
            if (!(played[p] & GAME_KEY_LEFT_GAME)) continue;
            if (player_slots[p].entity || player_slots[p].lives > 0) player_leaves(p);
            played[p] = 0;
        }
        control_set_keys(played);
    } else {
        control_update();
    }
    all_newkeys = 0;
    for (int p = 0; p < 2; ++p) {
        player_slot& slot = player_slots[p];
        slot.keys = player_controls[p].keys;
        slot.newkeys = player_controls[p].newkeys;
        slot.presses = (slot.presses | slot.newkeys) & slot.keys;
        all_newkeys |= slot.newkeys;
    }

    // Ticks: the interval is consumed even while paused, so a pause does not
    // pile up time.
    const bool complete = in_level && level_play.level_complete;
    uint32_t target =
        game_time + static_cast<uint32_t>(timer_get_interval(complete ? TICKS_PER_SECOND_COMPLETE : TICKS_PER_SECOND));
    if (level_play.game_paused) target = game_time;
    if (target > game_time + MAX_TICKS_PER_FRAME) target = game_time + MAX_TICKS_PER_FRAME;
    while (game_time < target) {
        entity_tick_all();
        if (in_level) {
            level_tick();
            if (level_play.level_time > 0) --level_play.level_time;
            else level_time_over();
        }
        ++game_time;
    }
    if (in_level && level_play.level_complete && !entity_find_type(MODEL_TYPE_ENEMY)) level_play.level_over = 1;
}

void frame_update(int in_level, int wait_retrace) {
    frame_rules(in_level);
    frame_draw(in_level);
    frame_show(in_level, wait_retrace);
    uint32_t keys[2];
    if (online_lockstep_keys(keys)) frame_advance_keys(in_level, keys);
    else frame_advance(in_level);
    music_show_title();
    music_update();
}
