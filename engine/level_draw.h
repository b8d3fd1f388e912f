#pragma once
// Drawing a level: the background (tiled, drifting on rocking levels), the
// water band, the floor panels with their neon colour cycle, the holes, the
// front panels passing at 1.4 times the view's speed, and the screen shake.

#include <cstdint>

// The vertical offset of the play area this frame: quake - 4, minus the
// rocking swing on a rocking level. Entities use the previous frame's value.
extern int32_t play_y;

constexpr int ROCK_OFFSET_COUNT = 32;
extern const int32_t rock_offset[ROCK_OFFSET_COUNT];

// Paints background and water into main_screen and queues panels, holes and
// front panels. Called by the frame step of a level.
void level_draw();
// A new level: play_y 0 and the colour maps plain until the first draw
// steps the colour cycle, which goes on where the last level left it.
void level_draw_reset();
