#pragma once
// Level files: the current level_def with its spawn list, panel order and
// holes, and the pictures the level is drawn from.

#include <cstdint>

#include "data/script.h"
#include "gfx/layers.h"

constexpr int LEVEL_SPAWN_CAPACITY = 300;
constexpr int LEVEL_ORDER_CAPACITY = 1000;
constexpr int LEVEL_HOLE_CAPACITY = 20;
constexpr int LEVEL_TEXT_SIZE = 21;        // spawn names: 20 characters and the NUL
constexpr int LEVEL_MUSIC_PATH_SIZE = 256; // 255 characters and the NUL
constexpr int LEVEL_START_TIME = 40000;    // ticks on the level clock at the start

// Scrolling directions.
constexpr int32_t LEVEL_RIGHT = 0;
constexpr int32_t LEVEL_DOWN = 1;
constexpr int32_t LEVEL_LEFT = 2;
constexpr int32_t LEVEL_UP = 3;

// One entry of the spawn list. The level play takes it as a wait entry when
// wait is set, else as a group setting when group_min or group_max is not 0,
// else as a spawn.
struct spawn_entry {
    int32_t at;         // scroll position at which it takes effect
    int32_t wait;       // 1: hold the view until no enemy is left
    int32_t group_min;  // group entry: resume when fewer enemies than this
    int32_t group_max;  // group entry: go on while fewer enemies than this
    char name[LEVEL_TEXT_SIZE];   // model to spawn
    char alias[LEVEL_TEXT_SIZE];  // name shown instead; empty = the model's
    char item[LEVEL_TEXT_SIZE];   // item left when destroyed; empty = none
    int32_t item_2p;    // 1: the item only in a game of two players
    int32_t health;     // 0 = the model's
    int32_t x;          // relative to the view's left edge
    int32_t z;
    int32_t altitude;
    int32_t map;        // 0 = none, 1..7 = the model's colour maps
    int32_t boss;
    int32_t flip;
};

struct level_def {
    int32_t spawn_count;
    spawn_entry spawn[LEVEL_SPAWN_CAPACITY];
    int32_t order_count;
    int32_t order[LEVEL_ORDER_CAPACITY];  // panel index of each column, left to right
    int32_t holes_count;
    int32_t hole[LEVEL_HOLE_CAPACITY];    // x of each hole in the floor
    int32_t blocked;
    int32_t endhole;
    int32_t direction;  // LEVEL_RIGHT, LEVEL_DOWN, LEVEL_LEFT, LEVEL_UP
    int32_t width;      // order_count x panel_max_width
    int32_t rock;
    int32_t mirror;
    char bossmusic[LEVEL_MUSIC_PATH_SIZE];  // empty = none
    char music[LEVEL_MUSIC_PATH_SIZE];      // the last "music" line's file, started as it is read; empty = none
    // "keepinview": non-zero keeps the fights in the view. A fighter or an
    // enemy walking of its own will takes its body no farther out of the
    // view (one that is in stays in), and no enemy throws or shoots from
    // outside it. 0 (the default) plays as levels always have.
    int32_t keep_in_view;
};

// The commands of a level file (data/script.h).
extern const script_kind level_file_kind;

// Unloads the previous level, then loads the level file at path from the
// pack file as the current level. Every failure ends the program through
// Shutdown. (The level play starts its state over with level_play_begin,
// engine/level_play.h, which calls this.)
void level_load(const char* path);
// Frees the current level and its pictures (background, water, panels);
// safe when none is loaded.
void level_unload();
// The current level, or nullptr. Owned here until level_unload.
const level_def* level_current();

// A reload tries a level beside the current one: set_aside moves the level
// and its pictures (background with its palette and tables, panels, front
// panels, water, the wave table) aside, and no level is loaded; take_back
// unloads what was loaded since and puts the old level back, its palette
// applied again; drop_aside frees the old level for good. One set aside at
// a time (set_aside drops an earlier one); both are safe with none set aside.
void level_set_aside();
void level_take_back();
void level_drop_aside();

// Fills wave_table (gfx/layers.h) for the amplitude raised to 2 when below 2:
// 0 .. 2 x amplitude over one sine period. A "water" line calls it.
void level_fill_wave_table(int32_t amplitude);
