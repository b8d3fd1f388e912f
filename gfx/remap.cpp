// Colour maps from a base picture and a recoloured copy of it.
#include "gfx/remap.h"

#include <strings.h>

#include <algorithm>
#include <new>

#include "gfx/bitmap.h"
#include "gfx/picture_source.h"
#include "pak/pack.h"

uint8_t identity_remap[REMAP_SIZE];

void identity_remap_reset() {
    for (int i = 0; i < REMAP_SIZE; ++i) identity_remap[i] = static_cast<uint8_t>(i);
}

int remap_from_images(uint8_t* slots[REMAP_SLOTS], const char* base_path, const char* remap_path) {
    // Equal paths would only rebuild the identity map, so no slot is used.
    if (strcasecmp(base_path, remap_path) == 0) return 0;
    int slot = 0;
    while (slot < REMAP_SLOTS && slots[slot]) ++slot;
    if (slot == REMAP_SLOTS) return 0;

    auto* map = new (std::nothrow) uint8_t[REMAP_SIZE];
    if (!map) return 0;
    pixel_bitmap* base = picture_load_bitmap(base_path, pack_name);
    // The second picture is loaded only when the first succeeded.
    pixel_bitmap* remap = base ? picture_load_bitmap(remap_path, pack_name) : nullptr;
    if (!base || !remap) {
        bitmap_free(base);
        delete[] map;
        return 0;
    }
    // Starting from identity keeps colours absent from the base picture unchanged.
    for (int i = 0; i < REMAP_SIZE; ++i) map[i] = static_cast<uint8_t>(i);
    // Only the overlap of both pictures is used. If base colour 5 meets remap 9 and later remap
    // 12, map[5] ends as 12.
    const int width = std::min(base->width, remap->width), height = std::min(base->height, remap->height);
    for (int y = 0; y < height; ++y) {
        const uint8_t* from = base->pixels + static_cast<size_t>(y) * base->width;
        const uint8_t* to = remap->pixels + static_cast<size_t>(y) * remap->width;
        for (int x = 0; x < width; ++x) map[from[x]] = to[x];
    }
    bitmap_free(base);
    bitmap_free(remap);
    slots[slot] = map;
    return 1;
}

// delete[] on nullptr does nothing.
void remap_free(uint8_t* map) { delete[] map; }
