#pragma once
// Playing one level of the game sequence.

// Plays the level file at path with the players who have lives left: loads
// it, runs it until it is over, fades out and unloads it. Returns 1 while at
// least one player has lives left, 0 when none has.
int play_level(const char* path);
