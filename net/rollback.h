#pragma once
// The rollback session: a level played by two sides so that neither waits.
// Each displayed frame the game hands in its pad and calls rollback_frame
// once; inside it the session reads the peer's pads, and when a frame
// already played was played with a wrong guess of them, loads the state
// from before that frame and plays the frames again (callbacks with
// resimulating set), then plays this frame. The peer's pad of a frame not
// yet heard is guessed as its last known one. This side's pad takes effect
// input_delay frames later, which hides that much of the trip; at most
// ROLLBACK_MAX_FRAMES frames are ever played on guesses (further behind, the
// session makes this side wait a frame instead), and a side that runs ahead
// of the other waits a frame now and then so both play at one pace.
//
// Both sides send a checksum of the state every NET_CHECKSUM_INTERVAL
// frames once its inputs are final; a difference ends the session ("desync
// at frame N"). A peer that leaves or goes silent is reported once, and the
// game plays on alone (the peer's pads held at 0 from then on).
//
// No threads: every callback runs inside rollback_frame.

#include <cstdint>

#include "net/game_callbacks.h"
#include "net/input_queue.h"
#include "net/peer.h"
#include "net/rate.h"

// Most frames played on a guess of the peer's pads (and so rolled back).
constexpr int ROLLBACK_MAX_FRAMES = 8;
// Largest input delay chosen from a round trip.
constexpr int ROLLBACK_INPUT_DELAY_MAX = 4;
// Frames between two state checksums (one second).
constexpr int NET_CHECKSUM_INTERVAL = 60;
// Checksums of each side kept for comparing.
constexpr int ROLLBACK_CHECKSUMS_KEPT = 4;
// Frames between two waits a side takes to let the other catch up.
constexpr int ROLLBACK_SYNC_GAP = 8;
// Calls between two repeats of the pause switch's state.
constexpr int ROLLBACK_PAUSE_REPEAT = 30;

static_assert(NET_STATE_SLOTS >= ROLLBACK_MAX_FRAMES + 2, "a rollback needs the states of its whole window");

enum rollback_status : uint8_t {
    ROLLBACK_RAN = 0,    // one frame was played: draw it
    ROLLBACK_WAIT,       // no frame was played: the peer is behind; show the last picture again
    ROLLBACK_PAUSED,     // no frame was played: a side paused (rollback_pause)
    ROLLBACK_PEER_GONE,  // no frame was played: the peer left or was lost (rollback_message says
                         // which); said once, later calls play on alone
    ROLLBACK_DESYNC,     // no frame was played, and none will: the checksums differ
                         // (rollback_message: "desync at frame N"); the peer was told
};

// What a player can watch of the link, and totals for a closing note.
struct rollback_figures {
    int round_trip_ms;        // -1 before the first measurement
    int input_delay;          // frames
    long rollbacks_per_second;
    long resimulated_per_second;  // frames played again
    long bytes_per_second;        // sent
    long frames;              // frames played (not counting those played again)
    long rollbacks;
    long resimulated;
    long waits;               // calls that played no frame to let the peer catch up
    long bytes_sent;
    int longest_rollback;     // frames
    long worst_rollback_us;   // wall time of the slowest rollback (loads and frames played again)
};

// One saved checksum: a frame's and its state's.
struct rollback_checksum {
    int32_t frame;  // -1: empty
    uint64_t sum;
};

struct rollback_session {
    net_peer* peer;
    net_game_callbacks game;
    int local_player;  // 0: this side is player 1 (the host), 1: player 2
    int input_delay;
    uint16_t session;
    net_input_queue inputs;
    int frame;                           // the next frame to play
    uint16_t remote_used[NET_INPUT_RING];  // the peer's pad each played frame was played with
    int first_wrong;                     // earliest played frame whose guess proved wrong; -1 none
    int sum_frame;                       // next frame whose checksum is sent
    uint64_t sum_value;                  // its checksum as last saved
    bool sum_saved;
    rollback_checksum mine[ROLLBACK_CHECKSUMS_KEPT];
    rollback_checksum theirs[ROLLBACK_CHECKSUMS_KEPT];
    int desync_frame;                    // -1 while the sides agree
    bool desync_told;                    // the peer was told and the message made
    bool alone;                          // the peer is gone: its pads are 0 from here on
    bool paused;
    uint32_t pause_version;              // 0: nobody pressed pause yet
    int calls_since_pause_sent;
    int advantage_x16;                   // this side's frames ahead of the peer, averaged, in 1/16 frame
    int frames_since_wait;
    net_rate rollbacks;
    net_rate resimulated;
    long waits;
    int longest_rollback;
    long worst_rollback_us;
    char message[96];
};

// The input delay for a round trip: half the one-way trip in frames, rounded
// up, from 1 to ROLLBACK_INPUT_DELAY_MAX (1 when the trip is unknown).
int rollback_choose_input_delay(int round_trip_ms);

// Starts the next session on peer (whose handshake is done) at frame 0 with
// the game's state as it stands. local_player: 0 for the host, 1 for the
// joiner. input_delay: frames, or -1 to choose it from the peer's round
// trip; it is kept within 0..ROLLBACK_INPUT_DELAY_MAX. The game's callbacks
// must all be set (describe_difference excepted).
void rollback_start(rollback_session* session, net_peer* peer, const net_game_callbacks& game, int local_player,
                    int input_delay);

// One displayed frame, with this side's pad; see rollback_status.
rollback_status rollback_frame(rollback_session* session, uint16_t local_pad);

// Pauses or continues both sides (either side may do either).
void rollback_pause(rollback_session* session, bool paused);

// Every frame below this one is final on this side: played with both
// sides' real pads. The game acts on what a frame decides (the level's end)
// only once it is below this.
int rollback_confirmed_frame(const rollback_session* session);

// Ends the session when the game leaves the level: sends this side's
// remaining pads reliably, so the peer can finish its frames too.
void rollback_end(rollback_session* session);

// Why the last ROLLBACK_PEER_GONE or ROLLBACK_DESYNC came, in one line.
const char* rollback_message(const rollback_session* session);

rollback_figures rollback_get_figures(rollback_session* session);
