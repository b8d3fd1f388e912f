#pragma once
// The sprite queue: up to 500 sprites per frame, sorted and drawn together.

struct pixel_screen;

// Sorts the queue by key and draws every entry onto screen; the queue is kept.
void sprite_queue_draw(pixel_screen* screen);
// Empties the queue.
void sprite_queue_reset();
