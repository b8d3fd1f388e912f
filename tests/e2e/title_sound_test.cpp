// The title screen as heard through the headless backend's --audio-out: the
// title music a game maker encoded with vykmusic comes out close to the
// recording, and moving in the menu beeps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "tests/support/run_tool.h"
#include "tests/support/test_folder.h"
#include "tools/writers/wav_writer.h"

namespace fs = std::filesystem;

namespace {

constexpr int OUTPUT_RATE = 48000;
constexpr int FRAMES_PER_PRESENT = 800;  // headless: 60 presents a second
constexpr uint16_t PAD_START = 0x0800, PAD_DOWN = 0x4000;

class TitleSound : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fresh_test_folder("vyk-title");
    }
    void TearDown() override { fs::remove_all(dir); }

    // A replay of `presents` frames at 60 a second with pad 1 holding
    // presses[i] on frame i (missing entries: nothing held).
    fs::path write_replay(const std::string& name, int presents, const std::vector<uint16_t>& presses) {
        fs::path path = dir / name;
        std::ofstream out(path);
        out << "vyk-replay 1\n";
        for (int i = 0; i < presents; ++i) {
            unsigned pad = i < static_cast<int>(presses.size()) ? presses[i] : 0;
            char line[64];
            std::snprintf(line, sizeof line, "%04x 0000 0 %u\n", pad,
                          replay_timer_at(i));
            out << line;
        }
        return path;
    }

    // Runs the program headless on pack with the replay; returns the left
    // channel of what it mixed.
    std::vector<int16_t> play(const fs::path& pack, const fs::path& replay, const std::string& wav_name) {
        fs::path wav = dir / wav_name;
        run_result r = run_tool("vyk", "--headless -pak '" + pack.string() + "' --replay '" + replay.string() +
                                           "' --audio-out '" + wav.string() + "' --save-dir '" +
                                           (dir / "save").string() + "'",
                                dir);
        EXPECT_EQ(r.status, 0) << r.out << r.err;
        return left_channel(slurp(wav));
    }

    // The left channel of a 16-bit stereo WAV ("data" chunk found by walking
    // the chunks).
    static std::vector<int16_t> left_channel(const std::string& file) {
        std::vector<int16_t> left;
        size_t at = 12;
        while (at + 8 <= file.size()) {
            uint32_t size;
            std::memcpy(&size, file.data() + at + 4, 4);
            if (file.compare(at, 4, "data") == 0) {
                size_t end = std::min(file.size(), at + 8 + size);
                for (size_t p = at + 8; p + 4 <= end; p += 4) {
                    int16_t v;
                    std::memcpy(&v, file.data() + p, 2);
                    left.push_back(v);
                }
                break;
            }
            at += 8 + size + (size & 1);
        }
        return left;
    }

    fs::path dir;
    const fs::path demo_pack = VYK_BINARY_DIR "/vyk.pak";
};

double energy(const std::vector<int16_t>& a, const std::vector<int16_t>* b, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to && i < a.size(); ++i) {
        double d = a[i] - (b ? (*b)[i] : 0);
        sum += d * d;
    }
    return sum;
}

// Solves the normal equations of a small least-squares fit (Gauss-Jordan).
std::vector<double> solve(std::vector<std::vector<double>> m, std::vector<double> v) {
    const size_t n = v.size();
    for (size_t c = 0; c < n; ++c) {
        size_t pivot = c;
        for (size_t r = c + 1; r < n; ++r)
            if (std::fabs(m[r][c]) > std::fabs(m[pivot][c])) pivot = r;
        std::swap(m[c], m[pivot]);
        std::swap(v[c], v[pivot]);
        for (size_t r = 0; r < n; ++r) {
            if (r == c) continue;
            double f = m[r][c] / m[c][c];
            for (size_t k = c; k < n; ++k) m[r][k] -= f * m[c][k];
            v[r] -= f * v[c];
        }
    }
    for (size_t c = 0; c < n; ++c) v[c] /= m[c][c];
    return v;
}

TEST_F(TitleSound, MovingInTheMenuBeepsAndNothingElseChanges) {
    // Start skips the logo (frame 30; the frames before it are the start-up's),
    // the logo scene (frame 60) and the intro scene (frame 90), and opens the
    // menu (frame 120); the second run then presses down at frame 150, which
    // only beeps.
    std::vector<uint16_t> quiet(160, 0), beeping;
    for (int frame : {30, 60, 90, 120}) quiet[frame] = PAD_START;
    beeping = quiet;
    beeping[150] = PAD_DOWN;
    std::vector<int16_t> a = play(demo_pack, write_replay("quiet.txt", 190, quiet), "quiet.wav");
    std::vector<int16_t> b = play(demo_pack, write_replay("beep.txt", 190, beeping), "beep.wav");
    ASSERT_GE(a.size(), 190u * FRAMES_PER_PRESENT);
    ASSERT_EQ(b.size(), a.size());
    // The title music plays in both runs once the logo is skipped.
    EXPECT_GT(energy(a, nullptr, 40 * FRAMES_PER_PRESENT, 150 * FRAMES_PER_PRESENT), 0.0);
    // Up to the down press both runs are the same to the sample; after it
    // the beep is all that differs.
    const size_t press = 150 * FRAMES_PER_PRESENT;
    EXPECT_EQ(energy(a, &b, 0, press), 0.0);
    const double beep = energy(a, &b, press, press + OUTPUT_RATE / 4);
    EXPECT_GT(beep / (OUTPUT_RATE / 4), 1000.0 * 1000.0 / 100) << "the beep is too quiet to hear";
}

