#pragma once
// The screens' texts measured with the loaded fonts: the pixels each text
// covers, and a check of a page (game/screen_texts) for texts that run past
// the 320x240 screen or come near one another or the page's drawings.

#include "game/screen_texts.h"

constexpr int LAYOUT_SCREEN_WIDTH = 320;
constexpr int LAYOUT_SCREEN_HEIGHT = 240;
constexpr int LAYOUT_PROBLEM_SIZE = 448;  // a problem's line, its NUL included

// The pixels text covers printed with the loaded font: the union of its
// glyphs' pictures, the first at the pen and each after the advances
// before it (a centred text starts half its advances left of its x). An
// empty box when no glyph has a pixel or the font is not loaded.
screen_box layout_text_box(const screen_text& text);

// Called with each problem of a page: its name and one line saying what
// runs past the screen or what comes near what.
using layout_report_fn = void (*)(void* user, const char* page, const char* problem);

// Checks page with the loaded fonts. A text runs past the screen when its
// pixels come within margin of an edge; two texts of different slots clash
// when their pixels come within gap of one another (0 = only when they
// overlap), a text and an area likewise. Each slot is reported at most once
// for running past, each pair of slots once. Returns the number of problems.
int layout_check_page(const screen_page& page, int margin, int gap, layout_report_fn report, void* user);
