// The difficulty menu.
#include "game/difficulty.h"

#include <cstdio>

#include "core/game_clock.h"
#include "core/settings.h"
#include "data/level_order.h"
#include "game/frame.h"
#include "game/menu.h"
#include "gfx/font.h"
#include "input/control.h"
#include "sound/mixer.h"

namespace {

int line_font(int line, int selected) { return line == selected ? MENU_FONT_SELECTED : MENU_FONT; }

void print_menu(int set_count, int selected) {
    font_print(DIFFICULTY_X, DIFFICULTY_HEADING_Y, MENU_HEADING_FONT, "%s", DIFFICULTY_HEADING);
    for (int a = 0; a < set_count; ++a) {
        char line[DIFFICULTY_TEXT_SIZE];
        difficulty_line_text(*level_order_set(a), game_settings.games_finished, line);
        // Each set sits a line below the one before: set 2 is at 160 + 10*2 = 180.
        font_print(DIFFICULTY_X, DIFFICULTY_FIRST_SET_Y + DIFFICULTY_LINE_HEIGHT * a, line_font(a, selected), "%s",
                   line);
    }
    // Back sits half a line below the last set: with 5 sets it is at 165 + 50 = 215, against the
    // fifth set's 200.
    font_print(DIFFICULTY_X, DIFFICULTY_BACK_Y + DIFFICULTY_LINE_HEIGHT * set_count, line_font(set_count, selected),
               "%s", DIFFICULTY_BACK);
}

}  // namespace

// A set opens once finished games reach its ifcomplete count: a count of 3 opens at the third
// finished game.
bool difficulty_set_open(const level_set& set, uint32_t games_finished) {
    return games_finished >= static_cast<uint32_t>(set.ifcomplete);
}

void difficulty_line_text(const level_set& set, uint32_t games_finished, char* out) {
    // The lock compares unsigned, but the count is shown as the file wrote it:
    // a set with a negative count stays locked and says so with its sign.
    if (difficulty_set_open(set, games_finished))
        std::snprintf(out, DIFFICULTY_TEXT_SIZE, "%s", set.name);
    else if (set.ifcomplete == 1)
        std::snprintf(out, DIFFICULTY_TEXT_SIZE, "%s - finish game to unlock", set.name);
    else
        std::snprintf(out, DIFFICULTY_TEXT_SIZE, "%s - finish game %d times to unlock", set.name,
                      static_cast<int>(set.ifcomplete));
}

int difficulty_menu() {
    const int set_count = level_order_set_count();
    const int back = set_count;  // "Back" follows the sets
    int selected = 0;
    // Drops keys still new from the screen before, so they do not move or choose in the first
    // frame.
    all_newkeys = 0;
    for (;;) {
        print_menu(set_count, selected);
        frame_update(0, 0);
        // The back key leaves before any move or choice of this frame is taken.
        if (all_newkeys & GAME_KEY_BACK) break;
        // The selection moves over set_count + 1 items: the sets, then Back.
        selected = menu_move(selected, set_count + 1, all_newkeys);
        if (!(all_newkeys & MENU_CHOOSE_KEYS)) continue;
        menu_sample(global_samples.beep2);
        if (selected == back) break;
        // A locked set only beeps, and the menu stays on it.
        if (difficulty_set_open(*level_order_set(selected), game_settings.games_finished)) return selected;
    }
    // Only leaving without a choice clears the keys; a chosen set returns with all_newkeys as it
    // was, for the caller to read.
    all_newkeys = 0;
    return -1;
}
