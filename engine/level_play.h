#pragma once
// Level play: while a level runs, level_tick works through the spawn list as
// the view advances, scrolls the view after the fighters, holds it at "wait"
// entries until the enemies are beaten and declares the level complete; the
// level clock counts down and its time-out knocks the fighters down. Also
// the spawning of one entry with its behaviour, the players' fighters and
// the screen shake.

#include <cstdint>

struct game_entity;
struct level_def;
struct spawn_entry;

constexpr int VIEW_WIDTH = 320;
constexpr int LEVEL_CONTINUE_TICKS = 4000;         // the continue countdown with credits left
constexpr int LEVEL_CONTINUE_NO_CREDIT_TICKS = 200;
constexpr uint32_t GO_ARROW_TICKS = 600;
constexpr int QUAKE_MAX = 4;

// The level-play state: level_play_reset gives the values in brackets.
struct level_play_state {
    float scroll_x;            // [0] the view's left edge in level x
    int32_t scroll_pos;        // [0] how far the level has advanced (spawn entries' "at")
    float scroll_y;            // [0] advance of a vertical level
    int32_t level_time;        // [40000] ticks left; 0 runs the time-out
    int32_t level_complete;    // [0] won: no spawning, scrolling or hits; the clock at half speed
    int32_t level_over;        // [0] the level loop ends; the fighters' thinks stop
    int32_t time_over_shown;   // [0] the HUD shows "TIME OVER"
    int32_t game_paused;       // [0] the pause menu is open; no ticks run
    int32_t pause_choice;      // [0] 0 continue, 1 end game
    int32_t spawn_index;       // [0] next spawn entry to handle
    int32_t spawn_waiting;     // [0] a wait entry holds the view
    int32_t spawn_group_min;   // [100] spawning resumes below this many enemies
    int32_t spawn_group_max;   // [100] spawning goes on below this many enemies
    uint32_t go_arrow_until;   // [0] the "go on" arrow blinks until this time
    int32_t quake;             // [0] screen shake 0..4
    uint32_t quake_next_tick;  // [0]
    uint32_t level_update_tick;// [0] next run of level_tick's body
    uint32_t neon_next_tick;   // [0] next step of the panels' colour cycle
};
extern level_play_state level_play;

// The game's credits, shared by both players; the game sequence sets them,
// joining takes one unless free_play is set (the title's hidden code).
extern int32_t credits;
extern bool free_play;

// The state starts over for a level: every field to its bracketed value;
// for the level just loaded the clock to 40000 and, on a leftward level, the
// view at the right end (width - 320). The level drawing starts over with it
// (level_draw_reset; the neon cycle steps on at the level's first draw).
// Installed as the level loader's reset hook at start-up.
void level_play_reset(const level_def* loaded);

// Spawning, waiting, scrolling and completion; every tick of a level (the
// body runs every 2 ticks).
void level_tick();
// The time-out, on a tick when the level clock has run out.
void level_time_over();
// Spawns one entry with its behaviour by the model's type. nullptr when the
// model cannot be spawned (unknown, full pool).
game_entity* level_spawn_entry(const spawn_entry* entry);
// Puts player 0 or 1's chosen hero into the level; fatal when it cannot be
// spawned. Nothing when the slot has no model.
void player_spawn(int player);
// Shakes the screen by amount (at most 4) when that is more than now.
void quake_start(int amount);

// For game makers trying a level: when on, level_tick prints one console
// line for every spawn list entry it handles ("View 30: spawn 'Dirk'",
// "... could not be spawned", "View 100: wait", "View 300: group 1 2"),
// when a wait ends ("View 100: go on") and once when the level is complete
// (its spawn list done and no enemy left, or its boss beaten), each with the
// scroll position it happened at. Off at start-up.
void level_play_set_trace(bool on);
