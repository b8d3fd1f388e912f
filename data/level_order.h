#pragma once
// The level order ("data/levels.txt"): up to 5 sets of 50 entries. Each
// entry is a level file or a scene script; an entry may close a stage.

#include <cstdint>

#include "data/script.h"

constexpr int LEVEL_SET_CAPACITY = 5;
constexpr int LEVEL_SET_ENTRY_CAPACITY = 50;
constexpr int LEVEL_SET_NAME_SIZE = 21;     // 20 characters and the NUL
constexpr int LEVEL_ENTRY_PATH_SIZE = 128;  // 127 characters and the NUL
constexpr const char* LEVEL_ORDER_FILE = "data/levels.txt";

struct level_order_entry {
    char path[LEVEL_ENTRY_PATH_SIZE];  // the file in the pack file
    int32_t next;                      // non-zero: the stage is complete after it
    int32_t scene;                     // 1: a scene script, 0: a level file
};

struct level_set {
    char name[LEVEL_SET_NAME_SIZE];  // what the difficulty menu shows
    int32_t ifcomplete;              // games to finish before it opens (0 = always)
    int32_t count;                   // entries in use
    level_order_entry* entries[LEVEL_SET_ENTRY_CAPACITY];  // owned by the level order
};

// The commands of the level order (data/script.h).
extern const script_kind level_order_kind;

// Clears the level order and reads "data/levels.txt". Fatal on errors.
void level_order_load();
// Frees all entries; every set's name becomes empty and its count 0; no sets remain.
void level_order_clear();

// Sets defined (0..5), and set index; nullptr outside 0..count-1. The
// records belong to the level order and live until level_order_clear.
int level_order_set_count();
const level_set* level_order_set(int index);
