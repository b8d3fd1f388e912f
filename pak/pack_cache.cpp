#include "pak/pack_cache.h"

#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "pak/pack.h"

namespace {

struct cache_reader {
    int current = -1;     // block at the reader's position, -1 = idle
    int read_ahead = -1;  // blocks wanted from current on
    int available = 0;    // recomputed at every step
};

struct pack_cache_state {
    bool active = false;
    pack_file file;
    int block_count = 0;
    int block_size = 0;
    int slot_count = 0;
    int reader_count = 0;

    std::unique_ptr<uint8_t[]> allocation;
    uint8_t* slot_memory = nullptr;          // slot_count * block_size bytes, aligned
    int slot_block[PACK_CACHE_SLOTS] = {};   // block held by each slot, -1 = empty
    std::vector<uint8_t> block_slot;         // slot holding each block, PACK_CACHE_NO_SLOT = none
    std::vector<uint8_t> block_failed;       // 1 once a read of the block has failed
    cache_reader readers[PACK_CACHE_READERS];

    int urgent = -1;        // the block a waiting read needs now
    int search_start = 0;   // where the next victim search begins
    int pending_slot = -1;  // the read issued by the last step ...
    int pending_block = -1;
    bool pending_ok = false;  // ... and whether it delivered the whole block
};

pack_cache_state cache;

bool is_cached(int block) { return cache.block_slot[static_cast<std::size_t>(block)] != PACK_CACHE_NO_SLOT; }
bool has_failed(int block) { return cache.block_failed[static_cast<std::size_t>(block)] != 0; }

int count_available(const cache_reader& reader) {
    int c = reader.current;
    if (c < 0) return 0;
    int end = cache.block_count - c < cache.slot_count ? cache.block_count : c + cache.slot_count;
    int n = 0;
    for (int b = c; b < end && is_cached(b); ++b) ++n;
    return n;
}

// The slot to reuse: an empty slot, or one whose block no reader is at or
// before, at once; else the one lying furthest past the windows of the
// readers before it; slot 0 when every block is still wanted.
int choose_victim() {
    int best = -1;
    long long best_distance = 0;
    for (int i = 0; i < cache.slot_count; ++i) {
        int slot = (cache.search_start + i) % cache.slot_count;
        int block = cache.slot_block[slot];
        if (block == -1) return slot;
        long long distance = LLONG_MAX;
        for (int r = 0; r < cache.reader_count; ++r) {
            const cache_reader& reader = cache.readers[r];
            if (reader.current == -1 || reader.current > block) continue;
            long long d = static_cast<long long>(block) - (static_cast<long long>(reader.current) + reader.read_ahead);
            if (d < distance) distance = d;
        }
        if (distance == LLONG_MAX) return slot;
        if (distance > best_distance) {
            best = slot;
            best_distance = distance;
        }
    }
    return best != -1 ? best : 0;
}

// The reader furthest behind among those below their limit (2 blocks in the
// first pass, the whole read-ahead in the second) whose first missing block
// can be read; -1 for none.
int reader_to_serve(bool first_pass) {
    int best = -1;
    for (int r = 0; r < cache.reader_count; ++r) {
        const cache_reader& reader = cache.readers[r];
        if (reader.current < 0 || reader.read_ahead <= 0) continue;
        int limit = first_pass && reader.read_ahead > 2 ? 2 : reader.read_ahead;
        if (reader.available >= limit) continue;
        long long missing = static_cast<long long>(reader.current) + reader.available;
        if (missing >= cache.block_count || has_failed(static_cast<int>(missing))) continue;
        if (best == -1 || reader.available < cache.readers[best].available) best = r;
    }
    return best;
}

int choose_block() {
    int r = reader_to_serve(true);
    if (r != -1) return cache.readers[r].current + cache.readers[r].available;
    if (cache.urgent != -1) return cache.urgent;
    r = reader_to_serve(false);
    if (r != -1) return cache.readers[r].current + cache.readers[r].available;
    return -1;
}

uint8_t* slot_data(int slot) { return cache.slot_memory + static_cast<std::size_t>(slot) * cache.block_size; }

}  // namespace

