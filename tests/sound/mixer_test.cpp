// Channels, the mix, elapsed time and the random numbers.
#include "sound/channels.h"
#include "sound/random.h"
#include "sound_test_util.h"

namespace {

using MixerTest = SoundTest;

TEST_F(MixerTest, ChannelCountIsClampedAndStartChecksItsArguments) {
    ASSERT_EQ(sound_init(1), 1);
    EXPECT_EQ(channels_count(), SOUND_CHANNELS_MIN);
    ASSERT_EQ(sound_init(100), 1);
    EXPECT_EQ(channels_count(), SOUND_CHANNELS_MAX);

    struct start_case {
        int bits, frequency, result;
    };
    const start_case cases[] = {{8, 11025, 1}, {16, 44100, 1}, {12, 22050, 0}, {16, 48000, 0}, {16, 8000, 0}};
    for (const start_case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits at " << c.frequency);
        EXPECT_EQ(sound_start(c.bits, c.frequency), c.result);
        EXPECT_EQ(sound_started(), c.result == 1);
    }
    sound_exit();
    EXPECT_EQ(sound_start(16, 22050), 0);  // not initialised
}

TEST_F(MixerTest, FirstSoundTakesTheHighestFreeChannel) {
    start_mixer(6);
    int id = load_samples16(std::vector<int16_t>(1000, 0), 22050);
    EXPECT_EQ(sound_play_sample(id, 0, 64, 64, 100), 5);
    EXPECT_EQ(sound_play_sample(id, 0, 64, 64, 100), 4);
    sound_stop_channel(5);
    sound_stop_channel(99);  // outside the count: nothing
    EXPECT_EQ(sound_play_sample(id, 0, 64, 64, 100), 5);
    EXPECT_EQ(sound_play_sample(-1, 0, 64, 64, 100), -1);
    EXPECT_EQ(sound_play_sample(200, 0, 64, 64, 100), -1);  // free slot
}

TEST_F(MixerTest, BusyChannelsAreTakenByPriority) {
    struct steal_case {
        const char* what;
        uint32_t busy[6];
        uint32_t priority;
        int channel;
    };
    const steal_case cases[] = {
        {"all at 0, new 0: channel 0", {0, 0, 0, 0, 0, 0}, 0, 0},
        {"one at 5, rest at 3, new 2: dropped", {3, 3, 5, 3, 3, 3}, 2, -1},
        {"one at 5, rest at 3, new 3: lowest-numbered 3", {5, 3, 3, 3, 3, 3}, 3, 1},
        {"weakest is high-numbered", {9, 9, 9, 9, 2, 9}, 4, 4},
        {"unsigned comparison", {0x80000000u, 7, 7, 7, 7, 7}, 0xFFFFFFFFu, 1},
    };
    for (const steal_case& c : cases) {
        SCOPED_TRACE(c.what);
        start_mixer(6);
        int id = load_samples16(std::vector<int16_t>(1000, 0), 22050);
        // Filled from channel 5 down; give each channel its priority.
        for (int ch = 5; ch >= 0; --ch) ASSERT_EQ(sound_play_sample(id, c.busy[ch], 64, 64, 100), ch);
        EXPECT_EQ(sound_play_sample(id, c.priority, 10, 10, 100), c.channel);
        if (c.channel >= 0) {
            EXPECT_EQ(channel_peek(c.channel).priority, c.priority);
        }
    }
}

TEST_F(MixerTest, StepVolumesAndStartPosition) {
    start_mixer(6);
    int id = load_samples16(std::vector<int16_t>(10, 0), 22050);
    struct play_case {
        int speed, left, right;
        uint32_t step;
        int want_left, want_right;
    };
    const play_case cases[] = {
        {100, 64, 64, 1881, 64, 64}, {200, 100, -5, 3763, 64, 0}, {0, 30, 65, 1881, 30, 64},
    };
    for (const play_case& c : cases) {
        SCOPED_TRACE(c.speed);
        int ch = sound_play_sample(id, 0, c.left, c.right, c.speed);
        ASSERT_GE(ch, 0);
        channel_view v = channel_peek(ch);
        EXPECT_EQ(v.step, c.step);
        EXPECT_EQ(v.left, c.want_left);
        EXPECT_EQ(v.right, c.want_right);
        // Higher channels start a little into the data: (channel x 4) mod length.
        EXPECT_EQ(v.position, static_cast<uint32_t>(ch * 4 % 10) * 4096u);
    }
    EXPECT_EQ(channel_step(100, 44100), 3763u);
}

TEST_F(MixerTest, MixShiftsVolumesAndClips) {
    start_mixer(8);
    // 48,000 Hz at speed 100: one source sample per output frame.
    int loud = load_samples16(std::vector<int16_t>(4800, 32767), 48000);
    int quiet = load_samples16(std::vector<int16_t>(4800, -3000), 48000);

    int ch = sound_play_sample(quiet, 0, 64, 32, 100);
    mixed_block one = mix_frames(4);
    EXPECT_EQ(one.left[0], -750);    // -3000 >> 2
    EXPECT_EQ(one.right[0], -375);   // -3000 x 32 / 64 = -1500, >> 2
    sound_stop_channel(ch);

    // Five full channels go past the top: clipped.
    for (int i = 0; i < 5; ++i) sound_play_sample(loud, 0, 64, 64, 100);
    mixed_block clipped = mix_frames(4);
    EXPECT_EQ(clipped.left[0], 32767);
    for (int i = 0; i < 8; ++i) sound_stop_channel(i);
    for (int i = 0; i < 8; ++i) sound_play_sample(quiet, 0, 64, 64, 100);
    EXPECT_EQ(mix_frames(4).left[0], -6000);  // 8 x -3000 >> 2: not clipped
    int neg = load_samples16(std::vector<int16_t>(4800, -32768), 48000);
    for (int i = 0; i < 8; ++i) sound_stop_channel(i);
    for (int i = 0; i < 8; ++i) sound_play_sample(neg, 0, 64, 64, 100);
    EXPECT_EQ(mix_frames(4).left[0], -32768);
}

TEST_F(MixerTest, InterpolatesAndFreesTheChannelAtTheEnd) {
    start_mixer(2);
    // 8-bit and 16-bit forms of the same two values at 24,000 Hz: half a
    // source sample per output frame.
    std::vector<uint8_t> b8 = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E',
                               'f', 'm', 't', ' ', 16, 0, 0, 0,
                               1, 0,                 // PCM
                               1, 0,                 // mono
                               0xC0, 0x5D, 0, 0,     // 24000 Hz
                               0xC0, 0x5D, 0, 0,     // byte rate
                               1, 0, 8, 0,           // block align 1, 8 bits
                               'd', 'a', 't', 'a', 2, 0, 0, 0,
                               0x80, 0x90};          // 0 and 16 x 256 = 4096
    int id8 = sound_load_sample_memory(b8.data(), b8.size());
    int id16 = load_samples16({0, 4096}, 24000);
    for (int id : {id8, id16}) {
        SCOPED_TRACE(id);
        int ch = sound_play_sample(id, 0, 64, 64, 100);
        ASSERT_EQ(ch, 1);  // channel 1 starts at (1 x 4) mod 2 = sample 0
        mixed_block out = mix_frames(6);
        // Sample 0, half way to sample 1, sample 1, half way back to sample
        // 0 (the sample after the last one is sample 0); then the channel is
        // free and leaves the output silent.
        std::vector<int16_t> want = {0, 512, 1024, 512, 0, 0};
        EXPECT_EQ(out.left, want);
        EXPECT_EQ(sound_channel_playing(ch), 0);
    }
}

