#pragma once
// The HUD of a level: per player the name and score, portrait, lives, the
// opponent's line, the joining of a player who presses start, and credits;
// the clock, "TIME OVER", the "go on" arrow and the pause menu; then the
// health bars and the clock's box drawn straight onto main_screen.

// Where the HUD prints. Each player's part starts 180 pixels right of the
// one before; the y of every line is below the HUD's offset (the settings'
// hud_offset). Fonts: 0 small text, 1 the pause menu's choice, 3 large.
constexpr int HUD_FONT_SMALL = 0;
constexpr int HUD_FONT_SELECTED = 1;
constexpr int HUD_FONT_LARGE = 3;
constexpr int HUD_PLAYER_COLUMN = 180;
constexpr int HUD_ICON_X = 2;            // the portrait, beside the name
constexpr int HUD_NAME_X = 21;           // the fighter's name and score, or joining and credits
constexpr int HUD_NAME_Y = 2;
constexpr int HUD_SELECT_Y = 12;         // "Select hero" under the name while joining
constexpr int HUD_OPPONENT_Y = 19;       // the opponent's name and portrait
constexpr int HUD_LIVES_MARK_X = 124;    // "x" before the lives
constexpr int HUD_LIVES_MARK_Y = 9;
constexpr int HUD_LIVES_X = 131;         // the lives, large
constexpr int HUD_LIVES_Y = 2;
constexpr int HUD_BAR_X = 20;            // the fighter's health bar, and the opponent's below it
constexpr int HUD_BAR_Y = 10;
constexpr int HUD_OPPONENT_BAR_Y = 27;
constexpr int HUD_BAR_FULL = 100;        // a bar's most pixels of health
constexpr int HUD_BAR_WIDTH = HUD_BAR_FULL + 3;  // the longest bar with its frame and shadow
constexpr int HUD_BAR_HEIGHT = 8;        // frame and shadow
constexpr int HUD_CLOCK_X = 151;         // the time, large, in its box
constexpr int HUD_CLOCK_Y = 6;
constexpr int HUD_CLOCK_BOX_LEFT = 148;  // the box's white frame; its black shadow a pixel lower right
constexpr int HUD_CLOCK_BOX_TOP = 3;
constexpr int HUD_CLOCK_BOX_RIGHT = 169;
constexpr int HUD_CLOCK_BOX_BOTTOM = 23;
constexpr int HUD_TIME_OVER_X = 113;     // on the screen, not below the offset
constexpr int HUD_TIME_OVER_Y = 110;
constexpr int HUD_PAUSE_X = 130;         // the pause menu, on the screen
constexpr int HUD_PAUSE_Y = 100;
constexpr int HUD_CONTINUE_Y = 120;
constexpr int HUD_END_GAME_Y = 132;
constexpr const char* HUD_SCORE_TEXT = "%s - %u";  // name and score
constexpr const char* HUD_LIVES_MARK = "x";
constexpr const char* HUD_LIVES_TEXT = "%i";
constexpr const char* HUD_SELECT_TEXT = "Select hero";
constexpr const char* HUD_CREDIT_TEXT = "Credit %i";
constexpr const char* HUD_PRESS_START = "Press start";
constexpr const char* HUD_CLOCK_TEXT = "%02i";
constexpr const char* HUD_TIME_OVER = "TIME OVER";
constexpr const char* HUD_PAUSE = "pause";
constexpr const char* HUD_CONTINUE = "Continue";
constexpr const char* HUD_END_GAME = "End game";

// The HUD's own rules of a frame, run before it is drawn, on the keys of the
// frame before: a player without a fighter joins with start while credits
// last and then chooses a hero; start (or back) opens the pause menu, whose
// keys choose Continue or End game; "TIME OVER" goes once the clock runs
// again. Changes only what the game state holds (engine/sim_state.h).
void hud_update();
// Queues the HUD's texts and pictures; changes nothing.
void hud_draw_panel();
// Draws the health bars and the time box onto main_screen.
void hud_draw_bars();
// One bar at (x, y) showing value of full (each at most 100 pixels; health
// above 100 shows as an orange layer from the left). Nothing for full <= 0.
void hud_health_bar(int x, int y, int value, int full);
