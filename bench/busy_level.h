#pragma once
// A busy level set up headless for the benchmarks, from a pack built in
// memory (so a run needs no file): a background with wave water, panels
// with all three layers, a hole and front panels, fonts, the shared
// shadows and arrow, and six figure models of 4 frames each. The pool is
// mostly full: BUSY_ENTITIES figures standing in the view and on the floor
// (some with a colour map, some translucent), and both players with their
// HUD. The figures have every animation a behaviour may start (a looping
// stance for standing and walking, one swing with an attack box for every
// attack, one plain run through the frames for the rest), so the crowd can
// also be made to fight.
//
// The engine's state is global: the level is set up once per run, at the
// first call, and every benchmark that uses it shares it.

#include "core/game_clock.h"

constexpr int BUSY_SCREEN_WIDTH = 320;
constexpr int BUSY_SCREEN_HEIGHT = 240;
constexpr int BUSY_CHARACTER_MODELS = 6;  // C0 and C1 are players, C2..C5 enemies
constexpr int BUSY_ENTITIES = 120;        // figures of the pool's 150, besides the players
constexpr float BUSY_VIEW_X = 357;        // the view's left edge

// Sets the level up on the first call. Returns true when it is ready;
// false when it could not be set up (the caller skips its benchmark).
bool busy_level_ready();

// Turns the standing crowd into a fight, as a level spawns its fighters:
// every enemy figure spawned again at its place with its behaviours
// (those in the view drop in), the players standing at their start with
// theirs and their keys bound to the pads. It changes the live game state
// only (engine/sim_state.h): a state saved before and loaded after brings
// the standing crowd back.
void busy_level_start_fight();
