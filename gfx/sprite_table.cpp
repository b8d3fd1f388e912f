// The sprite table: pictures loaded once, kept normal and mirrored until shutdown.
#include "gfx/sprite_table.h"

#include <cstdlib>

#include "core/exit.h"
#include "gfx/bitmap.h"
#include "gfx/picture_source.h"
#include "gfx/sprite.h"
#include "pak/pack.h"

namespace {

// Both encodings are separate malloc blocks owned by the table and freed together.
struct sprite_slot {
    sprite_image* normal;
    sprite_image* flipped;
};

// slots[0, count) are in use; aside holds aside_count slots that belong at aside_from onwards when
// taken back.
struct sprite_table_state {
    sprite_slot slots[SPRITE_TABLE_CAPACITY];
    int count = 0;
    sprite_slot aside[SPRITE_TABLE_CAPACITY];  // slots aside_from.. of a reload, as they were
    bool aside_active = false;
    int aside_from = 0;
    int aside_count = 0;
};

sprite_table_state table;

// Nulls each freed slot, so freeing the same range again frees nothing twice.
void free_slots(sprite_slot* slots, int first, int end) {
    for (int i = first; i < end; ++i) {
        std::free(slots[i].normal);
        std::free(slots[i].flipped);
        slots[i] = {nullptr, nullptr};
    }
}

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
    // left and top receive the width of the trimmed left and top margins. The hot spot is shifted
    // by them: hot (10, 20) with 3 and 5 trimmed gives centre (7, 15).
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
    // In the trimmed picture the hot spot column is c = hot_x - left, and mirroring moves it to
    // width - 1 - c. Example: width 12, hot_x 10, left 3 gives c = 7, mirrored to 4.
    sprite_encode(bitmap->width + left - hot_x - 1, hot_y - top, bitmap, flipped);
    bitmap_free(bitmap);

    table.slots[table.count] = {normal, flipped};
    return table.count++;
}

void sprite_free_all() {
    free_slots(table.slots, 0, table.count);
    table.count = 0;
    // Clears aside_active too, so a later take_back restores nothing.
    sprite_table_drop_aside();
}

void sprite_table_set_aside(int from) {
    sprite_table_drop_aside();
    if (from < 0) from = 0;
    // from is clamped to [0, count], so an out-of-range value sets aside all slots or none.
    if (from > table.count) from = table.count;
    for (int i = from; i < table.count; ++i) {
        table.aside[i - from] = table.slots[i];
        table.slots[i] = {nullptr, nullptr};
    }
    table.aside_active = true;
    table.aside_from = from;
    table.aside_count = table.count - from;
    table.count = from;
}

void sprite_table_take_back() {
    if (!table.aside_active) return;
    const int from = table.aside_from;
    // Frees the sprites loaded since set_aside; count then becomes from + aside_count however many
    // were loaded.
    free_slots(table.slots, from, table.count);
    for (int i = 0; i < table.aside_count; ++i) {
        table.slots[from + i] = table.aside[i];
        table.aside[i] = {nullptr, nullptr};
    }
    table.count = from + table.aside_count;
    table.aside_active = false;
    table.aside_count = 0;
}

void sprite_table_drop_aside() {
    free_slots(table.aside, 0, table.aside_count);
    table.aside_active = false;
    table.aside_count = 0;
}

int sprite_table_count() { return table.count; }

const sprite_image* sprite_table_get(int slot, int flipped) {
    if (slot < 0 || slot >= table.count) return nullptr;
    // Any non-zero flipped selects the mirrored encoding.
    return flipped ? table.slots[slot].flipped : table.slots[slot].normal;
}
