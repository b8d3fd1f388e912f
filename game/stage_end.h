#pragma once
// The screens that end a stage or a game: the stage tally, which moves the
// clear bonus and the life bonus into each player's score while it beeps,
// and the game-over screen.

#include <cstdint>

#include "engine/entity.h"

constexpr uint32_t TALLY_CLEAR_BONUS = 10000;     // each player, every stage
constexpr uint32_t TALLY_LIFE_BONUS = 1000;       // for each life left
constexpr uint32_t TALLY_POINTS_PER_TICK = 10;    // each player
constexpr uint32_t TALLY_BEEP_TICKS = 16;         // a beep every 16 ticks while points move
constexpr uint32_t TALLY_REST_TICKS = 800;        // after the last point
constexpr uint32_t GAME_OVER_MIN_TICKS = 1600;    // the shortest game over without a key
constexpr uint32_t GAME_OVER_KEYS = 0x003;        // back, start

// What the tally prints: the heading in font 3, then three rows in font 0
// with their labels at x 10 and each player's figures at x 100 and 200.
constexpr const char* TALLY_HEADING = "Stage %i complete!";
constexpr int TALLY_HEADING_X = 75;
constexpr int TALLY_HEADING_Y = 60;
constexpr int TALLY_HEADING_FONT = 3;
constexpr int TALLY_FONT = 0;
constexpr int TALLY_LABEL_X = 10;
constexpr int TALLY_FIGURE_X = 100;
constexpr int TALLY_FIGURE_X_STEP = 100;  // player 2's figures
enum tally_row { TALLY_CLEAR, TALLY_LIFE, TALLY_TOTAL, TALLY_ROWS };
inline constexpr const char* TALLY_LABELS[TALLY_ROWS] = {"Clear bonus", "Life bonus", "Total score"};
inline constexpr int TALLY_ROW_Y[TALLY_ROWS] = {100, 120, 140};
// "GAME OVER" in font 3.
constexpr const char* GAME_OVER_TEXT = "GAME OVER";
constexpr int GAME_OVER_X = 113;
constexpr int GAME_OVER_Y = 110;
constexpr int GAME_OVER_FONT = 3;

// The tally's count: what is left of each player's bonuses, the ticks
// counted so far and the end of the rest (0 while points still move).
struct stage_tally {
    uint32_t clear[PLAYER_COUNT];
    uint32_t life[PLAYER_COUNT];
    uint32_t ticks_counted;
    uint32_t end_time;
    int beep_channel;  // the last beep's channel, -1 for none
};

// The bonuses of both players from their lives (a player out of lives gets
// the clear bonus all the same), nothing counted yet.
stage_tally tally_begin();
// Counts every tick up to now (game_time): each tick moves 10 points of each
// player's clear bonus, once that is gone of the life bonus, into the score
// (player_add_score), beeping every 16th tick while points move; the first
// tick with nothing left to move starts the rest of 800 ticks after now.
void tally_count(stage_tally* tally, uint32_t now);
// True when the rest is over at now.
bool tally_rested(const stage_tally& tally, uint32_t now);
// Adds what is left of both bonuses to the scores at once.
void tally_finish(stage_tally* tally);

// The tally of stage number stage on a new cleared backdrop to
// "data/music/complete.vyk" (once): runs until the rest is over or a key
// among MENU_SKIP_KEYS, then adds the rest of the bonuses at once and frees
// the backdrop. Fatal (Shutdown "Out of memory!") without memory for the
// backdrop.
void stage_complete(int stage);

// "GAME OVER" on a new cleared backdrop to "data/music/gameover.vyk" (once),
// until game_time passes 1600 with the music over, or back or start; then
// frees the backdrop. Fatal ("Out of memory!") like the tally.
void game_over_screen();
