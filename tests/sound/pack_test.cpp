// Sounds and music read from a pack file.
#include <string>

#include "../support/fixture_folders.h"
#include "core/settings.h"
#include "pak/pack.h"
#include "sound/music_header.h"
#include "sound/samples.h"
#include "sound_test_util.h"
#include "spine/startup.h"
#include "tools/writers/music_writer.h"
#include "tools/writers/pack_writer.h"

namespace {

class SoundPackTest : public SoundTest {
protected:
    void open_pack(const pack_writer& w) {
        std::string error;
        std::vector<uint8_t> bytes = w.to_bytes(&error);
        ASSERT_FALSE(bytes.empty()) << error;
        ASSERT_TRUE(pack_system_open_from(pack_file_from_memory(bytes), "sound.pak", pack_name, &error)) << error;
    }
    void TearDown() override {
        SoundTest::TearDown();
        pack_system_close();
    }
    // Sounds looked up by name, two of them the folder's WAV files.
    void names_load_once(const fixture_folder& folder);
};

std::vector<uint8_t> short_wav(int16_t value) {
    std::vector<int16_t> s(100, value);
    return wav_file_bytes(s.data(), s.size(), 1, 16, 22050);
}

TEST_F(SoundPackTest, NamesLoadOnceAndCaseMatters) {
    for (const fixture_folder& folder : fixture_folders()) {
        SCOPED_TRACE(folder.label());
        sound_exit();
        names_load_once(folder);
    }
}

void SoundPackTest::names_load_once(const fixture_folder& folder) {
    std::vector<uint8_t> fmt18_file = read_file((folder.path / "sounds/fmt18_list.wav").string());
    std::vector<uint8_t> stereo_file = read_file((folder.path / "sounds/stereo.wav").string());
    ASSERT_FALSE(fmt18_file.empty());
    ASSERT_FALSE(stereo_file.empty());
    pack_writer w;
    w.add("data/sounds/beat1.wav", short_wav(100));
    w.add("data/sounds/fmt18.wav", fmt18_file);
    w.add("data/sounds/stereo.wav", stereo_file);
    open_pack(w);

    EXPECT_EQ(sound_sample_by_name("data/sounds/beat1.wav"), -1);  // not initialised
    start_mixer();
    int beat = sound_sample_by_name("data/sounds/beat1.wav");
    EXPECT_EQ(beat, 0);
    EXPECT_EQ(sound_sample_by_name("data/sounds/beat1.wav"), beat);  // not loaded again
    // The pack finds the file under another spelling; the name table does
    // not, so it loads a second time.
    EXPECT_EQ(sound_sample_by_name("DATA/SOUNDS/BEAT1.WAV"), 1);
    int fmt18 = sound_sample_by_name("data/sounds/fmt18.wav");
    ASSERT_EQ(fmt18, 2);
    EXPECT_EQ(sample_slot(fmt18)->length, 500u);
    EXPECT_EQ(sound_sample_by_name("data/sounds/stereo.wav"), -1);
    EXPECT_EQ(sound_sample_by_name("data/sounds/missing.wav"), -1);
    EXPECT_EQ(sound_load_sample("data/sounds/beat1.wav", pack_name), 3);  // no name table: a new slot
    EXPECT_EQ(sound_sample_by_name(std::string(300, 'a').c_str()), -1);
}

TEST_F(SoundPackTest, NameTableHoldsSixtyFourNames) {
    pack_writer w;
    for (int i = 0; i < SOUND_NAME_ENTRIES + 1; ++i) w.add("s" + std::to_string(i), short_wav(static_cast<int16_t>(i)));
    open_pack(w);
    start_mixer();
    // Failed loads take no entry.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sound_sample_by_name("nothing"), -1);
    for (int i = 0; i < SOUND_NAME_ENTRIES; ++i) ASSERT_EQ(sound_sample_by_name(("s" + std::to_string(i)).c_str()), i);
    EXPECT_EQ(sound_sample_by_name("s64"), -1);
    EXPECT_EQ(sound_sample_by_name("s10"), 10);  // known names still answer
}

TEST_F(SoundPackTest, MusicStreamsFromThePackAsTheCacheFills) {
    // Code 1 from a reset decoder adds exactly 1 a sample: the song is the
    // ramp 1, 2, ... 32000, so a buffer out of order or skipped would show.
    std::vector<uint8_t> song(MUSIC_HEADER_SIZE);
    music_header_build("Artist", "Title", 24000, MUSIC_HEADER_SIZE, song.data());
    song.insert(song.end(), 16000, 0x11);
    pack_writer w;
    w.add("data/music/menu.vyk", song);
    open_pack(w);

    settings_record saved = game_settings;
    game_settings.music_enabled = 0;
    start_mixer();
    music_start("data/music/menu.vyk", 0);
    EXPECT_FALSE(music_peek().open);  // background music off: nothing
    game_settings.music_enabled = 1;
    game_settings.music_volume = 64;
    EXPECT_EQ(music_open("data/music/none.vyk", pack_name, 64, 0), 0);
    music_start("data/music/menu.vyk", 0);
    ASSERT_TRUE(music_peek().open);

    std::vector<int16_t> heard;
    int frames = 0;
    for (; frames < 300 && music_peek().open; ++frames) {
        pack_cache_step();
        music_update();
        mixed_block b = mix_frames(800);
        for (int16_t v : b.left)
            if (v != 0) heard.push_back(v);
    }
    game_settings = saved;
    EXPECT_FALSE(music_peek().open);  // played out and closed
    ASSERT_FALSE(heard.empty());
    for (size_t i = 1; i < heard.size(); ++i) {
        ASSERT_GE(heard[i], heard[i - 1]) << i;
        ASSERT_LE(heard[i] - heard[i - 1], 1) << i;
    }
    EXPECT_EQ(heard.back(), 31999 >> 2);
}

}  // namespace
