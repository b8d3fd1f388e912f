// The level's panels, front panels and water picture.
#include "gfx/panels.h"

#include <strings.h>

#include <cstdlib>

#include "core/exit.h"
#include "gfx/bitmap.h"
#include "gfx/picture_source.h"
#include "gfx/sprite.h"
#include "pak/pack.h"

namespace {

// One complete set of level pictures. Copying the struct moves ownership of every pointer in it,
// which is how set-aside and take-back work.
struct panel_state {
    sprite_image* panels[PANEL_CAPACITY][PANEL_LAYERS];
    int panel_count = 0;
    sprite_image* front[FRONTPANEL_CAPACITY];
    // Recorded before encode_at_corner trims the picture, so the repeat spacing keeps the blank
    // margins.
    int front_width[FRONTPANEL_CAPACITY];  // before trimming
    int front_count = 0;
    // Only load_layer raises this, so front panels never count toward it.
    int max_width = 0;
    pixel_bitmap* water = nullptr;
};

panel_state level_pictures;
// Holds the pointers moved out of level_pictures by panels_set_aside until take-back or drop.
panel_state pictures_aside;  // a reload's old pictures
bool pictures_aside_active = false;

// Frees only the first panel_count panels and front_count front panels, and nulls each pointer.
// The water picture is left to the callers.
void free_pictures(panel_state& s) {
    for (int i = 0; i < s.panel_count; ++i)
        for (auto& layer : s.panels[i]) {
            std::free(layer);
            layer = nullptr;
        }
    for (int i = 0; i < s.front_count; ++i) {
        std::free(s.front[i]);
        s.front[i] = nullptr;
    }
    s.panel_count = 0;
    s.front_count = 0;
    s.max_width = 0;
}

// strcasecmp makes "NONE" or "None" also mean an empty layer.
bool names_a_picture(const char* path) { return path && path[0] && strcasecmp(path, "none") != 0; }

// A trimmed picture encoded with its hot spot at the untrimmed top-left
// corner, so the removed margin keeps its place. nullptr on failure.
sprite_image* encode_at_corner(pixel_bitmap* bitmap) {
    int left = 0, top = 0;
    // Only left and top are asked for. Their negation is the hot spot, so trimming 5 blank columns
    // gives -5.
    bitmap_trim(bitmap, &left, nullptr, &top, nullptr);
    // Sized from the bitmap after trimming.
    auto* sprite = static_cast<sprite_image*>(std::malloc(sprite_size(bitmap)));
    if (sprite) sprite_encode(-left, -top, bitmap, sprite);
    return sprite;
}

sprite_image* load_layer(const char* path) {
    pixel_bitmap* bitmap = picture_load_bitmap(path, pack_name);
    if (!bitmap) return nullptr;
    // Measured before encode_at_corner trims the picture.
    if (bitmap->width > level_pictures.max_width) level_pictures.max_width = bitmap->width;
    sprite_image* sprite = encode_at_corner(bitmap);
    // The bitmap is freed whether or not encoding succeeded.
    bitmap_free(bitmap);
    return sprite;
}

}  // namespace

int panel_add(const char* normal_path, const char* neon_path, const char* screen_path) {
    panel_state& s = level_pictures;
    if (s.panel_count >= PANEL_CAPACITY) return 0;
    // Layers are written straight into the next free slot. The count rises only on success, so a
    // failed add leaves the slot to be overwritten by the next one.
    sprite_image** layers = s.panels[s.panel_count];
    const char* paths[PANEL_LAYERS] = {normal_path, neon_path, screen_path};
    bool any = false;
    for (int layer = 0; layer < PANEL_LAYERS; ++layer) {
        layers[layer] = nullptr;
        if (!names_a_picture(paths[layer])) continue;
        layers[layer] = load_layer(paths[layer]);
        if (!layers[layer]) {
            // The panel is not added: release the layers it already had.
            for (int k = 0; k < layer; ++k) {
                std::free(layers[k]);
                layers[k] = nullptr;
            }
            return 0;
        }
        any = true;
    }
    // No layer named: every entry is already nullptr, so nothing needs freeing.
    if (!any) return 0;
    ++s.panel_count;
    return 1;
}

int frontpanel_add(const char* path) {
    panel_state& s = level_pictures;
    if (s.front_count >= FRONTPANEL_CAPACITY) return 0;
    pixel_bitmap* bitmap = picture_load_bitmap(path, pack_name);
    if (!bitmap) return 0;
    const int width = bitmap->width;
    sprite_image* sprite = encode_at_corner(bitmap);
    bitmap_free(bitmap);
    if (!sprite) return 0;
    // Width and sprite are stored under the same index before the count advances.
    s.front_width[s.front_count] = width;
    s.front[s.front_count++] = sprite;
    return 1;
}

void panels_free() { free_pictures(level_pictures); }

// Any earlier aside set is freed first. The struct copy moves the pointers, and the reset leaves
// level_pictures empty, so later loads and frees never touch the moved pictures.
void panels_set_aside() {
    panels_drop_aside();
    pictures_aside = level_pictures;
    level_pictures = panel_state{};
    pictures_aside_active = true;
}

// Does nothing without an aside set, so the current pictures are kept.
void panels_take_back() {
    if (!pictures_aside_active) return;
    free_pictures(level_pictures);
    // Must run before the assignment, because water_free releases level_pictures.water, which is
    // the newly loaded picture at this point.
    water_free();
    level_pictures = pictures_aside;
    pictures_aside = panel_state{};
    pictures_aside_active = false;
}

// Frees the water picture too, which free_pictures does not.
void panels_drop_aside() {
    free_pictures(pictures_aside);
    bitmap_free(pictures_aside.water);
    pictures_aside.water = nullptr;
    pictures_aside_active = false;
}

int panel_count() { return level_pictures.panel_count; }

const sprite_image* panel_layer(int panel, int layer) {
    if (panel < 0 || panel >= level_pictures.panel_count || layer < 0 || layer >= PANEL_LAYERS) return nullptr;
    return level_pictures.panels[panel][layer];
}

int frontpanel_count() { return level_pictures.front_count; }

const sprite_image* frontpanel_get(int index) {
    if (index < 0 || index >= level_pictures.front_count) return nullptr;
    return level_pictures.front[index];
}

int frontpanel_width(int index) {
    if (index < 0 || index >= level_pictures.front_count) return 0;
    return level_pictures.front_width[index];
}

int panel_max_width() { return level_pictures.max_width; }

// Freed first, so only one water picture is held at a time.
pixel_bitmap* water_load(const char* path) {
    water_free();
    level_pictures.water = picture_load_bitmap(path, pack_name);
    if (!level_pictures.water) Shutdown("Error loading file '%s'", path);
    return level_pictures.water;
}

void water_free() {
    bitmap_free(level_pictures.water);
    level_pictures.water = nullptr;
}

const pixel_bitmap* water_bitmap() { return level_pictures.water; }
