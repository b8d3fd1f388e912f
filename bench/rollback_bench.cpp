// What rollback costs, on the busy level in a fight (bench/busy_level.h):
//
//  - the game state saved and restored (sim_state_save, sim_state_load)
//    against a plain memcpy of as many bytes there and back;
//  - the state's checksum against a memcpy of as many bytes one way, and
//    against the time of a frame;
//  - the worst rollback: the state of 8 frames back loaded, those 8 frames
//    played again through the level frames' callbacks (re-simulating, each
//    but the first saved, as a rollback saves them), then one frame played
//    live and drawn (the frame's picture, the sprite queue and the bars,
//    without presenting), against the 16.7 ms of a frame.
//
// Every run of a benchmark here starts from the same fight and puts the
// standing crowd back when it ends, so the other benchmarks of the busy
// level see it as they left it.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/bench_ratio.h"
#include "bench/busy_level.h"
#include "engine/hud.h"
#include "engine/level_state.h"
#include "engine/sim_state.h"
#include "game/frame.h"
#include "game/level_frames.h"
#include "gfx/screen.h"
#include "gfx/sprite_queue.h"
#include "input/control.h"

namespace {

constexpr int ROLLBACK_FRAMES = 8;   // the most a rollback goes back
constexpr int FIGHT_WARM_UP = 120;   // frames played before the measured ones: the enemies have dropped in
static_assert(FIGHT_WARM_UP % NET_STATE_SLOTS == 0, "the fight's state keeps slot 0 through a rollback");

// Both players walk toward the crowd and swing now and then.
void pads_of(int frame, uint16_t pads[2]) {
    pads[0] = PAD_BUTTON_RIGHT | (frame % 6 < 2 ? PAD_BUTTON_SQUARE : 0);
    pads[1] = PAD_BUTTON_LEFT | (frame % 8 < 2 ? PAD_BUTTON_SQUARE : 0);
}

// The fight, made once and kept: the level frames with their saved states,
// the state FIGHT_WARM_UP frames in (in slot 0), and the standing crowd to
// put back.
struct fight_bed {
    std::unique_ptr<level_frames> frames;
    net_game_callbacks game{};
    std::unique_ptr<sim_snapshot> standing;
    bool ready = false;
    const char* error = nullptr;
};

fight_bed& bed() {
    static fight_bed b;
    return b;
}

void play(fight_bed& b, int frame, bool resimulating) {
    uint16_t pads[2];
    pads_of(frame, pads);
    b.game.advance_frame(b.game.context, pads, resimulating);
}

// Enters the fight: made the first time (from the standing crowd), loaded
// from slot 0 after that. False (with b.error) when it cannot be had.
bool enter_fight() {
    fight_bed& b = bed();
    if (!busy_level_ready()) {
        b.error = "the busy level could not be set up";
        return false;
    }
    if (!b.standing) {
        b.standing = std::make_unique<sim_snapshot>();
        b.frames = std::make_unique<level_frames>();
    }
    sim_state_save(b.standing.get());
    if (b.ready) {
        b.game.load_state(b.game.context, 0, FIGHT_WARM_UP);
        return true;
    }
    busy_level_start_fight();
    frame_rules(1);
    level_frames_start(b.frames.get(), true);
    b.game = level_frames_callbacks(b.frames.get());
    for (int f = 0; f < FIGHT_WARM_UP; ++f) play(b, f, false);
    if (level_play.level_over) {
        b.error = "the fight ended the level before it was measured";
        sim_state_load(*b.standing);
        return false;
    }
    b.game.save_state(b.game.context, 0, FIGHT_WARM_UP);
    b.ready = true;
    return true;
}

void leave_fight() { sim_state_load(*bed().standing); }

void BM_state_save_restore(benchmark::State& state) {
    if (!enter_fight()) {
        state.SkipWithError(bed().error);
        return;
    }
    auto saved = std::make_unique<sim_snapshot>();
    for (auto _ : state) {
        sim_state_save(saved.get());
        benchmark::DoNotOptimize(saved.get());
        sim_state_load(*saved);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 * sizeof(sim_snapshot));
    leave_fight();
}

void BM_state_memcpy_there_and_back(benchmark::State& state) {
    std::vector<uint8_t> live(sizeof(sim_snapshot), 7), saved(sizeof(sim_snapshot));
    for (auto _ : state) {
        std::memcpy(saved.data(), live.data(), saved.size());
        benchmark::DoNotOptimize(saved.data());
        std::memcpy(live.data(), saved.data(), live.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 * sizeof(sim_snapshot));
}

void BM_state_checksum(benchmark::State& state) {
    if (!enter_fight()) {
        state.SkipWithError(bed().error);
        return;
    }
    const sim_snapshot& fight = bed().frames->states[0];
    for (auto _ : state) benchmark::DoNotOptimize(sim_state_checksum(fight));
    state.counters["entities"] = entity_count_type(~0);
    leave_fight();
}

void BM_state_memcpy_one_way(benchmark::State& state) {
    std::vector<uint8_t> from(sizeof(sim_snapshot), 7), to(sizeof(sim_snapshot));
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

void BM_rollback_worst(benchmark::State& state) {
    if (!enter_fight()) {
        state.SkipWithError(bed().error);
        return;
    }
    fight_bed& b = bed();
    const int from = FIGHT_WARM_UP, now = FIGHT_WARM_UP + ROLLBACK_FRAMES;
    for (auto _ : state) {
        b.game.load_state(b.game.context, 0, from);
        for (int f = from; f < now; ++f) {
            if (f > from) b.game.save_state(b.game.context, f % NET_STATE_SLOTS, f);
            play(b, f, true);
        }
        b.game.save_state(b.game.context, now % NET_STATE_SLOTS, now);
        play(b, now, false);
        frame_draw(1);
        sprite_queue_draw(main_screen);
        hud_draw_bars();
        sprite_queue_reset();
        benchmark::DoNotOptimize(main_screen->pixels);
    }
    state.counters["entities"] = entity_count_type(~0);
    leave_fight();
}

const bool registered = [] {
    benchmark::RegisterBenchmark("rollback/state_save_restore/vyk", BM_state_save_restore);
    benchmark::RegisterBenchmark("rollback/state_save_restore/memcpy", BM_state_memcpy_there_and_back);
    benchmark::RegisterBenchmark("rollback/state_checksum/vyk", BM_state_checksum);
    benchmark::RegisterBenchmark("rollback/state_checksum/memcpy", BM_state_memcpy_one_way);
    benchmark::RegisterBenchmark("rollback/worst_8_frames_and_a_drawn_one/vyk", BM_rollback_worst);
    bench_ratio("game state save + restore vs memcpy there and back", "rollback/state_save_restore/vyk",
                "rollback/state_save_restore/memcpy");
    bench_ratio("game state checksum vs memcpy of its bytes", "rollback/state_checksum/vyk",
                "rollback/state_checksum/memcpy");
    bench_frame_share("rollback: 8 frames again + 1 live and drawn", "rollback/worst_8_frames_and_a_drawn_one/vyk");
    bench_frame_share("game state checksum", "rollback/state_checksum/vyk");
    return true;
}();

}  // namespace
