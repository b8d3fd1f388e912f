// A settings file on arbitrary bytes ("VYK/settings.sav" in a settings
// folder of its own), read as the start-up reads it and used as the game
// uses it: the key maps and the control setup's names for every key, the
// brightness and gamma over a palette, the TV offsets. Saved again, the
// settings must read back unchanged.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/settings.h"
#include "game/key_names.h"
#include "gfx/palette.h"
#include "gfx/video.h"
#include "input/control.h"
#include "seam/save_dir.h"

namespace {

constexpr const char* SETTINGS_FOLDER = "mc0:VYK";
constexpr const char* SETTINGS_FILE = "mc0:VYK/settings.sav";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = "/tmp/vyk-fuzz-settings-" + std::to_string(getpid());
    save_dir_set(folder);
    if (save_mkdir(SETTINGS_FOLDER) != 0 || save_write(SETTINGS_FILE, data, size) != 0) return 0;

    settings_load();
    settings_apply_keys();
    char label[KEY_LABEL_SIZE];
    for (int p = 0; p < 2; ++p)
        for (int slot = 0; slot < SETTINGS_KEYS_PER_PLAYER; ++slot) {
            key_label(game_settings.keys[p][slot], p, label);
            if (!control_key_name(game_settings.keys[p][slot])) std::abort();
        }
    uint8_t palette[768];
    for (int i = 0; i < 768; ++i) palette[i] = static_cast<uint8_t>(i);
    palette_apply_settings(palette);
    video_set_tv(game_settings.tv_x_offset, game_settings.tv_y_offset, game_settings.tv_interlaced,
                 game_settings.tv_mode);

    const settings_record loaded = game_settings;
    settings_save();
    settings_load();
    if (std::memcmp(&loaded, &game_settings, sizeof loaded) != 0) std::abort();
    return 0;
}
