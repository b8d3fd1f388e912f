// The vykmusic tool, run as game makers run it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../support/fixture_folders.h"
#include "../support/run_tool.h"
#include "sound/adpcm.h"
#include "sound/music_header.h"
#include "tools/writers/music_writer.h"
#include "tools/writers/wav_writer.h"

namespace {

namespace fs = std::filesystem;

class VykmusicTest : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        // The folder name carries only the process number, so every test in one run uses the same
        // path in turn; SetUp makes it and TearDown removes it, so nothing one test writes reaches
        // the next.
        dir = fs::temp_directory_path() / ("vykmusic_test_" + std::to_string(getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path file(const char* name) const { return dir / name; }

    // The tool runs from the current folder of the test program, not from dir, so args must carry
    // full paths; its stdout and stderr files land in dir beside the test's own files.
    run_result run(const std::string& args) const {
        return run_tool("vykmusic", args, dir);
    }

    // Replaces any file already at path, since the stream opens for output and truncates.
    void write(const fs::path& path, const std::vector<uint8_t>& bytes) const {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

// Sample i is round(amplitude·sin(2π·hz·i/rate)); at 330 Hz and 22,050 Hz one cycle spans about
// 66.8 samples, and an amplitude of 10,000 stays well inside 16 bits.
std::vector<int16_t> tone(size_t count, double hz, double rate, double amplitude) {
    std::vector<int16_t> s(count);
    for (size_t i = 0; i < count; ++i)
        s[i] = static_cast<int16_t>(std::lround(amplitude * std::sin(2 * M_PI * hz * static_cast<double>(i) / rate)));
    return s;
}

struct decoded_file {
    music_header header;
    std::vector<int16_t> samples;
};

// Every byte after the header's data offset is taken as sound data, two samples per byte as the
// resize makes room for; a file shorter than the header records a failure and returns no samples.
decoded_file decode(const fs::path& path) {
    std::string bytes = slurp(path);
    decoded_file d;
    EXPECT_GE(bytes.size(), static_cast<size_t>(MUSIC_HEADER_SIZE));
    if (bytes.size() < static_cast<size_t>(MUSIC_HEADER_SIZE)) return d;
    const uint8_t* p = reinterpret_cast<const uint8_t*>(bytes.data());
    EXPECT_TRUE(music_header_parse(p, &d.header));
    size_t data = bytes.size() - d.header.data_offset;
    d.samples.resize(2 * data);
    adpcm_state state;
    adpcm_decode(&state, p + d.header.data_offset, static_cast<int>(data), d.samples.data());
    return d;
}

// Signal to noise of got against want over the middle of the recording
// (the ends hold the decoder's start and the resampler's edges).
double snr_db(const std::vector<int16_t>& want, const std::vector<int16_t>& got) {
    // Only the middle 80% counts: for 11,025 samples, i runs from 1,102 to 9,922. The 1e-9 keeps
    // identical inputs from dividing by zero; with no samples the loop is empty and the result is
    // minus infinity, which fails any threshold.
    size_t n = std::min(want.size(), got.size());
    double signal = 0, noise = 0;
    for (size_t i = n / 10; i < n - n / 10; ++i) {
        signal += double(want[i]) * want[i];
        noise += (double(got[i]) - want[i]) * (double(got[i]) - want[i]);
    }
    return 10 * std::log10(signal / (noise + 1e-9));
}

TEST_F(VykmusicTest, EncodesAtTheRecordingsRateOrBringsItIntoRange) {
    struct encode_case {
        const char* what;
        uint32_t in_rate;
        int channels, bits;
        const char* extra;
        uint32_t out_rate;
        double min_snr;
    };
    // Measured signal to noise against the tone at the output rate: 42.5 dB
    // at 22,050 Hz (also through --rate), 48.6 dB from 48,000 to 44,100,
    // 35.9 dB from 8,000 to 11,025, 31.8 dB for the 8-bit recording (its
    // own 8 bits set that limit).
    const encode_case cases[] = {
        {"mono 16-bit at 22050", 22050, 1, 16, "", 22050, 40},
        {"stereo 8-bit at 11025, mixed down", 11025, 2, 8, "", 11025, 29},
        {"48000 lowered to 44100", 48000, 1, 16, "", 44100, 45},
        {"8000 raised to 11025", 8000, 1, 16, "", 11025, 33},
        {"--rate 22050 from 44100", 44100, 1, 16, "--rate 22050", 22050, 40},
    };
    // Each case writes the same in.wav and out.vyk, overwriting the previous case's files.
    for (const encode_case& c : cases) {
        SCOPED_TRACE(c.what);
        const double hz = 330, seconds = 0.5;
        // Half a second at the input rate: 24,000 frames at 48,000 Hz, which must come out as
        // about 22,050 samples at 44,100 Hz.
        size_t frames = static_cast<size_t>(c.in_rate * seconds);
        std::vector<int16_t> mono = tone(frames, hz, c.in_rate, 10000);
        std::vector<int16_t> interleaved;
        if (c.channels == 2) {
            // Left carries the tone at 1.5 times, right at half: the mix is the tone.
            for (int16_t v : mono) {
                interleaved.push_back(static_cast<int16_t>(v * 3 / 2));
                interleaved.push_back(static_cast<int16_t>(v / 2));
            }
        } else {
            interleaved = mono;
        }
        write(file("in.wav"), wav_file_bytes(interleaved.data(), frames, c.channels, c.bits, c.in_rate));
        // When extra is empty the command ends in a space, which the shell ignores.
        run_result r = run("encode " + file("in.wav").string() + " " + file("out.vyk").string() + " " + c.extra);
        ASSERT_EQ(r.status, 0) << r.err;
        decoded_file d = decode(file("out.vyk"));
        EXPECT_EQ(d.header.rate, c.out_rate);
        size_t want_count = static_cast<size_t>(c.out_rate * seconds);
        // Allows two samples either way, so for 22,050 wanted any count from 22,048 to 22,052
        // passes.
        EXPECT_NEAR(static_cast<double>(d.samples.size()), static_cast<double>(want_count), 2.0);
        // The reference starts at phase zero at the output rate, so the comparison also needs the
        // encoder to keep the tone in step with the input's start.
        std::vector<int16_t> reference = tone(want_count, hz, c.out_rate, 10000);
        EXPECT_GT(snr_db(reference, d.samples), c.min_snr);
    }
}

TEST_F(VykmusicTest, LoweringTheRateDoesNotFoldHighNotesBack) {
    // 15 kHz is above what 22,050 Hz can hold: it must be filtered out, not
    // turn up as a 7,050 Hz whistle.
    std::vector<int16_t> high = tone(48000 / 2, 15000, 48000, 10000);
    write(file("high.wav"), wav_file_bytes(high.data(), high.size(), 1, 16, 48000));
    run_result r = run("encode " + file("high.wav").string() + " " + file("high.vyk").string() + " --rate 22050");
    ASSERT_EQ(r.status, 0) << r.err;
    decoded_file d = decode(file("high.vyk"));
    double energy = 0;
    size_t n = d.samples.size();
    for (size_t i = n / 10; i < n - n / 10; ++i) energy += double(d.samples[i]) * d.samples[i];
    // A full-scale sine of amplitude 10,000 has an RMS of about 7,071; a hundredth of that, about
    // 70.7, is the 40 dB bound, taken over the same middle 80% as snr_db.
    double rms = std::sqrt(energy / static_cast<double>(n - 2 * (n / 10)));
    EXPECT_LT(rms, 10000 / std::sqrt(2.0) / 100);  // at least 40 dB down
}

// 2,205 samples are a tenth of a second; the 70-character title must be shortened to 63 with a
// warning on stderr while the tool still succeeds.
TEST_F(VykmusicTest, TitleAndArtistGoIntoTheHeaderAndInfoShowsThem) {
    std::vector<int16_t> s = tone(2205, 440, 22050, 8000);
    write(file("in.wav"), wav_file_bytes(s.data(), s.size(), 1, 16, 22050));
    std::string long_title(70, 'x');
    run_result r = run("encode " + file("in.wav").string() + " " + file("song.vyk").string() +
                       " --title " + long_title + " --artist 'The Band'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("title is cut to 63"), std::string::npos);
    decoded_file d = decode(file("song.vyk"));
    EXPECT_EQ(std::string(d.header.title), std::string(63, 'x'));
    EXPECT_STREQ(d.header.artist, "The Band");
    // No song.vyk.tmp may remain beside the finished file.
    EXPECT_FALSE(fs::exists(file("song.vyk.tmp")));

    run_result info = run("info " + file("song.vyk").string());
    EXPECT_EQ(info.status, 0);
    EXPECT_NE(info.out.find("artist:   The Band"), std::string::npos);
    EXPECT_NE(info.out.find("rate:     22050 Hz"), std::string::npos);
    EXPECT_NE(info.out.find("2206 samples"), std::string::npos);  // 2205 and the repeated last one
}

TEST_F(VykmusicTest, RefusesWhatItCannotEncodeNamingTheFile) {
    std::vector<int16_t> s(100, 1000);
    // Three channels of 33 frames use 99 of the 100 samples, so the buffer is large enough.
    write(file("three.wav"), wav_file_bytes(s.data(), 33, 3, 16, 22050));
    write(file("wide.wav"), wav_file_bytes(s.data(), 50, 1, 16, 22050));
    {
        std::string bytes = slurp(file("wide.wav"));
        // In the standard 44-byte WAV header byte 34 holds bits per sample; only that field
        // changes, so the data size still matches 16-bit samples.
        bytes[34] = 24;  // bits per sample
        write(file("wide.wav"), std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
    write(file("text.wav"), {'h', 'e', 'l', 'l', 'o'});
    write(file("empty.wav"), wav_file_bytes(s.data(), 0, 1, 16, 22050));
    struct refuse_case {
        std::string input, args, named, says;
    };
    std::vector<refuse_case> cases = {
        {file("three.wav").string(), "", "three.wav", "3 channels"},
        {file("wide.wav").string(), "", "wide.wav", "24-bit"},
        {file("text.wav").string(), "", "text.wav", "not a WAV file"},
        {file("empty.wav").string(), "", "empty.wav", "no samples"},
        {file("missing.wav").string(), "", "missing.wav", "cannot read"},
    };
    // Files from another writer, from each fixture folder.
    for (const fixture_folder& folder : fixture_folders()) {
        std::string sounds = (folder.path / "sounds").string();
        cases.push_back({sounds + "/ima_adpcm.wav", "", "ima_adpcm.wav", "not PCM"});
        cases.push_back({sounds + "/short_data.wav", "", "short_data.wav", "cut short"});
        // A rate below the tool's range must be refused, naming the option with its value in
        // quotes and the accepted range.
        cases.push_back({sounds + "/s16_22050.wav", "--rate 8000", "--rate '8000'", "11025 to 44100"});
        cases.push_back({sounds + "/s16_22050.wav", "--speed 2", "--speed", "unknown option"});
    }
    for (const refuse_case& c : cases) {
        SCOPED_TRACE(c.input + " " + c.args);
        run_result r = run("encode " + c.input + " " + file("out.vyk").string() + " " + c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Checked after every case, so a failing run must leave no output file behind.
        EXPECT_FALSE(fs::exists(file("out.vyk")));
    }
    for (const fixture_folder& folder : fixture_folders()) {
        SCOPED_TRACE(folder.label());
        fs::path input = folder.path / "sounds/s8_11025.wav";
        // A missing fixture file fails the test here instead of turning into a misleading 'cannot
        // read' pass.
        ASSERT_TRUE(fs::is_regular_file(input));
        run_result r = run("encode " + input.string() + " " + (dir / "no/such/dir/out.vyk").string());
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
    }
}

// Every bad input ends with status 1 and one line on standard error that
// says what is wrong, never with a signal; no output is left behind.
TEST_F(VykmusicTest, EveryBadInputEndsWithOneLine) {
    std::vector<int16_t> s = tone(2205, 440, 22050, 8000);
    write(file("in.wav"), wav_file_bytes(s.data(), s.size(), 1, 16, 22050));
    std::vector<uint8_t> good = music_file_bytes(s.data(), s.size(), 22050, "A", "T");
    // 100 and 5 bytes both end inside the header, which reaches at least byte 157, so info must
    // report the file as cut short with its size.
    write(file("cut.vyk"), std::vector<uint8_t>(good.begin(), good.begin() + 100));
    write(file("cut5.vyk"), std::vector<uint8_t>(good.begin(), good.begin() + 5));
    std::vector<uint8_t> gap = good;
    gap.resize(MUSIC_HEADER_SIZE);
    // Bytes 156 and 157 become 0x00 and 0x10; read as the low bytes of a little-endian offset they
    // give 0x1000 = 4,096, past a file that ends at the header's size.
    gap[156] = 0;
    gap[157] = 0x10;  // the sound data at 4,096, past the end
    write(file("gap.vyk"), gap);
    write(file("text.txt"), {'h', 'e', 'l', 'l', 'o'});
    write(file("empty"), {});
    fs::create_directories(file("folder"));

    struct bad_input {
        const char* args;
        int status;
        const char* says;  // in standard error, or in standard output for status 0
    };
    const bad_input cases[] = {
        {"--help", 0, "usage: vykmusic encode"},
        {"info x.vyk -h", 0, "usage: vykmusic encode"},
        {"--bogus", 1, "unknown option '--bogus'"},
        {"encode in.wav out.vyk --speed 2", 1, "unknown option '--speed'"},
        {"encode in.wav out.vyk --title", 1, "--title needs a value"},
        {"info cut.vyk --title x", 1, "--title is an option of encode only"},
        {"frob", 1, "unknown command 'frob'"},
        {"info", 1, "wrong number of arguments for info"},
        {"encode in.wav", 1, "wrong number of arguments for encode"},
        {"info folder", 1, "cannot read 'folder' (it is a folder)"},
        {"info empty", 1, "'empty' is empty"},
        {"info text.txt", 1, "'text.txt' is not a music file"},
        {"info missing.vyk", 1, "cannot read 'missing.vyk' (No such file or directory)"},
        {"info cut.vyk", 1, "'cut.vyk' is cut short: 100 bytes"},
        {"info cut5.vyk", 1, "'cut5.vyk' is cut short: 5 bytes"},
        {"info gap.vyk", 1, "'gap.vyk' is cut short: its sound data starts at 4096"},
        {"encode folder out.vyk", 1, "cannot read 'folder' (it is a folder)"},
        {"encode empty out.vyk", 1, "'empty' is empty"},
        {"encode text.txt out.vyk", 1, "'text.txt' is not a WAV file"},
        {"encode in.wav folder", 1, "cannot write 'folder' (it is a folder)"},
        {"encode in.wav text.txt/out.vyk", 1, "cannot write 'text.txt/out.vyk' (Not a directory)"},
        {"encode in.wav no/such/out.vyk", 1, "cannot write 'no/such/out.vyk' (No such file or directory)"},
    };
    for (const bad_input& c : cases) {
        SCOPED_TRACE(c.args);
        // Run from inside dir, so the arguments name files without their folder;
        // expect_tool_answer checks status, stream and the one-line error form.
        run_result r = run_tool_in("vykmusic", c.args, dir);
        expect_tool_answer("vykmusic", r, c.status, c.says);
        EXPECT_FALSE(fs::exists(file("out.vyk")));
        // The 'encode in.wav folder' case must not leave a temporary beside the folder it refused.
        EXPECT_FALSE(fs::exists(file("folder.tmp")));
    }
    // Without any argument the usage goes to standard error.
    run_result bare = run_tool_in("vykmusic", "", dir);
    EXPECT_EQ(bare.status, 1);
    EXPECT_NE(bare.err.find("usage: vykmusic encode"), std::string::npos);
}

TEST_F(VykmusicTest, InfoRefusesBrokenMusicFiles) {
    for (const fixture_folder& folder : fixture_folders()) {
        SCOPED_TRACE(folder.label());
        const fs::path noise = folder.path / "music/noise.vyk";
        std::string good = slurp(noise);
        // The header patches reach byte 157, so the fixture must be longer than that for every
        // offset to exist.
        ASSERT_GT(good.size(), 160u);
        // Each patch starts from a fresh copy of the good file, so every broken file has exactly
        // one fault.
        auto patched = [&](size_t offset, uint8_t value) {
            std::string b = good;
            b[offset] = static_cast<char>(value);
            return std::vector<uint8_t>(b.begin(), b.end());
        };
        write(file("magic.vyk"), patched(9, ' '));
        write(file("version.vyk"), patched(146, 2));
        write(file("channels.vyk"), patched(152, 2));
        write(file("rate.vyk"), patched(150, 1));  // 22050 + 65536
        write(file("offset.vyk"), patched(157, 0x40));
        write(file("short.vyk"), std::vector<uint8_t>(good.begin(), good.begin() + 100));
        struct info_case {
            const char* name;
            const char* says;
        };
        const info_case cases[] = {
            {"magic.vyk", "not a music file"}, {"version.vyk", "version"}, {"channels.vyk", "2 channels"},
            {"rate.vyk", "rate of 87586 Hz"},  {"offset.vyk", "past its end"}, {"short.vyk", "shorter than"},
        };
        for (const info_case& c : cases) {
            SCOPED_TRACE(c.name);
            run_result r = run("info " + file(c.name).string());
            EXPECT_EQ(r.status, 1);
            EXPECT_NE(r.err.find(c.name), std::string::npos) << r.err;
            EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        }
        // The unpatched fixture must still pass, so the failures above come from the patches
        // alone.
        run_result ok = run("info " + noise.string());
        EXPECT_EQ(ok.status, 0);
        EXPECT_NE(ok.out.find("title:    Noise"), std::string::npos) << ok.out;
    }
    // An empty argument string runs the tool bare, which prints usage and exits with 1.
    EXPECT_EQ(run("").status, 1);  // usage
}

}  // namespace