TEST_F(MixerTest, OddSpeedsFollowTheInterpolationRuleToTheEnd) {
    // A 16-bit ramp with a non-zero first sample, so the wrap to sample 0 at
    // the end shows; each speed runs past the end inside one block.
    std::vector<int16_t> ramp(3001);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(5000 - static_cast<int>(i) * 3);
    for (int speed : {37, 100, 173, 250}) {
        SCOPED_TRACE(speed);
        start_mixer(2);
        int id = load_samples16(ramp, 44100);
        ASSERT_EQ(sound_play_sample(id, 0, 64, 50, speed), 1);
        uint32_t step = channel_peek(1).step, p = 4u * 4096u, end = 3001u * 4096u;
        mixed_block out = mix_frames(9000);
        bool ended = false;
        for (int i = 0; i < 9000; ++i) {
            int want_left = 0, want_right = 0;
            if (!ended) {
                uint32_t k = p >> 12, f = p & 4095;
                int a = ramp[k], b = ramp[k + 1 < 3001 ? k + 1 : 0];
                int v = a + (((b - a) * static_cast<int>(f)) >> 12);
                want_left = v >> 2;
                want_right = (v * 50 / 64) >> 2;
                p += step;
                ended = p >= end;
            }
            ASSERT_EQ(out.left[i], want_left) << i;
            ASSERT_EQ(out.right[i], want_right) << i;
        }
        EXPECT_TRUE(ended);
        EXPECT_EQ(sound_channel_playing(1), 0);
    }
}

