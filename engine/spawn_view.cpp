// The spawn list view: the panel's lines from the level and the level play,
// and their drawing with the ruler.
#include "engine/spawn_view.h"

#include <cstdio>

#include "data/level.h"
#include "engine/level_state.h"
#include "gfx/background.h"
#include "gfx/draw.h"
#include "gfx/font.h"
#include "gfx/palette.h"
#include "gfx/screen.h"

namespace {

constexpr int FONT_PLAIN = 0;
constexpr int FONT_HIGHLIGHT = 1;
constexpr int PANEL_X = 2;
constexpr int PANEL_Y = 44;            // below the HUD's two lines
constexpr int PANEL_WIDTH = 150;
constexpr int PLACE_RIGHT = 28;        // the places end here (right-aligned)
constexpr int WHAT_X = 34;
constexpr int STATUS_X = 100;
constexpr int LINE_HEIGHT = 9;
constexpr int TEXT_INSET = 3;
constexpr int RULER_Y = 232;           // the ruler's line, near the bottom
constexpr int MARK_HEIGHT = 5;         // a spawn's mark; a wait's is twice as tall

// The pixels the pen moves over text in font.
int text_width(int font, const char* text) {
    int width = 0;
    for (const char* c = text; *c; ++c) width += font_advance(font, static_cast<unsigned char>(*c));
    return width;
}

const char* state_word(spawn_view_state state, bool wait) {
    switch (state) {
    case SPAWN_VIEW_CAME: return wait ? "over" : "came";
    case SPAWN_VIEW_HOLDING: return "held";
    case SPAWN_VIEW_NEXT: return "next";
    default: return "to come";
    }
}

// What the entry does, as the level file says it: its model (or alias, at
// most 10 characters), a wait, or a group.
void describe(const spawn_entry& e, char* out, std::size_t size) {
    if (e.wait)
        std::snprintf(out, size, "wait");
    else if (e.group_min != 0 || e.group_max != 0)
        std::snprintf(out, size, "group %d %d", e.group_min, e.group_max);
    else
        std::snprintf(out, size, "%.10s", e.alias[0] ? e.alias : e.name);  // what the column holds
}

}  // namespace

int spawn_view_lines(const level_def* level, const level_play_state& play, spawn_view_line* lines, int capacity) {
    if (!level || capacity < 1) return 0;
    int count = 0;
    spawn_view_line& head = lines[count++];
    std::snprintf(head.place, sizeof head.place, "View");
    std::snprintf(head.what, sizeof head.what, "%d", play.scroll_pos);
    std::snprintf(head.status, sizeof head.status, "%s", play.spawn_waiting ? "held" : "");
    head.entry = -1;
    head.state = SPAWN_VIEW_HEADING;

    const int next = play.spawn_index;
    // The wait that holds the view is the last one handled.
    int holding = -1;
    if (play.spawn_waiting)
        for (int i = next - 1; i >= 0 && i < level->spawn_count && holding < 0; --i)
            if (level->spawn[i].wait) holding = i;
    int first = next - SPAWN_VIEW_PAST_ENTRIES;
    if (holding >= 0 && holding < first) first = holding;
    if (first < 0) first = 0;
    for (int i = first; i < level->spawn_count && count < capacity; ++i) {
        const spawn_entry& e = level->spawn[i];
        spawn_view_state state = SPAWN_VIEW_AHEAD;
        if (i < next) state = i == holding ? SPAWN_VIEW_HOLDING : SPAWN_VIEW_CAME;
        else if (i == next) state = SPAWN_VIEW_NEXT;
        spawn_view_line& line = lines[count++];
        std::snprintf(line.place, sizeof line.place, "%d", e.at);
        describe(e, line.what, sizeof line.what);
        std::snprintf(line.status, sizeof line.status, "%s", state_word(state, e.wait != 0));
        line.entry = i;
        line.state = state;
    }
    return count;
}

void spawn_view_draw(pixel_screen* screen) {
    const level_def* level = level_current();
    if (!level || !screen) return;
    spawn_view_line lines[SPAWN_VIEW_LINE_COUNT];
    const int count = spawn_view_lines(level, level_play, lines, SPAWN_VIEW_LINE_COUNT);

    // The panel darkens the picture where the blending table allows, else
    // covers it.
    const int height = count * LINE_HEIGHT + 2 * TEXT_INSET;
    const int shade = palette_nearest(game_palette, 96, 96, 96);
    if (multiply_table)
        draw_table_box(PANEL_X, PANEL_Y, PANEL_WIDTH, height, shade, screen, multiply_table);
    else
        draw_box(PANEL_X, PANEL_Y, PANEL_WIDTH, height, hud_colours.hud_black, screen);
    for (int i = 0; i < count; ++i) {
        const spawn_view_line& line = lines[i];
        const int font =
            line.state == SPAWN_VIEW_NEXT || line.state == SPAWN_VIEW_HOLDING ? FONT_HIGHLIGHT : FONT_PLAIN;
        const int y = PANEL_Y + TEXT_INSET + i * LINE_HEIGHT;
        font_print(PANEL_X + TEXT_INSET + PLACE_RIGHT - text_width(font, line.place), y, font, "%s", line.place);
        font_print(PANEL_X + TEXT_INSET + WHAT_X, y, font, "%s", line.what);
        font_print(PANEL_X + TEXT_INSET + STATUS_X, y, font, "%s", line.status);
    }

    // The ruler: where the view's left edge stands when each entry ahead
    // comes, for the entries within one screen's width of the view.
    const int white = hud_colours.hud_white;
    const int red = hud_colours.hud_red;
    draw_box(0, RULER_Y, screen->width, 1, white, screen);
    for (int i = level_play.spawn_index; i < level->spawn_count; ++i) {
        const spawn_entry& e = level->spawn[i];
        const int64_t x = int64_t{e.at} - level_play.scroll_pos;
        if (x < 0 || x >= screen->width) continue;  // due now, or more than a screen ahead
        const int mark = e.wait ? 2 * MARK_HEIGHT : MARK_HEIGHT;
        draw_box(static_cast<int>(x), RULER_Y - mark, e.wait ? 2 : 1, mark, e.wait ? red : white, screen);
    }
}
