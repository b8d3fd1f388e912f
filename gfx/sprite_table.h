#pragma once
// The sprite table: 2,000 slots, each picture held normal and mirrored (a
// character facing the other way is drawn with the mirrored encoding).
// Pictures stay loaded until shutdown, or until a reload replaces them.

struct sprite_image;

constexpr int SPRITE_TABLE_CAPACITY = 2000;
constexpr int SHADOW_SPRITE_COUNT = 7;  // indexed by shadow number 1..6; 0 = none

// The shared sprites the start-up loads: slots of this table.
extern int shadow_sprites[SHADOW_SPRITE_COUNT];
extern int arrow_sprite;
extern int floor_hole_sprite;

// Loads the picture at path from the pack file as a sprite with the hot spot
// (hot_x, hot_y) in the picture as stored, trimmed of its transparent
// margin and encoded twice: normal, and mirrored with the hot spot mirrored.
// Returns its slot (slots count up from 0 in load order). Ends the program
// (Shutdown) with "Too many sprites (max. 2000)" when the table is full,
// "Unable to load file '%s' (may be out of memory)" when the picture cannot
// be loaded and "Out of memory!" when a sprite cannot be allocated.
int sprite_load(const char* path, int hot_x, int hot_y);
// Frees both sprites of every slot; the table is empty afterwards.
void sprite_free_all();
// Slots in use.
int sprite_table_count();

// A reload tries new sprites beside the old ones: set_aside moves the slots
// from `from` on (0 <= from <= count) aside, as they are, and the table
// holds `from` slots; new sprites fill the slots from there. take_back frees
// the slots loaded since and puts the ones set aside back in their slots;
// drop_aside frees the ones set aside for good. One set aside at a time:
// set_aside drops an earlier one first. Both are safe with none set aside.
void sprite_table_set_aside(int from);
void sprite_table_take_back();
void sprite_table_drop_aside();
// The sprite of slot as stored (flipped 0) or mirrored (flipped not 0);
// nullptr for a slot not in use. Owned by the table.
const sprite_image* sprite_table_get(int slot, int flipped);
