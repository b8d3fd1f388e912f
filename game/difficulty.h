#pragma once
// The difficulty menu: one line for each set of the level order, a set
// still locked showing how many finished games open it, then "Back".

#include <cstdint>

struct level_set;

constexpr int DIFFICULTY_TEXT_SIZE = 96;  // a line's text, its NUL included

// What the menu prints: the heading, then from y 160 a line for each set
// every 10 pixels, then "Back" half a line lower, all at x 120; the lines in
// the menus' fonts (game/menu.h).
constexpr const char* DIFFICULTY_HEADING = "Difficulty";
constexpr const char* DIFFICULTY_BACK = "Back";
constexpr int DIFFICULTY_X = 120;
constexpr int DIFFICULTY_HEADING_Y = 140;
constexpr int DIFFICULTY_FIRST_SET_Y = 160;
constexpr int DIFFICULTY_BACK_Y = 165;  // plus a line for each set
constexpr int DIFFICULTY_LINE_HEIGHT = 10;

// Runs the menu over the current backdrop. Returns the chosen set (0..4), or
// -1 when it was left with the back key or "Back" (all_newkeys is then
// cleared). A locked set cannot be chosen.
int difficulty_menu();

// True when set is open after games_finished finished games (compared
// unsigned: a count of 0 is always open).
bool difficulty_set_open(const level_set& set, uint32_t games_finished);
// The line the menu shows for set into out (DIFFICULTY_TEXT_SIZE bytes): its
// name when open, else "NAME - finish game to unlock" for a count of 1 and
// "NAME - finish game N times to unlock" for any other count (N as signed).
void difficulty_line_text(const level_set& set, uint32_t games_finished, char* out);
