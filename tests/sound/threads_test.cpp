// The mixer on a thread of its own while the main thread plays, stops and
// unloads samples and streams music, as on the PC's sound device. Built with
// ThreadSanitizer (VYK_TSAN) this shows the hand-overs race-free.
#include <atomic>
#include <chrono>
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

// A song that only rises, mixed on its own thread while the main thread
// streams it from a slow source with short sleeps on both sides: the mixer
// keeps running dry and restarting. Whatever the timing, the song must come
// out in order (never a step back by a buffer) and whole (its tail heard).
TEST_F(MixerThreadTest, MusicComesOutInOrderWhateverTheTiming) {
    start_mixer(6);
    constexpr int samples = 60000;  // nearly four full buffers; many more of the small ones below
    std::vector<int16_t> ramp(samples);
    for (int i = 0; i < samples; ++i) ramp[static_cast<size_t>(i)] = static_cast<int16_t>(i / 2);
    std::vector<uint8_t> song = music_file_bytes(ramp.data(), ramp.size(), 22050, "", "");

    // The song's last and loudest value, mixed on this thread alone.
    int last_value = 0;
    ASSERT_EQ(music_open_source(source_from_memory(song.data(), song.size()), 64, 0), 1);
    while (music_peek().open) {
        music_update();
        mixed_block b = mix_frames(256);
        for (int16_t v : b.left) last_value = v > last_value ? v : last_value;
    }
    ASSERT_GT(last_value, 1000);

    // The mixer, having found a buffer empty, waits until the main thread
    // has filled it before it says it stopped: the main thread, going on to
    // the next buffer, then meets the stop in the middle of its refill.
    music_set_stop_hook([](int buffer) {
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
        while (music_buffer_length(buffer) == 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
    });
    for (int run = 0; run < 3; ++run) {
        byte_source source = source_from_memory(song.data(), song.size());
        source.available_per_read = 700 + 300 * run;  // a disc that delivers little at a time
        ASSERT_EQ(music_open_source(source, 64, 0), 1);

        std::atomic<bool> quit{false};
        std::vector<int16_t> heard;
        std::thread mixer([&] {
            int16_t left[256], right[256];
            uint32_t r = 12345;
            while (!quit.load()) {
                for (int16_t& v : left) v = 0;
                sound_mix(left, right, 256);
                for (int16_t v : left)
                    if (v != 0) heard.push_back(v);
                r = r * 1103515245u + 12345u;
                std::this_thread::sleep_for(std::chrono::microseconds(r >> 16 & 63));
            }
        });
        uint32_t r = 54321;
        while (music_peek().open) {
            music_update();
            r = r * 1103515245u + 12345u;
            // Often slower than the mixer, so it keeps running dry.
            std::this_thread::sleep_for(std::chrono::microseconds(r >> 16 & 8191));
        }
        quit.store(true);
        mixer.join();

        ASSERT_FALSE(heard.empty());
        // A buffer played late steps back by all the rise of the buffer
        // after it (1,400 samples or more here), far beyond the coder's noise.
        int highest = 0, steps_back = 0;
        for (int16_t v : heard) {
            if (v < highest - last_value / 200) ++steps_back;
            if (v > highest) highest = v;
        }
        EXPECT_EQ(steps_back, 0) << "run " << run;
        EXPECT_EQ(highest, last_value) << "run " << run << ": the end of the song was lost";
    }
    music_set_stop_hook(nullptr);
}

}  // namespace
