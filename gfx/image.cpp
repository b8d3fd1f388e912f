// STUB until the image readers land: no picture can be loaded.
#include "gfx/image.h"

pixel_screen* image_load_screen(const char*, const char*, uint8_t*) { return nullptr; }
pixel_bitmap* image_load_bitmap(const char*, const char*) { return nullptr; }
