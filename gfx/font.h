#pragma once
// Fonts: four fonts of 256 glyph sprites cut from 16x16-cell pictures, and
// text queued glyph by glyph on top of everything.

#include <cstdint>

struct sprite_image;

constexpr int FONT_COUNT = 4;
constexpr int FONT_GLYPHS = 256;
constexpr int FONT_TEXT_SIZE = 1024;  // formatted text, the terminating 0 included

// Loads font (number modulo 4) from the picture at path in the pack file:
// cell (column c, row r) of the 16x16 grid is character r x 16 + c, trimmed
// and encoded so the cell's top-left corner lands on the pen. Returns 1 when
// loaded, 0 otherwise (picture missing or memory short; the font is then
// not loaded).
int font_load(int font, const char* path, const char* pack_name);
// Frees the glyphs of the font (number modulo 4) and marks it not loaded.
void font_free(int font);
// Queues the printf-formatted text (at most 1,023 bytes; longer is cut) in
// font (number modulo 4) with key 0xFFFFFFFF, one glyph per byte with its
// hot spot at the pen, which starts at (x, y) and moves right by each
// character's advance. Every byte is a glyph (no line breaks). Nothing when
// the font is not loaded.
void font_print(int x, int y, int font, const char* format, ...) __attribute__((format(printf, 4, 5)));

// 1 when the font (number modulo 4) is loaded.
int font_loaded(int font);
// The pixels the pen moves after character c (0 when the font is not loaded).
int font_advance(int font, int c);
// The pixels the pen moves over the whole of text: the sum of its
// characters' advances (0 when the font is not loaded).
int font_text_width(int font, const char* text);
// The glyph of character c, or nullptr when the font is not loaded.
const sprite_image* font_glyph(int font, int c);
