#pragma once
// The title screen and main menu: the program's home after the start-up.
// The logo runs once, then the title loop alternates between the blinking
// "PRESS START" state and the menu, replaying the intro scene when left
// alone. The back key in the menu goes back to "PRESS START"; on "PRESS
// START" it leaves the title (as the window closing does), returning to
// game_main, which ends the program normally.

#include <cstdint>

#include "game/menu.h"

constexpr int FREE_PLAY_CODE_LENGTH = 10;
constexpr uint32_t INTRO_REPEAT_TICKS = 4000;  // 20 seconds without a key
constexpr uint32_t LOGO_TICKS = 1200;           // the logo's longest showing
constexpr uint32_t LOGO_SKIP_KEYS = MENU_SKIP_KEYS;  // back, start, attack, jump, special

enum title_menu_item { TITLE_START_GAME = 0, TITLE_OPTIONS = 1, TITLE_HOW_TO_PLAY = 2, TITLE_ITEM_COUNT = 3 };

// What the title prints: "PRESS START" blinking at (129, 160), or the menu's
// items from (120, 160) a line of 10 pixels apart, in the menus' fonts
// (game/menu.h).
constexpr const char* TITLE_PRESS_START = "PRESS START";
constexpr int TITLE_PRESS_START_X = 129;
constexpr int TITLE_PRESS_START_Y = 160;
constexpr int TITLE_MENU_X = 120;
constexpr int TITLE_MENU_FIRST_Y = 160;
constexpr int TITLE_MENU_LINE_HEIGHT = 10;
inline constexpr const char* TITLE_MENU_TEXTS[TITLE_ITEM_COUNT] = {"Start game", "Options", "How to play"};

// The hidden code: ten game-key masks pressed in order in the "PRESS START"
// state grant unlimited credits until the program ends.
extern const uint32_t free_play_code[FREE_PLAY_CODE_LENGTH];
extern int free_play_position;  // masks matched so far, 0..10

// One step of the hidden code with the new keys of both players. Returns
// true on the step that completes it (the caller has just played one_up).
bool free_play_check(uint32_t newkeys);

// The logo: the "data/bgs/logo" backdrop until 1200 ticks have passed since
// boot or a key of LOGO_SKIP_KEYS is pressed, then the title music starts
// and the logo scene plays.
void title_logo();
// The title loop until quit; returns with the music still playing.
void title_screen_run();
