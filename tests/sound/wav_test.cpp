// Loading sound effects from WAV files into the sample table.
#include <cstring>

#include "../support/fixture_folders.h"
#include "sound/samples.h"
#include "sound_test_util.h"

namespace {

using WavTest = SoundTest;

void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
void put_id(std::vector<uint8_t>& b, const char* id) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(id[i]));
}

// "RIFF" <size> "WAVE"
std::vector<uint8_t> riff() {
    std::vector<uint8_t> b;
    put_id(b, "RIFF");
    put32(b, 0);  // size: not read
    put_id(b, "WAVE");
    return b;
}
// "fmt " chunk of the given size: tag, channels, rate, byte rate, block
// align, bits, then size - 16 filler bytes.
void fmt_chunk(std::vector<uint8_t>& b, uint32_t size, int tag, int channels, uint32_t rate, int bits) {
    put_id(b, "fmt ");
    put32(b, size);
    put16(b, static_cast<uint32_t>(tag));
    put16(b, static_cast<uint32_t>(channels));
    put32(b, rate);
    put32(b, rate * static_cast<uint32_t>(channels * bits / 8));
    put16(b, static_cast<uint32_t>(channels * bits / 8));
    put16(b, static_cast<uint32_t>(bits));
    for (uint32_t i = 16; i < size; ++i) b.push_back(0xEE);
}
// A chunk header with a claimed size and the bytes actually present.
void chunk(std::vector<uint8_t>& b, const char* id, uint32_t claimed, const std::vector<uint8_t>& body) {
    put_id(b, id);
    put32(b, claimed);
    b.insert(b.end(), body.begin(), body.end());
}

int load(const std::vector<uint8_t>& bytes) { return sound_load_sample_memory(bytes.data(), bytes.size()); }

struct wav_fixture {
    const char* file;
    bool loads;
    int bits;
    uint32_t rate, length;
};

// Both sets hold these six; the own set adds a LIST chunk before "fmt ".
std::vector<wav_fixture> wav_fixtures(fixture_set set) {
    std::vector<wav_fixture> cases = {
        {"sounds/s8_11025.wav", true, 8, 11025, 1000},
        {"sounds/s16_22050.wav", true, 16, 22050, 777},
        {"sounds/fmt18_list.wav", true, 16, 22050, 500},
        {"sounds/stereo.wav", false, 0, 0, 0},
        {"sounds/ima_adpcm.wav", false, 0, 0, 0},
        {"sounds/short_data.wav", false, 0, 0, 0},
    };
    if (set == fixture_set::own) cases.push_back({"sounds/list_first.wav", true, 8, 22050, 300});
    return cases;
}

TEST_F(WavTest, FilesFromAnotherWriterLoadOrFailAsTheyShould) {
    start_mixer();
    for (const fixture_folder& folder : fixture_folders()) {
        SCOPED_TRACE(folder.label());
        for (const wav_fixture& c : wav_fixtures(folder.set)) {
            SCOPED_TRACE(c.file);
            std::vector<uint8_t> bytes = read_file((folder.path / c.file).string());
            ASSERT_FALSE(bytes.empty());
            int id = load(bytes);
            if (!c.loads) {
                EXPECT_EQ(id, -1);
                continue;
            }
            ASSERT_GE(id, 0);
            const wav_sample* s = sample_slot(id);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->bits, c.bits);
            EXPECT_EQ(s->rate, c.rate);
            EXPECT_EQ(s->length, c.length);
            // The samples are the file's last length x bytes-per-sample bytes
            // (each of these files ends with its data chunk), then silence.
            size_t data_bytes = c.length * static_cast<size_t>(c.bits / 8);
            EXPECT_EQ(std::memcmp(s->data, bytes.data() + bytes.size() - data_bytes, data_bytes), 0);
            for (int i = 0; i < WAV_SILENCE_BYTES; ++i) EXPECT_EQ(s->data[data_bytes + i], c.bits == 8 ? 0x80 : 0);
        }
    }
}

