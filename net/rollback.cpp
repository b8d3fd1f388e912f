#include "net/rollback.h"

#include <chrono>
#include <cstdio>

namespace {

int slot_of(int frame) { return frame % NET_STATE_SLOTS; }

uint64_t now_of(const rollback_session* s) { return net_now(s->peer->clock); }

// The peer's pad a frame is played with: the real one once heard; before
// that its last known one (0 at the start); 0 once the peer is gone.
uint16_t remote_for(const rollback_session* s, int frame) {
    const net_input_queue& q = s->inputs;
    if (frame < q.remote_next) return input_queue_remote(&q, frame);
    if (s->alone || q.remote_next == 0) return 0;
    return input_queue_remote(&q, q.remote_next - 1);
}

void play(rollback_session* s, int frame, bool resimulating) {
    uint16_t remote = remote_for(s, frame);
    s->remote_used[frame & (NET_INPUT_RING - 1)] = remote;
    uint16_t pads[2];
    pads[s->local_player] = input_queue_local(&s->inputs, frame);
    pads[1 - s->local_player] = remote;
    s->game.advance_frame(s->game.context, pads, resimulating);
}

void save(rollback_session* s, int frame) {
    uint64_t sum = s->game.save_state(s->game.context, slot_of(frame), frame);
    if (frame == s->sum_frame) {
        s->sum_value = sum;
        s->sum_saved = true;
    }
}

void keep_checksum(rollback_checksum* kept, int frame, uint64_t sum) {
    // Replace the oldest entry.
    int oldest = 0;
    for (int i = 1; i < ROLLBACK_CHECKSUMS_KEPT; ++i)
        if (kept[i].frame < kept[oldest].frame) oldest = i;
    kept[oldest] = {frame, sum};
}

const rollback_checksum* find_checksum(const rollback_checksum* kept, int frame) {
    for (int i = 0; i < ROLLBACK_CHECKSUMS_KEPT; ++i)
        if (kept[i].frame == frame) return &kept[i];
    return nullptr;
}

void compare_checksums(rollback_session* s, int frame) {
    const rollback_checksum* a = find_checksum(s->mine, frame);
    const rollback_checksum* b = find_checksum(s->theirs, frame);
    if (!a || !b || a->sum == b->sum) return;
    if (s->desync_frame < 0 || frame < s->desync_frame) s->desync_frame = frame;
}

void send_inputs(rollback_session* s) {
    if (s->alone) return;
    net_message m{};
    m.type = NET_MSG_INPUT;
    if (input_queue_outgoing(&s->inputs, s->session, s->frame, s->advantage_x16 / 16, &m.input))
        net_peer_send(s->peer, m, false);
}

void send_pause(rollback_session* s, bool reliable) {
    if (s->alone) return;
    net_message m{};
    m.type = NET_MSG_PAUSE;
    m.pause = {s->session, s->pause_version, s->paused};
    net_peer_send(s->peer, m, reliable);
}

// Once a pause was pressed, its state goes out again now and then: a peer
// that was still in its menu when the press came (and dropped it) hears it
// once its level starts. The versions make repeats harmless.
void repeat_pause(rollback_session* s) {
    if (s->pause_version == 0 || ++s->calls_since_pause_sent < ROLLBACK_PAUSE_REPEAT) return;
    s->calls_since_pause_sent = 0;
    send_pause(s, false);
}

void reject(rollback_session* s, const char* reason) {
    ++s->peer->rejected;
    s->peer->last_rejection = reason;
}

void take_inputs(rollback_session* s, const net_input_run& run) {
    int before = s->inputs.remote_next;
    const char* reason = nullptr;
    int added = input_queue_take(&s->inputs, run, s->frame, &reason);
    if (added < 0) {
        reject(s, reason);
        return;
    }
    // Frames already played on a guess: the first wrong guess is where the
    // game goes back to.
    for (int f = before; f < before + added && f < s->frame; ++f) {
        if (input_queue_remote(&s->inputs, f) != s->remote_used[f & (NET_INPUT_RING - 1)]) {
            if (s->first_wrong < 0 || f < s->first_wrong) s->first_wrong = f;
            break;
        }
    }
}

void take_checksum(rollback_session* s, const net_checksum_report& report) {
    // The peer's state is final only below what it has of this side's pads.
    if (report.frame <= 0 || report.frame % NET_CHECKSUM_INTERVAL != 0 ||
        report.frame > s->inputs.local_next) {
        reject(s, "checksum frame out of range");
        return;
    }
    keep_checksum(s->theirs, report.frame, report.checksum);
    compare_checksums(s, report.frame);
}

void take_pause(rollback_session* s, const net_pause& pause) {
    // The higher version wins; at equal versions a pause wins, so two sides
    // that press at once end up alike.
    if (pause.version > s->pause_version || (pause.version == s->pause_version && pause.paused)) {
        s->pause_version = pause.version;
        s->paused = pause.paused;
    }
}

void read_messages(rollback_session* s) {
    net_message m;
    while (net_peer_receive(s->peer, &m)) {
        switch (m.type) {
            case NET_MSG_INPUT:
                if (m.input.session == s->session) take_inputs(s, m.input);
                break;
            case NET_MSG_CHECKSUM:
                if (m.sum.session == s->session) take_checksum(s, m.sum);
                break;
            case NET_MSG_PAUSE:
                if (m.pause.session == s->session) take_pause(s, m.pause);
                break;
            default:
                // Lockstep runs of menus left behind or not yet reached.
                break;
        }
    }
}

// Loads the state from before the first wrong guess and plays the frames
// up to now again with what is known now.
void roll_back(rollback_session* s) {
    int from = s->first_wrong;
    s->first_wrong = -1;
    if (from < 0 || from >= s->frame) return;
    auto started = std::chrono::steady_clock::now();
    s->game.load_state(s->game.context, slot_of(from), from);
    for (int f = from; f < s->frame; ++f) {
        if (f > from) save(s, f);
        play(s, f, true);
    }
    long us = static_cast<long>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started).count());
    int count = s->frame - from;
    uint64_t now = now_of(s);
    net_rate_add(&s->rollbacks, now, 1);
    net_rate_add(&s->resimulated, now, count);
    if (count > s->longest_rollback) s->longest_rollback = count;
    if (us > s->worst_rollback_us) s->worst_rollback_us = us;
}

