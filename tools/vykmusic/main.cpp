// vykmusic encode IN.wav OUT.vyk [--title T] [--artist A] [--rate R]
// vykmusic info FILE.vyk
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "sound/music_header.h"
#include "tools/vykmusic/vykmusic.h"

namespace {

void usage() {
    std::fprintf(stderr,
                 "usage: vykmusic encode IN.wav OUT.vyk [--title T] [--artist A] [--rate R]\n"
                 "       vykmusic info FILE.vyk\n"
                 "encode: 8- or 16-bit PCM WAV, mono or stereo (mixed down), into IMA ADPCM at\n"
                 "        the recording's rate brought into %u..%u Hz, or at --rate R.\n"
                 "        Title and artist keep at most %d characters.\n"
                 "info:   prints a music file's title, artist, rate and length.\n",
                 MUSIC_RATE_MIN, MUSIC_RATE_MAX, MUSIC_TEXT_SIZE - 1);
}

bool parse_rate(const char* text, uint32_t* rate) {
    char* end = nullptr;
    unsigned long v = std::strtoul(text, &end, 10);
    if (!*text || *end || v < MUSIC_RATE_MIN || v > MUSIC_RATE_MAX) return false;
    *rate = static_cast<uint32_t>(v);
    return true;
}

}  // namespace

bool read_whole_file(const std::string& path, std::vector<uint8_t>* bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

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
    if (argc == 3 && std::strcmp(argv[1], "info") == 0) return vykmusic_info(argv[2]);
    if (argc >= 4 && std::strcmp(argv[1], "encode") == 0) {
        encode_options options;
        options.in_path = argv[2];
        options.out_path = argv[3];
        for (int i = 4; i < argc; i += 2) {
            if (i + 1 >= argc) {
                usage();
                return fail("%s needs a value", argv[i]);
            }
            if (std::strcmp(argv[i], "--title") == 0) {
                options.title = argv[i + 1];
            } else if (std::strcmp(argv[i], "--artist") == 0) {
                options.artist = argv[i + 1];
            } else if (std::strcmp(argv[i], "--rate") == 0) {
                if (!parse_rate(argv[i + 1], &options.rate))
                    return fail("--rate '%s': give a rate from %u to %u Hz", argv[i + 1], MUSIC_RATE_MIN,
                                MUSIC_RATE_MAX);
            } else {
                usage();
                return fail("unknown option '%s'", argv[i]);
            }
        }
        return vykmusic_encode(options);
    }
    usage();
    return 1;
}
