// The HUD of a level: each player's line, joining and credits, the clock,
// "TIME OVER", the "go on" arrow, the pause menu, the health bars and the
// clock's box.
#include "engine/hud.h"

#include "core/game_clock.h"
#include "core/settings.h"
#include "data/level.h"
#include "data/model_list.h"
#include "engine/entity.h"
#include "engine/entity_draw.h"
#include "engine/level_play.h"
#include "gfx/background.h"
#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/screen.h"
#include "gfx/sprite_queue.h"
#include "gfx/sprite_table.h"
#include "input/control.h"
#include "sound/music.h"

namespace {

constexpr uint32_t CREDIT_BLINK_TICKS = 400;
constexpr int CLOCK_UNIT = 400;           // ticks per unit the clock shows
constexpr int CLOCK_MAX = 99;
constexpr uint32_t ARROW_PERIOD = 200;    // the arrow shows the first half of every period
constexpr int JOIN_LIVES = 3;
constexpr uint32_t CHOOSE_KEYS = GAME_KEY_START | GAME_KEY_ATTACK | GAME_KEY_JUMP | GAME_KEY_SPECIAL;

// Straight lines as one-pixel boxes: the same pixels as draw_line, filled a
// row at a time (the bars' frames and the clock's box are all straight).
void hline(int x1, int x2, int y, int colour) {
    draw_box(x1 < x2 ? x1 : x2, y, (x1 < x2 ? x2 - x1 : x1 - x2) + 1, 1, colour, main_screen);
}
void vline(int x, int y1, int y2, int colour) {
    draw_box(x, y1 < y2 ? y1 : y2, 1, (y1 < y2 ? y2 - y1 : y1 - y2) + 1, colour, main_screen);
}

// The icon sprite of a model, or nullptr when it has none.
const sprite_image* icon_of(const model_def* model) {
    if (!model || model->icon < 0) return nullptr;
    return sprite_table_get(model->icon, 0);
}

void draw_player(int p, int y) {
    const player_slot& slot = player_slots[p];
    const int px = HUD_PLAYER_COLUMN * p;
    if (const game_entity* fighter = slot.entity) {
        font_print(px + HUD_NAME_X, y + HUD_NAME_Y, HUD_FONT_SMALL, HUD_SCORE_TEXT, fighter->name, slot.score);
        sprite_queue_add(px + HUD_ICON_X, y + HUD_NAME_Y, DEPTH_HUD, icon_of(fighter->model), SPRITE_MODE_REMAP,
                         fighter->remap);
        font_print(px + HUD_LIVES_MARK_X, y + HUD_LIVES_MARK_Y, HUD_FONT_SMALL, "%s", HUD_LIVES_MARK);
        font_print(px + HUD_LIVES_X, y + HUD_LIVES_Y, HUD_FONT_LARGE, HUD_LIVES_TEXT, slot.lives);
        if (const game_entity* opponent = slot.opponent) {
            font_print(px + HUD_NAME_X, y + HUD_OPPONENT_Y, HUD_FONT_SMALL, "%s", opponent->name);
            sprite_queue_add(px + HUD_ICON_X, y + HUD_OPPONENT_Y, DEPTH_HUD, icon_of(opponent->model),
                             SPRITE_MODE_REMAP, opponent->remap);
        }
        return;
    }
    if (slot.joining && slot.model) {
        font_print(px + HUD_NAME_X, y + HUD_NAME_Y, HUD_FONT_SMALL, "%s", slot.model->name);
        font_print(px + HUD_NAME_X, y + HUD_SELECT_Y, HUD_FONT_SMALL, "%s", HUD_SELECT_TEXT);
        sprite_queue_add(px + HUD_ICON_X, y + HUD_NAME_Y, DEPTH_HUD, icon_of(slot.model), SPRITE_MODE_PLAIN, nullptr);
        return;
    }
    if (level_play.credits == 0) return;
    if ((game_time / CREDIT_BLINK_TICKS) % 2)
        font_print(px + HUD_NAME_X, y + HUD_NAME_Y, HUD_FONT_SMALL, HUD_CREDIT_TEXT, level_play.credits);
    else
        font_print(px + HUD_NAME_X, y + HUD_NAME_Y, HUD_FONT_SMALL, "%s", HUD_PRESS_START);
}

// A player without a fighter joins with start while credits last, then
// chooses a hero with left and right and takes it with a choose key.
void update_player(int p) {
    player_slot& slot = player_slots[p];
    if (slot.entity) return;
    if (slot.joining && slot.model) {
        if (slot.presses & CHOOSE_KEYS) {
            slot.newkeys = 0;
            slot.presses = 0;
            slot.remap = p;
            slot.lives = JOIN_LIVES;
            slot.joining = 0;
            slot.carried_health = slot.model->health;
            player_spawn(p);
            fighters_knock_down();
            level_play.level_time = LEVEL_START_TIME;
        } else if (slot.presses & GAME_KEY_LEFT) {
            slot.model = model_prev_player(slot.model);
            slot.presses = 0;
        } else if (slot.presses & GAME_KEY_RIGHT) {
            slot.model = model_next_player(slot.model);
            slot.presses = 0;
        }
        return;
    }
    if (level_play.credits == 0) return;
    if (slot.presses & GAME_KEY_START) {
        slot.lives = 0;
        slot.model = model_next_player(nullptr);
        slot.joining = 1;
        slot.presses = 0;
        level_play.level_time = LEVEL_START_TIME;
        if (!level_play.free_play) --level_play.credits;
    }
}

void set_paused(int paused) {
    level_play.game_paused = paused;
    if (!engine_replaying()) music_pause(paused);
}

// The pause menu's keys: start (or back) opens it; up and down choose, a
// choose key takes Continue or End game, back continues.
void update_pause() {
    level_play_state& s = level_play;
    const uint32_t n = all_newkeys;
    if (s.game_paused) {
        if (n & (GAME_KEY_UP | GAME_KEY_DOWN)) s.pause_choice = !s.pause_choice;
        if (n & CHOOSE_KEYS) {
            if (s.pause_choice == 1) {
                player_slots[0].lives = player_slots[1].lives = 0;
                s.level_over = 1;
            }
            set_paused(0);
        }
        if (n & GAME_KEY_BACK) set_paused(0);
        return;
    }
    const bool start = (player_slots[0].entity && (player_slots[0].newkeys & GAME_KEY_START)) ||
                       (player_slots[1].entity && (player_slots[1].newkeys & GAME_KEY_START));
    if (start || (n & GAME_KEY_BACK)) {
        s.pause_choice = 0;
        set_paused(1);  // the music rests while the menu is open
    }
}

// The clock's shown value: whole units of the level clock, 0 to 99.
int clock_shown() {
    int t = level_play.level_time / CLOCK_UNIT;
    if (t < 0) t = 0;
    if (t > CLOCK_MAX) t = CLOCK_MAX;
    return t;
}

}  // namespace

