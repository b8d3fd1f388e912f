// The model list on arbitrary text ("data/models.txt"), with loadable model
// files in the pack that its lines may name.
#include "fuzz/data_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_open_pack("data/models.txt", data, size);
    fuzz_run([] { model_list_load(); });
    return 0;
}