TEST_F(WavTest, MalformedHeadersFailWithoutReadingPastTheData) {
    struct bad_case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<bad_case> cases;
    {
        std::vector<uint8_t> b = riff();
        b.resize(10);
        cases.push_back({"cut inside RIFF header", b});
    }
    {
        std::vector<uint8_t> b = riff();
        b[8] = 'X';  // "XAVE"
        fmt_chunk(b, 16, 1, 1, 22050, 16);
        chunk(b, "data", 2, {0, 0});
        cases.push_back({"not WAVE", b});
    }
    {
        std::vector<uint8_t> b = riff();
        fmt_chunk(b, 14, 1, 1, 22050, 16);  // claims 14 but 16 bytes follow
        chunk(b, "data", 2, {0, 0});
        cases.push_back({"fmt shorter than 16", b});
    }
    {
        std::vector<uint8_t> b = riff();
        chunk(b, "LIST", 0x7FFFFFF0, {1, 2, 3, 4});  // body far beyond the end
        fmt_chunk(b, 16, 1, 1, 22050, 16);
        chunk(b, "data", 2, {0, 0});
        cases.push_back({"skipped chunk runs past the end", b});
    }
    {
        std::vector<uint8_t> b = riff();
        chunk(b, "JUNK", 0xFFFFFFF8, {});  // as a signed seek: 8 bytes back
        cases.push_back({"chunk size that would seek backwards", b});
    }
    {
        std::vector<uint8_t> b = riff();
        chunk(b, "data", 2, {0, 0});  // data before fmt is skipped
        fmt_chunk(b, 16, 1, 1, 22050, 16);
        cases.push_back({"no data after fmt", b});
    }
    {
        std::vector<uint8_t> b = riff();
        fmt_chunk(b, 16, 1, 1, 22050, 24);
        chunk(b, "data", 3, {0, 0, 0});
        cases.push_back({"24-bit", b});
    }
    {
        std::vector<uint8_t> b = riff();
        fmt_chunk(b, 16, 1, 1, 22050, 16);
        chunk(b, "data", 100, {1, 2, 3, 4});  // 96 bytes missing
        cases.push_back({"data cut short", b});
    }
    start_mixer();
    for (const bad_case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(load(c.bytes), -1);
    }
    // None of them took a slot.
    std::vector<int16_t> one = {5};
    EXPECT_EQ(load_samples16(one, 22050), 0);
}

TEST_F(WavTest, OddSixteenBitDataAndEmptyDataChunk) {
    start_mixer();
    std::vector<uint8_t> b = riff();
    fmt_chunk(b, 16, 1, 1, 44100, 16);
    chunk(b, "data", 5, {1, 0, 2, 0, 3});  // 2 whole samples and a stray byte
    int id = load(b);
    ASSERT_GE(id, 0);
    EXPECT_EQ(sample_slot(id)->length, 2u);

    std::vector<uint8_t> empty = riff();
    fmt_chunk(empty, 16, 1, 1, 8000, 8);
    chunk(empty, "data", 0, {});
    int quiet = load(empty);
    ASSERT_GE(quiet, 0);
    EXPECT_EQ(sample_slot(quiet)->length, 0u);
    // Playing an empty sample mixes its silence and does not fault.
    EXPECT_GE(sound_play_sample(quiet, 0, 64, 64, 100), 0);
    mixed_block out = mix_frames(64);
    for (int16_t v : out.left) EXPECT_EQ(v, 0);
}

TEST_F(WavTest, LongDataIsCutToTheCap) {
    start_mixer();
    std::vector<uint8_t> b = riff();
    fmt_chunk(b, 16, 1, 1, 11025, 8);
    chunk(b, "data", WAV_MAX_SAMPLES + 10, std::vector<uint8_t>(WAV_MAX_SAMPLES + 10, 0x90));
    int id = load(b);
    ASSERT_GE(id, 0);
    EXPECT_EQ(sample_slot(id)->length, WAV_MAX_SAMPLES);
    EXPECT_EQ(sample_slot(id)->data[WAV_MAX_SAMPLES], 0x80);  // silence, not the file's 0x90
}

TEST_F(WavTest, SlotsAreHandedOutLowestFreeFirstUpTo256) {
    std::vector<int16_t> one = {1};
    EXPECT_EQ(load_samples16(one, 22050), -1);  // not initialised
    start_mixer();
    for (int i = 0; i < SOUND_SAMPLE_SLOTS; ++i) ASSERT_EQ(load_samples16(one, 22050), i);
    EXPECT_EQ(load_samples16(one, 22050), -1);
    sound_unload_sample(7);
    sound_unload_sample(300);  // outside the table: nothing
    EXPECT_EQ(sample_slot(7), nullptr);
    EXPECT_EQ(load_samples16(one, 22050), 7);
}

TEST_F(WavTest, UnloadingAPlayingSampleStopsItsChannels) {
    start_mixer();
    int id = load_samples16(std::vector<int16_t>(48000, 8000), 48000);
    int other = load_samples16(std::vector<int16_t>(48000, 4000), 48000);
    int a = sound_play_sample(id, 0, 64, 64, 100);
    int b = sound_play_sample(other, 0, 64, 64, 100);
    sound_unload_sample(id);
    EXPECT_EQ(sound_channel_playing(a), 0);
    EXPECT_EQ(sound_channel_playing(b), 1);
    mixed_block out = mix_frames(16);
    EXPECT_EQ(out.left[8], 1000);  // only the other sample: 4000 >> 2
}

}  // namespace
