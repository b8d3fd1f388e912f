/*
 * The session in net/ plays frames through these callbacks on one level_frames. save_state
 * snapshots the live simulation into a slot and returns its checksum, load_state restores a slot,
 * advance_frame plays one frame, and describe_difference compares two slots. Each of the first
 * three sets or advances frame, so it names the frame the live state stands at. Inputs kept by
 * level_frames_keep_input live in a ring of sixteen, indexed by frame number. level_frames_start
 * runs before the callbacks are used.
 */
#include "game/level_frames.h"

#include "core/timer.h"
#include "engine/entity.h"
#include "engine/level_state.h"
#include "game/frame.h"
#include "sound/music.h"

namespace {

// The double modulo also maps negative frames into the ring: -1 gives slot 15, and 17 gives slot
// 1.
int input_slot(int f) { return ((f % LEVEL_FRAMES_INPUTS) + LEVEL_FRAMES_INPUTS) % LEVEL_FRAMES_INPUTS; }

uint64_t save_state(void* context, int slot, int frame) {
    level_frames* f = static_cast<level_frames*>(context);
    // A slot out of range saves nothing, leaves frame as it was and returns 0.
    if (slot < 0 || slot >= NET_STATE_SLOTS) return 0;
    sim_state_save(&f->states[slot]);
    f->frame = frame;
    return sim_state_checksum(f->states[slot]);
}

void load_state(void* context, int slot, int frame) {
    level_frames* f = static_cast<level_frames*>(context);
    if (slot < 0 || slot >= NET_STATE_SLOTS) return;
    sim_state_load(f->states[slot]);
    f->frame = frame;
}

void advance_frame(void* context, const uint16_t pads[2], bool resimulating) {
    level_frames* f = static_cast<level_frames*>(context);
    // A level that is over stays as it ended while the sides agree on it.
    if (level_play.level_over) {
        ++f->frame;
        return;
    }
    frame_input in = f->inputs[input_slot(f->frame)];
    in.pads[0] = pads[0];
    in.pads[1] = pads[1];
    // Online, the timer comes from the clock of the next frame and the kept events are dropped, so
    // the input depends only on the frame number and the pads.
    if (f->online) {
        in.timer = level_frames_clock(f->frame + 1);
        in.events = 0;
    }
    platform_use_input(in);
    engine_set_replaying(resimulating);
    if (f->online) {
        // Online the pads are both sides' game keys.
        const uint32_t keys[2] = {pads[0], pads[1]};
        frame_advance_keys(1, keys);
    } else {
        frame_advance(1);
    }
    frame_rules(1);
    engine_set_replaying(false);
    ++f->frame;
}

void describe_difference(void* context, int first_slot, int second_slot, std::string* out) {
    level_frames* f = static_cast<level_frames*>(context);
    if (first_slot < 0 || first_slot >= NET_STATE_SLOTS || second_slot < 0 || second_slot >= NET_STATE_SLOTS) return;
    char text[256];
    if (sim_state_difference(f->states[first_slot], f->states[second_slot], text, sizeof text)) *out = text;
}

}  // namespace

net_game_callbacks level_frames_callbacks(level_frames* frames) {
    return {frames, save_state, load_state, advance_frame, describe_difference};
}

void level_frames_start(level_frames* frames, bool online) {
    frames->frame = 0;
    frames->online = online;
    if (online) timer_set_start_point(level_frames_clock(0));
    for (frame_input& in : frames->inputs) in = frame_input{};
}

void level_frames_keep_input(level_frames* frames, int f, const frame_input& input) {
    frames->inputs[input_slot(f)] = input;
}

// With 15,750 counts a second, frame 1 reads 262 and frame 2 reads 525. The uint16_t reading wraps
// after 65,536 counts.
uint16_t level_frames_clock(int f) {
    // 262.5 counts a frame: whole counts, the half carried to every other frame.
    return static_cast<uint16_t>(static_cast<int64_t>(f) * TIMER_COUNTS_PER_SECOND / 60);
}

void level_frames_music_follows() {
    if (music_peek().paused != (level_play.game_paused != 0)) music_pause(level_play.game_paused);
}
