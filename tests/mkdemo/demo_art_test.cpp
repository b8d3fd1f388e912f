// The demo pack's art where the engine's rules meet it: a level that
// reflects its fighters draws the reflections behind its panels, so each
// panel must leave clear only a mirror's glass (one whole rectangle), and
// none of it where the HUD's lines are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data/script.h"
#include "engine/hud.h"
#include "gfx/image.h"
#include "gfx/screen.h"
#include "pak/pack.h"
#include "pak/pack_file.h"
#include "../support/demo_pack.h"

namespace {

// Reflections stand on screen rows up to 146 (310 - the farthest depth 160
// - the play area's 4-pixel lift): panel rows above 151 are where they can
// show. The HUD's lowest line (the opponent's bar) ends at row 34; the
// panels are drawn 4 rows higher than their own rows.
constexpr int REFLECTION_ROWS = 151;
constexpr int HUD_ROWS = HUD_OPPONENT_BAR_Y + HUD_BAR_HEIGHT + 4;

// A panel's layers that hide what is behind them: the normal one and the
// neon one (the screen layer only lightens what it falls on).
struct layered_panel {
    std::vector<std::string> layers;
};

struct reflecting_level {
    std::string path;
    std::vector<layered_panel> panels;
};

std::vector<reflecting_level> reflecting_levels() {
    std::vector<std::string> files;
    script_text order;
    int size = 0;
    if (script_read_file("data/levels.txt", pack_name, &order, &size) != SCRIPT_READ_OK) return {};
    script_walk("data/levels.txt", order, [&](const char* line) {
        if (script_word_is(script_arg(line, 0), "file")) files.push_back(script_arg(line, 1));
    });
    std::vector<reflecting_level> levels;
    for (const std::string& file : files) {
        script_text text;
        if (script_read_file(file.c_str(), pack_name, &text, &size) != SCRIPT_READ_OK) continue;
        reflecting_level level{file, {}};
        bool mirror = false;
        script_walk(file.c_str(), text, [&](const char* line) {
            const char* command = script_arg(line, 0);
            if (script_word_is(command, "mirror")) mirror = script_number(script_arg(line, 1)) != 0;
            if (!script_word_is(command, "panel")) return;
            layered_panel panel;
            for (int w = 1; w <= 2 && script_arg(line, w)[0]; ++w) panel.layers.push_back(script_arg(line, w));
            level.panels.push_back(panel);
        });
        if (mirror) levels.push_back(level);
    }
    return levels;
}

TEST(DemoArt, AReflectingLevelLeavesClearOnlyItsMirrorsGlassAndNoneUnderTheHud) {
    OPEN_DEMO_PACK();
    std::strcpy(pack_name, "vyk.pak");

    const std::vector<reflecting_level> levels = reflecting_levels();
    ASSERT_FALSE(levels.empty()) << "the demo has a reflecting level";
    for (const reflecting_level& level : levels) {
        int glass_panels = 0;
        for (const layered_panel& panel : level.panels) {
            std::vector<pixel_screen*> layers;
            for (const std::string& layer : panel.layers) {
                layers.push_back(image_load_screen(layer.c_str(), pack_name, nullptr));
                ASSERT_NE(layers.back(), nullptr) << layer;
            }
            const pixel_screen* normal = layers[0];
            // Where neither layer has a pixel, the reflections show.
            auto clear = [&](int x, int y) {
                for (const pixel_screen* s : layers)
                    if (x < s->width && y < s->height && s->pixels[y * s->width + x]) return false;
                return true;
            };
            int x0 = normal->width, y0 = REFLECTION_ROWS, x1 = -1, y1 = -1, count = 0;
            for (int y = 0; y < REFLECTION_ROWS && y < normal->height; ++y)
                for (int x = 0; x < normal->width; ++x) {
                    if (!clear(x, y)) continue;
                    ++count;
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                }
            for (pixel_screen* s : layers) screen_free(s);
            if (count == 0) continue;
            ++glass_panels;
            EXPECT_EQ(count, (x1 - x0 + 1) * (y1 - y0 + 1))
                << level.path << ": " << panel.layers[0] << " is clear outside its mirror's glass (" << x0 << ".."
                << x1 << ", " << y0 << ".." << y1 << ")";
            EXPECT_GE(y0, HUD_ROWS) << level.path << ": " << panel.layers[0] << " shows reflections under the HUD";
        }
        EXPECT_GT(glass_panels, 0) << level.path << " reflects its fighters but has no mirror";
    }
    pack_system_close();
}

}  // namespace
