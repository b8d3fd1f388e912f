#pragma once
// The background of a menu or level: its picture and palette, the
// "Loading..." screen, the HUD colours and the two blending tables built
// from the palette.

#include <cstdint>

// The current blending tables (65,536 bytes each), or nullptr: built by a
// background_load with tables, freed by background_free.
extern uint8_t* multiply_table;  // darkens: shadows, the lost part of life bars
extern uint8_t* screen_table;    // lightens: translucent characters, panel screen layers

// The HUD's five colours, nearest to these in the background's palette.
struct hud_colour_set {
    uint8_t hud_black;   // (0, 0, 0)
    uint8_t hud_red;     // (255, 0, 0)
    uint8_t hud_orange;  // (255, 150, 0)
    uint8_t hud_gold;    // (248, 184, 64)
    uint8_t hud_white;   // (255, 255, 255)
};
extern hud_colour_set hud_colours;

// The loading screen's text, in font 0 on a cleared screen.
constexpr const char* LOADING_TEXT = "Loading...";
constexpr int LOADING_X = 120;
constexpr int LOADING_Y = 110;
constexpr int LOADING_FONT = 0;

// Loads the picture at path as background_screen with its palette into
// game_palette (entry 0 black), applies it, shows the "Loading..." screen,
// picks the HUD colours and, when build_tables is not 0, reads the shared
// palette and builds both blending tables. Ends the program (Shutdown) with
// "Error loading file '%s'" when the picture cannot be loaded, and with
// "Failed to create colour conversion table! (Out of memory?)" when a table
// cannot be made.
void background_load(const char* path, int build_tables);
// Frees background_screen and both tables and sets them to nullptr.
void background_free();
// A reload tries a level's background beside the old one: set_aside moves
// background_screen, both tables, the HUD colours and game_palette aside
// (no background and no tables afterwards); take_back frees what was loaded
// since, puts the old ones back and applies the old palette; drop_aside
// frees the ones set aside. One set aside at a time (set_aside drops an
// earlier one); both are safe with none set aside.
void background_set_aside();
void background_take_back();
void background_drop_aside();