// Sends the pending checksum once its state is final: saved, with every
// pad before it confirmed and no rollback left to do.
void send_final_checksum(rollback_session* s) {
    if (s->alone || !s->sum_saved || s->first_wrong >= 0) return;
    if (s->sum_frame >= s->frame || s->sum_frame > s->inputs.remote_next) return;
    net_message m{};
    m.type = NET_MSG_CHECKSUM;
    m.sum = {s->session, s->sum_frame, s->sum_value};
    net_peer_send(s->peer, m, true);
    keep_checksum(s->mine, s->sum_frame, s->sum_value);
    compare_checksums(s, s->sum_frame);
    s->sum_frame += NET_CHECKSUM_INTERVAL;
    s->sum_saved = false;
}

// Keeps this side's advantage averaged: its frame against the frame the
// peer must be at by now (the frame it last said, plus the trip since).
void track_advantage(rollback_session* s) {
    const net_input_queue& q = s->inputs;
    ++s->frames_since_wait;
    if (q.peer_frame < 0) return;
    int one_way = net_one_way_frames(net_peer_round_trip(s->peer));
    int advantage = s->frame - (q.peer_frame + one_way);
    s->advantage_x16 += (advantage * 16 - s->advantage_x16) / 8;
}

// True when this side runs a frame or more ahead of the peer and has not
// waited lately. Each side reckons its own lead; half the difference of the
// two is what to give back.
bool ahead_of_peer(rollback_session* s) {
    if (s->inputs.peer_frame < 0 || s->frames_since_wait < ROLLBACK_SYNC_GAP) return false;
    int lead_x16 = (s->advantage_x16 - s->inputs.peer_advantage * 16) / 2;
    if (lead_x16 < 16) return false;
    s->frames_since_wait = 0;
    return true;
}

rollback_status desync(rollback_session* s) {
    if (!s->desync_told) {
        s->desync_told = true;
        std::snprintf(s->message, sizeof s->message, "desync at frame %d", s->desync_frame);
        if (!net_peer_gone(s->peer)) net_peer_quit(s->peer, NET_QUIT_DESYNC, s->desync_frame);
    }
    return ROLLBACK_DESYNC;
}

}  // namespace

int rollback_choose_input_delay(int round_trip_ms) {
    if (round_trip_ms < 0) return 1;
    int delay = (net_one_way_frames(round_trip_ms) + 1) / 2;
    return delay < 1 ? 1 : delay > ROLLBACK_INPUT_DELAY_MAX ? ROLLBACK_INPUT_DELAY_MAX : delay;
}

