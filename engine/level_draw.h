#pragma once
// Drawing a level: the background (tiled, drifting on rocking levels), the
// water band, the floor panels with their neon colour cycle, the holes, the
// front panels passing at 1.4 times the view's speed, and the screen shake.

#include <cstdint>

// The vertical offset of the play area this frame: quake - 4, minus the
// rocking swing on a rocking level. Entities are drawn with the previous
// frame's value, entity_play_y.
extern int32_t play_y;
extern int32_t entity_play_y;

constexpr int ROCK_OFFSET_COUNT = 32;
extern const int32_t rock_offset[ROCK_OFFSET_COUNT];

// The drawing's own rules of a level's frame, run before it is drawn: the
// view kept from running left of the level, play_y for this frame (the
// previous one kept as entity_play_y), the shake's step and the neon cycle's
// step. Changes only what the game state holds (engine/sim_state.h).
void level_draw_update();
// Paints background and water into main_screen and queues panels, holes and
// front panels; changes nothing else. Called by the frame step of a level.
void level_draw();
// A new level: play_y 0 and the colour maps plain until the first draw
// steps the colour cycle, which goes on where the last level left it.
void level_draw_reset();

constexpr int LEVEL_NEON_FIRST = 128;  // colours 128..135 of the neon layers cycle
constexpr int LEVEL_NEON_COLOURS = 8;
// The drawing's own state that the frames carry on: play_y, the neon
// cycle's position and the colour map entries it has set. For the game
// state's save and restore; level_draw_set_state also puts the entries back
// into the identity colour map.
struct level_draw_carry {
    int32_t play_y;
    int32_t entity_play_y;
    int32_t neon_phase;
    uint8_t neon_map[LEVEL_NEON_COLOURS];
};
level_draw_carry level_draw_state_now();
void level_draw_set_state(const level_draw_carry& carry);