void hud_update() {
    for (int p = 0; p < PLAYER_COUNT; ++p) update_player(p);
    // "TIME OVER" shows until the clock, started over, counts down.
    if (level_play.time_over_shown && clock_shown() < CLOCK_MAX) level_play.time_over_shown = 0;
    update_pause();
}

void hud_draw_panel() {
    const level_play_state& s = level_play;
    const int y = game_settings.hud_offset;
    for (int p = 0; p < PLAYER_COUNT; ++p) draw_player(p, y);

    font_print(HUD_CLOCK_X, y + HUD_CLOCK_Y, HUD_FONT_LARGE, HUD_CLOCK_TEXT, clock_shown());
    if (s.time_over_shown) font_print(HUD_TIME_OVER_X, HUD_TIME_OVER_Y, HUD_FONT_LARGE, "%s", HUD_TIME_OVER);

    if (game_time < s.go_arrow_until && (s.go_arrow_until - game_time) % ARROW_PERIOD < ARROW_PERIOD / 2) {
        const level_def* level = level_current();
        if (level && level->direction == LEVEL_LEFT)
            sprite_queue_add(40, 60, DEPTH_HUD, sprite_table_get(arrow_sprite, 1), SPRITE_MODE_PLAIN, nullptr);
        else
            sprite_queue_add(280, 60, DEPTH_HUD, sprite_table_get(arrow_sprite, 0), SPRITE_MODE_PLAIN, nullptr);
    }

    if (s.game_paused) {
        font_print(HUD_PAUSE_X, HUD_PAUSE_Y, HUD_FONT_LARGE, "%s", HUD_PAUSE);
        font_print(HUD_PAUSE_X, HUD_CONTINUE_Y, s.pause_choice == 0 ? HUD_FONT_SELECTED : HUD_FONT_SMALL, "%s",
                   HUD_CONTINUE);
        font_print(HUD_PAUSE_X, HUD_END_GAME_Y, s.pause_choice == 1 ? HUD_FONT_SELECTED : HUD_FONT_SMALL, "%s",
                   HUD_END_GAME);
    }
}

