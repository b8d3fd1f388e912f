#pragma once
// The vector writers. Colour map: each run is mapped with 64-byte table
// permutes and written with a byte mask, so no pixel outside the run is read
// or written. Blending: a stretch of up to 64 pixels of one sprite colour c
// is blended through row c of the table (256 bytes) the same way, looked up
// by the screen bytes; stretches of several colours, runs under 8 pixels and
// runs that end in another colour than they start with go to the portable
// writer. Both need the processor's 512-bit byte permutes; builds for other
// processors, and processors without them, use the portable writers.

#include <cstdint>

struct pixel_screen;
struct sprite_image;

// True when this build has the vector writers and the processor can run them.
bool sprite_vector_remap_supported();
// Chooses the writer sprite_draw_remap uses from now on: the vector one when
// `on` and it is supported, else the portable one. Returns whether the vector
// writer is in use. At start-up it is in use whenever it is supported.
bool sprite_vector_remap_use(bool on);
// The same choice for sprite_draw_blend.
bool sprite_vector_blend_use(bool on);

// sprite_draw_remap and sprite_draw_blend through the vector writers. Call
// them only when sprite_vector_remap_supported() is true.
void sprite_draw_remap_vbmi(int x, int y, const sprite_image* sprite, pixel_screen* screen, const uint8_t* map);
void sprite_draw_blend_vbmi(int x, int y, const sprite_image* sprite, pixel_screen* screen, const uint8_t* table);
