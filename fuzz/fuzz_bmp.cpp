// Arbitrary bytes through the image loaders as the file "fuzz.bmp"; the seeds
// are BMP files, so the search starts inside the BMP reader.
#include "fuzz/fuzz_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz_image_file("fuzz.bmp", data, size);
    return 0;
}
