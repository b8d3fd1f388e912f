#pragma once
// The frame step every screen of the game flow calls once per displayed
// frame: frame_update. It runs four steps that online play and the sync test
// also run one at a time:
//
//   frame_rules    in a level, the frame's own rules that go with its
//                  picture: the view's and the shake's steps, the neon cycle,
//                  the HUD's joining and the pause menu (they act on the keys
//                  of the frame before);
//   frame_draw     draws the state: the entities, the level and the HUD (in a
//                  level) or the backdrop; changes nothing of the game state;
//   frame_show     finishes the picture (queued sprites, health bars, the F1
//                  boxes, F4's spawn list and a failed reload's message),
//                  presents it (the machine's input for this frame
//                  is latched there) and empties the sprite queue;
//   frame_advance  reads the latched input into the player slots and
//                  advances game_time (core/game_clock.h) by whole ticks
//                  (200 a second, 100 in a completed level, at most 100 a
//                  frame), running the object engine and, in a level,
//                  spawning, scrolling and the level clock on each; a won
//                  level with no enemy left is over.
//
// and last feeds the music stream. Everything the game's rules change
// between two frames changes in frame_advance and frame_rules
// (engine/sim_state.h holds it); the other two change none of it.

#include <cstdint>

// in_level: called by the level loop. wait_retrace: the palette changed for
// this frame.
void frame_update(int in_level, int wait_retrace);

void frame_rules(int in_level);
void frame_draw(int in_level);
void frame_show(int in_level, int wait_retrace);
void frame_advance(int in_level);
// frame_advance with both players' keys given (online play) instead of read
// from the latched pads through the key settings.
void frame_advance_keys(int in_level, const uint32_t keys[2]);