void rollback_start(rollback_session* session, net_peer* peer, const net_game_callbacks& game, int local_player,
                    int input_delay) {
    rollback_session& s = *session;
    s = rollback_session{};
    s.peer = peer;
    s.game = game;
    s.local_player = local_player == 1 ? 1 : 0;
    if (input_delay < 0) input_delay = rollback_choose_input_delay(net_peer_round_trip(peer));
    s.input_delay = input_delay > ROLLBACK_INPUT_DELAY_MAX ? ROLLBACK_INPUT_DELAY_MAX : input_delay;
    s.session = net_peer_next_session(peer);
    input_queue_reset(&s.inputs);
    // The first frames, before this side's first pad takes effect, are
    // played with none; the peer hears them like any other.
    for (int i = 0; i < s.input_delay; ++i) input_queue_add_local(&s.inputs, 0);
    s.first_wrong = -1;
    s.sum_frame = NET_CHECKSUM_INTERVAL;
    for (int i = 0; i < ROLLBACK_CHECKSUMS_KEPT; ++i) s.mine[i].frame = s.theirs[i].frame = -1;
    s.desync_frame = -1;
    s.frames_since_wait = ROLLBACK_SYNC_GAP;
    uint64_t now = net_now(peer->clock);
    net_rate_reset(&s.rollbacks, now);
    net_rate_reset(&s.resimulated, now);
    s.alone = net_peer_gone(peer);
}

rollback_status rollback_frame(rollback_session* session, uint16_t local_pad) {
    rollback_session* s = session;
    if (s->desync_frame >= 0) return desync(s);
    read_messages(s);
    net_peer_tick(s->peer);
    if (!s->alone && s->peer->quit_heard && s->peer->quit.reason == NET_QUIT_DESYNC && s->desync_frame < 0) {
        // The peer found the difference before this side could: the game
        // is over all the same, at the frame the peer names.
        s->desync_frame = s->peer->quit.frame >= 0 ? s->peer->quit.frame : s->frame;
    }
    if (s->desync_frame >= 0) return desync(s);

    roll_back(s);
    send_final_checksum(s);
    if (s->desync_frame >= 0) return desync(s);

    if (!s->alone && net_peer_gone(s->peer)) {
        s->alone = true;
        std::snprintf(s->message, sizeof s->message, "%s", net_peer_gone_text(s->peer));
        return ROLLBACK_PEER_GONE;
    }
    repeat_pause(s);
    if (s->paused) {
        send_inputs(s);
        return ROLLBACK_PAUSED;
    }
    if (!s->alone) {
        track_advantage(s);
        bool window_full = s->frame - s->inputs.remote_next >= ROLLBACK_MAX_FRAMES;
        if (window_full || ahead_of_peer(s)) {
            ++s->waits;
            send_inputs(s);
            return ROLLBACK_WAIT;
        }
    }
    input_queue_add_local(&s->inputs, local_pad);
    save(s, s->frame);
    play(s, s->frame, false);
    ++s->frame;
    send_final_checksum(s);
    if (s->desync_frame >= 0) return desync(s);
    send_inputs(s);
    return ROLLBACK_RAN;
}

void rollback_pause(rollback_session* session, bool paused) {
    rollback_session* s = session;
    if (s->paused == paused) return;
    s->paused = paused;
    ++s->pause_version;
    send_pause(s, true);
}

int rollback_confirmed_frame(const rollback_session* session) {
    if (session->alone) return session->frame;
    int known = session->inputs.remote_next;
    return known < session->frame ? known : session->frame;
}

void rollback_end(rollback_session* session) {
    rollback_session* s = session;
    if (s->alone || net_peer_gone(s->peer)) return;
    net_message m{};
    m.type = NET_MSG_INPUT;
    if (input_queue_outgoing(&s->inputs, s->session, s->frame, 0, &m.input)) net_peer_send(s->peer, m, true);
}

const char* rollback_message(const rollback_session* session) { return session->message; }

rollback_figures rollback_get_figures(rollback_session* session) {
    rollback_session* s = session;
    uint64_t now = now_of(s);
    rollback_figures f{};
    f.round_trip_ms = net_peer_round_trip(s->peer);
    f.input_delay = s->input_delay;
    f.rollbacks_per_second = net_rate_per_second(&s->rollbacks, now);
    f.resimulated_per_second = net_rate_per_second(&s->resimulated, now);
    f.bytes_per_second = net_peer_bytes_per_second(s->peer);
    f.frames = s->frame;
    f.rollbacks = s->rollbacks.total;
    f.resimulated = s->resimulated.total;
    f.waits = s->waits;
    f.bytes_sent = s->peer->bytes_sent.total;
    f.longest_rollback = s->longest_rollback;
    f.worst_rollback_us = s->worst_rollback_us;
    return f;
}
