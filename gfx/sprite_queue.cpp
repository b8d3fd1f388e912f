// The sprite queue: entries in add order, a pointer array sorted by key.
#include "gfx/sprite_queue.h"

#include <utility>

#include "gfx/sprite.h"

namespace {

struct queue_entry {
    int32_t x, y;
    uint32_t z;
    const sprite_image* sprite;
    int32_t mode;
    const uint8_t* table;
};

struct sprite_queue_state {
    queue_entry entries[SPRITE_QUEUE_CAPACITY];
    queue_entry* order[SPRITE_QUEUE_CAPACITY];  // the drawing order
    int count = 0;
};

sprite_queue_state queue;

// Each pass puts the smallest key of order[i..j] at i and the largest at j.
// The exchanges (not a stable sort) decide where equal keys end up, and the
// game's layering depends on that order; a range of equal keys ends the sort.
// The keys are scanned from an array of their own, exchanged in step with the
// entries, so the passes read memory in a row instead of through pointers.
void sort_by_key(queue_entry** list, int count) {
    uint32_t keys[SPRITE_QUEUE_CAPACITY];
    for (int k = 0; k < count; ++k) keys[k] = list[k]->z;
    int i = 0, j = count - 1;
    while (i < j) {
        int min_index = j, max_index = i;
        uint32_t min = keys[j], max = keys[i];
        for (int k = i; k <= j; ++k) {
            const uint32_t key = keys[k];
            if (key < min) {
                min_index = k;
                min = key;
            }
            if (key > max) {
                max_index = k;
                max = key;
            }
        }
        if (min == max) return;
        std::swap(list[i], list[min_index]);
        std::swap(keys[i], keys[min_index]);
        if (max_index == i) max_index = min_index;
        std::swap(list[j], list[max_index]);
        std::swap(keys[j], keys[max_index]);
        ++i;
        --j;
    }
}

}  // namespace

void sprite_queue_add(int x, int y, uint32_t z, const sprite_image* sprite, int mode, const uint8_t* table) {
    if (queue.count >= SPRITE_QUEUE_CAPACITY || !sprite) return;
    queue_entry& e = queue.entries[queue.count];
    e = queue_entry{x, y, z, sprite, table ? mode : SPRITE_MODE_PLAIN, table};
    queue.order[queue.count] = &e;
    ++queue.count;
}

void sprite_queue_draw(pixel_screen* screen) {
    sort_by_key(queue.order, queue.count);
    for (int k = 0; k < queue.count; ++k) {
        const queue_entry& e = *queue.order[k];
        if (e.mode == SPRITE_MODE_REMAP)
            sprite_draw_remap(e.x, e.y, e.sprite, screen, e.table);
        else if (e.mode == SPRITE_MODE_BLEND)
            sprite_draw_blend(e.x, e.y, e.sprite, screen, e.table);
        else
            sprite_draw(e.x, e.y, e.sprite, screen);
    }
}

void sprite_queue_reset() { queue.count = 0; }

int sprite_queue_count() { return queue.count; }
