#pragma once
// Image files in the pack: GIF, PCX and BMP, 8-bit paletted.
//
// One image is open at a time. A caller names a picture with or without its
// extension; image_open tries, in this order and stopping at the first that
// a reader accepts: name as GIF, "name.GIF" as GIF, name as PCX, "name.PCX"
// as PCX, name as BMP, "name.BMP" as BMP. Nothing here prints: every failure
// is a 0 or nullptr result and the caller reports it.
//
// A palette is 768 bytes: 256 entries of red, green, blue. A reader writes
// only the entries its file provides; the others keep their values.

#include <cstdint>

struct pixel_screen;
struct pixel_bitmap;

// Which reader holds the open image.
enum image_kind : int {
    IMAGE_KIND_NONE = 0,
    IMAGE_KIND_GIF = 1,
    IMAGE_KIND_BMP = 2,
    IMAGE_KIND_PCX = 3,
};

// Names this long or longer are refused before any attempt.
constexpr int IMAGE_NAME_LIMIT = 124;
// A picture whose pixel count exceeds this is refused before any allocation.
constexpr int64_t IMAGE_MAX_PIXELS = 64ll * 1024 * 1024;
// image_load_bitmap cuts larger widths and heights to this.
constexpr int IMAGE_BITMAP_MAX_SIDE = 4096;

// A new screen holding the picture name (tried as GIF, name.GIF, PCX,
// name.PCX, BMP, name.BMP), its 768-byte palette into palette when not
// nullptr; nullptr on failure. The screen's width is the picture's rounded
// down to a multiple of 4 (columns beyond are dropped); pixels a file does
// not cover are 0. The caller owns the screen (screen_free). No file stays open.
pixel_screen* image_load_screen(const char* name, const char* pack_name, uint8_t* palette);
// A new bitmap of the picture (sizes cut to 4,096), no palette; nullptr on
// failure. The caller owns the bitmap (bitmap_free). No file stays open.
pixel_bitmap* image_load_bitmap(const char* name, const char* pack_name);

// Opens the picture for image_read: 1 when a reader accepted a file, 0 when
// none did (nothing stays open then). Closes an image still open before.
int image_open(const char* name, const char* pack_name);
// Reads the open image into pixels (pitch bytes per row, rows rows; nullptr
// reads the palette only) and palette (768 bytes, or nullptr). 1 on success,
// 0 on failure or when no image is open. The image stays open.
int image_read(uint8_t* pixels, uint8_t* palette, int pitch, int rows);
// Closes the open image; safe when none is open.
void image_close();
// The open image's kind, width and height (as its header gives them; a BMP
// stored top-down reports its height positive). IMAGE_KIND_NONE and 0 x 0
// when nothing is open.
int image_kind_open();
int image_width();
int image_height();

