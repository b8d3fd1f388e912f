// Feeds arbitrary bytes to the image loaders as one file named "fuzz.gif",
// opened the usual way (each reader tries it in turn; the seeds are GIF files),
// as a screen with its palette and as a bitmap. Every input must end in a
// picture or a null result, never a crash or a read or write out of bounds.
#include <cstddef>
#include <cstdint>

#include "gfx/bitmap.h"
#include "gfx/image.h"
#include "gfx/screen.h"
#include "tools/writers/memory_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    memory_files_clear();
    memory_files_add("fuzz.gif", data, size);
    image_set_file_ops(memory_files_ops());
    uint8_t palette[768] = {};
    screen_free(image_load_screen("fuzz.gif", "vyk.pak", palette));
    bitmap_free(image_load_bitmap("fuzz.gif", "vyk.pak"));
    image_set_file_ops(nullptr);
    return 0;
}
