// Level files from fixture packs: layout, holes, water, the spawn list.
#include <gtest/gtest.h>

#include <string>

#include "data/level.h"
#include "data/model_list.h"
#include "data_pack.h"
#include "engine/level_play.h"
#include "fatal.h"
#include "tests/support/stderr_capture.h"

namespace {

// Each test builds its own pack through open, and the cases below that loop call SetUp and
// TearDown by hand, so every level is read with nothing else loaded and a fresh pack.
class LevelFile : public DataTest {
protected:
    // A pack with the level text as data/levels/1.txt, three panel pictures
    // (p1 is 64 pixels wide, the others 48), a water picture and the models
    // Thug (listed with "know") and Apple.
    static void open(const std::string& level) {
        test_pack pack;
        pack.text("data/levels/1.txt", level)
            .picture("data/bgs/p1", 64, 40)
            .picture("data/bgs/p2", 48, 40)
            .picture("data/bgs/p3", 48, 40)
            .picture("data/bgs/water", 32, 16)
            .text("data/models.txt", "know Thug data/chars/thug.txt\nknow Apple data/chars/apple.txt\n")
            .text("data/chars/thug.txt", "name Thug\ntype enemy\n")
            .text("data/chars/apple.txt", "name Apple\ntype item\n");
        pack.open();
        // The model list is read before any level, because the level's spawn and item lines look
        // models up among its entries; the quiet capture keeps the loader's console output out of
        // the test log.
        console_capture quiet;
        model_list_load();
    }
    static const level_def* load(const std::string& level) {
        open(level);
        console_capture quiet;
        level_load("data/levels/1.txt");
        return level_current();
    }
    static std::string fatal(const std::string& level) {
        open(level);
        // No quiet capture here: fatal_message captures the console itself to find the Shutdown
        // line it returns.
        return fatal_message([] { level_load("data/levels/1.txt"); });
    }
};

// Three panel lines, whatever number of words each carries, make three panels, which the order
// letters a, b and c name in that order.
const char* const three_panels = "panel data/bgs/p1 none none\npanel none data/bgs/p2\npanel data/bgs/p3\n";

TEST_F(LevelFile, OrderLettersInAnyCaseGiveTheSamePanels) {
    // Letters map to panel indices without regard to case, a to 0, b to 1, c to 2, and a second
    // order line appends to the first: "AbC" then "cba" gives 0 1 2 2 1 0.
    const level_def* l = load(std::string(three_panels) + "order AbC\norder cba\n");
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(l->order_count, 6);
    const int expected[6] = {0, 1, 2, 2, 1, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(l->order[i], expected[i]);
}

TEST_F(LevelFile, WidthIsColumnsTimesTheWidestPanel) {
    // Ten columns of p1, the 64-pixel panel, make 10 × 64 = 640; with no direction line the level
    // runs right.
    const level_def* l = load("panel data/bgs/p1\norder aaaaaaaaaa\n");
    EXPECT_EQ(l->order_count, 10);
    EXPECT_EQ(l->width, 640);
    EXPECT_EQ(l->direction, LEVEL_RIGHT);
}

TEST_F(LevelFile, OrderStopsSilentlyAtAThousandColumns) {
    std::string letters(600, 'a');
    // Two lines of 600 letters ask for 1200 columns; the count stops at LEVEL_ORDER_CAPACITY and
    // no fatal end follows.
    const level_def* l = load("panel data/bgs/p1\norder " + letters + "\norder " + letters + "\n");
    EXPECT_EQ(l->order_count, LEVEL_ORDER_CAPACITY);
}

TEST_F(LevelFile, DirectionWords) {
    const struct {
        const char* word;
        int32_t direction;
    } cases[] = {{"left", LEVEL_LEFT}, {"UP", LEVEL_UP}, {"down", LEVEL_DOWN}, {"right", LEVEL_RIGHT}, {"lfet", LEVEL_RIGHT}};
    for (const auto& c : cases) {
        SetUp();
        const level_def* l = load(std::string("panel data/bgs/p1\norder a\ndirection ") + c.word + "\n");
        EXPECT_EQ(l->direction, c.direction) << c.word;
        TearDown();
    }
}

TEST_F(LevelFile, PropertiesHolesAndBossMusic) {
    const level_def* l = load(
        "panel data/bgs/p1\norder aa\n"
        "hole 100\nhole 250\nblocked 1\nendhole 1\nrock 1\nmirror 1\nkeepinview 1\n"
        "bossmusic data/music/boss.vyk\nmusic data/music/level1.vyk\n");
    EXPECT_EQ(l->holes_count, 2);
    EXPECT_EQ(l->hole[1], 250);
    EXPECT_EQ(l->blocked, 1);
    EXPECT_EQ(l->endhole, 1);
    EXPECT_EQ(l->rock, 1);
    EXPECT_EQ(l->mirror, 1);
    EXPECT_EQ(l->keep_in_view, 1);
    EXPECT_STREQ(l->bossmusic, "data/music/boss.vyk");
}

TEST_F(LevelFile, GroupDefaults) {
    // A group minimum of zero or below becomes 100 and a maximum of zero becomes 1; each at line
    // takes the group values last given before it.
    const level_def* l = load("panel data/bgs/p1\norder a\ngroup 0 0\nat 10\ngroup 2 4\nat 20\ngroup -3 7\nat 30\n");
    ASSERT_EQ(l->spawn_count, 3);
    EXPECT_EQ(l->spawn[0].group_min, 100);
    EXPECT_EQ(l->spawn[0].group_max, 1);
    EXPECT_EQ(l->spawn[1].group_min, 2);
    EXPECT_EQ(l->spawn[1].group_max, 4);
    EXPECT_EQ(l->spawn[2].group_min, 100);
    EXPECT_EQ(l->spawn[2].group_max, 7);
    EXPECT_EQ(l->spawn[2].at, 30);
}

TEST_F(LevelFile, SpawnEntriesAreStagedUntilTheirAtLine) {
    // A spawn line starts a staged entry that the following lines fill and an at line places; a
    // second spawn before any at discards the staged values, so only the lines after "spawn thug"
    // reach entry 0, whose name stays as written, in lower case.
    const level_def* l = load(
        "panel data/bgs/p1\norder a\n"
        "spawn Thug\nhealth 55\nboss 1\n"
        "spawn thug\nhealth 40\ncoords 100 200 30\nalias Boss_Man\nmap 2\nflip 1\nat 120\n"
        "wait\nat 130\n"
        "spawn Thug\nitem Apple\nat 140\n"
        "spawn Thug\n2pitem Knife\nat 150\n"
        "spawn Thug\n");  // never placed: dropped
    ASSERT_EQ(l->spawn_count, 4);
    const spawn_entry& e = l->spawn[0];
    EXPECT_STREQ(e.name, "thug");
    EXPECT_EQ(e.health, 40);
    EXPECT_EQ(e.boss, 0);  // the second spawn cleared the first one's values
    EXPECT_EQ(e.x, 100);
    EXPECT_EQ(e.z, 200);
    EXPECT_EQ(e.altitude, 30);
    EXPECT_STREQ(e.alias, "Boss_Man");
    EXPECT_EQ(e.map, 2);
    EXPECT_EQ(e.flip, 1);
    EXPECT_EQ(e.at, 120);
    // A wait line followed by its at line makes an entry that has no name.
    EXPECT_EQ(l->spawn[1].wait, 1);
    EXPECT_STREQ(l->spawn[1].name, "");
    EXPECT_STREQ(l->spawn[2].item, "Apple");
    EXPECT_EQ(l->spawn[2].item_2p, 0);
    // Knife has no entry in the model list at all; it is only recorded as the entry's item with
    // item_2p set.
    EXPECT_STREQ(l->spawn[3].item, "Knife");
    EXPECT_EQ(l->spawn[3].item_2p, 1);
    // "spawn" and "item" load their models; "2pitem" does not.
    EXPECT_NE(model_find("Thug"), nullptr);
    EXPECT_NE(model_find("Apple"), nullptr);
}

TEST_F(LevelFile, WaterAmplitudeBelowTwoUsesTwo) {
    // An amplitude of 0, 1 or none at all is raised to 2, giving a table that starts at the
    // amplitude, peaks at twice it at index 64 and falls to 0 at its lowest.
    for (const char* amplitude : {"0", "1", ""}) {
        SetUp();
        load(std::string("panel data/bgs/p1\norder a\nwater data/bgs/water ") + amplitude + "\n");
        int low = wave_table[0], high = wave_table[0];
        for (int v : wave_table) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
        EXPECT_EQ(wave_table[0], 2) << amplitude;
        EXPECT_EQ(wave_table[64], 4) << amplitude;
        EXPECT_EQ(low, 0) << amplitude;
        EXPECT_EQ(high, 4) << amplitude;
        TearDown();
    }
    // Filled directly with amplitude 10, index 0 holds 10, the quarter point 64 holds 20 and the
    // three-quarter point 192 holds 0.
    level_fill_wave_table(10);
    EXPECT_EQ(wave_table[0], 10);
    EXPECT_EQ(wave_table[64], 20);
    EXPECT_EQ(wave_table[192], 0);
    EXPECT_EQ(wave_table[32], 17);  // 10 x (sin(pi/4) + 1) + 0.5 = 17.57
    // Twice the largest amplitude would not fit an int32_t, and the test expects the peak held at
    // INT32_MAX.
    level_fill_wave_table(INT32_MAX);
    EXPECT_EQ(wave_table[64], INT32_MAX);
}

TEST_F(LevelFile, FatalLines) {
    std::string many_at = "panel data/bgs/p1\norder a\n";
    // 301 placed entries are one over the 300 the message gives; the 21 hole lines below likewise
    // exceed 20.
    for (int i = 0; i < 301; ++i) many_at += "wait\nat " + std::to_string(i) + "\n";
    std::string many_holes = "panel data/bgs/p1\norder a\n";
    for (int i = 0; i < 21; ++i) many_holes += "hole " + std::to_string(i) + "\n";
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {many_at, "Level error: too many entries (max. 300)"},
        {many_holes, "Too many holes in level (max 20)!"},
        {"order a\n", "You must load the panels before entering the level layout!"},
        {"panel data/bgs/p1\n", "Level error: level has no panels"},
        {"panel data/bgs/p1\norder a3b\n", "Illegal character in panel order: '3' (33h)"},
        {"panel data/bgs/p1\norder ab\n", "Illegal panel index: 1 (only 1 panels loaded)"},
        {"panel data/bgs/missing\n", "Panel load error in 'data/levels/1.txt'!"},
        {"panel none none none\n", "Panel load error in 'data/levels/1.txt'!"},
        {"frontpanel data/bgs/missing\n", "Unable to load 'data/bgs/missing'!"},
        {"panel data/bgs/p1\norder a\nlayer 2\n", "Command 'layer' not understood!"},
        {"spawn Nobody\n", "Fatal: no cache entry for 'Nobody'"},
        {"water data/bgs/missing 3\n", "Error loading file 'data/bgs/missing'"},
        {"background data/bgs/missing\n", "Error loading file 'data/bgs/missing'"},
    };
    for (const auto& c : cases) {
        SetUp();
        // The message is compared up to its first line end, and the first 60 characters of the
        // level text label a failing case.
        EXPECT_EQ(fatal(c.text), c.message) << c.text.substr(0, 60);
        TearDown();
    }
}

// The line a fatal end writes to standard error names the file and line that
// caused it, and the lines that led there.
TEST_F(LevelFile, AFatalEndNamesTheFileAndLineThatCausedIt) {
    // The expected standard-error line is "vyk: file:line: message", naming the model file when
    // one of its own lines failed and adding the level line that loaded it as "(from ...)"; an
    // error found only after the whole file is read carries no line number.
    const struct {
        const char* level;
        const char* thug;  // Thug's model file
        const char* says;
    } cases[] = {
        {"panel data/bgs/p1\norder a\nspawn Rexx\nat 10\n", "name Thug\n",
         "vyk: data/levels/1.txt:3: Fatal: no cache entry for 'Rexx'\n"},
        {"panel data/bgs/p1\n\nspawn Thug\n", "name Thug\ntype enemy\nfram data/bgs/p1\n",
         "vyk: data/chars/thug.txt:3: Command 'fram' not understood in file 'data/chars/thug.txt'! (from "
         "data/levels/1.txt:3)\n"},
        {"panel data/bgs/p1\n", "name Thug\n", "vyk: data/levels/1.txt: Level error: level has no panels\n"},
    };
    for (const auto& c : cases) {
        SetUp();
        test_pack pack;
        pack.text("data/levels/1.txt", c.level)
            .picture("data/bgs/p1", 64, 40)
            .text("data/models.txt", "know Thug data/chars/thug.txt\n")
            .text("data/chars/thug.txt", c.thug);
        pack.open();
        {
            console_capture quiet;
            model_list_load();
        }
        stderr_capture error;
        // Only the standard-error text is checked; fatal_text is here to catch the program_exit
        // that the fatal end throws.
        fatal_text([] { level_load("data/levels/1.txt"); });
        EXPECT_EQ(error.text(), c.says);
        TearDown();
    }
}

TEST_F(LevelFile, AMissingLevelFileIsFatal) {
    open("");
    // The pack holds data/levels/1.txt and no other level file, so the path asked for is absent.
    EXPECT_EQ(fatal_message([] { level_load("data/levels/9.txt"); }), "Unable to load level file 'data/levels/9.txt'");
}

TEST_F(LevelFile, LoadingAnotherLevelReplacesTheFirst) {
    load("panel data/bgs/p1\npanel data/bgs/p2\norder ab\nhole 5\n");
    console_capture quiet;
    // Reading the same file again still gives one hole, not two, so the new load replaces the
    // first level rather than adding to it.
    level_load("data/levels/1.txt");
    EXPECT_EQ(level_current()->holes_count, 1);
    EXPECT_EQ(level_current()->order_count, 2);
    // After level_unload, level_current returns null.
    level_unload();
    EXPECT_EQ(level_current(), nullptr);
    level_unload();  // nothing loaded: nothing happens
}

}  // namespace
