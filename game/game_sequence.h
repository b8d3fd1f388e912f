#pragma once
// The game sequence: the player select, then the entries of the chosen set
// of the level order in turn (levels, scenes, a tally after each entry that
// closes a stage) until the set is finished or no player has lives left.

#include <cstdint>

struct level_set;

// Plays set number set (the difficulty menu's result; -1 or any number not
// below the set count returns at once) with the players whose join flag is
// not 0 (join1, join2: their choose keys in the frame the difficulty was
// chosen) joined from the start. A set without a level entry returns at
// once too. Sets the secrets flag from the set's "ifcomplete" count. Stops
// the music before returning.
void game_sequence(uint32_t join1, uint32_t join2, int set);

// How a level entry is played (play_level in the game).
using level_player_fn = int (*)(const char* path);

// Walks the entries of set after the player select: a scene entry plays its
// scene, a level entry is played by play (0 = no lives left: the game-over
// screen, and the walk ends) with no key new or pressed in its first frame, an entry with the "next" mark is followed by
// the tally of its stage and clears both players' carried health. A walk to
// the end counts a finished game (saved at once; a failed save is silent)
// and fades out. Returns 1 when the set was finished, 0 at game over.
int game_walk_set(const level_set& set, level_player_fn play);

// True when set has at least one level entry.
bool game_set_playable(const level_set& set);
