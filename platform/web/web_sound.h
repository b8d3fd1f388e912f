#pragma once
// Sound in the browser: the mixer runs on the program's own thread, in the
// presents, and its blocks are queued to WebAudio a little ahead of what
// plays. Browsers let sound start only after the player has touched the
// page: until the first key press (or click) the mixer runs at the output's
// rate and its sound is dropped, so the game goes on as it would with sound.

#include "seam/platform.h"

// fixed_clock: the mixer makes exactly one 60th of a second per present, as
// headless (replays, tests). sound_wanted: false plays nothing at all.
void web_sound_open(bool fixed_clock, bool sound_wanted);
void web_sound_close();
void web_sound_set_mixer(platform_mixer_fn mixer);
void web_sound_set_gain(float gain);
// Runs the mixer for this present and queues what it made.
void web_sound_present();
// Why no sound can play (a static text), or nullptr.
const char* web_sound_problem();
