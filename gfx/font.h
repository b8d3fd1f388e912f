#pragma once
// Fonts: four fonts of 256 glyph sprites cut from 16x16-cell pictures.

// Loads font (number modulo 4) from the picture at path in the pack file.
// Returns 1 when loaded, 0 otherwise.
int font_load(int font, const char* path, const char* pack_name);
// Frees the glyphs of the font and marks it not loaded.
void font_free(int font);
