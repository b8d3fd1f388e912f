// STUB until the game flow lands: shows the boot picture as the backdrop
// and waits for the back key (Escape) or the window to close.
#include "game/title.h"

#include "core/boot_picture.h"
#include "core/frame.h"
#include "game/settings.h"
#include "gfx/background.h"
#include "gfx/palette.h"
#include "gfx/screen.h"
#include "platform/platform.h"

void title_screen_run() {
    pixel_screen* backdrop = screen_alloc(BOOT_PICTURE_WIDTH, BOOT_PICTURE_HEIGHT);
    if (backdrop) boot_picture_draw(backdrop->pixels, game_palette);
    palette_apply(game_palette, game_settings.gamma, game_settings.gamma, game_settings.gamma,
                  game_settings.brightness, game_settings.brightness, game_settings.brightness);
    // The backdrop belongs to the background slot from here on: whoever
    // frees the background (the next screen, or the shutdown) frees it.
    background_free();
    background_screen = backdrop;
    game_time = 0;
    while (!(all_newkeys & 0x001) && !platform_quit_requested()) frame_update(0, 0);
    background_free();
}
