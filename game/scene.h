#pragma once
// Scene scripts: short films between the screens (the logo, the intro,
// "How to play", the story between stages and the ending). A scene is a
// script text of the pack file, one command a line, run in order:
//
//   music PATH LOOP    starts the music (LOOP not 0: repeating), unless
//                      background music is off in the settings
//   animation PATH X Y plays the animated picture, every frame moved by
//                      (X, Y), until it ends or a key skips it
//   silence            stops the music
//
// Other commands and empty lines are passed over. Once a key has skipped an
// animation, the scene's later "music" and "animation" lines are passed
// over too; "silence" lines still run.

#include "data/script.h"

// The commands of a scene script (data/script.h).
extern const script_kind scene_kind;

// Plays the scene script at path from the pack file; returns when its last
// line is done. A script that cannot be opened, allocated or read whole is
// passed over silently, and so is a line naming a missing picture or music.
void scene_play(const char* path);

// Results of scene_animation.
enum scene_animation_result : int {
    SCENE_ANIMATION_SKIPPED = -1,  // a key among MENU_SKIP_KEYS ended it
    SCENE_ANIMATION_MISSING = 0,   // the picture did not open
    SCENE_ANIMATION_PLAYED = 1,    // it played to its end (also when it had no frame)
};

// Plays one animated picture full-screen on a new cleared 320x240 backdrop
// (the last frame stays as the backdrop), its colours as the game palette,
// every frame moved by (x, y) and shown for its delay (hundredths of a
// second; 100 until the picture gives one). The delays are measured by the
// sound clock (the milliseconds of sound mixed) when sound runs at the
// start, else by game_time, which restarts at 0. A key among MENU_SKIP_KEYS
// ends it. Fatal (Shutdown "Out of memory!") when the backdrop cannot be
// made.
int scene_animation(const char* path, int x, int y);
