#pragma once
// Blending tables: 65,536 bytes, entry a x 256 + b is the palette index that
// best shows colour a laid over colour b (both tables are symmetric).

#include <cstddef>
#include <cstdint>

constexpr std::size_t BLEND_TABLE_SIZE = 65536;

// The multiply table of palette (darkens: shadows, lost life): for colours
// i <= j, the nearest colour to (r_i x r_j / 255, ...). A new table, freed
// with blend_table_free; nullptr when palette is nullptr or memory is short.
uint8_t* blend_table_multiply(const uint8_t* palette);
// The screen table of palette (lightens: translucent characters, panel
// screen layers): for colours i <= j, the nearest colour to
// (r_i x (255 - r_j) / 255 + r_j, ...). Ownership as blend_table_multiply.
uint8_t* blend_table_screen(const uint8_t* palette);
// Releases a table; nullptr does nothing.
void blend_table_free(uint8_t* table);
