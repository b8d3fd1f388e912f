// The level order on arbitrary text ("data/levels.txt").
#include "fuzz/data_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_open_pack("data/levels.txt", data, size);
    fuzz_run([] { level_order_load(); });
    return 0;
}
