// A model file on arbitrary text, known as "Fuzz", with pictures "a" and "b"
// and the models Hero and Thug in the pack for its lines to name.
#include "fuzz/data_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_open_pack("data/fuzz.txt", data, size);
    fuzz_run([] {
        model_list_load();
        model_cache_add("Fuzz", "data/fuzz.txt");
        model_load("Fuzz");
    });
    return 0;
}
