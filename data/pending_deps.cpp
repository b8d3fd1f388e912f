// STUB until the graphics and sound work land: every picture loads, panels
// count up to 26, and music never plays.
#include "data/pending_deps.h"

namespace {
int panels = 0;
}

int remap_from_images(uint8_t**, const char*, const char*) { return 1; }
void background_load(const char*, int) {}
void background_free() {}
void shared_palette_load() {}
int panel_add(const char*, const char*, const char*) {
    if (panels >= 26) return 0;
    ++panels;
    return 1;
}
int frontpanel_add(const char*) { return 1; }
void panels_free() { panels = 0; }
int panel_count() { return panels; }
int panel_max_width() { return panels ? 320 : 0; }
pixel_bitmap* water_load(const char*) { return nullptr; }
void water_free() {}
void music_start(const char*, int) {}
