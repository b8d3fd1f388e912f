// mkdemo: generates the demo game's pack from demo/ and the art, sound and
// music drawn and composed by this program.
//
//   mkdemo build DEMO_DIR OUT.pak   the pack the game runs on
//   mkdemo --sheet DIR [DEMO_DIR]   PNG contact sheets of every model's animations
//                                   (model files from DEMO_DIR, default "demo") and
//                                   of every picture
//   mkdemo --draft DIR              model file drafts from the animation lists

#include "content.h"
#include "sheet.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

static int usage() {
    std::fprintf(stderr,
                 "usage: mkdemo build DEMO_DIR OUT.pak\n"
                 "       mkdemo --sheet DIR [DEMO_DIR]\n"
                 "       mkdemo --draft DIR\n");
    return 2;
}

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    auto start = std::chrono::steady_clock::now();
    if (std::strcmp(argv[1], "--sheet") == 0) {
        content c = content_generate();
        // each scene picture is shown as it ends: every frame laid over the earlier ones
        for (const auto& [path, a] : c.anims) {
            picture canvas(a.w, a.h);
            for (const anim_frame& f : a.frames)
                for (int y = 0; y < f.pic.h; ++y)
                    for (int x = 0; x < f.pic.w; ++x) {
                        uint8_t v = f.pic.px[size_t(y) * f.pic.w + x];
                        if (int(v) != f.transparent) canvas.set(f.left + x, f.top + y, v);
                    }
            c.pictures[path] = canvas;
            c.palettes[path] = a.pal;
        }
        std::string error;
        if (!sheets_write(argv[2], c, argc > 3 ? argv[3] : "demo", &error)) {
            if (!error.empty()) std::fprintf(stderr, "mkdemo: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (std::strcmp(argv[1], "--draft") == 0) {
        content c = content_generate();
        for (const model_src& m : cast_models()) {
            std::filesystem::path dir = std::filesystem::path(argv[2]) / "data/chars" / m.dir;
            std::filesystem::create_directories(dir);
            std::ofstream(dir / (m.dir + ".txt")) << model_draft(m, c.art);
        }
        return 0;
    }
    if (std::strcmp(argv[1], "build") == 0 && argc == 4) {
        content c = content_generate();
        std::string error;
        if (!content_write_pack(c, argv[2], argv[3], &error)) {
            std::fprintf(stderr, "mkdemo: %s\n", error.c_str());
            return 1;
        }
        double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("mkdemo: wrote %s (%zu files, %.1f s)\n", argv[3], c.file_count, secs);
        return 0;
    }
    return usage();
}
