#pragma once
// The frame step every screen of the game flow calls once per displayed
// frame: draw the entities, the level and the HUD or the backdrop, present,
// read both pads into the player slots, then advance game_time
// (core/game_clock.h) by whole ticks (200 a second, 100 in a completed
// level, at most 100 a frame), running the object engine and, in a level,
// spawning, scrolling and the level clock on each, and last feed the music
// stream.

// in_level: called by the level loop. wait_retrace: the palette changed for
// this frame.
void frame_update(int in_level, int wait_retrace);
