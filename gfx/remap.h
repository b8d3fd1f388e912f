#pragma once
// Colour maps (remaps) built from two pictures: a base picture and the same
// picture in other colours. A model keeps up to seven.

#include <cstdint>

constexpr int REMAP_SLOTS = 7;
constexpr int REMAP_SIZE = 256;

// The colour map whose entry i is i: drawing calls that need a map where
// none applies use it; the level's neon cycle rewrites entries 128..135.
extern uint8_t identity_remap[REMAP_SIZE];
// Fills identity_remap with 0..255.
void identity_remap_reset();

// Builds a colour map from the pictures base_path and remap_path and stores
// it in the first nullptr slot of slots: entry i is i, except that every
// position (x, y) inside both pictures maps the base pixel to the remap
// pixel (a later position wins). Returns 1 when a map was stored; 0 when the
// paths are equal ignoring case, all seven slots are used, memory is short
// or a picture cannot be loaded (nothing is stored then). A stored map is
// owned by the slot's holder and released with remap_free (it is a new[]
// array of 256 bytes, so delete[] does the same).
int remap_from_images(uint8_t* slots[REMAP_SLOTS], const char* base_path, const char* remap_path);
// Releases a map made by remap_from_images; nullptr does nothing.
void remap_free(uint8_t* map);
