// A replay file on arbitrary bytes: the header (its version and setup
// lines) and every frame line are read to the end or to the first malformed
// line, as the latch reads them; the setup found is then applied to a
// command line that asks for nothing and to one that asks for a level, a
// hero and two players. A version 2 setup that was accepted must be written
// back and read again unchanged.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "seam/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An empty stream cannot be made from no bytes: nullptr reads as empty.
    std::FILE* file = size > 0 ? fmemopen(const_cast<uint8_t*>(data), size, "r") : nullptr;
    replay_file replay;
    std::string error;
    if (!replay_open_stream(&replay, file, "fuzz.txt", &error)) return 0;
    frame_input in{};
    int result;
    do {
        const bool more = replay_more(&replay);
        result = replay_read(&replay, &in, &error);
        if ((result != 0) != more) std::abort();  // the look-ahead told the truth
    } while (result == 1);
    replay_setup used;
    replay_apply_setup(replay, replay_setup{}, false, &used, &error);
    replay_apply_setup(replay, replay_setup{"data/levels/street.txt", "Kira", 2}, true, &used, &error);
    const int version = replay.version;
    const replay_setup read = replay.setup;
    replay_close(&replay);

    // Written back, the setup reads the same.
    if (version != 2 || read.level.empty()) return 0;
    static const std::string path = "/tmp/vyk-fuzz-replay-" + std::to_string(getpid()) + ".txt";
    replay_file out;
    if (!replay_create(&out, path, read, &error)) return 0;
    replay_close(&out);
    replay_file again;
    if (!replay_open(&again, path, &error) || again.setup.level != read.level || again.setup.hero != read.hero ||
        again.setup.players != read.players)
        std::abort();
    replay_close(&again);
    std::remove(path.c_str());
    return 0;
}
