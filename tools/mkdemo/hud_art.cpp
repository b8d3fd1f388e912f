// Shadows, arrow and floor hole.

#include "hud_art.h"

#include "colours.h"
#include "font.h"
#include "shapes.h"

#include <cmath>

void hud_art_draw(content& c) {
    // shadow N is an ellipse centred on its hot spot: (9,3), (14,5) ... (34,11)
    static const int hot[6][2] = {{9, 3}, {14, 5}, {19, 6}, {24, 8}, {29, 9}, {34, 11}};
    for (int i = 0; i < 6; ++i) {
        int hx = hot[i][0], hy = hot[i][1];
        picture p(2 * hx + 1, 2 * hy + 1);
        fill_ellipse(p, hx + 0.5f, hy + 0.5f, hx + 0.5f, hy + 0.5f, ramp_light(RAMP_SHADOW));
        fill_ellipse(p, hx + 0.5f, hy + 0.5f, hx * 0.75f, hy * 0.7f, ramp_fill(RAMP_SHADOW));
        c.pictures["data/sprites/shadow" + std::to_string(i + 1)] = p;
    }
    // the arrow that invites the players on: "GO" over a right-pointing arrow
    {
        picture p(34, 30);
        float pts[14] = {2, 17, 18, 17, 18, 11, 31, 21, 18, 31 - 2, 18, 25, 2, 25};
        picture a(34, 30);
        fill_polygon(a, pts, 7, ramp_fill(RAMP_YELLOW));
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 34; ++x)
                if (a.get(x, y) && y > 22) a.set(x, y, ramp_fill(RAMP_ORANGE));
        outline_outside(a, COL_OUTLINE);
        blit(p, a, 0, 0);
        text_draw_shadowed(p, 7, 1, "GO", ramp_light(RAMP_YELLOW), COL_OUTLINE, 1);
        text_draw_shadowed(p, 8, 1, "GO", ramp_light(RAMP_YELLOW), COL_OUTLINE, 1);
        c.pictures["data/sprites/arrow"] = p;
        c.formats["data/sprites/arrow"] = picture_format::pcx;
    }
    // the floor hole: row r of the sprite lies at depth 199 + r; the pit runs
    // from 11 - (z - 195) / 4 to 200 + 2 (z - 195), as the floor test has it
    {
        picture p(280, 37);
        for (int r = 0; r < 37; ++r) {
            int z = 199 + r;
            int x0 = 11 - (z - 195) / 4, x1 = 200 + 2 * (z - 195);
            for (int x = x0; x <= x1; ++x) {
                uint8_t col = ramp_dark(RAMP_HAIR_BLACK);
                if (r < 3) col = COL_OUTLINE;
                if (x - x0 < 2 || x1 - x < 2) col = ramp_shade(RAMP_GREY);
                if (r == 0) col = ramp_light(RAMP_GREY);
                p.set(x, r, col);
            }
        }
        c.pictures["data/sprites/hole"] = p;
        c.formats["data/sprites/hole"] = picture_format::bmp;
    }
    // the shared palette file: the 128 character colours, the rest zero
    const palette_rgb& pal = shared_palette();
    std::vector<uint8_t> act(pal.begin(), pal.end());
    for (size_t i = 384; i < act.size(); ++i) act[i] = 0;
    c.files["data/pal.act"] = act;
}
