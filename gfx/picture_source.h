#pragma once
// Where the graphics loaders (fonts, backgrounds, sprites, panels, water,
// colour maps) get their pictures: the image readers of the pack file,
// unless a test has put pictures of its own in their place.

#include <cstdint>

struct pixel_screen;
struct pixel_bitmap;

using picture_screen_loader = pixel_screen* (*)(const char* name, const char* pack_name, uint8_t* palette);
using picture_bitmap_loader = pixel_bitmap* (*)(const char* name, const char* pack_name);

// A new screen of the picture, its palette into palette when not nullptr;
// nullptr when it cannot be loaded. The caller owns the screen.
pixel_screen* picture_load_screen(const char* name, const char* pack_name, uint8_t* palette);
// A new bitmap of the picture; nullptr when it cannot be loaded. The caller
// owns the bitmap.
pixel_bitmap* picture_load_bitmap(const char* name, const char* pack_name);

// Replaces the loaders (tests); nullptr restores the image readers.
void picture_source_set(picture_screen_loader screen_loader, picture_bitmap_loader bitmap_loader);
