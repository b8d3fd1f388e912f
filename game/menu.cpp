// The menus' shared sounds and selection.
#include "game/menu.h"

#include "core/settings.h"
#include "input/control.h"
#include "sound/mixer.h"

void menu_sample(int sample, int speed) {
    sound_play_sample(sample, 0, game_settings.effects_volume, game_settings.effects_volume, speed);
}

// When up and down are both new, up moves first and down moves back, so the selection ends where
// it began and beep plays twice.
int menu_move(int selected, int count, uint32_t newkeys) {
    if (newkeys & GAME_KEY_UP) {
        // Any selection at or below 0 goes to the last item, so a negative one also lands on count
        // - 1.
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
