// Arbitrary bytes through the animation reader as the file "fuzz.gif" of a
// pack held in memory: opened with a palette, then played block by block
// onto a scene's 320 x 240 canvas until it ends, once in place and once for
// each pair of offsets that push frames past the canvas's edges. Every input
// must end the animation, never crash or read or write out of bounds. The
// seeds are animated GIF files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/gifanim.h"
#include "gfx/screen.h"
#include "pak/pack.h"
#include "tools/writers/pack_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pack_writer files;
    files.alignment = 1;
    files.add("fuzz.gif", std::vector<uint8_t>(data, data + size));
    std::string error;
    if (!pack_system_open_from(pack_file_from_memory(files.to_bytes(&error)), "fuzz.pak", "vyk.pak", &error))
        return 0;

    pixel_screen* canvas = screen_alloc(320, 240);
    if (canvas) {
        screen_clear(canvas);
        static const int offsets[][2] = {{0, 0}, {-37, -150}, {250, 190}};
        for (const auto& offset : offsets) {
            uint8_t palette[768] = {};
            if (!gifanim_open("fuzz.gif", "vyk.pak", palette)) break;
            // Each call consumes at least one byte, so this ends.
            int delay = 0;
            while (gifanim_next(canvas, &delay, offset[0], offset[1]) != GIFANIM_END) {}
        }
        gifanim_close();
        screen_free(canvas);
    }
    pack_system_close();
    return 0;
}
