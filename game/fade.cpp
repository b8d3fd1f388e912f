/*
 * Fades to black by stepping the palette from the settings' gamma and brightness toward dark.
 * screen_fade_out takes fade_step's values for each of 64 steps, paced on the timer at 24 a
 * second. Between steps it presents the picture, feeds the music and lowers its volume in step.
 */
#include "game/fade.h"

#include "core/settings.h"
#include "core/timer.h"
#include "game/online.h"
#include "gfx/palette.h"
#include "gfx/screen.h"
#include "gfx/video.h"
#include "sound/music.h"

fade_step_values fade_step(int step, int gamma, int brightness) {
    fade_step_values v;
    v.gamma_red = 256 - ((gamma + 256) * (64 - step)) / 64;
    v.gamma_green = gamma;
    v.gamma_blue = gamma;
    // Brightness falls evenly from the setting toward -256: with brightness 0, step 32 gives
    // 256*32/64-256 = -128 and step 63 gives -252.
    v.bright_red = v.bright_green = v.bright_blue = ((brightness + 256) * (64 - step)) / 64 - 256;
    return v;
}

void screen_fade_out() {
    // Online the game's clock is the frames' own (game/online.h): the fade
    // paces itself on the machine's timer and leaves the game's as it was.
    const bool keep_clock = online_active();
    const uint16_t kept = timer_start_point();
    // Consumes the time pending before the fade, so the first steps do not all run at once.
    timer_get_interval(24);
    int step = 0, due = 0;
    while (step < 64) {
        // Steps run while they are due; once caught up, each interval elapsed since then adds to
        // due.
        if (step <= due) {
            fade_step_values v = fade_step(step, game_settings.gamma, game_settings.brightness);
            video_wait_retrace();
            palette_apply(game_palette, v.gamma_red, v.gamma_green, v.gamma_blue, v.bright_red, v.bright_green,
                          v.bright_blue);
            ++step;
        } else {
            video_present_main();
            music_update();
            int volume = ((64 - step) * game_settings.music_volume) / 64;
            music_set_volume(volume, volume);
            due += timer_get_interval(24);
        }
    }
    music_stop();
    screen_clear(main_screen);
    video_present_main();
    video_wait_retrace();
    palette_apply(game_palette, game_settings.gamma, game_settings.gamma, game_settings.gamma,
                  game_settings.brightness, game_settings.brightness, game_settings.brightness);
    if (keep_clock) timer_set_start_point(kept);
}
