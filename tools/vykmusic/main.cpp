// vykmusic encode IN.wav OUT.vyk [--title T] [--artist A] [--rate R]
// vykmusic info FILE.vyk
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>

#include "sound/music_header.h"
#include "tools/vykmusic/vykmusic.h"

namespace {

// Help output goes to stdout with status 0, while usage shown after a mistake goes to stderr.
void usage(std::FILE* to) {
    std::fprintf(to,
                 "usage: vykmusic encode IN.wav OUT.vyk [--title T] [--artist A] [--rate R]\n"
                 "       vykmusic info FILE.vyk\n"
                 "       vykmusic --help\n"
                 "encode: 8- or 16-bit PCM WAV, mono or stereo (mixed down), into IMA ADPCM at\n"
                 "        the recording's rate brought into %u..%u Hz, or at --rate R.\n"
                 "        Title and artist keep at most %d characters.\n"
                 "info:   prints a music file's title, artist, rate and length.\n"
                 "Exit status 0 when the command did all it was asked, 1 otherwise.\n",
                 MUSIC_RATE_MIN, MUSIC_RATE_MAX, MUSIC_TEXT_SIZE - 1);
}

bool parse_rate(const char* text, uint32_t* rate) {
    char* end = nullptr;
    unsigned long v = std::strtoul(text, &end, 10);
    // Rejects an empty value, trailing characters ("44100x") and out-of-range numbers; "-1" wraps
    // to a huge unsigned value and fails the range test.
    if (!*text || *end || v < MUSIC_RATE_MIN || v > MUSIC_RATE_MAX) return false;
    *rate = static_cast<uint32_t>(v);
    return true;
}

bool is_help(const char* arg) { return !std::strcmp(arg, "-h") || !std::strcmp(arg, "--help"); }

int run(int argc, char** argv) {
    if (argc < 2) {
        usage(stderr);
        return 1;
    }
    // The help scan stops at "--", so a file named "--help" after it is treated as a file.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--"); ++i)
        if (is_help(argv[i])) {
            usage(stdout);
            return 0;
        }
    // Options may stand anywhere after the command; after "--" every word is
    // a file name, even one that starts with "-".
    encode_options options;
    std::vector<std::string> words;
    bool more_options = true;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (more_options && !std::strcmp(arg, "--")) {
            more_options = false;
            continue;
        }
        // A lone "-" counts as a word, not an option.
        if (!more_options || arg[0] != '-' || !arg[1]) {
            words.push_back(arg);
            continue;
        }
        std::string* text = !std::strcmp(arg, "--title") ? &options.title
                            : !std::strcmp(arg, "--artist") ? &options.artist
                                                            : nullptr;
        if (!text && std::strcmp(arg, "--rate"))
            return fail("unknown option '%s' (vykmusic --help lists the options)", arg);
        // The command must already have been seen, so "vykmusic --title T encode a b" fails while
        // "vykmusic encode --title T a b" works.
        if (words.empty() || words[0] != "encode") return fail("%s is an option of encode only", arg);
        if (i + 1 >= argc) return fail("%s needs a value", arg);
        // The next argument is always taken as the value, even one starting with "-", as in
        // "--title -x".
        const char* value = argv[++i];
        if (text) {
            *text = value;
        } else if (!parse_rate(value, &options.rate)) {
            return fail("--rate '%s': give a rate from %u to %u Hz", value, MUSIC_RATE_MIN, MUSIC_RATE_MAX);
        }
    }
    // Every later branch uses words[0], so an empty list has to be caught first.
    if (words.empty()) return fail("no command (vykmusic --help lists the commands)");
    if (words[0] == "info") {
        if (words.size() != 2) return fail("wrong number of arguments for info; usage: vykmusic info FILE.vyk");
        return vykmusic_info(words[1]);
    }
    if (words[0] == "encode") {
        if (words.size() != 3)
            return fail("wrong number of arguments for encode; usage: vykmusic encode IN.wav OUT.vyk "
                        "[--title T] [--artist A] [--rate R]");
        options.in_path = words[1];
        options.out_path = words[2];
        return vykmusic_encode(options);
    }
    return fail("unknown command '%s' (vykmusic --help lists the commands)", words[0].c_str());
}

}  // namespace

bool read_whole_file(const std::string& path, std::vector<uint8_t>* bytes, std::string* reason) {
    // A device or a pipe could be endless: only plain files are read.
    std::error_code ec;
    // With ec, a missing path gives a not-found status instead of throwing, and fopen below then
    // reports the real reason.
    std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) {
        *reason = "it is a folder";
        return false;
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        *reason = "not a plain file";
        return false;
    }
    errno = 0;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) {
        *reason = std::strerror(errno);
        return false;
    }
    bytes->clear();
    // The file is read in 64 KiB pieces through a buffer on the stack.
    uint8_t chunk[1 << 16];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) bytes->insert(bytes->end(), chunk, chunk + n);
    // fread returning 0 means either end of file or an error, and ferror tells the two apart.
    bool ok = !std::ferror(in);
    if (!ok) *reason = std::strerror(errno);
    std::fclose(in);
    return ok;
}

// Always returns 1, so callers can write "return fail(...)" to give both the message and the exit
// status.
int fail(const char* format, ...) {
    std::fputs("vykmusic: ", stderr);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    return 1;
}

int main(int argc, char** argv) {
    // What the commands do not report themselves still ends with one line and
    // status 1, never with an abort.
    try {
        // Exceptions from the filesystem calls or from allocation are turned into a single message
        // line here.
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        return fail("out of memory");
    } catch (const std::exception& e) {
        return fail("%s", e.what());
    }
}
