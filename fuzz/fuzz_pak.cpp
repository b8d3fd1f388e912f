// Fuzz target: any bytes as a pack file. Opening checks the pointer, the
// directory and every entry; then every file found is opened, sought and read
// through the cache in pieces the input chooses. Errors are reported, never
// halted on, and no read may leave the input.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "pak/pack.h"
#include "pak/pack_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    if (!pack_system_open_from(pack_file_from_memory(data, size), "fuzz.pak", "vyk.pak", &error)) return 0;

    // The names to open come from a second reading of the same directory.
    pack_directory dir;
    pack_file file = pack_file_from_memory(data, size);
    if (!pack_directory_read(file, "fuzz.pak", &dir, &error)) std::abort();  // the reader accepted it
    std::vector<std::string> names;
    pack_entry e;
    for (int p = 0; names.size() < 8 && pack_directory_entry(dir, p, &e); p += e.length) names.push_back(e.name);
    pack_file_close(&file);

    // Sizes and offsets of the reads, taken from the input's first bytes.
    auto pick = [&](std::size_t i) { return static_cast<int>(size ? data[i % size] : 0); };
    std::vector<uint8_t> buffer(70000);
    for (std::size_t i = 0; i < names.size(); ++i) {
        int window = pick(i) * 8192;
        int h = pack_open_stream(names[i].c_str(), "vyk.pak", window, pick(i + 1) * 4096);
        if (h < 0) std::abort();  // every listed name opens (fewer than eight handles are in use)
        int file_size = pack_seek(h, 0, 2);
        pack_seek(h, pick(i + 2) * 97 - 5000, 0);
        for (int round = 0; round < 4; ++round) {
            int length = pick(i + 3 + round) * 271;
            int got = round % 2 ? pack_read_available(h, buffer.data(), length) : pack_read(h, buffer.data(), length);
            if (got < 0 || got > length) std::abort();
            pack_cache_step();
        }
        if (pack_eof(h) < 0 || pack_seek(h, 0, 1) > file_size) std::abort();
        if (i % 2) pack_close(h);
    }
    if (!names.empty()) {
        int length = -1;
        for (int h = 0; h < PACK_HANDLE_COUNT; ++h) pack_close(h);
        char* text = pack_read_whole_file(names[0].c_str(), "VYK.PAK", &length);
        if (!text) std::abort();
        std::free(text);
    }
    pack_system_close();
    return 0;
}
