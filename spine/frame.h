#pragma once
// The frame step the start-up installs behind frame_update (core/frame.h):
// draw the entities, the level and the HUD or the backdrop, present, read
// both pads into the player slots, then advance game_time by whole ticks
// (200 a second, 100 in a completed level, at most 100 a frame), running the
// object engine and, in a level, spawning, scrolling and the level clock on
// each, and last feed the music stream.

void frame_run(int in_level, int wait_retrace);
