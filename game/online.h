#pragma once
// Online play: two players on two machines. The host waits for a player,
// the joiner connects; after the handshake (protocol, engine and pack must
// agree) both sides say what they bring (net_setup) and start from the same
// state. Outside the levels (menus, the player select, scenes, tallies)
// both sides play each frame in step with both players' keys (lockstep);
// in a level each side plays its own keys at once and guesses the other's
// (rollback, game/level_frames.h). The host is player 1, the joiner player
// 2; each plays with its own player-1 keys or pad. The host chooses the set.
// A frame online is exactly 1/60 s of game time on both sides.
//
// What crosses the network is game keys, not pad buttons, so each side's
// own key settings do not matter to the other.

#include <cstdint>
#include <string>

constexpr uint16_t ONLINE_DEFAULT_PORT = 7765;

struct online_setup {
    bool host = false;         // true: wait for a player; false: join one
    std::string address;       // the joiner: the host's name or address
    uint16_t port = ONLINE_DEFAULT_PORT;
    std::string link_sim;      // a simulated bad link, e.g. "latency=100,jitter=20,loss=5" (empty: none)
    std::string level;         // the host: one level to play, then the game ends (empty: the whole game)
    std::string hero;          // this side's hero for that level (empty: the first)
    std::string record_path;   // --record: every frame the game plays, both players' keys
    // Playing an online game's recording back (--replay): no network; the
    // frames come from the file, with what both sides brought.
    bool replay = false;
    std::string hero2;         // the joiner's hero (a recording's)
    unsigned games = 0;        // the host's finished games (a recording's)
};

// Plays an online game to its end and ends the program through
// shutdown_normal, or Shutdown (status 1) when the two sides cannot play
// together (no network, a refused handshake, a desync).
[[noreturn]] void online_main(const online_setup& setup);

// True while an online game runs.
bool online_active();
// The player this side plays while an online game runs (0 the host, 1 the
// joiner), -1 offline.
int online_local_player();

// The frame step's hook point in a screen outside the levels: after the
// present, waits (presenting the picture again) until both players' keys of
// this frame are known, makes them the frame's input on the online clock
// and returns true with them in keys. False when no online game runs.
bool online_lockstep_keys(uint32_t keys[2]);

// A level's frames online (play_level calls it while online_active): until
// the level is over on a frame both sides agree on.
void online_level_loop();

// The release sequence's part: tells the other side this one leaves and
// closes the link; the settings the online game borrowed are put back.
// Nothing when no online game ran.
void online_close();
