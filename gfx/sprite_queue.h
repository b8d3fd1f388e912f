#pragma once
// The sprite queue: up to 500 sprites per frame, each with a depth key,
// sorted and drawn together once per frame, then emptied.

#include <cstdint>

struct pixel_screen;
struct sprite_image;

constexpr int SPRITE_QUEUE_CAPACITY = 500;
constexpr uint32_t SPRITE_KEY_TEXT = 0xFFFFFFFFu;  // the key of text: drawn last

// Drawing modes of a queue entry.
constexpr int SPRITE_MODE_PLAIN = 0;
constexpr int SPRITE_MODE_REMAP = 1;  // table is a 256-byte colour map
constexpr int SPRITE_MODE_BLEND = 2;  // table is a 65,536-byte blending table

// Appends a sprite with its hot spot at (x, y) and depth key z (compared as
// unsigned: -1 is the text key). Ignored when the queue is full or sprite is
// nullptr; a nullptr table makes the entry plain. The sprite and table are
// borrowed: they must live until the queue is drawn.
void sprite_queue_add(int x, int y, uint32_t z, const sprite_image* sprite, int mode, const uint8_t* table);
// Sorts the queue by key (the engine's two-ended selection sort, which fixes
// the order of equal keys) and draws every entry onto screen; the queue is kept.
void sprite_queue_draw(pixel_screen* screen);
// Empties the queue.
void sprite_queue_reset();
// Entries queued since the last reset.
int sprite_queue_count();
