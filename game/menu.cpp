// The menus' shared sounds, selection and the option menus' loop.
#include "game/menu.h"

#include "core/game_clock.h"
#include "core/settings.h"
#include "game/frame.h"
#include "gfx/font.h"
#include "input/control.h"
#include "sound/mixer.h"

void menu_sample(int sample, int speed) {
    sound_play_sample(sample, 0, game_settings.effects_volume, game_settings.effects_volume, speed);
}

int menu_move(int selected, int count, uint32_t newkeys) {
    if (newkeys & GAME_KEY_UP) {
        selected = selected <= 0 ? count - 1 : selected - 1;
        menu_sample(global_samples.beep);
    }
    if (newkeys & GAME_KEY_DOWN) {
        selected = selected >= count - 1 ? 0 : selected + 1;
        menu_sample(global_samples.beep);
    }
    return selected;
}

int menu_step(uint32_t keys) {
    if (keys & GAME_KEY_LEFT) return -1;
    if (keys & GAME_KEY_RIGHT) return 1;
    return 0;
}

int menu_clamp(int value, int lo, int hi) { return value < lo ? lo : value > hi ? hi : value; }

void option_menu_print(const option_menu& menu, int selected) {
    font_print(MENU_HEADING_X, MENU_HEADING_Y, MENU_HEADING_FONT, "%s", menu.heading);
    for (int i = 0; i < menu.count; ++i) {
        const int font = i == selected ? MENU_FONT_SELECTED : MENU_FONT;
        font_print(MENU_LABEL_X, menu.items[i].y, font, "%s", menu.items[i].label);
        if (!menu.value) continue;
        char value[MENU_VALUE_SIZE] = "";
        menu.value(i, value);
        if (value[0]) font_print(MENU_VALUE_X, menu.items[i].y, font, "%s", value);
    }
}

void option_menu_run(const option_menu& menu) {
    int selected = 0;
    for (;;) {
        option_menu_print(menu, selected);
        frame_update(0, 0);
        if (all_newkeys & GAME_KEY_BACK) break;
        selected = menu_move(selected, menu.count, all_newkeys);
        const uint32_t acting = all_newkeys & menu.items[selected].act_keys;
        if (!acting) continue;
        menu_sample(global_samples.beep2);
        if (menu.act(selected, menu_step(acting))) break;
    }
    settings_save();
    all_newkeys = 0;
}
