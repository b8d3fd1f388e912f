// The screens' texts measured with fonts: the check on small fixture pages
// with a font of known glyphs, and every screen of the demo with the demo
// pack's own fonts and names.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../support/capture.h"
#include "../support/demo_pack.h"
#include "core/exit.h"
#include "data/level_order.h"
#include "data/model_list.h"
#include "game/screen_texts.h"
#include "game/text_layout.h"
#include "gfx/font.h"
#include "gfx/picture_source.h"
#include "gfx/screen.h"
#include "gfx/sprite_table.h"
#include "pak/pack.h"
#include "pak/pack_file.h"
#include "spine/check.h"

namespace {

// The fixture font: a 160x160 picture of 10x10 cells in which every
// character from '!' on is a block 4 pixels wide and 6 high in the cell's
// top-left corner; ' ' and the rest are blank. A glyph advances 4 + 10 / 10
// = 5 pixels, a blank cell 10 / 3 = 3.
pixel_screen* block_font(const char*, const char*, uint8_t*) {
    pixel_screen* s = screen_alloc(160, 160);
    screen_clear(s);
    for (int c = '!'; c < 256; ++c)
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 4; ++x) s->pixels[((c / 16) * 10 + y) * 160 + (c % 16) * 10 + x] = 7;
    return s;
}

class TextLayout : public ::testing::Test {
protected:
    void SetUp() override {
        picture_source_set(block_font, nullptr);
        ASSERT_EQ(font_load(0, "font", "vyk.pak"), 1);
        picture_source_set(nullptr, nullptr);
        page = std::make_unique<screen_page>();
        page->name = "Fixture";
    }
    void TearDown() override { font_free(0); }

    // Adds text at (x, y) in font 0 to slot (a new one unless given).
    void add(const char* text, int x, int y, int slot = -1, bool centred = false) {
        screen_text& t = page->texts[page->text_count];
        std::snprintf(t.text, sizeof t.text, "%s", text);
        t.x = x;
        t.y = y;
        t.font = 0;
        t.slot = slot >= 0 ? slot : (page->text_count ? page->texts[page->text_count - 1].slot + 1 : 0);
        t.centred = centred;
        ++page->text_count;
    }
    std::vector<std::string> check(int margin, int gap) {
        std::vector<std::string> problems;
        const int count = layout_check_page(*page, margin, gap, collect, &problems);
        EXPECT_EQ(count, static_cast<int>(problems.size()));
        return problems;
    }
    static void collect(void* user, const char* name, const char* problem) {
        static_cast<std::vector<std::string>*>(user)->push_back(std::string(name) + ": " + problem);
    }

    std::unique_ptr<screen_page> page;
};

TEST_F(TextLayout, ATextCoversItsGlyphsFromThePenOnAndACentredOneStartsHalfItsAdvancesLeft) {
    struct box_case {
        const char* text;
        bool centred;
        int x, width;
    };
    const box_case cases[] = {
        {"AB", false, 10, 9},     // 5 + 4
        {"A B", false, 10, 12},   // 5 + 3 + 4: the space advances, drawing nothing
        {"AB", true, 95, 9},      // 100 - 10 / 2
        {" ", false, 0, 0},       // no pixels: an empty box
    };
    for (const box_case& c : cases) {
        screen_text t{};
        std::snprintf(t.text, sizeof t.text, "%s", c.text);
        t.x = 100 * c.centred + 10 * !c.centred;
        t.y = 20;
        t.centred = c.centred;
        const screen_box box = layout_text_box(t);
        EXPECT_EQ(box.width, c.width) << c.text;
        if (c.width == 0) continue;
        EXPECT_EQ(box.x, c.x) << c.text;
        EXPECT_EQ(box.y, 20) << c.text;
        EXPECT_EQ(box.height, 6) << c.text;
    }
}

