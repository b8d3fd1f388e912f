// Gathers the generated content.

#include "content.h"

#include "backgrounds.h"
#include "colours.h"
#include "font.h"
#include "hud_art.h"
#include "scenes.h"

// Builds one content value by running the drawers in turn: cast and things into the art registry
// and pictures, then HUD, backgrounds and scenes given the whole content, then sounds, tunes and
// four font pictures.
content content_generate() {
    content c;
    cast_draw(c.art, c.pictures);
    things_draw(c.art, c.pictures);
    hud_art_draw(c);
    backgrounds_draw(c);
    scenes_draw(c);
    synth_effects(c.sounds);
    tunes_render(c.tunes);
    for (int i = 0; i < 4; ++i) {
        static const char* names[4] = {"data/sprites/font", "data/sprites/font2", "data/sprites/font3", "data/sprites/font4"};
        c.pictures[names[i]] = font_picture(i);
    }
    return c;
}

