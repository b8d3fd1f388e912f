// The two files that describe the save on the memory card: the description
// record "icon.sys" and the icon model "icon.icn" (our own: a purple cube
// with a striped texture, built here byte by byte).
#include <cstring>
#include <initializer_list>

#include "core/settings.h"

namespace {

struct byte_writer {
    uint8_t* out;
    std::size_t at = 0;
    void u8(uint32_t v) { out[at++] = static_cast<uint8_t>(v); }
    void u16(uint32_t v) { u8(v), u8(v >> 8); }
    void u32(uint32_t v) { u16(v), u16(v >> 16); }
    void f32(float f) {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        u32(v);
    }
    void text(const char* s, std::size_t field) {
        std::size_t n = std::strlen(s);
        std::memcpy(out + at, s, n);
        at += field;
    }
};

// A printable ASCII character in the card's two-byte Shift-JIS form.
uint16_t shift_jis(char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<uint16_t>(0x8260 + (c - 'A'));
    if (c >= 'a' && c <= 'z') return static_cast<uint16_t>(0x8281 + (c - 'a'));
    if (c >= '0' && c <= '9') return static_cast<uint16_t>(0x824F + (c - '0'));
    return 0x8140;  // full-width space
}

}  // namespace

void settings_build_icon_sys(uint8_t* out) {
    std::memset(out, 0, SETTINGS_ICON_SYS_SIZE);
    byte_writer w{out};
    w.text("PS2D", 4);
    w.u16(0);
    w.u16(16);  // the title's second line starts at byte 16
    w.u32(0);
    w.u32(96);  // background transparency
    const uint32_t colours[4][4] = {{68, 23, 116, 0}, {255, 255, 255, 0}, {255, 255, 255, 0}, {68, 23, 116, 0}};
    for (const auto& c : colours)
        for (uint32_t v : c) w.u32(v);
    const float lights[3][4] = {{0.5f, 0.5f, 0.5f, 0}, {0, -0.4f, -0.1f, 0}, {-0.5f, -0.5f, 0.5f, 0}};
    for (const auto& l : lights)
        for (float v : l) w.f32(v);
    const float light_colours[3][4] = {{0.3f, 0.3f, 0.3f, 0}, {0.4f, 0.4f, 0.4f, 0}, {0.5f, 0.5f, 0.5f, 0}};
    for (const auto& l : light_colours)
        for (float v : l) w.f32(v);
    for (float v : {0.5f, 0.5f, 0.5f, 0.0f}) w.f32(v);
    // Title "Vyk\nSettings": the first line padded to 16 bytes, then the second.
    std::size_t title = w.at;
    const char* first = "Vyk";
    for (std::size_t i = 0; i < 8; ++i) {
        uint16_t c = i < std::strlen(first) ? shift_jis(first[i]) : 0x8140;
        out[title + 2 * i] = static_cast<uint8_t>(c >> 8);
        out[title + 2 * i + 1] = static_cast<uint8_t>(c);
    }
    const char* second = "Settings";
    for (std::size_t i = 0; second[i]; ++i) {
        uint16_t c = shift_jis(second[i]);
        out[title + 16 + 2 * i] = static_cast<uint8_t>(c >> 8);
        out[title + 16 + 2 * i + 1] = static_cast<uint8_t>(c);
    }
    w.at = 260;
    w.text("icon.icn", 64);
    w.text("icon.icn", 64);
    w.text("icon.icn", 64);
}

void settings_build_icon_icn(uint8_t* out) {
    std::memset(out, 0, SETTINGS_ICON_ICN_SIZE);
    byte_writer w{out};
    // Header: magic, one shape, compressed texture, scale, vertex count.
    constexpr int faces = 6, vertices = faces * 6;
    w.u32(0x00010000);
    w.u32(1);
    w.u32(0x0F);
    w.f32(1.0f);
    w.u32(vertices);
    // A cube of two triangles per face: position, normal, texture coordinate, colour.
    static const int corners[faces][4][3] = {
        {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},     {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}},
        {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}}, {{1, -1, 1}, {1, -1, -1}, {1, 1, -1}, {1, 1, 1}},
        {{-1, 1, 1}, {1, 1, 1}, {1, 1, -1}, {-1, 1, -1}},     {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}},
    };
    static const int normals[faces][3] = {{0, 0, 1}, {0, 0, -1}, {-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    static const int order[6] = {0, 1, 2, 0, 2, 3};
    static const int uv[4][2] = {{0, 0}, {4096, 0}, {4096, 4096}, {0, 4096}};
    for (int f = 0; f < faces; ++f) {
        for (int k : order) {
            for (int a = 0; a < 3; ++a) w.u16(static_cast<uint16_t>(corners[f][k][a] * 1024));
            w.u16(0);
            for (int a = 0; a < 3; ++a) w.u16(static_cast<uint16_t>(normals[f][a] * 4096));
            w.u16(0);
            w.u16(uv[k][0]);
            w.u16(uv[k][1]);
            w.u32(0x80804080);
        }
    }
    // One still animation frame.
    w.u32(0x01);
    w.u32(1);
    w.f32(1.0f);
    w.u32(0);
    w.u32(1);
    w.u32(0);
    w.u32(1);
    w.f32(1.0f);
    w.f32(1.0f);
    // Texture, 128x128 16-bit colours run-length coded as (count, colour)
    // pairs: diagonal stripes of purple and white filling the rest of the file.
    std::size_t size_at = w.at;
    w.u32(0);
    std::size_t runs = (SETTINGS_ICON_ICN_SIZE - w.at) / 4;
    const uint16_t purple = 0x3A08, white = 0x7FFF;
    uint32_t covered = 0;
    for (std::size_t r = 0; r < runs; ++r) {
        uint32_t count = r + 1 < runs ? 7 : 128 * 128 - covered;
        w.u16(count);
        w.u16(r % 3 == 0 ? white : purple);
        covered += count;
    }
    uint32_t texture_bytes = static_cast<uint32_t>(w.at - size_at - 4);
    for (int b = 0; b < 4; ++b) out[size_at + b] = static_cast<uint8_t>(texture_bytes >> (8 * b));
}
