#include "spine/shutdown.h"

#include "core/console.h"
#include "core/exit.h"
#include "data/level.h"
#include "data/level_order.h"
#include "data/model_list.h"
#include "engine/autoplay.h"
#include "engine/entity.h"
#include "game/online.h"
#include "gfx/font.h"
#include "gfx/screen.h"
#include "gfx/sprite_table.h"
#include "gfx/video.h"
#include "sound/mixer.h"

// The release sequence. Every step accepts what was never created, since a
// shutdown can come from any point of the start-up.
void shutdown_release(const char* message) {
    autoplay_run_ended();  // a level still in play gets its figures
    online_close();        // the other side of an online game is told
    console_print("Shutdown() called: %s\n", message);
    gsvga_shutdown(message);

    console_print("Release level data...\n");
    level_order_clear();
    level_unload();
    level_drop_aside();  // a reload's old level, when the end came in the middle of one

    console_print("Release graphics data...\n");
    screen_free(main_screen);
    main_screen = nullptr;
    screen_free(video_screen);
    video_screen = nullptr;
    sprite_free_all();
    for (int font = 0; font < 4; ++font) font_free(font);

    console_print("Release game data...\n");
    entity_pool_free();
    model_free_all();
    model_cache_clear();

    console_print("Release timer...\n");
    console_print("Release input hardware...\n");

    console_print("Release sound system...\n");
    sound_exit();

    console_print("Done.\n\n");
    console_print("%s", message);
    gsvga_shutdown(message);
}
