#pragma once
// What a network session asks of the game: save, load and advance, run
// synchronously inside the session's call, plus a describer of differences
// for the sync test. The session never sees the game's state, only slot
// numbers; the game keeps NET_STATE_SLOTS saved states of its own.

#include <cstdint>
#include <string>

// Saved states a game keeps for a session (slots 0 .. NET_STATE_SLOTS - 1):
// the rollback window of 8 frames with the frame before it, and one more.
constexpr int NET_STATE_SLOTS = 10;

struct net_game_callbacks {
    void* context;  // handed back on every call
    // Saves the whole game state, as it stands at the start of frame, into
    // slot (replacing what the slot held) and returns its checksum.
    uint64_t (*save_state)(void* context, int slot, int frame);
    // Puts the game state back as it was saved in slot (at the start of frame).
    void (*load_state)(void* context, int slot, int frame);
    // Plays one frame with both players' pads (pads[0] player 1, pads[1]
    // player 2). resimulating: the frame is played again after a load, so it
    // starts no sound and no music, and draws nothing.
    void (*advance_frame)(void* context, const uint16_t pads[2], bool resimulating);
    // The sync test's describer (nullptr elsewhere, and allowed there): the
    // first part of the state that differs between two slots, with both
    // values, for example "entity 12 (Dirk) x: 103.5 vs 104.0".
    void (*describe_difference)(void* context, int first_slot, int second_slot, std::string* out);
};
