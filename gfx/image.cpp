// Opening a picture by trying each format in turn, reading it through the
// reader that accepted it, and the two load calls that do the whole cycle.
#include "gfx/image.h"

#include <cstdio>
#include <cstring>

#include "gfx/bitmap.h"
#include "gfx/image_reader.h"
#include "gfx/screen.h"
#include "pak/pack.h"

// Shared by the three readers and the file calls below; a handle below 0 means no file is open,
// which image_read and the size queries check before trusting any other field.
image_reader image_state;

namespace {

using open_fn = int (*)(const char*, const char*);

// Width and height a picture may have before anything is allocated for it:
// both positive and the pixel count within IMAGE_MAX_PIXELS.
bool image_size_ok(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return false;
    // The product is taken in 64 bits, so 65536 x 65536 gives 4,294,967,296 and is refused instead
    // of wrapping in int.
    return static_cast<int64_t>(width) * height <= IMAGE_MAX_PIXELS;
}

}  // namespace

int image_file_open(const char* name, const char* pack_name) {
    image_state.handle = pack_open(name, pack_name);
    // The handle is kept even when negative, so image_file_close can tell that there is nothing to
    // close.
    return image_state.handle >= 0 ? 1 : 0;
}

int image_file_read(void* buffer, int length) {
    // A zero or negative length reads nothing and leaves the pack untouched.
    if (length <= 0) return 0;
    return pack_read(image_state.handle, buffer, length);
}

int image_file_seek(int offset, int whence) { return pack_seek(image_state.handle, offset, whence); }

void image_file_close() {
    if (image_state.handle >= 0) pack_close(image_state.handle);
    // Resetting to -1 makes a second close harmless.
    image_state.handle = -1;
}

int image_open(const char* name, const char* pack_name) {
    image_close();
    // The reset drops the width, height and kind of the image just closed, so a failed open leaves
    // nothing stale.
    image_state = image_reader{};
    // The limit keeps a name plus a dot and a three-letter extension inside with_ext, so snprintf
    // never cuts it.
    if (!name || std::strlen(name) >= IMAGE_NAME_LIMIT) return 0;

    char with_ext[IMAGE_NAME_LIMIT + 8];
    struct attempt {
        open_fn open;
        const char* extension;  // nullptr: the name as given
        int kind;
    };
    static const attempt attempts[] = {
        {gif_open, nullptr, IMAGE_KIND_GIF}, {gif_open, "GIF", IMAGE_KIND_GIF},
        {pcx_open, nullptr, IMAGE_KIND_PCX}, {pcx_open, "PCX", IMAGE_KIND_PCX},
        {bmp_open, nullptr, IMAGE_KIND_BMP}, {bmp_open, "BMP", IMAGE_KIND_BMP},
    };
    for (const attempt& a : attempts) {
        const char* tried = name;
        if (a.extension) {
            std::snprintf(with_ext, sizeof with_ext, "%s.%s", name, a.extension);
            tried = with_ext;
        }
        // A reader that refuses closes its own file, so each attempt starts with nothing open. The
        // first acceptance wins, and kind decides which reader image_read calls.
        if (a.open(tried, pack_name)) {
            image_state.kind = a.kind;
            return 1;
        }
    }
    return 0;
}

int image_read(uint8_t* pixels, uint8_t* palette, int pitch, int rows) {
    if (image_state.handle < 0) return 0;
    switch (image_state.kind) {
        case IMAGE_KIND_GIF: return gif_read(pixels, palette, pitch, rows);
        case IMAGE_KIND_PCX: return pcx_read(pixels, palette, pitch, rows);
        case IMAGE_KIND_BMP: return bmp_read(pixels, palette, pitch, rows);
        default: return 0;
    }
}

void image_close() {
    image_file_close();
    image_state.kind = IMAGE_KIND_NONE;
}

int image_kind_open() { return image_state.handle >= 0 ? image_state.kind : IMAGE_KIND_NONE; }
int image_width() { return image_state.handle >= 0 ? image_state.width : 0; }
int image_height() { return image_state.handle >= 0 ? image_state.height : 0; }

pixel_screen* image_load_screen(const char* name, const char* pack_name, uint8_t* palette) {
    if (!image_open(name, pack_name)) return nullptr;
    pixel_screen* screen = nullptr;
    // Sizes are checked before allocating; a refused size and a failed allocation both close the
    // file.
    if (image_size_ok(image_state.width, image_state.height))
        screen = screen_alloc(image_state.width, image_state.height);
    if (!screen) {
        image_close();
        return nullptr;
    }
    // Whatever the file leaves undrawn (a smaller image, data that end early) reads as 0.
    std::memset(screen->pixels, 0, static_cast<size_t>(screen->width) * screen->height);
    // Pitch and rows come from the allocated screen, not the header, so the reader stores only
    // what fits in it.
    int ok = image_read(screen->pixels, palette, screen->width, screen->height);
    image_close();
    if (!ok) {
        screen_free(screen);
        return nullptr;
    }
    return screen;
}

pixel_bitmap* image_load_bitmap(const char* name, const char* pack_name) {
    if (!image_open(name, pack_name)) return nullptr;
    int32_t width = image_state.width, height = image_state.height;
    // Cutting before the size check turns, for example, 10000 x 3 into 4096 x 3; with pitch 4096
    // the reader keeps only each row's first 4096 columns.
    if (width > IMAGE_BITMAP_MAX_SIDE) width = IMAGE_BITMAP_MAX_SIDE;
    if (height > IMAGE_BITMAP_MAX_SIDE) height = IMAGE_BITMAP_MAX_SIDE;
    pixel_bitmap* bitmap = nullptr;
    if (image_size_ok(width, height)) bitmap = bitmap_alloc(width, height);
    if (!bitmap) {
        image_close();
        return nullptr;
    }
    std::memset(bitmap->pixels, 0, static_cast<size_t>(width) * height);
    int ok = image_read(bitmap->pixels, nullptr, width, height);
    image_close();
    if (!ok) {
        bitmap_free(bitmap);
        return nullptr;
    }
    return bitmap;
}
