// GIF decoding against giflib: the same files, decoded into the same
// preallocated buffer, pixels and palette. Ours reads through the pack (held
// in memory) as the game does; giflib reads straight from memory.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "bench/bench_ratio.h"
#include "gfx/image.h"
#include "pak/pack.h"
#include "tools/writers/gif_writer.h"
#include "tools/writers/pack_writer.h"

#ifdef VYK_HAVE_GIFLIB
#include <gif_lib.h>
#endif

namespace {

// One benchmark input: its label, the size both decoders allocate their buffers by, and the
// encoded GIF bytes.
struct bench_gif {
    const char* name;
    int width, height;
    std::vector<uint8_t> file;
};

// 256 RGB triples with fixed values, so both decoders' palettes can be compared byte for byte; i *
// 37 wraps to 8 bits, e.g. i = 7 gives 259, stored as 3.
std::vector<uint8_t> bench_palette() {
    std::vector<uint8_t> p(768);
    for (int i = 0; i < 768; ++i) p[i] = static_cast<uint8_t>(i * 37);
    return p;
}

// A level background: sky bands, hills and a tiled floor; compresses as the
// game's pictures do.
std::vector<uint8_t> scene_pixels(int w, int h) {
    std::vector<uint8_t> p(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Height of the hill line at column x: 0.55 of the height plus two sine waves. For h =
            // 240 and x = 0 it is 132.
            int hill = static_cast<int>(h * 0.55 + 18 * std::sin(x * 0.03) + 9 * std::sin(x * 0.11));
            uint8_t v;
            // Above the hill, sky bands change every 6 rows; down to 3/4 of the height a 5-value
            // pattern cycles; below that, a checkerboard of 16x8 tiles.
            if (y < hill) v = static_cast<uint8_t>(16 + y / 6);
            else if (y < h * 3 / 4) v = static_cast<uint8_t>(80 + ((x / 7 + y / 5) % 5));
            else v = static_cast<uint8_t>(((x / 16 + y / 8) & 1) ? 120 + (x % 3) : 130);
            p[static_cast<size_t>(y) * w + x] = v;
        }
    return p;
}

const std::vector<bench_gif>& bench_files() {
    // Built once, on the first call, by a function-local static, so the pointers handed to the
    // registered benchmarks stay valid for the whole run.
    static std::vector<bench_gif> files = [] {
        std::vector<uint8_t> pal = bench_palette();
        std::vector<bench_gif> f;
        std::vector<uint8_t> scene = scene_pixels(320, 240);
        f.push_back({"scene_320x240", 320, 240, gif_write(320, 240, scene.data(), pal.data())});
        // The same pixels written interlaced, to time the decoding of rows in pass order.
        f.push_back({"scene_320x240_interlaced", 320, 240, gif_write(320, 240, scene.data(), pal.data(), true)});
        // A fixed seed gives the same noise on every run; random bytes barely compress, which
        // makes this the heaviest file per pixel.
        std::mt19937 random(11);
        std::vector<uint8_t> noise(256 * 256);
        for (uint8_t& v : noise) v = static_cast<uint8_t>(random());
        f.push_back({"noise_256x256", 256, 256, gif_write(256, 256, noise.data(), pal.data())});
        return f;
    }();
    return files;
}

// Opens, reads and closes on every call, so the timed work includes opening the file in the pack.
// It returns 0 when the open fails, which needs the pack mounted first by open_bench_pack.
int vyk_decode(const bench_gif& g, uint8_t* pixels, uint8_t* palette) {
    if (!image_open("bench.gif", "vyk.pak")) return 0;
    int ok = image_read(pixels, palette, g.width, g.height);
    image_close();
    return ok;
}

// Opens a pack in memory whose one file "bench.gif" is g's.
bool open_bench_pack(const bench_gif& g) {
    pack_writer files;
    files.add("bench.gif", g.file);
    std::string error;
    // Mounts the in-memory pack under the name "vyk.pak", which vyk_decode opens from.
    return pack_system_open_from(pack_file_from_memory(files.to_bytes(&error)), "bench.pak", "vyk.pak", &error);
}

void BM_gif_vyk(benchmark::State& state, const bench_gif* g) {
    if (!open_bench_pack(*g)) {
        state.SkipWithError("no pack");
        return;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(g->width) * g->height), palette(768);
    for (auto _ : state) {
        if (!vyk_decode(*g, pixels.data(), palette.data())) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(pixels.data());
    }
    pack_system_close();
    // Counts decoded pixel bytes, not file bytes: 76,800 per iteration for 320x240.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(pixels.size()));
}

#ifdef VYK_HAVE_GIFLIB
// Read cursor over the GIF bytes, reached through giflib's UserData.
struct memory_reader {
    const uint8_t* data;
    size_t size, pos;
};

int memory_read(GifFileType* gif, GifByteType* buffer, int length) {
    auto* m = static_cast<memory_reader*>(gif->UserData);
    // Clamped to the bytes that remain, so reading at the end returns 0.
    size_t n = std::min(static_cast<size_t>(length), m->size - m->pos);
    std::memcpy(buffer, m->data + m->pos, n);
    m->pos += n;
    return static_cast<int>(n);
}

// giflib's record loop: palette, then each image's rows straight into the
// buffer (in pass order when interlaced), extensions skipped.
int giflib_decode(const bench_gif& g, uint8_t* pixels, uint8_t* palette) {
    memory_reader m{g.file.data(), g.file.size(), 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&m, memory_read, &error);
    if (!gif) return 0;
    // Only the global colour map is copied, at most 256 entries; entries beyond ColorCount keep
    // their previous contents.
    if (gif->SColorMap)
        for (int i = 0; i < gif->SColorMap->ColorCount && i < 256; ++i) {
            palette[i * 3 + 0] = gif->SColorMap->Colors[i].Red;
            palette[i * 3 + 1] = gif->SColorMap->Colors[i].Green;
            palette[i * 3 + 2] = gif->SColorMap->Colors[i].Blue;
        }
    // The four interlace passes: rows 0,8,16…; 4,12…; 2,6,10…; then the odd rows. For 240 rows
    // that is 30 + 30 + 60 + 120.
    static const int first[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    GifRecordType type;
    int ok = 1;
    do {
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) { ok = 0; break; }
        if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif) == GIF_ERROR) { ok = 0; break; }
            const GifImageDesc& d = gif->Image;
            // Points into the full-size buffer at the image's Top and Left, with g.width as the
            // row stride.
            auto row = [&](int r) { return pixels + static_cast<size_t>(d.Top + r) * g.width + d.Left; };
            if (d.Interlace) {
                for (int pass = 0; pass < 4 && ok; ++pass)
                    for (int r = first[pass]; r < d.Height && ok; r += step[pass])
                        ok = DGifGetLine(gif, row(r), d.Width) != GIF_ERROR;
            } else {
                for (int r = 0; r < d.Height && ok; ++r) ok = DGifGetLine(gif, row(r), d.Width) != GIF_ERROR;
            }
        } else if (type == EXTENSION_RECORD_TYPE) {
            int code;
            GifByteType* ext;
            if (DGifGetExtension(gif, &code, &ext) == GIF_ERROR) { ok = 0; break; }
            // Drains the extension's sub-blocks until ext is null, so the next record type is read
            // after them.
            while (ext && DGifGetExtensionNext(gif, &ext) != GIF_ERROR) {}
        }
    } while (ok && type != TERMINATE_RECORD_TYPE);
    DGifCloseFile(gif, &error);
    return ok;
}

