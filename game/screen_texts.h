#pragma once
// Every text the screens print, with its font and place, listed page by
// page from the screens' own constants: the title and its menu, the option
// menus, the control setup of each player, the difficulty menu, the player
// select, the tally, game over, the loading screen and the HUD of a level
// in its states (two fighters, a second player joining or still to join,
// the pause menu). game/text_layout measures the pages with the loaded
// fonts.
//
// A place whose text changes (a menu line, selected or not; a value an
// option can show; a name) holds every text that can stand there, as
// alternatives of one slot. The game's own names (heroes, opponents, the
// level order's sets) come from a screen_names gathered from what the
// pack has loaded.

constexpr int SCREEN_TEXT_SIZE = 96;    // a text, its NUL included
constexpr int SCREEN_PAGE_TEXTS = 640;  // texts of a page, alternatives included
constexpr int SCREEN_PAGE_AREAS = 8;    // drawings of a page besides its texts
constexpr int SCREEN_NAMES = 128;       // names of each kind
constexpr int SCREEN_NAME_SIZE = 21;    // a model name or an alias: 20 characters and the NUL

// The widest figures the pages show where the game counts: a score, lives
// and a free-play game's credits.
constexpr unsigned SCREEN_SAMPLE_SCORE = 9999999;
constexpr int SCREEN_SAMPLE_LIVES = 9;
constexpr int SCREEN_SAMPLE_CREDITS = 99;

// Screen pixels: x, y of the top-left one, width by height (0 = none).
struct screen_box {
    int x = 0, y = 0, width = 0, height = 0;
};

// One text as a screen prints it. Texts of one slot are alternatives for
// the same place: they are never on the screen together. The texts of a
// slot follow one another in a page, and slots are numbered from 0 in the
// order they come.
struct screen_text {
    char text[SCREEN_TEXT_SIZE];
    int x, y;  // where the pen starts; the middle of the text when centred
    int font;
    int slot;
    bool centred;
};

struct screen_page {
    const char* name;  // "Sound options", "HUD, player 2 joining", ...
    screen_text texts[SCREEN_PAGE_TEXTS];
    int text_count;
    screen_box areas[SCREEN_PAGE_AREAS];  // bars and frames drawn straight onto the screen
    int area_count;
};

// The names the game can show: the heroes (every player model loaded, the
// secret ones too), every other name a fighter's opponent line can show
// (models loaded or known by the model list, the aliases of the level
// order's levels), and the most stages a set of the level order has.
struct screen_names {
    char heroes[SCREEN_NAMES][SCREEN_NAME_SIZE];
    int hero_count;
    char others[SCREEN_NAMES][SCREEN_NAME_SIZE];
    int other_count;
    int stages;
};

// Fills names from what is loaded (the model table, the model cache, the
// level order) and from the level files of the level order, read from the
// pack file pack. Names past SCREEN_NAMES of a kind are left out; a level
// file that cannot be read adds nothing.
void screen_names_gather(screen_names* names, const char* pack);

// The number of pages.
int screen_page_count();
// Lists page index (0 .. screen_page_count() - 1) into page, its texts
// from the screens' constants with names: the option menus from their
// tables, a number as the default settings and both ends of its range show
// it and both words of an on/off setting, every button name a
// key row of the control setup can show, the level order's set lines as
// they read while locked and once open. game_settings is left as it was.
void screen_page_list(int index, const screen_names& names, screen_page* page);
