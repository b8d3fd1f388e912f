#pragma once
// Writes GIF files with real LZW compression: single pictures and animated
// ones (several frames, each with its place, delay, optional transparent
// colour and local colour table). Used by tests, tools and the demo.

#include <cstdint>
#include <vector>

// One image block of a GIF file.
struct gif_frame {
    int left = 0, top = 0;             // place on the logical screen
    int width = 0, height = 0;
    const uint8_t* indices = nullptr;  // width x height palette indices, rows top to bottom
    const uint8_t* local_palette = nullptr;  // local colour table (local_entries x 3 bytes), or nullptr
    int local_entries = 256;           // 2, 4, ..., 256
    bool interlaced = false;           // rows stored in the format's four passes
    int delay = -1;                    // hundredths of a second; -1: no graphic control extension
    int transparent = -1;              // transparent index given in the control extension, or -1
};

// The whole file: header, global colour table, the frames in order, trailer.
struct gif_picture {
    int width = 0, height = 0;               // logical screen
    const uint8_t* palette = nullptr;        // global colour table (palette_entries x 3 bytes), or nullptr
    int palette_entries = 256;               // 2, 4, ..., 256
    std::vector<gif_frame> frames;
};

// The bytes of a GIF file holding one width x height image of indices
// (a 256-entry global table from the 768-byte palette; interlaced on request).
std::vector<uint8_t> gif_write(int width, int height, const uint8_t* indices, const uint8_t* palette,
                               bool interlaced = false);
// The bytes of a GIF file of any number of frames. Every index must be below
// the colour count of the table that applies to its frame.
std::vector<uint8_t> gif_write_picture(const gif_picture& picture);
// The LZW data of one image as the file carries it: the minimum code size
// byte, the data sub-blocks and the size-0 terminator. The pixels are coded
// in the order given.
std::vector<uint8_t> gif_lzw_encode(const uint8_t* pixels, int count, int code_size);
