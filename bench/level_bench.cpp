// One whole headless frame of a busy level against a plain copy of a 320x240
// screen: the frame step as the game runs it (every entity queued with its
// shadow, a colour map or translucency; background, wave water, panels with
// all three layers, a hole and front panels; the HUD with both fighters,
// their opponents and the clock; the queue drawn; the bars; the present; the
// pads; the ticks of 1/60 s with the entity tick and the level play), with
// the pool mostly full of animated entities standing in the view
// (bench/busy_level.h). Everything comes from a pack built there, so the run
// needs no file.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/bench_ratio.h"
#include "bench/busy_level.h"
#include "engine/entity.h"
#include "game/frame.h"
#include "gfx/screen.h"

namespace {

constexpr int W = BUSY_SCREEN_WIDTH, H = BUSY_SCREEN_HEIGHT;

void BM_level_frame(benchmark::State& state) {
    if (!busy_level_ready()) {
        state.SkipWithError("the busy level could not be set up");
        return;
    }
    for (auto _ : state) {
        frame_update(1, 0);
        benchmark::DoNotOptimize(main_screen->pixels);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["entities"] = entity_count_type(~0);
}

void BM_screen_memcpy(benchmark::State& state) {
    std::vector<uint8_t> from(W * H, 7), to(W * H);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

const bool registered = [] {
    benchmark::RegisterBenchmark("level_frame/busy/vyk", BM_level_frame);
    benchmark::RegisterBenchmark("level_frame/320x240/memcpy", BM_screen_memcpy);
    bench_ratio("a busy level's whole headless frame vs a 320x240 memcpy", "level_frame/busy/vyk",
                "level_frame/320x240/memcpy");
    return true;
}();

}  // namespace
