// Arbitrary bytes through the image loaders as the file "fuzz.pcx"; the seeds
// are PCX files, so the search starts inside the PCX reader.
#include "fuzz/fuzz_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_image_file("fuzz.pcx", data, size);
    return 0;
}
