#pragma once
// Sprites: pictures run-length encoded around a hot spot, palette index 0
// transparent, drawn plainly, through a colour map or through a blending table.
//
// The block: centre_x, centre_y, width, height (int32 each), then height
// row offsets (int32; row k's first run lies row_offset[k] bytes after the
// word row_offset[k] itself), then the rows. A row is a list of runs:
// skip (int32, transparent pixels before the run), count (int32, opaque
// pixels; 0 ends the row), count pixel bytes, 0 to 3 fill bytes to the next
// multiple of 4. The skips and counts of a row add up to 0, so a writer that
// follows them ends where the row began. An empty picture is the 32-byte
// sprite of eight zero words.

#include <cstddef>
#include <cstdint>

struct pixel_bitmap;
struct pixel_screen;

struct sprite_image {
    int32_t centre_x;       // picture column drawn at the x of a draw call
    int32_t centre_y;       // picture row drawn at the y of a draw call
    int32_t width;          // picture width in pixels
    int32_t height;         // picture height in rows
    int32_t row_offset[1];  // height words, then the run data
};

constexpr std::size_t SPRITE_EMPTY_SIZE = 32;

// Bytes sprite_encode writes for bitmap: 16 + 4 x height + for every run of
// every row (the closing run included) 8 + its count rounded up to 4; 32 when
// the width or height is 0 or less. The caller allocates that many bytes.
std::size_t sprite_size(const pixel_bitmap* bitmap);
// Writes the sprite of bitmap, with hot spot (centre_x, centre_y), into out
// (sprite_size bytes). An empty bitmap gives the empty sprite with centre 0, 0.
void sprite_encode(int centre_x, int centre_y, const pixel_bitmap* bitmap, void* out);

// Draws every opaque pixel of picture column c, row r at
// (x - centre_x + c, y - centre_y + r) when that lies on the screen.
void sprite_draw(int x, int y, const sprite_image* sprite, pixel_screen* screen);
// The same, each pixel written as map[sprite pixel] (256-byte colour map).
void sprite_draw_remap(int x, int y, const sprite_image* sprite, pixel_screen* screen, const uint8_t* map);
// The same, each pixel written as table[sprite pixel x 256 + screen pixel]
// (65,536-byte blending table).
void sprite_draw_blend(int x, int y, const sprite_image* sprite, pixel_screen* screen, const uint8_t* table);
