// Writing the pack: the script texts of demo/, then every generated picture
// in its format, every sound, tune and scene, through the shared writers.

#include "check.h"
#include "content.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#if __has_include("tools/writers/pack_writer.h") && __has_include("tools/writers/gif_writer.h")
#define MKDEMO_HAVE_WRITERS 1
#include "tools/writers/bmp_writer.h"
#include "tools/writers/gif_writer.h"
#include "tools/writers/pack_writer.h"
#include "tools/writers/pcx_writer.h"
#endif

static std::vector<uint8_t> read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool content_write_pack(content& c, const std::string& demo_dir, const std::string& out_path, std::string* error) {
    if (!check_models(c, demo_dir, error)) return false;
#ifdef MKDEMO_HAVE_WRITERS
    pack_writer pack;
    std::error_code ec;
    std::vector<std::filesystem::path> texts;
    for (auto it = std::filesystem::recursive_directory_iterator(demo_dir, ec); !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file()) texts.push_back(it->path());
    if (ec) {
        *error = "cannot read '" + demo_dir + "': " + ec.message();
        return false;
    }
    std::sort(texts.begin(), texts.end());
    for (const auto& p : texts) pack.add(std::filesystem::relative(p, demo_dir).generic_string(), read_file(p));

    const palette_rgb& shared = shared_palette();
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
    c.file_count = pack.entries.size();
    return pack.write(out_path, error);
#else
    (void)out_path;
    (void)read_file;
    *error = "the shared file writers (tools/writers) are not in this tree yet: no pack written";
    return false;
#endif
}
