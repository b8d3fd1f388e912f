// The encode command: WAV in, music file out.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "sound/music_header.h"
#include "sound/source.h"
#include "sound/wav.h"
#include "tools/vykmusic/resample.h"
#include "tools/vykmusic/vykmusic.h"
#include "tools/writers/music_writer.h"

namespace {

// Filled by read_recording with one sample per frame, stereo frames already averaged to one, and
// rate is the frame rate from the fmt chunk, carried unchanged to the resampler.
struct recording {
    std::vector<int16_t> samples;  // mono
    uint32_t rate = 0;
};

// Reads an 8- or 16-bit PCM WAV, mono or stereo, into mono samples.
bool read_recording(const std::string& path, recording* out) {
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!read_whole_file(path, &bytes, &reason))
        return fail("cannot read '%s' (%s)", path.c_str(), reason.c_str()) == 0;
    // fail always returns 1, so each "fail(...) == 0" here prints its line and makes the function
    // return false.
    if (bytes.empty()) return fail("'%s' is empty, not a WAV file", path.c_str()) == 0;
    byte_source source = source_from_memory(bytes.data(), bytes.size());
    wav_format format;
    uint32_t data_bytes = 0;
    if (!wav_read_format(&source, &format))
        return fail("'%s' is not a WAV file (no RIFF WAVE header with a \"fmt \" chunk)", path.c_str()) == 0;
    if (format.format_tag != WAV_FORMAT_PCM)
        return fail("'%s' is not PCM (format tag %d); save it as 8- or 16-bit PCM", path.c_str(),
                    format.format_tag) == 0;
    if (format.channels != 1 && format.channels != 2)
        return fail("'%s' has %d channels; mono or stereo only", path.c_str(), format.channels) == 0;
    if (format.bits != 8 && format.bits != 16)
        return fail("'%s' has %d-bit samples; 8 or 16 only", path.c_str(), format.bits) == 0;
    if (format.rate == 0) return fail("'%s' gives a sampling rate of 0", path.c_str()) == 0;
    if (!wav_find_data(&source, &data_bytes))
        return fail("'%s' has no \"data\" chunk after its \"fmt \" chunk", path.c_str()) == 0;
    // After wav_find_data the source stands at the first byte of the data chunk's body, so this
    // offset is where the samples start within bytes.
    int start = source_seek(&source, 0, SOURCE_SEEK_CUR);
    // The sum is taken in 64 bits so a huge claimed chunk size cannot wrap around and pass the
    // check.
    if (static_cast<uint64_t>(start) + data_bytes > bytes.size())
        return fail("'%s' is cut short: its data chunk claims %u bytes, the file holds %zu", path.c_str(),
                    data_bytes, bytes.size() - static_cast<size_t>(start)) == 0;
    size_t bytes_per_sample = static_cast<size_t>(format.bits / 8);
    size_t frame_bytes = bytes_per_sample * static_cast<size_t>(format.channels);
    // A trailing partial frame is dropped; for example, 16-bit stereo has 4-byte frames, so a
    // 10-byte chunk gives 2 frames and 2 unused bytes.
    size_t frames = data_bytes / frame_bytes;
    if (frames == 0) return fail("'%s' holds no samples", path.c_str()) == 0;
    const uint8_t* p = bytes.data() + start;
    auto value = [&](size_t index) -> int {
        // 8-bit PCM is unsigned with silence at 128, so 0 maps to -32768 and 255 to 32512.
        if (format.bits == 8) return (p[index] - 128) * 256;
        // 16-bit PCM is little-endian, and building it from single bytes keeps the result the same
        // whatever the host's byte order.
        return static_cast<int16_t>(static_cast<uint16_t>(p[2 * index] | p[2 * index + 1] << 8));
    };
    out->samples.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        // Left and right sit at 2i and 2i+1; their sum fits easily in an int, and the division
        // truncates toward zero.
        int v = format.channels == 1 ? value(i) : (value(2 * i) + value(2 * i + 1)) / 2;
        out->samples[i] = static_cast<int16_t>(v);
    }
    out->rate = format.rate;
    return true;
}

// Clamps the recording's rate into the range the engine plays, so an in-range rate passes through
// unchanged.
uint32_t music_rate_for(uint32_t rate) {
    return rate < MUSIC_RATE_MIN ? MUSIC_RATE_MIN : rate > MUSIC_RATE_MAX ? MUSIC_RATE_MAX : rate;
}

// Writes beside the target and renames into place, so a failed write never
// leaves half a file under the real name nor harms the file already there.
// False with the reason in *reason.
bool write_file(const std::string& path, const std::vector<uint8_t>& bytes, std::string* reason) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        *reason = "it is a folder";
        return false;
    }
    // Any file already named path plus ".tmp" is overwritten by "wb".
    std::string temporary = path + ".tmp";
    errno = 0;
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) {
        *reason = std::strerror(errno);
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // errno is saved right after fwrite, before fclose can change it.
    int error = errno;
    // A close failure only counts when the write itself succeeded, so the first error is the one
    // reported.
    if (std::fclose(out) != 0 && written) {
        written = false;
        error = errno;
    }
    // The error_code overload reports failure through ec instead of throwing.
    if (written) std::filesystem::rename(temporary, path, ec);
    if (!written || ec) {
        *reason = ec ? ec.message() : std::strerror(error);
        // On any failure the temporary is removed and the real target is left untouched.
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

int vykmusic_encode(const encode_options& options) {
    recording wav;
    if (!read_recording(options.in_path, &wav)) return 1;
    // An over-long title or artist is only warned about here; encoding still goes on.
    for (const auto& [name, text] : {std::pair{"title", &options.title}, std::pair{"artist", &options.artist}})
        if (text->size() > MUSIC_TEXT_SIZE - 1)
            std::fprintf(stderr, "vykmusic: the %s is cut to %d characters in '%s'\n", name, MUSIC_TEXT_SIZE - 1,
                         options.out_path.c_str());
    // A rate of 0 means no --rate was given, since parse_rate only accepts rates inside the
    // engine's range.
    uint32_t rate = options.rate ? options.rate : music_rate_for(wav.rate);
    // resample hands back the input unchanged when the two rates are equal.
    std::vector<int16_t> samples = resample(wav.samples, wav.rate, rate);
    std::vector<uint8_t> file =
        music_file_bytes(samples.data(), samples.size(), rate, options.artist.c_str(), options.title.c_str());
    std::string reason;
    if (!write_file(options.out_path, file, &reason))
        return fail("cannot write '%s' (%s)", options.out_path.c_str(), reason.c_str());
    std::printf("%s: %zu samples at %u Hz (%.2f s), %zu bytes\n", options.out_path.c_str(), samples.size(), rate,
                static_cast<double>(samples.size()) / rate, file.size());
    return 0;
}
