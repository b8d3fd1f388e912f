// STUB until the game flow lands: shows the boot picture as the backdrop
// and waits for the back key (Escape) or the window to close.
#include "game/title.h"

#include "core/boot_picture.h"
#include "core/frame.h"
#include "game/settings.h"
#include "gfx/palette.h"
#include "gfx/screen.h"
#include "platform/platform.h"

void title_screen_run() {
    pixel_screen* backdrop = screen_alloc(BOOT_PICTURE_WIDTH, BOOT_PICTURE_HEIGHT);
    if (backdrop) boot_picture_draw(backdrop->pixels, game_palette);
    palette_apply(game_palette, game_settings.gamma, game_settings.gamma, game_settings.gamma,
                  game_settings.brightness, game_settings.brightness, game_settings.brightness);
    // The backdrop is released however the loop ends (a normal quit through
    // --frames ends inside frame_update), unless the shutdown's level
    // release has already freed it as the background.
    struct backdrop_guard {
        pixel_screen* screen;
        pixel_screen* previous = background_screen;
        ~backdrop_guard() {
            if (background_screen == screen) screen_free(screen);
            background_screen = previous;
        }
    } guard{backdrop};
    background_screen = backdrop;
    game_time = 0;
    auto back_pressed = [] { return (all_newkeys & 0x001) || (platform_input().events & FRAME_EVENT_BACK); };
    while (!back_pressed() && !platform_quit_requested()) frame_update(0, 0);
}
