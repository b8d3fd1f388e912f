#pragma once
// The sprite table: 2,000 slots, each picture held normal and mirrored.

constexpr int SPRITE_TABLE_CAPACITY = 2000;

// Loads the picture at path from the pack file as a sprite with the hot spot
// (hot_x, hot_y); returns its slot. Fatal (Shutdown) when the table is full,
// the picture cannot be loaded or memory is short.
int sprite_load(const char* path, int hot_x, int hot_y);
// Frees every loaded sprite; the table is empty afterwards.
void sprite_free_all();
