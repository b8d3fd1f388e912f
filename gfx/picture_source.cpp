// The loaders behind picture_load_screen and picture_load_bitmap.
#include "gfx/picture_source.h"

#include "gfx/image.h"

namespace {

// Starts as the pack-file image readers; picture_source_set swaps them.
struct picture_source_state {
    picture_screen_loader screen = image_load_screen;
    picture_bitmap_loader bitmap = image_load_bitmap;
};

// One loader pair shared by every call, so a replacement affects all later loads everywhere.
picture_source_state source;

}  // namespace

pixel_screen* picture_load_screen(const char* name, const char* pack_name, uint8_t* palette) {
    return source.screen(name, pack_name, palette);
}

pixel_bitmap* picture_load_bitmap(const char* name, const char* pack_name) { return source.bitmap(name, pack_name); }

void picture_source_set(picture_screen_loader screen_loader, picture_bitmap_loader bitmap_loader) {
    // Each loader is restored separately when its argument is nullptr.
    source.screen = screen_loader ? screen_loader : image_load_screen;
    source.bitmap = bitmap_loader ? bitmap_loader : image_load_bitmap;
}