TEST_F(TextLayout, ATextRunsPastTheScreenWhenItsPixelsComeWithinTheMarginOfAnEdge) {
    add("AAAA", 300, 100);  // pixels 300..318
    EXPECT_TRUE(check(0, 0).empty());
    EXPECT_TRUE(check(1, 0).empty());
    const std::vector<std::string> problems = check(2, 0);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "Fixture: \"AAAA\" (font 0 at 300, 100) runs past the screen: its pixels span x "
                           "300..318, y 100..105");
    page->text_count = 0;
    add("A", 10, 235);  // rows 235..240: the last is off the screen
    EXPECT_EQ(check(0, 0).size(), 1u);
    page->text_count = 0;
    add("A", 2, -1, -1, false);
    EXPECT_EQ(check(0, 0).size(), 1u);
}

TEST_F(TextLayout, TextsOfTwoPlacesClashWhenTheyComeWithinTheGapAndAlternativesOfOnePlaceNever) {
    add("Label:", 60, 130);  // pixels 60..88
    add("48", 91, 130);      // pixels 91..99: two clear columns between
    EXPECT_TRUE(check(0, 2).empty());
    const std::vector<std::string> problems = check(0, 3);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "Fixture: \"Label:\" (font 0 at 60, 130) clashes with \"48\" (font 0 at 91, 130)");
    // More values of the value's place, one over the label itself: the
    // two places still clash once.
    add("512", 91, 130, 1);
    add("Enabled", 60, 130, 1);
    EXPECT_EQ(check(0, 3).size(), 1u);
    add("Back", 60, 135);  // rows 135..140 cross the rows 130..135 of the label and of "Enabled"
    EXPECT_EQ(check(0, 0).size(), 3u);
}

TEST_F(TextLayout, ATextClashesWithADrawingOfItsPage) {
    add("Bruno - 0", 21, 2);  // rows 2..7
    page->areas[page->area_count++] = {20, 10, 103, 8};
    EXPECT_TRUE(check(0, 2).empty());
    const std::vector<std::string> problems = check(0, 3);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0],
              "Fixture: \"Bruno - 0\" (font 0 at 21, 2) clashes with the drawing at 20, 10 (103 by 8)");
}

// Every screen of the demo with the demo pack's fonts: nothing runs past
// the screen or closer than 2 pixels to its edge, and between any two
// texts, or a text and a bar, at least one pixel stays clear.
TEST(DemoLayout, EveryTextOfEveryScreenFitsTheScreenAndStandsClearOfTheOthers) {
    OPEN_DEMO_PACK();
    std::strcpy(pack_name, "vyk.pak");
    {
        console_capture quiet;
        main_screen = screen_alloc(320, 240);
        const char* const fonts[FONT_COUNT] = {"data/sprites/font", "data/sprites/font2", "data/sprites/font3",
                                               "data/sprites/font4"};
        for (int f = 0; f < FONT_COUNT; ++f) ASSERT_EQ(font_load(f, fonts[f], pack_name), 1) << fonts[f];
        try {
            model_list_load();
            level_order_load();
        } catch (const program_exit&) {
            FAIL() << quiet.text();
        }
    }
    auto names = std::make_unique<screen_names>();
    screen_names_gather(names.get(), pack_name);
    EXPECT_EQ(names->hero_count, 2);
    EXPECT_GE(names->other_count, 20);
    EXPECT_EQ(names->stages, 2);

    std::vector<std::string> problems;
    auto page = std::make_unique<screen_page>();
    for (int i = 0; i < screen_page_count(); ++i) {
        screen_page_list(i, *names, page.get());
        EXPECT_GT(page->text_count, 0) << page->name;
        layout_check_page(*page, 2, 1, [](void* user, const char* name, const char* problem) {
            static_cast<std::vector<std::string>*>(user)->push_back(std::string(name) + ": " + problem);
        }, &problems);
    }
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;

    console_capture quiet;
    data_release_loaded();
    pack_system_close();
}

}  // namespace
