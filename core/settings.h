#pragma once
// The settings record kept on the memory card ("mc0:VYK/settings.sav"),
// stored as 54 little-endian 32-bit words (216 bytes).

#include <cstddef>
#include <cstdint>

constexpr int SETTINGS_KEYS_PER_PLAYER = 9;
constexpr std::size_t SETTINGS_RECORD_SIZE = 216;
constexpr std::size_t SETTINGS_ICON_SYS_SIZE = 964;
constexpr std::size_t SETTINGS_ICON_ICN_SIZE = 9328;

struct settings_record {
    int32_t version;          // 0x10028, written, never tested
    int32_t compat;           // a record read from the card is used only when 1
    int32_t gamma;            // -256..256
    int32_t brightness;       // -256..256
    int32_t sound_enabled;
    int32_t sound_frequency;  // Hz
    int32_t sound_volume;     // 0..15
    int32_t music_enabled;
    int32_t music_volume;     // 0..512
    int32_t effects_volume;   // 0..512
    int32_t sound_bits;
    int32_t control_option;
    int32_t reserved[17];     // never set by the program; kept as loaded
    int32_t hud_offset;
    uint32_t games_finished;
    int32_t keys[2][SETTINGS_KEYS_PER_PLAYER];  // key indexes: up, down, left, right,
                                                // special, attack, jump, start, ninth
    int32_t show_music_titles;
    int32_t tv_x_offset;
    int32_t tv_y_offset;
    int32_t tv_interlaced;
    int32_t tv_mode;          // not 0 = frame, 0 = field
};
static_assert(sizeof(settings_record) == SETTINGS_RECORD_SIZE);

extern settings_record game_settings;

// The ranges the option menus keep each field in.
constexpr int32_t SETTINGS_GAMMA_MIN = -256;      // gamma and brightness
constexpr int32_t SETTINGS_GAMMA_MAX = 256;
constexpr int32_t SETTINGS_SOUND_VOLUME_MAX = 15;
constexpr int32_t SETTINGS_VOLUME_MAX = 512;      // music and effects
// TV offsets and the HUD offset have no menu limit; a file can hold any
// number, so they are kept within this many pixels either way.
constexpr int32_t SETTINGS_OFFSET_LIMIT = 4096;

// Fills game_settings with the defaults; the reserved words stay as they are.
void settings_defaults();
// Defaults, then the record from the card when it can be read and its compat
// word is 1, each field then kept within its range (settings_clamp). Card
// failures are silent.
void settings_load();
// Keeps every field of a record read from outside within the range its menu
// allows (TV and HUD offsets within SETTINGS_OFFSET_LIMIT); values in range
// are unchanged.
void settings_clamp(settings_record* record);
// Writes the record, creating the folder and the icon files the first time.
// Card failures are silent and leave the files on the card whole.
void settings_save();

// The record as stored (216 bytes, little-endian) and back.
void settings_encode(const settings_record& record, uint8_t* out);
// Reads up to length bytes over record (a short buffer leaves the rest).
void settings_decode(const uint8_t* data, std::size_t length, settings_record* record);

// The save description (964 bytes) and the save icon (9,328 bytes).
void settings_build_icon_sys(uint8_t* out);
void settings_build_icon_icn(uint8_t* out);
