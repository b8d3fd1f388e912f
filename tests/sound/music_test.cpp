// The music stream: header, buffers, decoding, looping, pause and titles.
#include <cmath>
#include <cstring>
#include <string>

#include "../support/fixture_folders.h"
#include "core/console.h"
#include "core/settings.h"
#include "sound/adpcm.h"
#include "sound/music_header.h"
#include "sound_test_util.h"
#include "tools/writers/music_writer.h"

namespace {

using MusicTest = SoundTest;

void patch32(std::vector<uint8_t>& file, size_t offset, uint32_t v) {
    for (int i = 0; i < 4; ++i) file[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A file with a header for rate and the given ADPCM bytes at offset 160.
std::vector<uint8_t> song_bytes(const std::vector<uint8_t>& codes, uint32_t rate, const char* artist = "",
                                const char* title = "") {
    std::vector<uint8_t> file(MUSIC_HEADER_SIZE);
    music_header_build(artist, title, rate, MUSIC_HEADER_SIZE, file.data());
    file.insert(file.end(), codes.begin(), codes.end());
    return file;
}

// Opens bytes the caller keeps alive; per_read limits what each read finds
// at hand (0: everything), like a slow disc.
int open_bytes(const std::vector<uint8_t>& file, int volume, int loop, int per_read = 0) {
    byte_source source = source_from_memory(file.data(), file.size());
    source.available_per_read = per_read;
    return music_open_source(source, volume, loop);
}

std::vector<int16_t> tone(size_t count, double hz, double rate, double amplitude) {
    std::vector<int16_t> s(count);
    for (size_t i = 0; i < count; ++i)
        s[i] = static_cast<int16_t>(std::lround(amplitude * std::sin(2 * M_PI * hz * static_cast<double>(i) / rate)));
    return s;
}

std::vector<int16_t> decode_all(const uint8_t* codes, size_t bytes) {
    std::vector<int16_t> out(2 * bytes);
    adpcm_state state;
    adpcm_decode(&state, codes, static_cast<int>(bytes), out.data());
    return out;
}

TEST_F(MusicTest, HeaderIsCheckedOnceComplete) {
    struct header_case {
        const char* what;
        void (*patch)(std::vector<uint8_t>&);
        bool plays;
        uint32_t step;
    };
    const header_case cases[] = {
        {"plain 22050 Hz", [](std::vector<uint8_t>&) {}, true, 1881},
        {"rate 44100", [](std::vector<uint8_t>& f) { patch32(f, 148, 44100); }, true, 3763},
        {"rate 11025", [](std::vector<uint8_t>& f) { patch32(f, 148, 11025); }, true, 940},
        {"bytes 10..15 hold anything",
         [](std::vector<uint8_t>& f) { std::memcpy(f.data() + 10, "junk!!", 6); }, true, 1881},
        {"byte 9 not zero", [](std::vector<uint8_t>& f) { f[9] = ' '; }, false, 0},
        {"magic differs", [](std::vector<uint8_t>& f) { f[0] = 'v'; }, false, 0},
        {"rate 8000", [](std::vector<uint8_t>& f) { patch32(f, 148, 8000); }, false, 0},
        {"rate 48000", [](std::vector<uint8_t>& f) { patch32(f, 148, 48000); }, false, 0},
        {"2 channels", [](std::vector<uint8_t>& f) { patch32(f, 152, 2); }, false, 0},
        {"version 0x10001", [](std::vector<uint8_t>& f) { patch32(f, 144, 0x10001); }, false, 0},
        {"data offset past the end", [](std::vector<uint8_t>& f) { patch32(f, 156, 5000); }, false, 0},
        {"data offset beyond 2 GB", [](std::vector<uint8_t>& f) { patch32(f, 156, 0x80000000u); }, false, 0},
        {"file ends inside the header", [](std::vector<uint8_t>& f) { f.resize(100); }, false, 0},
    };
    start_mixer();
    for (const header_case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> file = song_bytes(std::vector<uint8_t>(1000, 0x17), 22050);
        c.patch(file);
        ASSERT_EQ(open_bytes(file, 64, 0), 1);
        music_view before = music_peek();
        EXPECT_TRUE(before.open && before.header_pending);  // nothing read at open
        music_update();
        music_update();  // a header cut short shows as the file's end
        music_view v = music_peek();
        EXPECT_EQ(v.open, c.plays);
        if (c.plays) {
            EXPECT_FALSE(v.header_pending);
            EXPECT_EQ(v.step, c.step);
            EXPECT_TRUE(v.playing);
        }
        music_stop();
    }
}

TEST_F(MusicTest, HeaderCompletesOverSeveralFramesWithoutWaiting) {
    start_mixer();
    std::vector<uint8_t> file = song_bytes(std::vector<uint8_t>(500, 0x17), 22050, "Band", "Song");
    ASSERT_EQ(open_bytes(file, 64, 0, 50), 1);
    char artist[MUSIC_TEXT_SIZE], title[MUSIC_TEXT_SIZE];
    for (int frame = 0; frame < 3; ++frame) {
        music_update();
        EXPECT_TRUE(music_peek().header_pending) << frame;
        EXPECT_EQ(music_new_song(), 0);
    }
    music_update();  // bytes 150..159: complete, and the first buffer fills
    music_view v = music_peek();
    EXPECT_FALSE(v.header_pending);
    EXPECT_TRUE(v.playing);
    EXPECT_EQ(v.current, 1);  // the first buffer filled is the one after buffer 0
    EXPECT_EQ(v.lengths[1], 100u * 4096u);  // 50 bytes at hand: 100 samples
    EXPECT_EQ(music_new_song(), 1);
    EXPECT_EQ(music_new_song(), 0);
    ASSERT_EQ(music_get_info(artist, title), 1);
    EXPECT_STREQ(artist, "Band");
    EXPECT_STREQ(title, "Song");
    music_stop();
    EXPECT_EQ(music_get_info(artist, title), 0);
}

// A music file of 4,000 random codes and the samples they must decode to,
// from each fixture folder.
void decodes_to_the_reference_noise(const fixture_folder& folder) {
    std::vector<uint8_t> file = read_file((folder.path / "music/noise.vyk").string());
    std::vector<uint8_t> pcm = read_file((folder.path / "music/noise.vyk.pcm").string());
    ASSERT_EQ(pcm.size(), 8000u);
    ASSERT_GE(file.size(), static_cast<size_t>(MUSIC_HEADER_SIZE));
    music_header h;
    ASSERT_TRUE(music_header_parse(file.data(), &h));
    ASSERT_EQ(file.size() - h.data_offset, 2000u);
    std::vector<int16_t> decoded = decode_all(file.data() + h.data_offset, 2000);
    for (size_t i = 0; i < decoded.size(); ++i) {
        int16_t want = static_cast<int16_t>(pcm[2 * i] | pcm[2 * i + 1] << 8);
        ASSERT_EQ(decoded[i], want) << "sample " << i;
    }
    // The stream takes the whole file into one buffer.
    start_mixer();
    ASSERT_EQ(open_bytes(file, 64, 0), 1);
    music_update();
    EXPECT_EQ(music_peek().lengths[1], 4000u * 4096u);
}

TEST_F(MusicTest, DecoderMatchesTheReferenceNoise) {
    for (const fixture_folder& folder : fixture_folders()) {
        SCOPED_TRACE(folder.label());
        decodes_to_the_reference_noise(folder);
        sound_exit();
    }
}

TEST_F(MusicTest, EncodedToneComesBackThroughStreamAndMixer) {
    // One second of 440 Hz at 24,000 Hz: the output runs at exactly two
    // frames per source sample, so every even frame lands on a sample.
    const uint32_t rate = 24000;
    std::vector<int16_t> input = tone(rate, 440, rate, 12000);
    std::vector<uint8_t> file = music_file_bytes(input.data(), input.size(), rate, "A", "T");
    std::vector<int16_t> decoded = decode_all(file.data() + MUSIC_HEADER_SIZE, file.size() - MUSIC_HEADER_SIZE);

    // The codec's own error. Measured: 37.0 dB signal to noise; once the
    // step has adapted (64 samples) the peak error is 212, 1.8% of the
    // amplitude.
    double signal = 0, noise = 0, peak = 0;
    for (size_t i = 0; i < input.size(); ++i) {
        double e = decoded[i] - input[i];
        signal += double(input[i]) * input[i];
        noise += e * e;
        if (i >= 64) peak = std::max(peak, std::fabs(e));  // after the step has adapted
    }
    double snr = 10 * std::log10(signal / noise);
    EXPECT_GT(snr, 35.0);
    EXPECT_LT(peak, 300.0);

    // The engine plays exactly what the decoder gives, a source sample late
    // and shifted right by 2 like every mixed sound.
    start_mixer();
    ASSERT_EQ(open_bytes(file, 64, 0), 1);
    std::vector<int16_t> out;
    for (int frame = 0; frame < 70 && music_peek().open; ++frame) {
        music_update();
        mixed_block b = mix_frames(800);
        out.insert(out.end(), b.left.begin(), b.left.end());
    }
    EXPECT_FALSE(music_peek().open);  // the song ended and closed itself
    ASSERT_GE(out.size(), 2 * input.size());
    for (size_t j = 0; j + 1 < input.size(); ++j)
        ASSERT_EQ(out[2 * j + 2], decoded[j] >> 2) << "sample " << j;
}

TEST_F(MusicTest, SlowDiscGapsButKeepsTheOrder) {
    // Code 1 from a reset decoder adds exactly 1 per sample: the song is the
    // ramp 1, 2, 3, ... 16000, so any buffer out of order or skipped shows.
    std::vector<uint8_t> file = song_bytes(std::vector<uint8_t>(8000, 0x11), 24000);
    start_mixer();
    ASSERT_EQ(open_bytes(file, 64, 0, 100), 1);  // 200 samples per read
    std::vector<int16_t> out;
    int silent_frames = 0;
    for (int frame = 0; frame < 200 && music_peek().open; ++frame) {
        music_update();
        mixed_block b = mix_frames(2000);  // more than four reads hold: underruns
        for (int16_t v : b.left) {
            if (v == 0) ++silent_frames;
            else out.push_back(v);
        }
    }
    EXPECT_FALSE(music_peek().open);
    EXPECT_GT(silent_frames, 0);
    ASSERT_FALSE(out.empty());
    for (size_t i = 1; i < out.size(); ++i) ASSERT_LE(out[i] - out[i - 1], 1) << i;
    for (size_t i = 1; i < out.size(); ++i) ASSERT_GE(out[i], out[i - 1]) << i;
    // The mixer runs a source sample late: the last value heard is 15999.
    EXPECT_EQ(out.back(), 15999 >> 2);
}

TEST_F(MusicTest, LoopingSongSoundsTheSameEachTime) {
    // 2000 samples at 24,000 Hz: one pass is 4000 output frames. The sound
    // data starts at 200, after 40 bytes that are not part of the song.
    const uint32_t rate = 24000;
    std::vector<int16_t> input = tone(2000, 700, rate, 9000);
    std::vector<uint8_t> codes = adpcm_encode(input.data(), input.size());
    std::vector<uint8_t> file(200, 0xFF);
    music_header_build("", "", rate, 200, file.data());
    file.insert(file.end(), codes.begin(), codes.end());

    start_mixer();
    ASSERT_EQ(open_bytes(file, 64, 1), 1);
    std::vector<int16_t> out;
    for (int frame = 0; frame < 25; ++frame) {
        music_update();
        mixed_block b = mix_frames(800);
        out.insert(out.end(), b.left.begin(), b.left.end());
    }
    EXPECT_TRUE(music_peek().open);
    bool some_sound = false;
    for (size_t i = 4000; i < 8000; ++i) {
        ASSERT_EQ(out[i], out[i + 4000]) << i;
        ASSERT_EQ(out[i], out[i + 8000]) << i;
        some_sound = some_sound || out[i] != 0;
    }
    EXPECT_TRUE(some_sound);
}

TEST_F(MusicTest, PauseStopsReadingAndMixing) {
    std::vector<uint8_t> file = song_bytes(std::vector<uint8_t>(20000, 0x17), 22050);
    start_mixer();
    ASSERT_EQ(open_bytes(file, 64, 0, 1000), 1);
    music_update();  // header and the first buffer
    music_pause(1);
    music_view before = music_peek();
    music_update();
    mixed_block quiet = mix_frames(800);
    music_view after = music_peek();
    for (int i = 0; i < MUSIC_BUFFER_COUNT; ++i) EXPECT_EQ(after.lengths[i], before.lengths[i]);
    EXPECT_EQ(after.position, before.position);
    for (int16_t v : quiet.left) ASSERT_EQ(v, 0);
    music_pause(0);
    mixed_block loud = mix_frames(800);
    bool sound = false;
    for (int16_t v : loud.left) sound = sound || v != 0;
    EXPECT_TRUE(sound);
    EXPECT_NE(music_peek().position, before.position);
}

TEST_F(MusicTest, VolumesAreClamped) {
    start_mixer();
    music_set_volume(600, -3);
    music_view v = music_peek();
    EXPECT_EQ(v.left_volume, 512);
    EXPECT_EQ(v.right_volume, 0);
    // A volume from a damaged settings file is held to the same range.
    std::vector<uint8_t> file = song_bytes(std::vector<uint8_t>(100, 0x70), 22050);
    ASSERT_EQ(open_bytes(file, 2000000000, 0), 1);
    music_update();
    EXPECT_EQ(music_peek().left_volume, 512);
    mix_frames(400);  // unclamped, this overflows (the sanitizer build tells)
}

TEST_F(MusicTest, OpenNeedsAStartedMixer) {
    std::vector<uint8_t> file = song_bytes({0x11}, 22050);
    EXPECT_EQ(open_bytes(file, 64, 0), 0);
    ASSERT_EQ(sound_init(6), 1);
    EXPECT_EQ(open_bytes(file, 64, 0), 0);
    ASSERT_EQ(sound_start(16, 22050), 1);
    ASSERT_EQ(open_bytes(file, 64, 0), 1);
    sound_stop();  // stops the music with the mixer
    EXPECT_FALSE(music_peek().open);
}

void capture(void* user, const char* text, size_t length) { static_cast<std::string*>(user)->append(text, length); }

TEST_F(MusicTest, TitleLineNamesWhatIsKnown) {
    struct title_case {
        const char* artist;
        const char* title;
        const char* line;
    };
    const title_case cases[] = {
        {"The Band", "Fight", "Playing \"Fight\" by The Band"},
        {"The Band", "", "Playing unknown song by The Band"},
        {"", "Fight", "Playing \"Fight\" by unknown artist"},
        {"", "", ""},
    };
    settings_record saved = game_settings;
    game_settings.music_enabled = 1;
    game_settings.show_music_titles = 1;
    start_mixer();
    for (const title_case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<uint8_t> file = song_bytes({0x11}, 22050, c.artist, c.title);
        ASSERT_EQ(open_bytes(file, 64, 0), 1);
        music_update();
        std::string text;
        console_set_sink(capture, &text);
        music_show_title();
        music_show_title();  // once per song
        console_set_sink(nullptr, nullptr);
        EXPECT_EQ(text, c.line);
        music_stop();
    }
    // With titles off the new song passes silently.
    game_settings.show_music_titles = 0;
    std::vector<uint8_t> file = song_bytes({0x11}, 22050, "A", "B");
    ASSERT_EQ(open_bytes(file, 64, 0), 1);
    music_update();
    std::string text;
    console_set_sink(capture, &text);
    music_show_title();
    console_set_sink(nullptr, nullptr);
    EXPECT_EQ(text, "");
    game_settings = saved;
}

}  // namespace
