#pragma once
// The glyphs of the game's fonts: a narrow face of 7 rows (capitals and
// figures 6 rows high, a descender row below) whose letters are mostly 4
// pixels wide, so that the menus' labels fit before their values; and bold
// figures, 5 pixels wide with strokes 2 pixels thick, for the large fonts'
// numbers (the HUD's lives and clock stand in narrow places).

#include <cstdint>

constexpr int SMALL_GLYPH_ROWS = 7;      // rows 0..5 above the base line, row 6 below it
constexpr int SMALL_GLYPH_MAX_WIDTH = 5;

// A glyph: its width and rows (bit 4 the left column of a 5-wide glyph; a
// narrower glyph uses the leftmost width bits).
struct small_glyph {
    int width;
    uint8_t rows[SMALL_GLYPH_ROWS];
    bool set(int x, int row) const { return rows[row] & (0x10 >> x); }
};

// The narrow glyph of character ch; a glyph of width 0 for codes outside
// 33..126 (the space among them: a blank cell).
const small_glyph& small_glyph_of(unsigned char ch);
// The bold figure of ch for '0'..'9', nullptr for every other code: 6 rows
// (0..5) of 5 columns.
const small_glyph* bold_figure_of(unsigned char ch);