// Both decoders must give the same picture, or the comparison means nothing.
bool same_result(const bench_gif& g);

void BM_gif_giflib(benchmark::State& state, const bench_gif* g) {
    // Checked once before timing; a mismatch skips this run.
    if (!same_result(*g)) {
        state.SkipWithError("giflib decodes this file differently");
        return;
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(g->width) * g->height), palette(768);
    for (auto _ : state) {
        if (!giflib_decode(*g, pixels.data(), palette.data())) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(pixels.size()));
}

// Mounts its own pack, because it runs outside BM_gif_vyk. Both palettes start zeroed, so entries
// a decoder leaves unwritten still compare equal.
bool same_result(const bench_gif& g) {
    if (!open_bench_pack(g)) return false;
    std::vector<uint8_t> a(static_cast<size_t>(g.width) * g.height), b(a.size()), pa(768), pb(768);
    bool same = vyk_decode(g, a.data(), pa.data()) && giflib_decode(g, b.data(), pb.data()) && a == b && pa == pb;
    pack_system_close();
    return same;
}
#endif

// Runs during static initialization. For each file it registers a vyk benchmark, and with giflib a
// giflib benchmark paired with it through bench_ratio.
const bool registered = [] {
    for (const bench_gif& g : bench_files()) {
        std::string ours = std::string("gif_decode/") + g.name + "/vyk";
        benchmark::RegisterBenchmark(ours.c_str(), BM_gif_vyk, &g);
#ifdef VYK_HAVE_GIFLIB
        std::string peer = std::string("gif_decode/") + g.name + "/giflib";
        benchmark::RegisterBenchmark(peer.c_str(), BM_gif_giflib, &g);
        bench_ratio((std::string("GIF decode ") + g.name + " vs giflib").c_str(), ours.c_str(), peer.c_str());
#endif
    }
    return true;
}();

}  // namespace
