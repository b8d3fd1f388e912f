// The title screen: logo, "PRESS START", the main menu and the hidden
// free-play code.
#include "game/title.h"

#include "core/game_clock.h"
#include "core/settings.h"
#include "engine/level_state.h"
#include "game/difficulty.h"
#include "game/frame.h"
#include "game/game_sequence.h"
#include "game/options_menu.h"
#include "game/scene.h"
#include "gfx/background.h"
#include "gfx/font.h"
#include "input/control.h"
#include "seam/platform.h"
#include "sound/mixer.h"
#include "sound/music.h"

// Up, up, down, down, left, right, left, right, jump, attack.
const uint32_t free_play_code[FREE_PLAY_CODE_LENGTH] = {
    GAME_KEY_UP,   GAME_KEY_UP,    GAME_KEY_DOWN, GAME_KEY_DOWN, GAME_KEY_LEFT,
    GAME_KEY_RIGHT, GAME_KEY_LEFT, GAME_KEY_RIGHT, GAME_KEY_JUMP, GAME_KEY_ATTACK,
};
// Set back to 0 whenever the intro scene replays.
int free_play_position = 0;

namespace {

constexpr const char* TITLE_MUSIC = "data/music/remix.vyk";
constexpr uint32_t GAME_KEYS_BUT_BACK = 0x1fe;
constexpr const char* INTRO_SCENE = "data/scenes/intro.txt";
constexpr const char* HOW_TO_PLAY_SCENE = "data/scenes/howto.txt";

// A next_intro of 0 plays the intro on the loop's first pass; redraw asks for the backdrop to be
// reloaded at the end of the pass.
struct title_state {
    bool quit = false;
    bool menu_shown = false;
    int selected = TITLE_START_GAME;
    uint32_t next_intro = 0;
    bool redraw = false;
};

// The back key backs out one step: from the menu to "PRESS START", from
// "PRESS START" out of the title. The window closing quits from either.
void back_step(title_state& state) {
    // A quit request does not return early, so the back key is still handled in the same pass.
    if (platform_quit_requested()) state.quit = true;
    if (!(all_newkeys & GAME_KEY_BACK)) return;
    if (state.menu_shown) {
        state.menu_shown = false;
        state.redraw = true;
    } else {
        state.quit = true;
    }
}

void run_choice(title_state& state) {
    switch (state.selected) {
    case TITLE_START_GAME: {
        int set = difficulty_menu();
        // Passes each player's new keys for this frame, masked by MENU_CHOOSE_KEYS.
        game_sequence(player_controls[0].newkeys & MENU_CHOOSE_KEYS, player_controls[1].newkeys & MENU_CHOOSE_KEYS,
                      set);
        state.menu_shown = false;
        state.redraw = true;
        break;
    }
    // This case leaves redraw as it is, so the backdrop is not reloaded after the options menu.
    case TITLE_OPTIONS:
        options_menu();
        break;
    case TITLE_HOW_TO_PLAY:
        scene_play(HOW_TO_PLAY_SCENE);
        state.redraw = true;
        break;
    }
    // Whatever the choice, the next intro is pushed INTRO_REPEAT_TICKS past the return.
    state.next_intro = game_time + INTRO_REPEAT_TICKS;
}

void press_start_step(title_state& state) {
    // Shown for 100 ticks of every 200: at game_time 250 (250 % 200 = 50) it shows, and at 350
    // (150) it is hidden.
    if (game_time % 200 < 100) font_print(TITLE_PRESS_START_X, TITLE_PRESS_START_Y, MENU_FONT, "%s", TITLE_PRESS_START);
    if (all_newkeys & GAME_KEY_START) {
        state.menu_shown = true;
        state.redraw = true;
    }
    // The code is only followed in this state, and the sound plays on the step that completes it.
    if (free_play_check(all_newkeys)) menu_sample(global_samples.one_up);
}

void menu_step(title_state& state) {
    for (int i = 0; i < TITLE_ITEM_COUNT; ++i)
        font_print(TITLE_MENU_X, TITLE_MENU_FIRST_Y + i * TITLE_MENU_LINE_HEIGHT,
                   i == state.selected ? MENU_FONT_SELECTED : MENU_FONT, "%s", TITLE_MENU_TEXTS[i]);
    // Any new key in the menu delays the intro; keys in the "PRESS START" state do not.
    if (all_newkeys) state.next_intro = game_time + INTRO_REPEAT_TICKS;
    state.selected = menu_move(state.selected, TITLE_ITEM_COUNT, all_newkeys);
    if (all_newkeys & MENU_CHOOSE_KEYS) {
        menu_sample(global_samples.beep2);
        run_choice(state);
    }
}

}  // namespace

bool free_play_check(uint32_t newkeys) {
    if (!level_play.free_play && free_play_position < FREE_PLAY_CODE_LENGTH &&
        (newkeys & free_play_code[free_play_position])) {
        if (++free_play_position == FREE_PLAY_CODE_LENGTH) {
            level_play.free_play = 1;
            return true;
        }
    } else if (newkeys & GAME_KEYS_BUT_BACK) {
        // Any other new key within GAME_KEYS_BUT_BACK restarts the code, counting it as the first
        // step when it matches free_play_code[0]. After up, up the expected mask is down, so a
        // third up leaves the position at 1. New keys outside that mask, or no keys, keep the
        // position.
        free_play_position = (newkeys & free_play_code[0]) ? 1 : 0;
    }
    return false;
}

void title_logo() {
    background_load("data/bgs/logo", 0);
    // The do-while draws at least one frame, even when game_time is already past LOGO_TICKS.
    do {
        frame_update(0, 0);
    } while (game_time < LOGO_TICKS && !(all_newkeys & LOGO_SKIP_KEYS) && !platform_quit_requested());
    music_start(TITLE_MUSIC, 1);
    scene_play("data/scenes/logo.txt");
}

void title_screen_run() {
    title_state state;
    while (!state.quit) {
        // The replay returns to "PRESS START", drops a half-entered code and asks for a redraw.
        if (game_time >= state.next_intro) {
            scene_play(INTRO_SCENE);
            frame_update(0, 0);
            state.next_intro = game_time + INTRO_REPEAT_TICKS;
            state.redraw = true;
            state.menu_shown = false;
            free_play_position = 0;
        }
        back_step(state);
        if (!state.menu_shown) press_start_step(state);
        else menu_step(state);
        if (state.redraw) {
            // The menu and "PRESS START" each have their own backdrop, loaded without blending
            // tables.
            background_load(state.menu_shown ? "data/bgs/titleb" : "data/bgs/title", 0);
            // Restarts the title music only when music_get_info reports that none is playing.
            if (!music_get_info(nullptr, nullptr)) music_start(TITLE_MUSIC, 1);
            state.redraw = false;
        }
        frame_update(0, 0);
    }
}