TEST_F(MixerTest, StoppedMixerGivesSilence) {
    std::vector<int16_t> left(8, 77), right(8, 77);
    sound_mix(left.data(), right.data(), 8);  // never initialised
    EXPECT_EQ(left[3], 0);
    ASSERT_EQ(sound_init(6), 1);
    int id = load_samples16(std::vector<int16_t>(100, 4000), 48000);
    EXPECT_EQ(sound_play_sample(id, 0, 64, 64, 100), 5);  // set up, but not mixed
    right.assign(8, 77);
    sound_mix(left.data(), right.data(), 8);  // initialised, not started
    EXPECT_EQ(right[7], 0);
    EXPECT_EQ(sound_elapsed_ms(), SOUND_NOT_STARTED);
    ASSERT_EQ(sound_start(16, 22050), 1);  // starting stops every channel
    EXPECT_EQ(sound_channel_playing(5), 0);
    sound_play_sample(id, 0, 64, 64, 100);
    sound_mix(left.data(), right.data(), 8);
    EXPECT_EQ(left[3], 1000);
    sound_stop();
    EXPECT_EQ(sound_channel_playing(5), 0);
    EXPECT_EQ(sound_elapsed_ms(), SOUND_NOT_STARTED);
}

TEST_F(MixerTest, ElapsedMillisecondsKeepTheRemainder) {
    start_mixer();
    mix_frames(1920);
    EXPECT_EQ(sound_elapsed_ms(), 40u);
    mix_frames(100);
    EXPECT_EQ(sound_elapsed_ms(), 2u);  // 96 frames used, 4 kept
    mix_frames(44);
    EXPECT_EQ(sound_elapsed_ms(), 1u);  // 4 + 44 = 48 frames
    EXPECT_EQ(sound_elapsed_ms(), 0u);
    // A long stretch without a call is not lost to overflow.
    for (int i = 0; i < 2500; ++i) mix_frames(1920);  // 100 s
    EXPECT_EQ(sound_elapsed_ms(), 100000u);
}

TEST_F(MixerTest, LongBlocksAreMixedInPieces) {
    start_mixer(2);
    int id = load_samples16(std::vector<int16_t>(70000, 400), 48000);
    ASSERT_EQ(sound_play_sample(id, 0, 64, 64, 100), 1);
    mixed_block out = mix_frames(40000);  // more than the mix buffer holds at once
    EXPECT_EQ(out.left[0], 100);
    EXPECT_EQ(out.left[39999], 100);
    EXPECT_EQ(channel_peek(1).position, (4u + 40000u) * 4096u);
}

TEST(GameRandom, KnownSequence) {
    game_random_reset();
    EXPECT_EQ(game_random(), 390629927);
    EXPECT_EQ(game_random_state(), 2317836195u);
    // The second value follows from the state by the same rule.
    uint64_t t = 2317836195ull * 1103515245ull + 12345u;
    EXPECT_EQ(game_random(), static_cast<int32_t>(static_cast<uint32_t>(t >> 16)));
    game_random_reset();
    EXPECT_EQ(game_random(), 390629927);
}

}  // namespace