void hud_draw_bars() {
    const int y = game_settings.hud_offset;
    for (int p = 0; p < PLAYER_COUNT; ++p) {
        const player_slot& slot = player_slots[p];
        const int x = HUD_BAR_X + HUD_PLAYER_COLUMN * p;
        if (slot.entity) hud_health_bar(x, y + HUD_BAR_Y, slot.entity->shown_health, slot.entity->max_health);
        if (slot.opponent)
            hud_health_bar(x, y + HUD_OPPONENT_BAR_Y, slot.opponent->shown_health, slot.opponent->max_health);
    }
    const int black = hud_colours.hud_black, white = hud_colours.hud_white;
    if (!main_screen) return;
    const int left = HUD_CLOCK_BOX_LEFT, right = HUD_CLOCK_BOX_RIGHT;
    const int top = y + HUD_CLOCK_BOX_TOP, bottom = y + HUD_CLOCK_BOX_BOTTOM;
    hline(left + 1, right + 1, top + 1, black);
    vline(left + 1, top + 1, bottom + 1, black);
    vline(right + 1, top + 1, bottom + 1, black);
    hline(left + 1, right + 1, bottom + 1, black);
    hline(left, right, top, white);
    vline(left, top, bottom, white);
    vline(right, top, bottom, white);
    hline(left, right, bottom, white);
}

void hud_health_bar(int x, int y, int v, int f) {
    if (f <= 0 || !main_screen) return;
    if (v < 0) v = 0;
    if (f < v) f = v;
    // Health above 100 is a second, orange layer from the left: at most one
    // full bar of it (200 health shows a whole orange bar).
    int extra = 0;
    if (v > HUD_BAR_FULL) {
        extra = v - HUD_BAR_FULL > HUD_BAR_FULL ? HUD_BAR_FULL : v - HUD_BAR_FULL;
        v = HUD_BAR_FULL;
    }
    if (f > HUD_BAR_FULL) f = HUD_BAR_FULL;
    const hud_colour_set& c = hud_colours;
    hline(x + 1, x + f + 2, y + 7, c.hud_black);
    vline(x + f + 2, y + 1, y + 7, c.hud_black);
    hline(x, x + f + 1, y, c.hud_white);
    vline(x, y, y + 6, c.hud_white);
    hline(x, x + f + 1, y + 6, c.hud_white);
    vline(x + f + 1, y, y + 6, c.hud_white);
    draw_table_box(x + v + 1, y + 1, f - v, 5, c.hud_red, main_screen, multiply_table);
    draw_box(x + 1, y + 1, v, 5, c.hud_gold, main_screen);
    if (extra > 0) draw_box(x + 1, y + 1, extra, 5, c.hud_orange, main_screen);
}
