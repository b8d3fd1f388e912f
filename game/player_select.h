#pragma once
// The player select: each player joins (a credit each, three lives) and
// picks a hero among the selectable player models with left and right,
// then readies with a choose key. Joining happens by any key, or at once for
// a player whose join flag is set (the choose key that picked the
// difficulty).

#include <cstdint>

constexpr int PLAYER_SELECT_CREDITS = 4;
constexpr int PLAYER_SELECT_FREE_CREDITS = 99;  // while free_play is set
constexpr int PLAYER_SELECT_LIVES = 3;

// Where the heroes stand: player 1's at x 83, player 2's 155 pixels right.
constexpr int SELECT_HERO_X = 83;
constexpr int SELECT_HERO_X_STEP = 155;
// What the screen prints, in font 0: "Player %i ready!" once a player is
// ready, and centred under each player's place a caption: the hero's name
// once the player has joined, before that which key joins.
constexpr int SELECT_FONT = 0;
constexpr const char* SELECT_READY_TEXT = "Player %i ready!";
constexpr int SELECT_READY_X = 53;
constexpr int SELECT_READY_X_STEP = 152;  // player 2's
constexpr int SELECT_READY_Y = 173;
constexpr const char* SELECT_JOIN_TEXT = "Press %s to join";  // the player's Start key
constexpr const char* SELECT_OTHER_SIDE_TEXT = "The other side joins";  // online: the other side's player
constexpr int SELECT_CAPTION_Y = 231;     // below the heroes' feet
constexpr int SELECT_CAPTION_SIZE = 48;   // a caption, its NUL included

// The caption under player p's place (0 or 1) into out (SELECT_CAPTION_SIZE
// bytes): the name of the hero on show once the player has joined, else
// player_select_join_text.
void player_select_caption(int p, char* out);
// "Press KEY to join" for player p into out (SELECT_CAPTION_SIZE bytes),
// with the keyboard key of the player's Start button in game_settings
// ("Start" when no key presses it).
void player_select_join_text(int p, char* out);

// Runs the screen on the "data/bgs/select" backdrop (with its colour
// tables) to the "data/music/menu.vyk" music. Clears both player slots and
// sets credits to 4 (99 with free_play; joining then takes none). join1 and
// join2 not 0: that player joins on the first frame. Returns 1 once at least
// one player joined and every player who joined is ready (each ready slot
// has its model and remap = its player index; lives 3), 0 when the back key
// cancelled. Removes every entity and stops the music before returning.
// Fatal (Shutdown "Failed to create player selection object!") when a
// joining hero cannot be spawned.
int player_select(uint32_t join1, uint32_t join2);
