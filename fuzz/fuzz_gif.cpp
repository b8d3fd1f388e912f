// Arbitrary bytes through the image loaders as the file "fuzz.gif"; the seeds
// are GIF files, so the search starts inside the GIF reader.
#include "fuzz/fuzz_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_image_file("fuzz.gif", data, size);
    return 0;
}
