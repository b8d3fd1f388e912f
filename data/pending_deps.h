#pragma once
// STUB until the graphics and sound work land: declarations of the few
// functions the level and model loaders call that their owners have not
// published yet. Removed when the real headers arrive.

#include <cstdint>

struct pixel_bitmap;

// Builds a colour map from two pictures into the first empty one of seven
// slots; 1 when built, 0 otherwise.
int remap_from_images(uint8_t* slots[7], const char* base_path, const char* remap_path);
void background_load(const char* path, int build_tables);
void background_free();
void shared_palette_load();
int panel_add(const char* normal_path, const char* neon_path, const char* screen_path);
int frontpanel_add(const char* path);
void panels_free();
int panel_count();
int panel_max_width();
pixel_bitmap* water_load(const char* path);
void water_free();
void music_start(const char* path, int loop);
