/*
 * Keeps one settings record in memory and moves it to and from the card file as little-endian
 * bytes. settings_load always starts from the defaults, lays whatever bytes the card returns over
 * them, falls back to the defaults unless compat is 1, and then clamps. settings_save creates the
 * folder and both icon files only while icon.sys is missing, and only then writes the record.
 */
#include "core/settings.h"

#include <cstring>

#include "seam/save_dir.h"

settings_record game_settings;

namespace {

constexpr const char* SETTINGS_FILE = "mc0:VYK/settings.sav";
constexpr const char* ICON_SYS_FILE = "mc0:VYK/icon.sys";
constexpr const char* ICON_ICN_FILE = "mc0:VYK/icon.icn";
constexpr const char* SETTINGS_FOLDER = "mc0:VYK";

// Per-player key indexes in the order of settings_record::keys; both players share the ninth key,
// 33.
constexpr int32_t DEFAULT_KEYS[2][SETTINGS_KEYS_PER_PLAYER] = {
    {13, 15, 16, 14, 5, 8, 7, 12, 33},
    {29, 31, 32, 30, 21, 24, 23, 28, 33},
};

}  // namespace

void settings_defaults() {
    settings_record& s = game_settings;
    s.version = 0x10028;
    s.compat = 1;
    s.gamma = 0;
    s.brightness = 0;
    s.sound_enabled = 1;
    s.sound_frequency = 11025;
    s.sound_volume = 14;
    s.music_enabled = 1;
    s.music_volume = 128;
    s.effects_volume = 48;
    s.sound_bits = 8;
    s.control_option = 1;
    s.hud_offset = 0;
    s.games_finished = 0;
    std::memcpy(s.keys, DEFAULT_KEYS, sizeof s.keys);
    s.show_music_titles = 0;
    s.tv_x_offset = 0;
    s.tv_y_offset = 0;
    s.tv_interlaced = 1;
    s.tv_mode = 1;
}

void settings_encode(const settings_record& record, uint8_t* out) {
    // Going through 32-bit words fixes the byte order: the low byte of word i lands in out[4i] on
    // any host.
    uint32_t words[SETTINGS_RECORD_SIZE / 4];
    std::memcpy(words, &record, sizeof words);
    for (std::size_t i = 0; i < SETTINGS_RECORD_SIZE / 4; ++i)
        for (int b = 0; b < 4; ++b) out[i * 4 + b] = static_cast<uint8_t>(words[i] >> (8 * b));
}

void settings_decode(const uint8_t* data, std::size_t length, settings_record* record) {
    // Bytes past the record are ignored. A short read replaces only its first length bytes: for
    // example, 10 bytes replace words 0 and 1 and the two low bytes of word 2, while the rest keep
    // their current values.
    if (length > SETTINGS_RECORD_SIZE) length = SETTINGS_RECORD_SIZE;
    uint32_t words[SETTINGS_RECORD_SIZE / 4];
    std::memcpy(words, record, sizeof words);
    for (std::size_t i = 0; i < length; ++i) {
        uint32_t shift = 8 * (i % 4);
        uint32_t& w = words[i / 4];
        w = (w & ~(0xFFu << shift)) | (static_cast<uint32_t>(data[i]) << shift);
    }
    std::memcpy(record, words, sizeof words);
}

void settings_clamp(settings_record* s) {
    auto clamp = [](int32_t& v, int32_t low, int32_t high) { v = v < low ? low : v > high ? high : v; };
    clamp(s->gamma, SETTINGS_GAMMA_MIN, SETTINGS_GAMMA_MAX);
    clamp(s->brightness, SETTINGS_GAMMA_MIN, SETTINGS_GAMMA_MAX);
    clamp(s->sound_volume, 0, SETTINGS_SOUND_VOLUME_MAX);
    clamp(s->music_volume, 0, SETTINGS_VOLUME_MAX);
    clamp(s->effects_volume, 0, SETTINGS_VOLUME_MAX);
    clamp(s->hud_offset, -SETTINGS_OFFSET_LIMIT, SETTINGS_OFFSET_LIMIT);
    clamp(s->tv_x_offset, -SETTINGS_OFFSET_LIMIT, SETTINGS_OFFSET_LIMIT);
    clamp(s->tv_y_offset, -SETTINGS_OFFSET_LIMIT, SETTINGS_OFFSET_LIMIT);
}

void settings_load() {
    settings_defaults();
    uint8_t data[SETTINGS_RECORD_SIZE];
    int n = save_read(SETTINGS_FILE, data, sizeof data);
    if (n < 0) return;
    settings_decode(data, static_cast<std::size_t>(n), &game_settings);
    // A record with compat other than 1 is replaced by the defaults, but the reserved words keep
    // the bytes just loaded, because settings_defaults does not touch them.
    if (game_settings.compat != 1) settings_defaults();
    settings_clamp(&game_settings);
}

void settings_save() {
    // The presence of icon.sys stands for the whole folder set-up. Any failing step returns before
    // the record is written, so settings.sav is written only after the folder and both icon files
    // are in place.
    if (!save_exists(ICON_SYS_FILE)) {
        if (save_mkdir(SETTINGS_FOLDER) != 0) return;
        // Static buffers keep the 964- and 9,328-byte images off the stack.
        static uint8_t icon_sys[SETTINGS_ICON_SYS_SIZE];
        settings_build_icon_sys(icon_sys);
        if (save_write(ICON_SYS_FILE, icon_sys, sizeof icon_sys) != 0) return;
        static uint8_t icon_icn[SETTINGS_ICON_ICN_SIZE];
        settings_build_icon_icn(icon_icn);
        if (save_write(ICON_ICN_FILE, icon_icn, sizeof icon_icn) != 0) return;
    }
    uint8_t data[SETTINGS_RECORD_SIZE];
    settings_encode(game_settings, data);
    save_write(SETTINGS_FILE, data, sizeof data);
}