TEST_F(TitleSound, AnEncodedRecordingPlaysBackCloseToTheOriginal) {
    // The recording: two tones at 22,050 Hz, 16-bit mono, 8 seconds.
    constexpr int RATE = 22050, SECONDS = 8;
    constexpr double F1 = 440.0, A1 = 9000.0, F2 = 1250.0, A2 = 5000.0;
    std::vector<int16_t> tone(RATE * SECONDS);
    for (size_t i = 0; i < tone.size(); ++i) {
        double t = static_cast<double>(i) / RATE;
        tone[i] = static_cast<int16_t>(
            std::lround(A1 * std::sin(2 * std::numbers::pi * F1 * t) + A2 * std::sin(2 * std::numbers::pi * F2 * t)));
    }
    std::vector<uint8_t> wav = wav_file_bytes(tone.data(), tone.size(), 1, 16, RATE);
    std::ofstream(dir / "tone.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav.data()), wav.size());

    // A copy of the demo pack whose title music is the encoded recording.
    ASSERT_EQ(run_tool("vykmusic", "encode '" + (dir / "tone.wav").string() + "' '" + (dir / "remix.vyk").string() +
                                       "' --title Tones",
                       dir)
                  .status,
              0);
    ASSERT_EQ(run_tool("vykpak", "extract '" + demo_pack.string() + "' '" + (dir / "files").string() + "'", dir).status,
              0);
    fs::copy_file(dir / "remix.vyk", dir / "files/data/music/remix.vyk", fs::copy_options::overwrite_existing);
    ASSERT_EQ(run_tool("vykpak", "build '" + (dir / "files").string() + "' '" + (dir / "tones.pak").string() + "'", dir)
                  .status,
              0);

    std::vector<uint16_t> presses(31, 0);
    presses[30] = PAD_START;  // skip the logo: the music starts at once
    constexpr int PRESENTS = 6 * 60;
    std::vector<int16_t> out = play(dir / "tones.pak", write_replay("run.txt", PRESENTS, presses), "out.wav");
    ASSERT_GE(out.size(), static_cast<size_t>(PRESENTS) * FRAMES_PER_PRESENT);

    // Where the music starts, then 3 seconds from half a second later.
    size_t start = 0;
    while (start < out.size() && std::abs(out[start]) < 64) ++start;
    ASSERT_LT(start, out.size()) << "no music came out";
    const size_t from = start + OUTPUT_RATE / 2, count = 3 * OUTPUT_RATE;
    ASSERT_LE(from + count, out.size());

    // Fit both tones (any amplitude and phase: the volume settings scale the
    // music) and measure what the fit leaves over. The mixer steps through
    // the recording in 4096ths of a sample, so 22,050 Hz plays at
    // floor(22,050 x 4096 / 48,000) = 1,881 steps: the tones come out a
    // little lower (440 Hz at 439.86 Hz).
    const double played_rate = (RATE * 4096 / OUTPUT_RATE) * static_cast<double>(OUTPUT_RATE) / 4096;
    const double freqs[2] = {F1 * played_rate / RATE, F2 * played_rate / RATE};
    std::vector<std::vector<double>> m(4, std::vector<double>(4, 0));
    std::vector<double> v(4, 0);
    auto basis = [&](size_t i, double* b) {
        double t = static_cast<double>(i) / OUTPUT_RATE;
        for (int k = 0; k < 2; ++k) {
            b[2 * k] = std::sin(2 * std::numbers::pi * freqs[k] * t);
            b[2 * k + 1] = std::cos(2 * std::numbers::pi * freqs[k] * t);
        }
    };
    for (size_t i = from; i < from + count; ++i) {
        double b[4];
        basis(i, b);
        for (int r = 0; r < 4; ++r) {
            v[r] += b[r] * out[i];
            for (int c = 0; c < 4; ++c) m[r][c] += b[r] * b[c];
        }
    }
    std::vector<double> w = solve(m, v);
    double signal = 0, residual = 0;
    for (size_t i = from; i < from + count; ++i) {
        double b[4];
        basis(i, b);
        double fit = w[0] * b[0] + w[1] * b[1] + w[2] * b[2] + w[3] * b[3];
        signal += fit * fit;
        residual += (out[i] - fit) * (out[i] - fit);
    }
    const double snr_db = 10 * std::log10(signal / residual);
    // Both tones keep their balance through the encoder and the mixer.
    const double amp1 = std::hypot(w[0], w[1]), amp2 = std::hypot(w[2], w[3]);
    EXPECT_NEAR(amp2 / amp1, A2 / A1, 0.02 * A2 / A1);
    EXPECT_GT(snr_db, 30.0);
    std::printf("encoded tones through the engine: SNR %.1f dB, level %.3f of the recording\n", snr_db, amp1 / A1);
}

}  // namespace
