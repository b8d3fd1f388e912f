// The sprite table: pictures loaded once, kept normal and mirrored until shutdown.
#include "gfx/sprite_table.h"

#include <cstdlib>

#include "core/exit.h"
#include "gfx/bitmap.h"
#include "gfx/picture_source.h"
#include "gfx/sprite.h"
#include "pak/pack.h"

namespace {

struct sprite_slot {
    sprite_image* normal;
    sprite_image* flipped;
};

struct sprite_table_state {
    sprite_slot slots[SPRITE_TABLE_CAPACITY];
    int count = 0;
};

sprite_table_state table;

}  // namespace

int shadow_sprites[SHADOW_SPRITE_COUNT];
int arrow_sprite = 0;
int floor_hole_sprite = 0;

int sprite_load(const char* path, int hot_x, int hot_y) {
    if (table.count >= SPRITE_TABLE_CAPACITY)
        Shutdown("Too many sprites (max. %u)", static_cast<unsigned>(SPRITE_TABLE_CAPACITY));
    pixel_bitmap* bitmap = picture_load_bitmap(path, pack_name);
    if (!bitmap) Shutdown("Unable to load file '%s' (may be out of memory)", path);
    int left = 0, top = 0;
    bitmap_trim(bitmap, &left, nullptr, &top, nullptr);

    auto* normal = static_cast<sprite_image*>(std::malloc(sprite_size(bitmap)));
    if (!normal) {
        bitmap_free(bitmap);
        Shutdown("Out of memory!");
    }
    sprite_encode(hot_x - left, hot_y - top, bitmap, normal);

    // Mirrored, the hot spot column counts from the other side.
    bitmap_mirror(bitmap);
    auto* flipped = static_cast<sprite_image*>(std::malloc(sprite_size(bitmap)));
    if (!flipped) {
        std::free(normal);
        bitmap_free(bitmap);
        Shutdown("Out of memory!");
    }
    sprite_encode(bitmap->width + left - hot_x - 1, hot_y - top, bitmap, flipped);
    bitmap_free(bitmap);

    table.slots[table.count] = {normal, flipped};
    return table.count++;
}

void sprite_free_all() {
    for (int i = 0; i < table.count; ++i) {
        std::free(table.slots[i].normal);
        std::free(table.slots[i].flipped);
        table.slots[i] = {nullptr, nullptr};
    }
    table.count = 0;
}

int sprite_table_count() { return table.count; }

const sprite_image* sprite_table_get(int slot, int flipped) {
    if (slot < 0 || slot >= table.count) return nullptr;
    return flipped ? table.slots[slot].flipped : table.slots[slot].normal;
}
