// The scene player: the script reader and the loop that paces one animated
// picture by its frame delays.
#include "game/scene.h"

#include <iterator>

#include "core/exit.h"
#include "core/game_clock.h"
#include "data/script.h"
#include "game/frame.h"
#include "game/menu.h"
#include "gfx/background.h"
#include "gfx/gifanim.h"
#include "gfx/palette.h"
#include "gfx/screen.h"
#include "gfx/video.h"
#include "pak/pack.h"
#include "sound/mixer.h"
#include "sound/music.h"

namespace {

constexpr int SCENE_WIDTH = 320;
constexpr int SCENE_HEIGHT = 240;
constexpr int SCENE_PATH_SIZE = 256;  // an animation's path: 255 characters and the NUL
constexpr int SCENE_DEFAULT_DELAY = 100;  // hundredths: a frame without a delay shows for a second
constexpr uint32_t MS_PER_DELAY_UNIT = 10;

// The frames' clock: milliseconds of sound mixed while sound runs, else
// game_time at 5 milliseconds a tick.
struct scene_clock {
    bool sound;
    uint32_t last_time;  // game_time at the last reading
    uint32_t elapsed;    // milliseconds since the animation began

    void advance() {
        if (sound) {
            uint32_t ms = sound_elapsed_ms();
            // Sound stopped under the scene: the game clock carries on.
            if (ms == SOUND_NOT_STARTED) sound = false;
            else elapsed += ms;
        }
        if (!sound) elapsed += ((game_time - last_time) * 1000u) / TICKS_PER_SECOND;
        last_time = game_time;
    }
};

// The next frame onto the backdrop: blocks are read until one is a frame
// (GIFANIM_FRAME, its delay stored) or the picture ends (GIFANIM_END).
int next_frame(int x, int y, int* delay) {
    int result;
    do {
        result = gifanim_next(background_screen, delay, x, y);
    } while (result == GIFANIM_BLOCK);
    return result;
}

// One scene script being read: once a key has skipped an animation, the
// later "music" and "animation" lines are passed over.
struct scene_reader {
    bool skipping = false;
};

scene_reader& as_scene(void* reader) { return *static_cast<scene_reader*>(reader); }

// The commands of a scene script; any other line is passed over.
const script_command scene_commands[] = {
    {"music", "MUSIC LOOP",
     [](void* r, const char* line) {
         if (!as_scene(r).skipping) music_start(script_arg(line, 1), script_arg_number(line, 2));
     }},
    {"animation", "GIF X Y",
     [](void* r, const char* line) {
         if (as_scene(r).skipping) return;
         char picture[SCENE_PATH_SIZE];
         script_copy(picture, SCENE_PATH_SIZE, script_arg(line, 1));
         const int x = script_arg_number(line, 2);
         const int y = script_arg_number(line, 3);
         if (scene_animation(picture, x, y) == SCENE_ANIMATION_SKIPPED) as_scene(r).skipping = true;
     }},
    {"silence", "", [](void*, const char*) { music_stop(); }},
};

}  // namespace

const script_kind scene_kind = {"scene script", scene_commands, static_cast<int>(std::size(scene_commands)),
                                nullptr};

int scene_animation(const char* path, int x, int y) {
    background_free();
    background_screen = screen_alloc(SCENE_WIDTH, SCENE_HEIGHT);
    if (!background_screen) Shutdown("Out of memory!");
    screen_clear(background_screen);
    if (!gifanim_open(path, pack_name, game_palette)) return SCENE_ANIMATION_MISSING;

    game_time = 0;
    // The first reading of the sound clock starts it from now.
    scene_clock clock{sound_elapsed_ms() != SOUND_NOT_STARTED, 0, 0};
    uint32_t next = 0;
    int delay = SCENE_DEFAULT_DELAY;
    int result = GIFANIM_BLOCK;
    int frames = 0;
    for (;;) {
        if (clock.elapsed >= next) {
            result = next_frame(x, y, &delay);
            next += static_cast<uint32_t>(delay) * MS_PER_DELAY_UNIT;
        }
        if (result == GIFANIM_END) break;
        if (frames == 0) {
            video_wait_retrace();
            game_palette[0] = game_palette[1] = game_palette[2] = 0;
            palette_apply_settings(game_palette);
            frame_update(0, 0);
        } else {
            frame_update(0, 1);
        }
        ++frames;
        clock.advance();
        if (all_newkeys & MENU_SKIP_KEYS) break;
    }
    gifanim_close();
    // A picture that ended before its first frame showed nothing: the keys
    // still new are those of the screen before it, not a skip.
    if (frames > 0 && (all_newkeys & MENU_SKIP_KEYS)) return SCENE_ANIMATION_SKIPPED;
    return SCENE_ANIMATION_PLAYED;
}

void scene_play(const char* path) {
    script_text text;
    int size = 0;
    if (script_read_file(path, pack_name, &text, &size) != SCRIPT_READ_OK) return;
    scene_reader reader;
    script_run(path, text, scene_kind, &reader);
}
