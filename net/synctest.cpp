/*
 * Runs the rollback check on one machine. synctest_start saves frame 0. Each synctest_frame then
 * plays one frame and saves its state and checksum at that frame's ring slot. It loads the state
 * from distance frames back and replays up to now with the recorded pads. Each replayed state goes
 * to COMPARE_SLOT, and its checksum is compared with the first one. The first difference sets the
 * failure fields and the message, and later calls then stop at once.
 */
#include "net/synctest.h"

#include <cinttypes>
#include <cstdio>

namespace {

// Frames keep a ring of the slots but the last; the last holds the state
// played again, to compare.
constexpr int RING = NET_STATE_SLOTS - 1;
constexpr int COMPARE_SLOT = NET_STATE_SLOTS - 1;

// With distance at most SYNCTEST_DISTANCE_MAX, the distance + 1 states one check needs fit in RING
// slots without overwriting each other.
int slot_of(int frame) { return frame % RING; }

void fail(synctest_session* s, int frame, uint64_t first, uint64_t again) {
    s->failed = true;
    s->mismatch_frame = frame;
    std::string part;
    if (s->game.describe_difference) s->game.describe_difference(s->game.context, slot_of(frame + 1), COMPARE_SLOT, &part);
    if (part.empty()) {
        char sums[64];
        std::snprintf(sums, sizeof sums, "state checksum %016" PRIx64 " vs %016" PRIx64, first, again);
        part = sums;
    }
    s->message = "sync test: frame " + std::to_string(frame) + " differs when played again: " + part;
}

}  // namespace

bool synctest_start(synctest_session* session, const net_game_callbacks& game, int distance, std::string* error) {
    if (distance < 1 || distance > SYNCTEST_DISTANCE_MAX) {
        *error = "sync test distance " + std::to_string(distance) + " outside 1 to " +
                 std::to_string(SYNCTEST_DISTANCE_MAX);
        return false;
    }
    if (!game.save_state || !game.load_state || !game.advance_frame) {
        *error = "sync test needs the game's save, load and advance";
        return false;
    }
    synctest_session& s = *session;
    s = synctest_session{};
    s.game = game;
    s.distance = distance;
    s.mismatch_frame = -1;
    s.sums[slot_of(0)] = game.save_state(game.context, slot_of(0), 0);
    return true;
}

synctest_status synctest_frame(synctest_session* session, const uint16_t pads[2]) {
    synctest_session* s = session;
    if (s->failed) return SYNCTEST_MISMATCH;
    const net_game_callbacks& g = s->game;
    int played = s->frame;
    s->pads[slot_of(played)][0] = pads[0];
    s->pads[slot_of(played)][1] = pads[1];
    g.advance_frame(g.context, pads, false);
    s->frame = played + 1;
    s->sums[slot_of(s->frame)] = g.save_state(g.context, slot_of(s->frame), s->frame);

    // Fewer frames are replayed near the start. With distance 3 and frame now 10, frames 7, 8 and
    // 9 are played again and states 8, 9 and 10 are compared. At frame 2, replay begins at 0.
    int from = s->frame - s->distance;
    if (from < 0) from = 0;
    g.load_state(g.context, slot_of(from), from);
    for (int f = from; f < s->frame; ++f) {
        g.advance_frame(g.context, s->pads[slot_of(f)], true);
        uint64_t again = g.save_state(g.context, COMPARE_SLOT, f + 1);
        ++s->frames_checked;
        uint64_t first = s->sums[slot_of(f + 1)];
        if (again != first) {
            fail(s, f, first, again);
            return SYNCTEST_MISMATCH;
        }
    }
    return SYNCTEST_RAN;
}

const std::string& synctest_message(const synctest_session* session) { return session->message; }
