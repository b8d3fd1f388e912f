#include "core/frame.h"

#include "core/startup.h"
#include "core/timer.h"
#include "engine/entity.h"
#include "engine/level_play.h"
#include "game/settings.h"
#include "gfx/palette.h"
#include "gfx/screen.h"
#include "gfx/sprite_queue.h"
#include "input/control.h"
#include "platform/video.h"
#include "sound/music.h"

uint32_t game_time = 0;
uint32_t all_newkeys = 0;

void frame_present_main() {
    if (!main_screen) return;
    if (video_screen) {
        screen_stretch(video_screen, main_screen);
        video_present_sized(video_screen->pixels, video_screen->width, video_screen->height);
    } else {
        video_present_sized(main_screen->pixels, main_screen->width, main_screen->height);
    }
}

void frame_update(int in_level, int wait_retrace) {
    // Draw: what is shown is the state the previous frame's ticks left.
    entity_draw_all();
    int complete = 0;
    if (in_level) {
        level_draw();
        hud_draw_panel();
        complete = level_complete;
    } else if (background_screen) {
        screen_copy(main_screen, background_screen);
    }
    sprite_queue_draw(main_screen);
    if (in_level) hud_draw_bars();
    if (wait_retrace) video_wait_retrace();
    frame_present_main();
    sprite_queue_reset();

    // Controls.
    control_update();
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
    uint32_t target = game_time + static_cast<uint32_t>(timer_get_interval(
                                      in_level && complete ? TICKS_PER_SECOND_COMPLETE : TICKS_PER_SECOND));
    if (game_paused) target = game_time;
    if (target > game_time + MAX_TICKS_PER_FRAME) target = game_time + MAX_TICKS_PER_FRAME;
    while (game_time < target) {
        entity_tick_all();
        if (in_level) {
            level_tick();
            if (level_time > 0) --level_time;
            else level_time_over();
        }
        ++game_time;
    }

    music_show_title();
    music_update();
}

fade_step_values fade_step(int step, int gamma, int brightness) {
    fade_step_values v;
    v.gamma_red = 256 - ((gamma + 256) * (64 - step)) / 64;
    v.gamma_green = gamma;
    v.gamma_blue = gamma;
    v.bright_red = v.bright_green = v.bright_blue = ((brightness + 256) * (64 - step)) / 64 - 256;
    return v;
}

void screen_fade_out() {
    timer_get_interval(24);
    int step = 0, due = 0;
    while (step < 64) {
        if (step <= due) {
            fade_step_values v = fade_step(step, game_settings.gamma, game_settings.brightness);
            video_wait_retrace();
            palette_apply(game_palette, v.gamma_red, v.gamma_green, v.gamma_blue, v.bright_red, v.bright_green,
                          v.bright_blue);
            ++step;
        } else {
            frame_present_main();
            music_update();
            int volume = ((64 - step) * game_settings.music_volume) / 64;
            music_set_volume(volume, volume);
            due += timer_get_interval(24);
        }
    }
    music_stop();
    screen_clear(main_screen);
    frame_present_main();
    video_wait_retrace();
    palette_apply(game_palette, game_settings.gamma, game_settings.gamma, game_settings.gamma,
                  game_settings.brightness, game_settings.brightness, game_settings.brightness);
}
