#pragma once
// The music file's 160-byte header (all numbers little-endian):
//   0  16  magic "VYK music" and a zero byte; the 6 bytes after it are free
//  16  64  artist, zero-terminated (empty: unknown)
//  80  64  title, zero-terminated (empty: unknown)
// 144   4  version 0x10000
// 148   4  sampling rate in Hz, 11025..44100
// 152   4  channels, 1
// 156   4  offset of the sound data in the file
// The sound data runs from that offset to the end of the file: IMA ADPCM,
// two 4-bit codes per byte, high nibble first.

#include <cstdint>

constexpr int MUSIC_HEADER_SIZE = 160;
constexpr int MUSIC_MAGIC_SIZE = 16;
constexpr int MUSIC_TEXT_SIZE = 64;  // artist and title fields, with their zero
constexpr uint32_t MUSIC_VERSION = 0x10000;
constexpr uint32_t MUSIC_RATE_MIN = 11025;
constexpr uint32_t MUSIC_RATE_MAX = 44100;
constexpr char MUSIC_MAGIC[] = "VYK music";

struct music_header {
    char artist[MUSIC_TEXT_SIZE] = {};  // always zero-terminated
    char title[MUSIC_TEXT_SIZE] = {};
    uint32_t version = 0;
    uint32_t rate = 0;
    uint32_t channels = 0;
    uint32_t data_offset = 0;
};

// Reads the fields of MUSIC_HEADER_SIZE bytes; a text without its zero is
// cut to 63 characters. true when the magic, version, channel count and rate
// are ones the stream plays.
bool music_header_parse(const uint8_t* bytes, music_header* header);
