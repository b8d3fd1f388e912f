#pragma once
// The pack read cache: the pack file in blocks, held in a fixed number of
// slots, filled one block per step. Every open pack handle is a reader with a
// current block and a read-ahead; a step reads the block that the reader
// furthest behind needs (two blocks ahead of every reader first, then a
// waiting read, then the rest of the windows), into the slot least wanted.
// A block read in one step is entered at the start of the next, so a waiting
// read needs at least two steps. Main thread only.

#include "pak/pack_file.h"

constexpr int PACK_BLOCK_SIZE = 16384;
// Slots: a block's slot is kept in a byte and PACK_CACHE_NO_SLOT means "not
// cached", so there can be no more than 255.
constexpr int PACK_CACHE_SLOTS = 255;
constexpr int PACK_CACHE_NO_SLOT = 255;
constexpr int PACK_CACHE_READERS = 8;
// Slot memory starts on this boundary.
constexpr int PACK_CACHE_ALIGN = 64;

// Sets the cache up over file (not owned: the pack reader closes it) with
// block_count blocks of block_size bytes, slot_count slots (1..255) and
// reader_count readers (1..8); all slots empty, all readers idle. Replaces a
// cache already set up. False (and no cache) when the arguments are out of
// range or the memory cannot be had.
bool pack_cache_init(const pack_file& file, int block_count, int block_size, int slot_count, int reader_count);
// Frees the cache; steps do nothing until the next init. Safe when none.
void pack_cache_free();

// The reader's current block (-1 = idle) and how many blocks from it on it
// wants kept. Readers outside 0..reader_count-1 are ignored.
void pack_cache_set_demand(int reader, int current_block, int read_ahead);

// Copies length bytes at offset within block to destination. Returns the
// bytes copied: 0 for a block, offset or length out of range, for a block not
// cached when wait is 0, and for a block whose read failed; the length is cut
// at the block's end. With wait set, runs steps until the block is cached.
int pack_cache_copy(void* destination, int block, int offset, int length, int wait);

// Blocks cached without a gap from the reader's current block on (at most the
// slot count, never past the last block); 0 for an idle or unknown reader.
int pack_cache_available(int reader);

// Runs steps until the reader has blocks available, counting no further than
// the last block of the file nor past the reader's read-ahead; stops early
// when a block it needs cannot be read.
void pack_cache_prefetch(int reader, int blocks);

// One step (also declared in pak/pack.h for the video present).
void pack_cache_step();

// The slot holding block, or -1 when it is not cached (for tests).
int pack_cache_slot_of(int block);
