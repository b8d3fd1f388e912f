// mkdemo: generates the demo game's pack from demo/ and the art, sound and
// music drawn and composed by this program.
//
//   mkdemo build DEMO_DIR OUT.pak   the pack the game runs on
//   mkdemo --sheet DIR [DEMO_DIR]   PNG contact sheets of every model's animations
//                                   (model files from DEMO_DIR, by default the demo
//                                   folder of the repository around the current
//                                   folder) and of every picture
//   mkdemo --draft [--force] DIR    model file drafts from the animation lists
//                                   (--force: replacing files already there)
//
// Every failure ends with one line on standard error naming the file and
// status 1; a folder made for the output is taken back when it stays empty.

#include "content.h"
#include "demo_folder.h"
#include "sheet.h"
#include "tools/writers/made_folders.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <vector>

namespace fs = std::filesystem;

static const char usage_text[] =
    "usage: mkdemo build DEMO_DIR OUT.pak   write the demo game's pack (the build does this)\n"
    "       mkdemo --sheet DIR [DEMO_DIR]   PNG contact sheets of every model and picture into DIR;\n"
    "                                       the model files come from DEMO_DIR, by default the\n"
    "                                       demo folder of the repository around the current folder\n"
    "       mkdemo --draft [--force] DIR    model file drafts from the animation lists, written\n"
    "                                       as DIR/data/chars/NAME/NAME.txt; files already there\n"
    "                                       are left as they are unless --force replaces them\n"
    "       mkdemo --help                   this text\n"
    "Exit status 0 when the command did all it was asked, 1 otherwise.\n";

static int fail(const std::string& message) {
    std::fprintf(stderr, "mkdemo: %s\n", message.c_str());
    return 1;
}

// Each scene picture is shown as it ends: every frame laid over the earlier ones.
static void add_scene_endings(content& c) {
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
}

static int sheet(const std::string& dir, const std::string* given_demo_dir) {
    std::string demo_dir, error;
    if (given_demo_dir) {
        demo_dir = *given_demo_dir;
        if (!demo_folder_check(demo_dir, &error)) return fail(error);
    } else {
        std::error_code ec;
        fs::path here = fs::current_path(ec);
        if (ec) return fail("cannot tell the current folder (" + ec.message() + "); give DEMO_DIR");
        if (!demo_folder_find(here, &demo_dir, &error)) return fail(error);
    }
    made_folders folders;
    if (!folders.make(dir, &error)) {
        folders.remove_empty();
        return fail(error);
    }
    content c = content_generate();
    add_scene_endings(c);
    if (!sheets_write(dir, c, demo_dir, &error)) {
        folders.remove_empty();
        return error.empty() ? 1 : fail(error);
    }
    return 0;
}

// Writes text to path through a temporary file renamed into place, so that
// a failed write leaves a file already there whole. False with errno set.
static bool write_whole(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    errno = 0;
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    bool written = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    int reason = errno;
    if (out && std::fclose(out) != 0 && written) {
        written = false;
        reason = errno;
    }
    if (written && std::rename(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        reason = errno;
    }
    if (!written) {
        std::remove(temporary.c_str());
        errno = reason;
    }
    return written;
}

static int draft(const std::string& dir, bool force) {
    // Every draft's place first: without --force, a file already there
    // stops the command before anything is written.
    std::vector<std::string> existing;
    for (const model_src& m : cast_models()) {
        std::error_code ec;
        fs::path path = fs::path(dir) / "data/chars" / m.dir / (m.dir + ".txt");
        if (fs::exists(path, ec)) existing.push_back(path.string());
    }
    if (!force && !existing.empty()) {
        std::string more = existing.size() > 1 ? " and " + std::to_string(existing.size() - 1) + " more" : "";
        return fail("'" + existing.front() + "'" + more + " already there; --force replaces them");
    }
    made_folders folders;
    std::string error;
    if (!folders.make(dir, &error)) {
        folders.remove_empty();
        return fail(error);
    }
    content c = content_generate();
    for (const model_src& m : cast_models()) {
        fs::path folder = fs::path(dir) / "data/chars" / m.dir;
        if (!folders.make(folder, &error)) {
            folders.remove_empty();
            return fail(error);
        }
        std::string path = (folder / (m.dir + ".txt")).string();
        if (!write_whole(path, model_draft(m, c.art))) {
            const int reason = errno;
            folders.remove_empty();
            return fail("cannot write '" + path + "' (" + std::strerror(reason) + ")");
        }
    }
    return 0;
}

static int build(const std::string& demo_dir, const std::string& out) {
    auto start = std::chrono::steady_clock::now();
    std::string error;
    if (!demo_folder_check(demo_dir, &error)) return fail(error);
    std::error_code ec;
    if (fs::is_directory(out, ec)) return fail(out + ": is a folder; give the pack's file name");
    content c = content_generate();
    if (!content_write_pack(c, demo_dir, out, &error)) return fail(error);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("mkdemo: wrote %s (%zu files, %.1f s)\n", out.c_str(), c.file_count, secs);
    return 0;
}

static bool is_help(const char* arg) { return !std::strcmp(arg, "-h") || !std::strcmp(arg, "--help"); }

static int run(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(usage_text, stderr);
        return 1;
    }
    for (int i = 1; i < argc && std::strcmp(argv[i], "--"); ++i)
        if (is_help(argv[i])) {
            std::fputs(usage_text, stdout);
            return 0;
        }
    const std::string command = argv[1];
    // After the command every word is a path; one that starts with "-" is a
    // stray option unless it follows "--".
    std::vector<std::string> words;
    bool options = true;
    bool force = false;  // --draft only
    for (int i = 2; i < argc; ++i) {
        if (options && !std::strcmp(argv[i], "--")) {
            options = false;
        } else if (options && command == "--draft" && !std::strcmp(argv[i], "--force")) {
            force = true;
        } else if (options && argv[i][0] == '-' && argv[i][1]) {
            return fail(std::string("unknown option '") + argv[i] + "' (mkdemo --help lists the options)");
        } else {
            words.push_back(argv[i]);
        }
    }
    if (command == "build") {
        if (words.size() != 2)
            return fail("wrong number of arguments for build; usage: mkdemo build DEMO_DIR OUT.pak");
        return build(words[0], words[1]);
    }
    if (command == "--sheet") {
        if (words.empty() || words.size() > 2)
            return fail("wrong number of arguments for --sheet; usage: mkdemo --sheet DIR [DEMO_DIR]");
        return sheet(words[0], words.size() == 2 ? &words[1] : nullptr);
    }
    if (command == "--draft") {
        if (words.size() != 1)
            return fail("wrong number of arguments for --draft; usage: mkdemo --draft [--force] DIR");
        return draft(words[0], force);
    }
    if (command[0] == '-') return fail("unknown option '" + command + "' (mkdemo --help lists the options)");
    return fail("unknown command '" + command + "' (mkdemo --help lists the commands)");
}

int main(int argc, char** argv) {
    // What the commands do not report themselves still ends with one line and
    // status 1, never with an abort.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        return fail("out of memory");
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}
