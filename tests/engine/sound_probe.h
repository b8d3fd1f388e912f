#pragma once
// The engine's sounds as a test sees them: a started mixer with no output
// device, a few short samples loaded as ids 0, 1, 2, ..., and the list of
// the sounds that were started, in the order they were started.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "sound/channels.h"
#include "sound/mixer.h"
#include "tools/writers/wav_writer.h"

struct played_sound {
    int sample;
    uint32_t step;  // the mixer's step: channel_step(speed, rate)
    int left, right;
};

class sound_probe {
public:
    static constexpr uint32_t RATE = 8000;
    static constexpr int CHANNELS = 16;

    explicit sound_probe(int samples = 3) {
        EXPECT_EQ(sound_init(CHANNELS), 1);
        EXPECT_EQ(sound_start(16, 22050), 1);
        std::vector<int16_t> silence(400, 0);
        std::vector<uint8_t> bytes = wav_file_bytes(silence.data(), silence.size(), 1, 16, RATE);
        for (int i = 0; i < samples; ++i) EXPECT_EQ(sound_load_sample_memory(bytes.data(), bytes.size()), i);
    }
    ~sound_probe() { sound_exit(); }
    sound_probe(const sound_probe&) = delete;
    sound_probe& operator=(const sound_probe&) = delete;

    // The mixer takes the highest free channel first, so the channels from
    // the top down hold the sounds in the order they started (nothing is
    // mixed, so none ends).
    std::vector<played_sound> played() const {
        std::vector<played_sound> list;
        for (int c = CHANNELS - 1; c >= 0; --c) {
            channel_view v = channel_peek(c);
            if (v.playing) list.push_back({v.sample, v.step, v.left, v.right});
        }
        return list;
    }
    std::vector<int> samples() const {
        std::vector<int> ids;
        for (const played_sound& p : played()) ids.push_back(p.sample);
        return ids;
    }
    void clear() {
        for (int c = 0; c < CHANNELS; ++c) sound_stop_channel(c);
    }
    static uint32_t step_at(int speed) { return channel_step(speed, RATE); }
};
