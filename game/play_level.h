#pragma once
// Playing one level of a game: load it, put the players' heroes in, run the
// level's frames until it is over, fade out and carry the fighters' health
// to the next level.

// Plays the level file at path (in the pack file) to its end: won (the list
// done and no enemy left), ended from the pause menu, or timed out with no
// fighter left. A fighter standing at the end carries its health to the
// next level (carried_health); one lying dead loses its life and carries
// nothing. Every entity is freed and the level unloaded afterwards. Returns
// 1 when either player has lives left, else 0. Loading failures end the
// program (Shutdown). F5 (a frame's FRAME_EVENT_RELOAD) reloads the level
// and its models (game/level_reload.h); when they load, the level starts
// again with the players as it began, else it plays on. An online game's
// levels and the sync test's frames pass F5 over: their frames are played
// again and on the other side, and a level started over would part them.
int play_level(const char* path);

// The sync test (vyk --synctest N): every level's frames are played, then
// played again from distance frames back (1 to 8; 0 switches it off) and
// compared whole (engine/sim_state.h); a difference ends the program
// (status 1) with the frame, the part of the state and both values.
void play_level_set_synctest(int distance);
