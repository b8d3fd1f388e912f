#pragma once
// Level play: while a level runs, level_tick works through the spawn list as
// the view advances, scrolls the view after the fighters, holds it at "wait"
// entries until the enemies are beaten and declares the level complete; the
// level clock counts down and its time-out knocks the fighters down. Also
// the spawning of one entry with its behaviour, the players' fighters and
// the screen shake.

#include <cstdint>

#include "engine/level_state.h"

struct game_entity;
struct level_def;
struct spawn_entry;

// The state starts over for a level: every field but the kept ones to its
// bracketed value; for the level just loaded (nullptr: none) the clock to
// 40000 and, on a leftward level, the view at the right end (width - 320).
// The level drawing starts over with it (level_draw_reset; the neon cycle
// steps on from where it was).
void level_play_reset(const level_def* loaded);
// Loads the level file at path (data/level.h: fatal on every failure) and
// starts the level-play state over for it.
void level_play_begin(const char* path);
// Unloads the current level and starts the state over with no level.
void level_play_end();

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

// For game makers trying a level: when on, level_play_begin prints the
// level's size ("Level data/levels/1.txt: 16 panels, 2560 pixels"), and
// level_tick prints one console line for every spawn list entry it handles
// ("View 30: spawn 'Dirk'", "... could not be spawned", "View 100: wait",
// "View 300: group 1 2"), when a wait ends ("View 100: go on") and once when
// the level is complete (its spawn list done and no enemy left, or its boss
// beaten), each with the scroll position it happened at; the time-out with
// nobody left prints "View 1200: level lost". Off at start-up.
void level_play_set_trace(bool on);
