// The mixer against real time: one 40 ms block (1,920 frames at 48,000 Hz)
// with six playing channels and a music stream. The "realtime_x" counter is
// the block's own duration over the time it took to mix: how many times
// faster than real time the mixer runs (goal: at least 500). The counter is
// a rate over CPU time, so it prints as "N/s": read N as N times real time.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "sound/mixer.h"
#include "sound/music.h"
#include "tools/writers/music_writer.h"
#include "tools/writers/wav_writer.h"

namespace {

constexpr int BLOCK_FRAMES = 1920;
constexpr double BLOCK_SECONDS = BLOCK_FRAMES / 48000.0;

std::vector<int16_t> tone(size_t count, double hz, double rate) {
    std::vector<int16_t> s(count);
    for (size_t i = 0; i < count; ++i)
        s[i] = static_cast<int16_t>(8000 * std::sin(2 * M_PI * hz * static_cast<double>(i) / rate));
    return s;
}

struct bench_sounds {
    std::vector<int> ids;
    std::vector<int> speeds;
    std::vector<uint8_t> song;
};

// Six sounds of mixed rates and widths, and a looping 22,050 Hz song.
bench_sounds set_up(int channels) {
    bench_sounds s;
    sound_init(channels);
    sound_start(16, 22050);
    const uint32_t rates[6] = {11025, 22050, 44100, 22050, 8000, 48000};
    for (int i = 0; i < 6; ++i) {
        std::vector<int16_t> t = tone(rates[i] * 2, 200 + 90 * i, rates[i]);
        std::vector<uint8_t> wav = wav_file_bytes(t.data(), t.size(), 1, i % 2 ? 8 : 16, rates[i]);
        s.ids.push_back(sound_load_sample_memory(wav.data(), wav.size()));
        s.speeds.push_back(80 + 15 * i);
    }
    std::vector<int16_t> music = tone(22050 * 4, 330, 22050);
    s.song = music_file_bytes(music.data(), music.size(), 22050, "Bench", "Tone");
    music_open_source(source_from_memory(s.song.data(), s.song.size()), 64, 1);
    music_update();
    return s;
}

void keep_playing(const bench_sounds& s, int channels) {
    int playing = 0;
    for (int c = 0; c < channels; ++c) playing += sound_channel_playing(c);
    for (int i = playing; i < 6; ++i) sound_play_sample(s.ids[i], 0, 48, 40, s.speeds[i]);
}

void BM_MixBlockSixChannelsAndMusic(benchmark::State& state) {
    bench_sounds s = set_up(6);
    std::vector<int16_t> left(BLOCK_FRAMES), right(BLOCK_FRAMES);
    for (auto _ : state) {
        keep_playing(s, 6);
        music_update();
        sound_mix(left.data(), right.data(), BLOCK_FRAMES);
        benchmark::DoNotOptimize(left.data());
        benchmark::DoNotOptimize(right.data());
    }
    state.counters["realtime_x"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * BLOCK_SECONDS, benchmark::Counter::kIsRate);
    sound_exit();
}
BENCHMARK(BM_MixBlockSixChannelsAndMusic);

// The same block with nothing playing: what the mix costs around the voices.
void BM_MixBlockSilent(benchmark::State& state) {
    sound_init(6);
    sound_start(16, 22050);
    std::vector<int16_t> left(BLOCK_FRAMES), right(BLOCK_FRAMES);
    for (auto _ : state) {
        sound_mix(left.data(), right.data(), BLOCK_FRAMES);
        benchmark::DoNotOptimize(left.data());
    }
    state.counters["realtime_x"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * BLOCK_SECONDS, benchmark::Counter::kIsRate);
    sound_exit();
}
BENCHMARK(BM_MixBlockSilent);

}  // namespace
