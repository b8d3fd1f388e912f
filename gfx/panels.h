#pragma once
// The current level's own pictures, outside the sprite table: panels with
// three layers, front panels and the water picture. level_load fills them,
// level_unload empties them.

struct sprite_image;
struct pixel_bitmap;

constexpr int PANEL_CAPACITY = 26;
constexpr int FRONTPANEL_CAPACITY = 26;

// The layers of a panel.
constexpr int PANEL_LAYER_NORMAL = 0;
constexpr int PANEL_LAYER_NEON = 1;    // drawn through a colour map
constexpr int PANEL_LAYER_SCREEN = 2;  // drawn through the screen table
constexpr int PANEL_LAYERS = 3;

// Adds a panel from up to three pictures; a path that is nullptr, empty or
// "none" (any case) leaves that layer empty. Returns 1 when the panel was
// added; 0 when 26 exist already, a named layer cannot be loaded or encoded,
// or no layer is named (nothing is added then). Layer sprites have their hot
// spot at the top-left corner of the picture as stored.
int panel_add(const char* normal_path, const char* neon_path, const char* screen_path);
// Adds a front panel (hot spot at the picture's top-left corner). Returns 1
// when added; 0 when 26 exist already or the picture cannot be loaded or
// encoded.
int frontpanel_add(const char* path);
// Frees every panel layer and front panel; both counts and
// panel_max_width become 0.
void panels_free();
// A reload tries a level's pictures beside the old ones: set_aside moves
// the panels, front panels and water picture aside and leaves none;
// take_back frees what was loaded since and puts the old ones back;
// drop_aside frees the ones set aside. One set aside at a time (set_aside
// drops an earlier one); both are safe with none set aside.
void panels_set_aside();
void panels_take_back();
void panels_drop_aside();

int panel_count();
// The sprite of layer (PANEL_LAYER_...) of panel, or nullptr (empty layer,
// or no such panel). Owned by the panel table.
const sprite_image* panel_layer(int panel, int layer);
int frontpanel_count();
// The sprite of a front panel, or nullptr for no such front panel.
const sprite_image* frontpanel_get(int index);
// The width of a front panel's picture as stored, before trimming (the
// spacing at which it repeats); 0 for no such front panel.
int frontpanel_width(int index);
// The widest normal, neon or screen layer picture loaded since the last
// panels_free, measured before trimming: the spacing of the panels.
int panel_max_width();

// Frees the previous water picture and loads path as the new one. Ends the
// program (Shutdown) with "Error loading file '%s'" when it cannot be
// loaded. Returns the picture (owned here).
pixel_bitmap* water_load(const char* path);
// Frees the water picture.
void water_free();
// The current water picture, or nullptr.
const pixel_bitmap* water_bitmap();
