/*
 * Draws a 320x240 indexed picture together with its palette. The palette is set first, then rows
 * are filled with a sky gradient above row 168 and a floor gradient below it. Lines are then drawn
 * on the floor, running toward the horizon, and last three 5x7 letters are drawn, each enlarged 12
 * times, with a shaded lower edge and a dark outline. The letters come last so that their outlines
 * cover the floor lines and the gradients. An outline never overwrites a letter's face or shade,
 * so letters drawn earlier stay intact.
 */
#include "spine/boot_picture.h"

#include <cstring>

namespace {

// 5x7 letters of the name, one byte a row, bit 4 leftmost.
constexpr uint8_t LETTER_V[7] = {0x11, 0x11, 0x11, 0x11, 0x0A, 0x0A, 0x04};
constexpr uint8_t LETTER_Y[7] = {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04};
constexpr uint8_t LETTER_K[7] = {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11};

// Palette layout: 0 black, 1..64 the sky from deep purple to orange,
// 65..96 the floor, 100 outline, 101 letter shade, 102 letter face.
constexpr int SKY = 1, SKY_COUNT = 64, FLOOR = 65, FLOOR_COUNT = 32;
constexpr int OUTLINE = 100, SHADE = 101, FACE = 102;
constexpr int HORIZON = 168;

void set_colour(uint8_t* palette, int index, int r, int g, int b) {
    palette[index * 3] = static_cast<uint8_t>(r);
    palette[index * 3 + 1] = static_cast<uint8_t>(g);
    palette[index * 3 + 2] = static_cast<uint8_t>(b);
}

// Each set bit becomes a scale-by-scale block whose bottom 3 rows are SHADE and the rest FACE. A
// 2-pixel border around the block is painted OUTLINE where it is not already letter colour. Pixels
// that fall outside the picture are skipped.
void draw_letter(uint8_t* pixels, const uint8_t* rows, int left, int top, int scale) {
    for (int ry = 0; ry < 7; ++ry)
        for (int rx = 0; rx < 5; ++rx) {
            // With rx 0 the mask is 0x10, bit 4, so the first column is the leftmost.
            if (!(rows[ry] & (0x10 >> rx))) continue;
            for (int y = -2; y < scale + 2; ++y)
                for (int x = -2; x < scale + 2; ++x) {
                    int px = left + rx * scale + x, py = top + ry * scale + y;
                    if (px < 0 || py < 0 || px >= BOOT_PICTURE_WIDTH || py >= BOOT_PICTURE_HEIGHT) continue;
                    uint8_t& p = pixels[py * BOOT_PICTURE_WIDTH + px];
                    bool inside = x >= 0 && y >= 0 && x < scale && y < scale;
                    if (inside) p = y >= scale - 3 ? SHADE : FACE;
                    else if (p != FACE && p != SHADE) p = OUTLINE;
                }
        }
}

}  // namespace

void boot_picture_draw(uint8_t* pixels, uint8_t* palette) {
    // Zeroing first leaves every unused index black, including 97 to 99 and 103 to 255.
    std::memset(palette, 0, 768);
    for (int i = 0; i < SKY_COUNT; ++i)
        set_colour(palette, SKY + i, 40 + i * 3, 16 + i * 2, 80 - i / 2);
    for (int i = 0; i < FLOOR_COUNT; ++i) set_colour(palette, FLOOR + i, 30 + i * 2, 24 + i * 2, 48 + i * 2);
    set_colour(palette, OUTLINE, 20, 8, 28);
    set_colour(palette, SHADE, 200, 120, 40);
    set_colour(palette, FACE, 255, 220, 120);

    for (int y = 0; y < BOOT_PICTURE_HEIGHT; ++y) {
        uint8_t colour;
        // Row 0 maps to index 1 and row 167 to 1+167*64/168 = 64. On the floor, row 168 maps to 65
        // and row 239 to 65+71*32/72 = 96.
        if (y < HORIZON) colour = static_cast<uint8_t>(SKY + y * SKY_COUNT / HORIZON);
        else colour = static_cast<uint8_t>(FLOOR + (y - HORIZON) * FLOOR_COUNT / (BOOT_PICTURE_HEIGHT - HORIZON));
        std::memset(pixels + y * BOOT_PICTURE_WIDTH, colour, BOOT_PICTURE_WIDTH);
    }
    // Floor lines receding to the horizon.
    for (int x = -320; x < 640; x += 40)
        for (int y = HORIZON; y < BOOT_PICTURE_HEIGHT; ++y) {
            // The spread grows from (x-160)*8/80 at the horizon. For x=0 the line runs from px 144
            // on row 168 to px 2 on row 239.
            int px = 160 + (x - 160) * (y - HORIZON + 8) / 80;
            if (px >= 0 && px < BOOT_PICTURE_WIDTH) pixels[y * BOOT_PICTURE_WIDTH + px] = OUTLINE;
        }
    constexpr int scale = 12, width = 5 * scale, gap = 14;
    // The row of letters is 3*60+2*14 = 208 pixels wide, so left is 56 and the letters start at
    // 56, 130 and 204. They are 84 pixels tall from row 48, which keeps them above the horizon.
    const int left = (BOOT_PICTURE_WIDTH - (3 * width + 2 * gap)) / 2, top = 48;
    draw_letter(pixels, LETTER_V, left, top, scale);
    draw_letter(pixels, LETTER_Y, left + width + gap, top, scale);
    draw_letter(pixels, LETTER_K, left + 2 * (width + gap), top, scale);
}
