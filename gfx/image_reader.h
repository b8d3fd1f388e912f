#pragma once
// Inside the image readers: the state of the one open image, the byte access
// every format goes through, and each format's open and read steps. Only
// gfx/image*.cpp include this; everyone else uses gfx/image.h.

#include <cstdint>

#include "gfx/image.h"

// Longest header a format keeps: PCX 128, BMP 54, GIF 13 bytes.
constexpr int IMAGE_HEADER_SIZE = 128;
constexpr int GIF_HEADER_SIZE = 13;
constexpr int BMP_HEADER_SIZE = 54;
constexpr int PCX_HEADER_SIZE = 128;
constexpr int PALETTE_BYTES = 768;

// The open image. image_open replaces it; image_close forgets the handle.
struct image_reader {
    int handle = -1;               // the open file, or -1
    int kind = IMAGE_KIND_NONE;    // reader that accepted the file
    int32_t width = 0;             // picture size from the header
    int32_t height = 0;
    bool top_down = false;         // BMP rows stored top row first (negative height)
    uint8_t header[IMAGE_HEADER_SIZE] = {};
};
extern image_reader image_state;

// Byte access to the open image, through the pack reader.
// Opens name into image_state.handle: 1, or 0 when it cannot be opened.
int image_file_open(const char* name, const char* pack_name);
// Bytes read into buffer (fewer only at the end of the file), 0 at the end,
// -1 on a bad handle.
int image_file_read(void* buffer, int length);
// New position (clamped to the file), or -1.
int image_file_seek(int offset, int whence);
// Closes image_state.handle when open and sets it to -1.
void image_file_close();

inline uint16_t image_le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline int32_t image_le32(const uint8_t* p) {
    return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                                (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

// Each format's open (1 and the size set, or 0 with the file closed) and read
// (1 success, 0 failure; pixels and palette as for image_read). The reads
// bound every write by pitch and rows and every read by the file.
// What each format makes of a file's first bytes (length of them read):
// IMAGE_NOT_A_PICTURE when they are not of its kind (too few of them
// among), else the verdict of gfx/image.h. The opens accept a file whose
// verdict image_verdict_opens allows.
image_verdict gif_header_verdict(const uint8_t* header, int length);
image_verdict pcx_header_verdict(const uint8_t* header, int length);
image_verdict bmp_header_verdict(const uint8_t* header, int length);

int gif_open(const char* name, const char* pack_name);
int gif_read(uint8_t* pixels, uint8_t* palette, int pitch, int rows);
// Decodes one image's LZW data (after its code size byte, 2 to 8) into pixels
// at the place the 9-byte descriptor gives: 1 at the end code, 0 for a bad
// code or data that end early (pixels already placed stay).
int gif_decode_image(uint8_t* pixels, int pitch, int rows, int code_size, const uint8_t* descriptor);
int pcx_open(const char* name, const char* pack_name);
int pcx_read(uint8_t* pixels, uint8_t* palette, int pitch, int rows);
int bmp_open(const char* name, const char* pack_name);
int bmp_read(uint8_t* pixels, uint8_t* palette, int pitch, int rows);
