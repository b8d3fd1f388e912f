#pragma once
// A level's frames played one at a time from saved states, as online play's
// rollback and the sync test play them: the game's side of the sessions in
// net/ (save, load and advance, and naming what differs). A frame here is
// frame_advance followed by the next frame's rules (game/frame.h), played
// with the frame's own input: the machine's latched one for the sync test,
// both sides' pads on the online frame clock for online play. A frame
// played again starts no sound or music (engine_set_replaying). Once the
// level is over a frame changes nothing, so two sides that end it at one
// frame stay alike however many frames each plays before it agrees.

#include <cstdint>

#include "engine/sim_state.h"
#include "net/game_callbacks.h"
#include "seam/platform.h"

constexpr int LEVEL_FRAMES_INPUTS = 16;  // inputs kept, by frame number: more than a rollback's window

struct level_frames {
    sim_snapshot states[NET_STATE_SLOTS];          // the saved states, by the session's slot
    frame_input inputs[LEVEL_FRAMES_INPUTS];       // each frame's input, at frame % LEVEL_FRAMES_INPUTS
    int frame;                                     // the frame the live state stands at the start of
    bool online;                                   // the pads are both sides' game keys and the timer the online clock's
};

// The callbacks that play frames on frames (owned by the caller, which
// keeps it alive while a session uses them).
net_game_callbacks level_frames_callbacks(level_frames* frames);

// Starts at frame 0 with the state as it stands. online: the pads handed in
// are both sides' game keys and frame f is played on the online clock (the
// timer's starting point moved to its frame 0 here); otherwise with the
// kept input's timer and its pads read through the key settings.
void level_frames_start(level_frames* frames, bool online);
// Keeps the input frame f is played with (the pads the session hands in
// replace the input's pads).
void level_frames_keep_input(level_frames* frames, int f, const frame_input& input);

// The music rests while the game is paused; frames played again rest none,
// so after them it follows the state they came back to. Once a frame.
void level_frames_music_follows();

// The online frame clock: the timer reading at the start of frame f (frame f
// is played with the reading of f + 1), exactly 1/60 s of game time a frame
// (15,750 / 60 counts), on both sides alike.
uint16_t level_frames_clock(int f);
