// Fonts: glyphs cut from a picture of 16 by 16 cells, and text printing.
#include "gfx/font.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "gfx/bitmap.h"
#include "gfx/picture_source.h"
#include "gfx/screen.h"
#include "gfx/sprite.h"
#include "gfx/sprite_queue.h"

namespace {

// Keeps four font records, each holding 256 glyph sprites and their pen advances. font_load fills
// one record from a picture; font_print formats text and queues one glyph sprite per byte; the
// query functions read a record. Every entry point picks its record through font_at, and the
// loaded flag guards every read of glyphs and advances.
struct font_record {
    sprite_image* glyph[FONT_GLYPHS];
    int32_t advance[FONT_GLYPHS];
    int loaded;
};

struct font_state {
    font_record fonts[FONT_COUNT];
};

font_state fonts_state;

// The mask keeps any number in 0..3 (5 picks record 1, -1 picks record 3); it works only while
// FONT_COUNT is a power of two.
font_record& font_at(int font) { return fonts_state.fonts[font & (FONT_COUNT - 1)]; }

}  // namespace

void font_free(int font) {
    font_record& f = font_at(font);
    for (auto& g : f.glyph) {
        std::free(g);
        g = nullptr;
    }
    f.loaded = 0;
}

int font_load(int font, const char* path, const char* pack_name) {
    // Freeing first leaves the font not loaded, with null glyphs, should any later step fail.
    font_free(font);
    font_record& f = font_at(font);
    pixel_screen* picture = picture_load_screen(path, pack_name, nullptr);
    if (!picture) return 0;
    const int cell_width = picture->width / 16, cell_height = picture->height / 16;
    pixel_bitmap* cell = bitmap_alloc(cell_width, cell_height);
    if (!cell) {
        screen_free(picture);
        return 0;
    }
    for (int c = 0; c < FONT_GLYPHS; ++c) {
        const int row = c / 16, column = c % 16;
        bitmap_from_screen(column * cell_width, row * cell_height, cell_width, cell_height, cell, picture);
        int left = 0, top = 0;
        bitmap_trim(cell, &left, nullptr, &top, nullptr);
        f.glyph[c] = static_cast<sprite_image*>(std::malloc(sprite_size(cell)));
        if (!f.glyph[c]) {
            // Glyphs past c are still null from the font_free above, so this frees only what was
            // made.
            font_free(font);
            bitmap_free(cell);
            screen_free(picture);
            return 0;
        }
        sprite_encode(-left, -top, cell, f.glyph[c]);
        // Trimmed width plus a tenth of the cell: a 7-pixel glyph in 20-pixel cells advances 9.
        f.advance[c] = cell->width + cell_width / 10;
        if (f.advance[c] < 2) f.advance[c] = cell_width / 3;  // a blank cell: a space
    }
    f.loaded = 1;
    bitmap_free(cell);
    screen_free(picture);
    return 1;
}

void font_print(int x, int y, int font, const char* format, ...) {
    const font_record& f = font_at(font);
    if (!f.loaded) return;
    char text[FONT_TEXT_SIZE];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (length < 0) return;
    // vsnprintf reports the full length even when it cut the text, so the loop must stop at what
    // the buffer holds.
    if (length > FONT_TEXT_SIZE - 1) length = FONT_TEXT_SIZE - 1;
    int pen = x;
    for (int i = 0; i < length; ++i) {
        const uint8_t c = static_cast<uint8_t>(text[i]);
        sprite_queue_add(pen, y, SPRITE_KEY_TEXT, f.glyph[c], SPRITE_MODE_PLAIN, nullptr);
        pen += f.advance[c];
    }
}

int font_loaded(int font) { return font_at(font).loaded; }

int font_advance(int font, int c) {
    const font_record& f = font_at(font);
    return f.loaded ? f.advance[c & 255] : 0;
}

int font_text_width(int font, const char* text) {
    int width = 0;
    for (const char* c = text; *c; ++c) width += font_advance(font, static_cast<uint8_t>(*c));
    return width;
}

const sprite_image* font_glyph(int font, int c) {
    const font_record& f = font_at(font);
    return f.loaded ? f.glyph[c & 255] : nullptr;
}
