#pragma once
// Helpers shared by the sound tests: a fresh mixer without an output device
// (the tests call sound_mix themselves), WAV bytes and reading files.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sound/mixer.h"
#include "sound/music.h"
#include "tools/writers/wav_writer.h"

// A started mixer with the given channel count, nothing loaded or playing.
inline void start_mixer(int channels = 6) {
    ASSERT_EQ(sound_init(channels), 1);
    ASSERT_EQ(sound_start(16, 22050), 1);
}

// Loads a 16-bit mono sample from values; its id.
inline int load_samples16(const std::vector<int16_t>& values, uint32_t rate) {
    std::vector<uint8_t> bytes = wav_file_bytes(values.data(), values.size(), 1, 16, rate);
    return sound_load_sample_memory(bytes.data(), bytes.size());
}

struct mixed_block {
    std::vector<int16_t> left, right;
};

inline mixed_block mix_frames(int frames) {
    mixed_block b{std::vector<int16_t>(static_cast<size_t>(frames)), std::vector<int16_t>(static_cast<size_t>(frames))};
    sound_mix(b.left.data(), b.right.data(), frames);
    return b;
}

inline std::vector<uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Every test starts and ends with the sound side shut.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override { sound_exit(); }
    void TearDown() override { sound_exit(); }
};
