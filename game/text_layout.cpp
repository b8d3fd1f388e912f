// Measuring the screens' texts with the loaded fonts, and the page check.
#include "game/text_layout.h"

#include <cstdint>
#include <cstdio>

#include "gfx/font.h"
#include "gfx/sprite.h"

namespace {

// An empty box on either side returns the other one unchanged, so a union can start from an empty
// box; otherwise it spans the smallest and largest edges of both.
screen_box box_union(const screen_box& a, const screen_box& b) {
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    const int x0 = a.x < b.x ? a.x : b.x, y0 = a.y < b.y ? a.y : b.y;
    const int x1 = a.x + a.width > b.x + b.width ? a.x + a.width : b.x + b.width;
    const int y1 = a.y + a.height > b.y + b.height ? a.y + a.height : b.y + b.height;
    return {x0, y0, x1 - x0, y1 - y0};
}

bool box_empty(const screen_box& b) { return b.width <= 0 || b.height <= 0; }

// True when fewer than gap clear pixels lie between a and b (gap 0: when
// they overlap).
bool boxes_near(const screen_box& a, const screen_box& b, int gap) {
    // An empty box, such as an unmeasured text's, is near nothing and so never clashes.
    if (box_empty(a) || box_empty(b)) return false;
    // Each box is widened by gap. With a at x 0 and width 10, and b at x 12, they are apart with
    // gap 0 (12 < 10 fails) but near with gap 3 (12 < 13), with two clear columns between them.
    return a.x < b.x + b.width + gap && b.x < a.x + a.width + gap && a.y < b.y + b.height + gap &&
           b.y < a.y + a.height + gap;
}

constexpr int NOTE_SIZE = 192;  // a text with its font and place, or a drawing, in a problem's line

void describe(const screen_text& t, char* out, int size) {
    // snprintf cuts a long text to fit within size.
    std::snprintf(out, size, "\"%s\" (font %d at %d, %d%s)", t.text, t.font, t.x, t.y, t.centred ? ", centred" : "");
}

// Counts the problems and hands each one to report; a null report only counts them.
struct checker {
    const screen_page& page;
    layout_report_fn report;
    void* user;
    int problems = 0;

    void problem(const char* format, const char* a, const char* b = "") {
        char line[LAYOUT_PROBLEM_SIZE];
        // Two notes of at most 191 characters, plus the format's words, fit in
        // LAYOUT_PROBLEM_SIZE.
        std::snprintf(line, sizeof line, format, a, b);
        ++problems;
        if (report) report(user, page.name, line);
    }
};

}  // namespace

screen_box layout_text_box(const screen_text& text) {
    if (!font_loaded(text.font)) return {};
    // A centred text starts half its measured width to the left of x.
    int pen = text.centred ? text.x - font_text_width(text.font, text.text) / 2 : text.x;
    screen_box box;
    for (const char* c = text.text; *c; ++c) {
        // The byte goes through uint8_t, so bytes above 127 index glyphs 128..255 rather than
        // negative codes.
        const int code = static_cast<uint8_t>(*c);
        const sprite_image* glyph = font_glyph(text.font, code);
        if (glyph && glyph->width > 0 && glyph->height > 0)
            box = box_union(box, {pen - glyph->centre_x, text.y - glyph->centre_y, glyph->width, glyph->height});
        pen += font_advance(text.font, code);
    }
    return box;
}

int layout_check_page(const screen_page& page, int margin, int gap, layout_report_fn report, void* user) {
    checker check{page, report, user};
    // Texts beyond SCREEN_PAGE_TEXTS are neither measured nor checked.
    const int count = page.text_count < SCREEN_PAGE_TEXTS ? page.text_count : SCREEN_PAGE_TEXTS;
    screen_box boxes[SCREEN_PAGE_TEXTS];
    for (int i = 0; i < count; ++i) boxes[i] = layout_text_box(page.texts[i]);
    // The texts of a slot follow one another: slot s holds first[s] .. first[s + 1] - 1.
    int first[SCREEN_PAGE_TEXTS + 1];
    int slots = 0;
    for (int i = 0; i < count; ++i)
        if (i == 0 || page.texts[i].slot != page.texts[i - 1].slot) first[slots++] = i;
    first[slots] = count;

    char a[NOTE_SIZE], b[NOTE_SIZE];
    for (int s = 0; s < slots; ++s) {
        for (int i = first[s]; i < first[s + 1]; ++i) {
            const screen_box& box = boxes[i];
            if (box_empty(box)) continue;
            // A text is inside when each of its edges keeps margin pixels clear of the screen's
            // edges.
            if (box.x >= margin && box.y >= margin && box.x + box.width <= LAYOUT_SCREEN_WIDTH - margin &&
                box.y + box.height <= LAYOUT_SCREEN_HEIGHT - margin)
                continue;
            describe(page.texts[i], a, sizeof a);
            std::snprintf(b, sizeof b, "its pixels span x %d..%d, y %d..%d", box.x, box.x + box.width - 1, box.y,
                          box.y + box.height - 1);
            check.problem("%s runs past the screen: %s", a, b);
            // Only the first text of a slot that runs past is reported.
            break;
        }
    }
    // Each pair of slots, and each slot with each drawing, is reported at
    // its first clash.
    for (int s = 0; s < slots; ++s) {
        // Texts of the same slot are never compared with each other.
        for (int t = s + 1; t < slots; ++t) {
            bool clash = false;
            for (int i = first[s]; i < first[s + 1] && !clash; ++i)
                for (int j = first[t]; j < first[t + 1] && !clash; ++j) {
                    if (!boxes_near(boxes[i], boxes[j], gap)) continue;
                    describe(page.texts[i], a, sizeof a);
                    describe(page.texts[j], b, sizeof b);
                    check.problem("%s clashes with %s", a, b);
                    clash = true;
                }
        }
        // For each drawing, only the first text of the slot that comes near it is reported.
        for (int k = 0; k < page.area_count; ++k) {
            for (int i = first[s]; i < first[s + 1]; ++i) {
                if (!boxes_near(boxes[i], page.areas[k], gap)) continue;
                const screen_box& area = page.areas[k];
                describe(page.texts[i], a, sizeof a);
                std::snprintf(b, sizeof b, "the drawing at %d, %d (%d by %d)", area.x, area.y, area.width,
                              area.height);
                check.problem("%s clashes with %s", a, b);
                break;
            }
        }
    }
    return check.problems;
}
