// The option menus' one loop over their tables.
#include "game/option_table.h"

#include <cstdio>

#include "core/game_clock.h"
#include "game/frame.h"
#include "gfx/font.h"
#include "input/control.h"
#include "sound/mixer.h"

bool option_item_has_value(const option_item& item) {
    return item.kind == option_kind::number || item.kind == option_kind::toggle;
}

// Clears out first, so open and back items come back as an empty string; longer text is cut at
// OPTION_VALUE_SIZE bytes by snprintf.
void option_item_text(const option_item& item, int32_t value, char* out) {
    out[0] = '\0';
    if (item.kind == option_kind::number) std::snprintf(out, OPTION_VALUE_SIZE, "%i", value);
    if (item.kind == option_kind::toggle) std::snprintf(out, OPTION_VALUE_SIZE, "%s", value ? item.on_word : item.off_word);
}

bool option_item_act(const option_item& item, int step) {
    switch (item.kind) {
    case option_kind::number: {
        // Wide enough that no field and step can overflow before the clamp.
        int32_t& field = game_settings.*item.setting;
        // Example: field 250, step +1, item.step 8, hi 255 gives moved 258, which is clamped to
        // 255; with step 0 a field outside lo..hi is still pulled back into range.
        const int64_t moved = static_cast<int64_t>(field) + static_cast<int64_t>(step) * item.step;
        field = static_cast<int32_t>(moved < item.lo ? item.lo : moved > item.hi ? item.hi : moved);
        break;
    }
    case option_kind::toggle: {
        int32_t& field = game_settings.*item.setting;
        // Any non-zero value becomes 0, and only 0 becomes 1.
        field = field ? 0 : 1;
        break;
    }
    case option_kind::open: item.open(); break;
    case option_kind::back: break;
    }
    // Runs for every kind, including back, and for open only after the opened menu or screen has
    // returned.
    if (item.after) item.after();
    return item.kind == option_kind::back;
}

void option_menu_print(const option_menu& menu, int selected) {
    font_print(MENU_HEADING_X, MENU_HEADING_Y, MENU_HEADING_FONT, "%s", menu.heading);
    for (int i = 0; i < menu.count; ++i) {
        const option_item& item = menu.items[i];
        const int font = i == selected ? MENU_FONT_SELECTED : MENU_FONT;
        font_print(MENU_LABEL_X, item.y, font, "%s", item.label);
        if (!option_item_has_value(item)) continue;
        char value[OPTION_VALUE_SIZE];
        option_item_text(item, game_settings.*item.setting, value);
        font_print(MENU_VALUE_X, item.y, font, "%s", value);
    }
}

void option_menu_run(const option_menu& menu) {
    int selected = 0;
    for (;;) {
        option_menu_print(menu, selected);
        frame_update(0, 0);
        // The back key is checked before moving, so it leaves from any row without acting on the
        // selected item.
        if (all_newkeys & GAME_KEY_BACK) break;
        selected = menu_move(selected, menu.count, all_newkeys);
        const option_item& item = menu.items[selected];
        // Only keys in the selected item's act_keys count, so an item built with the turn keys
        // ignores the other acting keys.
        const uint32_t acting = all_newkeys & item.act_keys;
        if (!acting) continue;
        menu_sample(global_samples.beep2);
        if (option_item_act(item, menu_step(acting))) break;
    }
    settings_save();
    // Clearing the keys keeps the press that left this menu from staying pending in all_newkeys
    // for whatever runs next.
    all_newkeys = 0;
}