bool pack_cache_init(const pack_file& file, int block_count, int block_size, int slot_count, int reader_count) {
    pack_cache_free();
    if (block_count < 0 || block_size <= 0 || slot_count < 1 || slot_count > PACK_CACHE_SLOTS ||
        reader_count < 1 || reader_count > PACK_CACHE_READERS)
        return false;
    try {
        std::size_t bytes = static_cast<std::size_t>(slot_count) * static_cast<std::size_t>(block_size);
        // Left uninitialised: a slot is read only after its block was copied
        // in, and zeroing 4 MB made every open of even a tiny pack slow.
        cache.allocation.reset(new uint8_t[bytes + PACK_CACHE_ALIGN]);
        cache.block_slot.assign(static_cast<std::size_t>(block_count), PACK_CACHE_NO_SLOT);
        cache.block_failed.assign(static_cast<std::size_t>(block_count), 0);
    } catch (const std::bad_alloc&) {
        pack_cache_free();
        return false;
    }
    uintptr_t start = reinterpret_cast<uintptr_t>(cache.allocation.get());
    cache.slot_memory = cache.allocation.get() + (PACK_CACHE_ALIGN - start % PACK_CACHE_ALIGN);
    cache.file = file;
    cache.block_count = block_count;
    cache.block_size = block_size;
    cache.slot_count = slot_count;
    cache.reader_count = reader_count;
    for (int& b : cache.slot_block) b = -1;
    cache.active = true;
    return true;
}

void pack_cache_free() { cache = pack_cache_state{}; }

void pack_cache_set_demand(int reader, int current_block, int read_ahead) {
    if (reader < 0 || reader >= cache.reader_count) return;
    cache.readers[reader].current = current_block;
    cache.readers[reader].read_ahead = read_ahead;
}

int pack_cache_available(int reader) {
    if (!cache.active || reader < 0 || reader >= cache.reader_count) return 0;
    return count_available(cache.readers[reader]);
}

void pack_cache_step() {
    if (!cache.active) return;
    if (!pack_file_ready(cache.file)) return;

    // Enter the block read by the previous step; a failed read leaves its
    // slot empty and the block is not asked for again.
    if (cache.pending_slot != -1) {
        if (cache.pending_ok) {
            cache.slot_block[cache.pending_slot] = cache.pending_block;
            cache.block_slot[static_cast<std::size_t>(cache.pending_block)] = static_cast<uint8_t>(cache.pending_slot);
        } else {
            cache.block_failed[static_cast<std::size_t>(cache.pending_block)] = 1;
        }
        cache.pending_slot = cache.pending_block = -1;
    }
    if (cache.urgent != -1 && (is_cached(cache.urgent) || has_failed(cache.urgent))) cache.urgent = -1;

    int victim = choose_victim();
    for (int r = 0; r < cache.reader_count; ++r) cache.readers[r].available = count_available(cache.readers[r]);
    int block = choose_block();
    if (block < 0 || block >= cache.block_count || is_cached(block) || has_failed(block)) return;

    int old = cache.slot_block[victim];
    if (old >= 0 && old < cache.block_count) cache.block_slot[static_cast<std::size_t>(old)] = PACK_CACHE_NO_SLOT;
    cache.slot_block[victim] = -1;
    cache.search_start = (victim + 1) % cache.slot_count;
    cache.pending_slot = victim;
    cache.pending_block = block;

    // The last block of the file is short; every other one must come whole.
    int64_t start = static_cast<int64_t>(block) * cache.block_size;
    int64_t expected = cache.file.size - start < cache.block_size ? cache.file.size - start : cache.block_size;
    int got = pack_file_read(cache.file, start, slot_data(victim), cache.block_size);
    cache.pending_ok = got >= expected;
}

int pack_cache_copy(void* destination, int block, int offset, int length, int wait) {
    if (!cache.active || block < 0 || block >= cache.block_count || length < 0 || offset < 0 ||
        offset >= cache.block_size)
        return 0;
    if (length > cache.block_size - offset) length = cache.block_size - offset;
    while (!is_cached(block)) {
        if (!wait || has_failed(block)) return 0;
        cache.urgent = block;
        pack_cache_step();
    }
    std::memcpy(destination, slot_data(cache.block_slot[static_cast<std::size_t>(block)]) + offset,
                static_cast<std::size_t>(length));
    return length;
}

void pack_cache_prefetch(int reader, int blocks) {
    if (!cache.active || reader < 0 || reader >= cache.reader_count) return;
    const cache_reader& r = cache.readers[reader];
    if (r.current < 0 || r.current >= cache.block_count) return;
    int target = blocks;
    if (target > cache.block_count - r.current) target = cache.block_count - r.current;
    if (target > r.read_ahead) target = r.read_ahead;
    if (target > cache.slot_count) target = cache.slot_count;
    for (int have = count_available(r); have < target; have = count_available(r)) {
        if (has_failed(r.current + have)) return;
        pack_cache_step();
    }
}

int pack_cache_slot_of(int block) {
    if (!cache.active || block < 0 || block >= cache.block_count || !is_cached(block)) return -1;
    return cache.block_slot[static_cast<std::size_t>(block)];
}
