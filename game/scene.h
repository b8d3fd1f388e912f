#pragma once
// Scene scripts: pictures, text and music told as a little film.

// Plays the scene script at path from the pack file; returns when it ends or
// the player skips it.
void scene_play(const char* path);
