// A level file on arbitrary text, with pictures "a" and "b" for its panels,
// water and background, and the models Hero and Thug for its spawn lines.
#include "fuzz/data_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_open_pack("data/level.txt", data, size);
    fuzz_run([] {
        model_list_load();
        level_load("data/level.txt");
    });
    return 0;
}
