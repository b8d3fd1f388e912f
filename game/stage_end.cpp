// The stage tally and the game-over screen.
#include "game/stage_end.h"

#include "core/exit.h"
#include "core/game_clock.h"
#include "core/settings.h"
#include "game/frame.h"
#include "game/menu.h"
#include "gfx/background.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "gfx/screen.h"
#include "sound/mixer.h"
#include "sound/music.h"

namespace {

// Both tunes are started with 0 as the second argument of music_start, while the title music uses
// 1.
constexpr const char* TALLY_MUSIC = "data/music/complete.vyk";
constexpr const char* GAME_OVER_MUSIC = "data/music/gameover.vyk";
constexpr int SCREEN_WIDTH = 320;
constexpr int SCREEN_HEIGHT = 240;

// A new cleared backdrop for a screen of text.
void blank_backdrop() {
    // Freeing first also drops both blending tables, so these text screens have no tables until a
    // later background_load with tables builds them.
    background_free();
    background_screen = screen_alloc(SCREEN_WIDTH, SCREEN_HEIGHT);
    // Shutdown ends the program, so the clear below only runs on a screen that was allocated.
    if (!background_screen) Shutdown("Out of memory!");
    screen_clear(background_screen);
}

// Moves 10 points of a bonus to the player; true when there were any.
bool move_points(int p, uint32_t* bonus) {
    if (*bonus == 0) return false;
    // At most TALLY_POINTS_PER_TICK per call: a bonus of 25 moves 10, then 10, then 5, and a
    // fourth call returns false without scoring.
    const uint32_t points = *bonus < TALLY_POINTS_PER_TICK ? *bonus : TALLY_POINTS_PER_TICK;
    player_add_score(p, points);
    *bonus -= points;
    return true;
}

// Labels are always printed, but figures only for players with lives left, player p's column at
// TALLY_FIGURE_X + TALLY_FIGURE_X_STEP * p (100 and 200). The total row reads the live score, so
// it climbs as tally_count moves points.
void print_tally(int stage, const stage_tally& tally) {
    font_print(TALLY_HEADING_X, TALLY_HEADING_Y, TALLY_HEADING_FONT, TALLY_HEADING, stage);
    for (int row = 0; row < TALLY_ROWS; ++row)
        font_print(TALLY_LABEL_X, TALLY_ROW_Y[row], TALLY_FONT, "%s", TALLY_LABELS[row]);
    for (int p = 0; p < PLAYER_COUNT; ++p) {
        if (player_slots[p].lives <= 0) continue;
        const int x = TALLY_FIGURE_X + TALLY_FIGURE_X_STEP * p;
        font_print(x, TALLY_ROW_Y[TALLY_CLEAR], TALLY_FONT, "%i", static_cast<int>(tally.clear[p]));
        font_print(x, TALLY_ROW_Y[TALLY_LIFE], TALLY_FONT, "%i", static_cast<int>(tally.life[p]));
        font_print(x, TALLY_ROW_Y[TALLY_TOTAL], TALLY_FONT, "%u", player_slots[p].score);
    }
}

}  // namespace

stage_tally tally_begin() {
    stage_tally tally{};
    for (int p = 0; p < PLAYER_COUNT; ++p) {
        const int lives = player_slots[p].lives;
        tally.clear[p] = TALLY_CLEAR_BONUS;
        // A player out of lives still gets the clear bonus, though print_tally hides their column;
        // 3 lives give clear 10000 and life 3000, which is 1000 + 300 steps of counting.
        tally.life[p] = lives > 0 ? TALLY_LIFE_BONUS * static_cast<uint32_t>(lives) : 0;
    }
    tally.beep_channel = -1;
    return tally;
}

// Replays every tick from ticks_counted up to now, so a slow frame catches up with several steps.
// end_time is set at the top of a step and cleared when any player moved points, so it stays set
// only from the first step where nothing moved, and nothing clears it after that.
void tally_count(stage_tally* tally, uint32_t now) {
    while (tally->ticks_counted < now) {
        if (tally->end_time == 0) tally->end_time = now + TALLY_REST_TICKS;
        for (int p = 0; p < PLAYER_COUNT; ++p) {
            // The || means the life bonus only starts moving once the clear bonus is 0.
            if (move_points(p, &tally->clear[p]) || move_points(p, &tally->life[p])) tally->end_time = 0;
        }
        // Beeps on steps 0, 16, 32 and so on that moved points; the previous beep is stopped
        // first, so only one beep channel plays at a time.
        if (tally->end_time == 0 && tally->ticks_counted % TALLY_BEEP_TICKS == 0) {
            sound_stop_channel(tally->beep_channel);
            const int volume = game_settings.effects_volume / 2;
            tally->beep_channel = sound_play_sample(global_samples.beep, 0, volume, volume, 100);
        }
        ++tally->ticks_counted;
    }
}

// With end_time set to 2100 at now 1300, the rest is over from now 2101.
bool tally_rested(const stage_tally& tally, uint32_t now) { return tally.end_time != 0 && now > tally.end_time; }

// Pays what a skip left unmoved, so a skipped tally scores the same as a full one.
void tally_finish(stage_tally* tally) {
    for (int p = 0; p < PLAYER_COUNT; ++p) {
        const uint32_t rest = tally->clear[p] + tally->life[p];
        if (rest) player_add_score(p, rest);
        tally->clear[p] = tally->life[p] = 0;
    }
}

void stage_complete(int stage) {
    blank_backdrop();
    music_start(TALLY_MUSIC, 0);
    stage_tally tally = tally_begin();
    frame_update(0, 0);
    // The ticks are counted from 0, matching the ticks_counted of 0 that tally_begin gives.
    game_time = 0;
    bool done = false;
    while (!done) {
        print_tally(stage, tally);
        tally_count(&tally, game_time);
        // A skip key ends the loop at once, and tally_finish then pays the rest.
        if ((all_newkeys & MENU_SKIP_KEYS) || tally_rested(tally, game_time)) done = true;
        frame_update(0, 0);
    }
    tally_finish(&tally);
    background_free();
}

void game_over_screen() {
    blank_backdrop();
    music_start(GAME_OVER_MUSIC, 0);
    game_time = 0;
    for (;;) {
        font_print(GAME_OVER_X, GAME_OVER_Y, GAME_OVER_FONT, "%s", GAME_OVER_TEXT);
        frame_update(0, 0);
        // Leaves only after GAME_OVER_MIN_TICKS have passed with no music playing, or on a key of
        // GAME_OVER_KEYS, each checked after a frame.
        if (game_time > GAME_OVER_MIN_TICKS && !music_get_info(nullptr, nullptr)) break;
        if (all_newkeys & GAME_OVER_KEYS) break;
    }
    background_free();
}
