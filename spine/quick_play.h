#pragma once
// Quick play for game makers: one level file of the pack played at once
// after the start-up, without the title, the menus or the player select,
// with the level play's spawn trace on.

// Plays the level file at path with players (1 or 2) fighters of 3 lives
// each: player 1 with the hero named hero (nullptr or empty: the first
// selectable hero), player 2 with the next selectable hero after it, and 4
// credits to join with. Never returns: the end of the level ends the program
// normally, its last picture written as the --screenshot when one was asked
// for; a level the pack does not hold, or a hero that is not a loaded
// player model, ends it through Shutdown with a message naming it (status 1).
[[noreturn]] void quick_play(const char* path, const char* hero, int players);
