#pragma once
// The demo's bitmap font: 5x7 glyphs for the printable ASCII characters with
// two more rows below the line for the descenders of g, j, p, q, y and the
// commas, with which the scenes and contact sheets write their text; and
// the four game fonts, built from the narrow glyphs of font_small.h.

#include "picture.h"

#include <string>

// Rows of a glyph: 7 from the cap line to the base line, then 2 of descender.
constexpr int GLYPH_ROWS = 9;
// The GLYPH_ROWS rows of a glyph (bit 4 is the left column); blank for codes
// outside 32..126.
const uint8_t* glyph_rows(unsigned char ch);

// Writes text at (x, y) in one colour, 6 pixels per character, scale times larger.
void text_draw(picture& p, int x, int y, const std::string& text, uint8_t colour, int scale = 1);
// Same, with a one-pixel dark shadow to the lower right of every pixel.
void text_draw_shadowed(picture& p, int x, int y, const std::string& text, uint8_t colour, uint8_t shadow, int scale = 1);
int text_width(const std::string& text, int scale = 1);
// Writes text in the game's small face (font_small.h) at (x, y): each glyph
// in colour with a shadow under it, advancing its width and a pixel, a space
// 5 pixels; as the game prints its menus.
void small_text_draw(picture& p, int x, int y, const std::string& text, uint8_t colour, uint8_t shadow);

// The game's four font pictures, 16 by 16 cells of characters 0..255:
// 0 small text, 1 highlighted small text, 2 headings, 3 large digits and
// titles. Small text is 7 rows high (a menu line is 10), a letter mostly 4
// pixels wide; large text 16 rows with its outline, its figures 7 pixels
// wide (the HUD's lives stand 9 pixels from the right edge).
picture font_picture(int which);
