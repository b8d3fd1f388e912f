// Writing the pack: the script texts of demo/, then every generated picture
// in its format, every sound, tune and scene, through the shared writers.

#include "check.h"
#include "colours.h"
#include "content.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#if __has_include("tools/writers/pack_writer.h") && __has_include("tools/writers/gif_writer.h")
// Defined only when both the pack and GIF writer headers exist; without it content_write_pack
// still runs the checks, then fails with a message.
#define MKDEMO_HAVE_WRITERS 1
#include "tools/writers/bmp_writer.h"
#include "tools/writers/gif_writer.h"
#include "tools/writers/pack_writer.h"
#include "tools/writers/pcx_writer.h"
#endif
#if __has_include("tools/writers/wav_writer.h") && __has_include("tools/writers/music_writer.h")
// Tested apart from the picture writers: without these headers the pack is still written, only
// without sounds and tunes, and a warning is printed.
#define MKDEMO_HAVE_SOUND_WRITERS 1
#include "tools/writers/music_writer.h"
#include "tools/writers/wav_writer.h"
#endif

// The whole file; false with "cannot read 'PATH' (reason)" in *error.
static bool read_file(const std::filesystem::path& p, std::vector<uint8_t>* bytes, std::string* error) {
    // Cleared so that the strerror text reports the open's own failure.
    errno = 0;
    std::FILE* in = std::fopen(p.c_str(), "rb");
    if (!in) {
        *error = "cannot read '" + p.string() + "' (" + std::strerror(errno) + ")";
        return false;
    }
    // The bytes are appended to what *bytes already holds.
    uint8_t chunk[1 << 16];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;)
        bytes->insert(bytes->end(), chunk, chunk + n);
    // fread returning 0 means either end of file or an error; ferror tells them apart, and the
    // file is closed in both cases.
    bool ok = !std::ferror(in);
    if (!ok) *error = "cannot read '" + p.string() + "' (" + std::strerror(errno) + ")";
    std::fclose(in);
    return ok;
}

// Both checks run before anything is read or written, so a failed check leaves no pack.
bool content_write_pack(content& c, const std::string& demo_dir, const std::string& out_path, std::string* error) {
    if (!check_models(c, demo_dir, error)) return false;
    if (!check_frame_edges(c, error)) return false;
#ifdef MKDEMO_HAVE_WRITERS
    pack_writer pack;
    std::error_code ec;
    std::vector<std::filesystem::path> texts;
    // Any iteration error ends the loop and is reported below; type_ec is never read, so an entry
    // whose type cannot be read is skipped.
    for (auto it = std::filesystem::recursive_directory_iterator(demo_dir, ec); !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code type_ec;
        if (it->is_regular_file(type_ec)) texts.push_back(it->path());
    }
    if (ec) {
        *error = "cannot read '" + demo_dir + "' (" + ec.message() + ")";
        return false;
    }
    // Sorted so that the texts enter the pack in the same order on every build.
    std::sort(texts.begin(), texts.end());
    for (const auto& p : texts) {
        std::vector<uint8_t> bytes;
        if (!read_file(p, &bytes, error)) return false;
        // Pack names are relative to demo_dir and use forward slashes.
        pack.add(std::filesystem::relative(p, demo_dir, ec).generic_string(), bytes);
    }

    const palette_rgb& shared = shared_palette();
    // Uses the path's own palette if c.palettes has one, otherwise the shared one; a format
    // missing from c.formats means GIF, and the format's extension is appended to the path.
    auto encode = [&](const std::string& path, const picture& pic) {
        auto pit = c.palettes.find(path);
        const uint8_t* pal = pit != c.palettes.end() ? pit->second.data() : shared.data();
        auto fit = c.formats.find(path);
        picture_format f = fit == c.formats.end() ? picture_format::gif : fit->second;
        switch (f) {
        case picture_format::pcx: pack.add(path + ".pcx", pcx_write(pic.w, pic.h, pic.px.data(), pal)); break;
        case picture_format::bmp: pack.add(path + ".bmp", bmp_write(pic.w, pic.h, pic.px.data(), pal)); break;
        case picture_format::gif: pack.add(path + ".gif", gif_write(pic.w, pic.h, pic.px.data(), pal)); break;
        }
    };
    for (const auto& [path, fa] : c.art) encode(path, fa.pic);
    for (const auto& [path, pic] : c.pictures) encode(path, pic);
    for (const auto& [path, bytes] : c.files) pack.add(path, bytes);
    // Scene animations are added under their path as it is, with no extension appended.
    for (const auto& [path, a] : c.anims) {
        gif_picture g;
        g.width = a.w;
        g.height = a.h;
        g.palette = a.pal.data();
        for (const anim_frame& f : a.frames) {
            gif_frame gf;
            gf.left = f.left;
            gf.top = f.top;
            gf.width = f.pic.w;
            gf.height = f.pic.h;
            gf.indices = f.pic.px.data();
            gf.delay = f.delay;
            gf.transparent = f.transparent;
            g.frames.push_back(gf);
        }
        pack.add(path, gif_write_picture(g));
    }
#ifdef MKDEMO_HAVE_SOUND_WRITERS
    for (const auto& [path, s] : c.sounds) pack.add(path, wav_file_bytes(s.samples.data(), s.samples.size(), 1, s.bits, uint32_t(s.rate)));
    for (const tune_render& t : c.tunes)
        pack.add(t.path, music_file_bytes(t.samples.data(), t.samples.size(), uint32_t(t.rate), t.artist.c_str(), t.title.c_str()));
#else
    std::fprintf(stderr, "mkdemo: the WAV and music writers are not in this tree yet: the pack has no sounds or music\n");
#endif
    // Set before the write, so it counts the entries even when the write fails.
    c.file_count = pack.entries.size();
    return pack.write(out_path, error);
#else
    (void)out_path;
    (void)read_file;
    *error = "the shared file writers (tools/writers) are not in this tree yet: no pack written";
    return false;
#endif
}
