#pragma once
// Drawing the entities: once per displayed frame every entity is queued with
// its colour map or translucency, its reflection on a mirroring level and its
// shadow; blinking entities show 10 ticks of every 20. The debug view draws
// every body and attack box over the picture.

struct pixel_screen;

// Queue depths used across the level.
constexpr int DEPTH_PANEL = 155;
constexpr int DEPTH_PANEL_SCREEN = 156;
constexpr int DEPTH_SHADOW = 157;
constexpr int DEPTH_PANEL_NEON = 158;
constexpr int DEPTH_HOLE = 159;
constexpr int DEPTH_FRONT_PANEL = 282;
constexpr int DEPTH_REFLECTION_BASE = 300;  // a reflection's depth is 300 - z
constexpr int DEPTH_HUD = 10000;

// Queues every existing entity for this frame (sprite_queue_add): its
// sprite, its reflection on a mirroring level and its shadow (shadow numbers
// 1..6; any other draws none).
void entity_draw_all();

// The debug view: outlines every existing entity's body box (green) and,
// while it attacks with power, its attack box (red) straight onto screen,
// placed as the last entity_draw_all placed the sprites (the same scroll and
// play_y) and as the hit test counts them, edges included. The colours are
// the palette's nearest to pure green and red. Changes nothing of the game.
void entity_draw_boxes(pixel_screen* screen);
