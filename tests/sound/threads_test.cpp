// The mixer on a thread of its own while the main thread plays, stops and
// unloads samples and streams music, as on the PC's sound device. Built with
// ThreadSanitizer (VYK_TSAN) this shows the hand-overs race-free.
#include <atomic>
#include <thread>

#include "sound/random.h"
#include "sound_test_util.h"
#include "tools/writers/music_writer.h"

namespace {

using MixerThreadTest = SoundTest;

struct mixer_thread {
    std::atomic<bool> quit{false};
    std::atomic<bool> heard{false};
    std::atomic<long> blocks{0};
    std::thread thread;

    void start() {
        thread = std::thread([this] {
            int16_t left[480], right[480];
            while (!quit.load()) {
                for (int16_t& v : left) v = 0;
                sound_mix(left, right, 480);
                for (int16_t v : left)
                    if (v != 0) heard.store(true);
                blocks.fetch_add(1);
            }
        });
    }
    void stop() {
        quit.store(true);
        thread.join();
    }
};

TEST_F(MixerThreadTest, MainThreadChangesEverythingWhileTheMixerRuns) {
    start_mixer(6);
    std::vector<int16_t> tone(4000);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<int16_t>((i % 50) * 400 - 10000);
    std::vector<uint8_t> song = music_file_bytes(tone.data(), tone.size(), 22050, "", "");

    mixer_thread mixer;
    mixer.start();
    int sample = load_samples16(tone, 22050);
    ASSERT_GE(sample, 0);
    for (int round = 0; round < 3000; ++round) {
        uint32_t r = static_cast<uint32_t>(game_random());
        switch (r % 8) {
            case 0:
            case 1: sound_play_sample(sample, r >> 8 & 3, 64, 64, 50 + static_cast<int>(r >> 12 & 255)); break;
            case 2: sound_stop_channel(static_cast<int>((r >> 8) % 6)); break;
            case 3:
                // Unload while channels may play it, then load it again.
                sound_unload_sample(sample);
                sample = load_samples16(tone, 22050);
                ASSERT_GE(sample, 0);
                break;
            case 4: {
                byte_source source = source_from_memory(song.data(), song.size());
                source.available_per_read = 300;
                music_open_source(source, 64, static_cast<int>(r >> 8 & 1));
                break;
            }
            case 5: music_pause(static_cast<int>(r >> 8 & 1)); break;
            case 6:
                if ((r >> 8) % 50 == 0) music_stop();
                music_set_volume(static_cast<int>(r >> 9 & 511), 64);
                break;
            default: sound_elapsed_ms(); break;
        }
        music_update();
        if (round == 1500) {
            // A full restart of the mixer under the running thread.
            sound_exit();
            start_mixer(6);
            sample = load_samples16(tone, 22050);
            ASSERT_GE(sample, 0);
        }
        if (round % 64 == 0) std::this_thread::yield();
    }
    // Let the stream and some sounds play out under the thread.
    music_pause(0);
    sound_play_sample(sample, 3, 64, 64, 100);
    long until = mixer.blocks.load() + 20;
    while (mixer.blocks.load() < until) {
        music_update();
        std::this_thread::yield();
    }
    sound_stop();
    mixer.stop();

    EXPECT_TRUE(mixer.heard.load());
    EXPECT_GT(mixer.blocks.load(), 20);
    // Started again, with nothing playing, the mixer is silent.
    ASSERT_EQ(sound_start(16, 22050), 1);
    mixed_block out = mix_frames(256);
    for (int16_t v : out.left) ASSERT_EQ(v, 0);
}

}  // namespace
