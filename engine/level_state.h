#pragma once
// The level-play state: the floor the engine's rules stand on. The view's
// position, the level's completion and clock, the pause, the spawn list's
// progress, the screen shake and the game's credits live in one plain struct
// that the rules read and write; the level play (engine/level_play.h) starts
// it over for every level and drives it. Nothing here runs a behaviour, so
// every rule may include it.

#include <cstdint>

constexpr int VIEW_WIDTH = 320;
constexpr int LEVEL_CONTINUE_TICKS = 4000;         // the continue countdown with credits left
constexpr int LEVEL_CONTINUE_NO_CREDIT_TICKS = 200;
constexpr uint32_t GO_ARROW_TICKS = 600;
constexpr int QUAKE_MAX = 4;

// The level-play state: level_play_reset (engine/level_play.h) gives the
// values in brackets; the fields marked [kept] live across levels.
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
    int32_t missiles;          // [0] knives, shots and star volleys enemies let fly in this level
    int32_t missiles_unseen;   // [0] of them, let fly by an enemy whose body stood outside the view
    int32_t credits;           // [kept] the game's credits, shared by both players; joining takes one
    int32_t free_play;         // [kept] joining takes no credit (the title's hidden code)
};
extern level_play_state level_play;

// Shakes the screen by amount (at most QUAKE_MAX) when that is more than now.
void quake_start(int amount);
