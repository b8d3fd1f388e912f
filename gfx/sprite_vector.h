#pragma once
// The vector colour-map writer: each run is mapped with 64-byte table
// permutes and written with a byte mask, so no pixel outside the run is read
// or written. It needs the processor's 512-bit byte permutes; builds for
// other processors, and processors without them, use the portable writer.

#include <cstdint>

struct pixel_screen;
struct sprite_image;

// True when this build has the vector writer and the processor can run it.
bool sprite_vector_remap_supported();
// Chooses the writer sprite_draw_remap uses from now on: the vector one when
// `on` and it is supported, else the portable one. Returns whether the vector
// writer is in use. At start-up it is in use whenever it is supported.
bool sprite_vector_remap_use(bool on);

// sprite_draw_remap through the vector writer. Call it only when
// sprite_vector_remap_supported() is true.
void sprite_draw_remap_vbmi(int x, int y, const sprite_image* sprite, pixel_screen* screen, const uint8_t* map);
