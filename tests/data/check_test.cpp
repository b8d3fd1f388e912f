// The pack check: every broken file is reported with its place, and a sound
// pack passes.
#include <gtest/gtest.h>

#include <string>

#include "data/model_list.h"
#include "data_pack.h"
#include "spine/check.h"

namespace {

void collect(void* user, const char* text, std::size_t length) { static_cast<std::string*>(user)->append(text, length); }

// A model file of the given type with one frame for each named animation.
std::string model_text(const char* name, const char* type, std::initializer_list<const char*> anims) {
    std::string text = std::string("name ") + name + "\ntype " + type + "\ndelay 10\n";
    for (const char* anim : anims) text += std::string("anim ") + anim + "\nframe data/chars/f1\n";
    return text;
}

const std::initializer_list<const char*> HERO_ANIMS = {"idle", "walk", "jump", "pain", "fall",
                                                        "rise", "get",  "grab", "throw"};
const std::initializer_list<const char*> THUG_ANIMS = {"idle", "walk", "pain", "fall", "rise"};

// A small sound game: two models (one loaded at start, one known), a level
// that spawns the known one, a scene with an animation and its music.
test_pack sound_pack() {
    test_pack pack;
    pack.text("data/models.txt", "load Hero data/chars/hero.txt\nknow Thug data/chars/thug.txt\n")
        .text("data/chars/hero.txt", model_text("Hero", "player", HERO_ANIMS))
        .text("data/chars/thug.txt", model_text("Thug", "enemy", THUG_ANIMS))
        .picture("data/chars/f1")
        .text("data/levels.txt",
              "set Normal\nscene data/scenes/intro.txt\nfile data/levels/1.txt\nnext\nfile data/levels/2.txt\n")
        .text("data/scenes/intro.txt", "music data/music/intro.vyk 0\nanimation data/scenes/intro.gif 0 0\n")
        .picture("data/scenes/intro.gif", 16, 16)
        .text("data/music/intro.vyk", "VYK music")
        .text("data/levels/1.txt", "panel data/bgs/p1\norder aa\nspawn Thug\nat 100\n")
        .text("data/levels/2.txt", "panel data/bgs/p1\norder a\n")
        .picture("data/bgs/p1", 64, 32);
    return pack;
}

std::string run_check(test_pack& pack, int* status) {
    pack.open();
    std::string report;
    *status = data_check_pack("vyk.pak", collect, &report);
    return report;
}

class Check : public DataTest {};

TEST_F(Check, ASoundPackPasses) {
    test_pack pack = sound_pack();
    int status = -1;
    std::string report = run_check(pack, &status);
    EXPECT_EQ(status, 0) << report;
    EXPECT_EQ(report, "Checking pack 'vyk.pak'...\nNo problems found.\n");
    EXPECT_EQ(model_count(), 0);  // nothing stays loaded
    EXPECT_EQ(model_cache_count(), 0);
}

// A model without an animation its kind's behaviour sets would stop the game
// the first time that state is reached: reported at its model list line.
TEST_F(Check, AModelLackingAnAnimationItsBehaviourNeedsIsReported) {
    test_pack pack = sound_pack();
    pack.text("data/chars/hero.txt", model_text("Hero", "player", {"idle", "walk", "jump", "pain", "fall", "rise",
                                                                   "get", "grab", "throw", "attack1", "attack2"}))
        .text("data/chars/thug.txt", model_text("Thug", "enemy", {"idle", "walk", "pain", "fall"}));
    int status = -1;
    std::string report = run_check(pack, &status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(report.find("data/models.txt:1: FATAL: tried to set animation with invalid address (Hero, 9): the "
                          "model has no 'attack3' animation"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("data/models.txt:2: FATAL: tried to set animation with invalid address (Thug, 6): the "
                          "model has no 'rise' animation"),
              std::string::npos)
        << report;
}

// The menus' texts measured with the pack's own fonts: a locked set's line,
// its name at the most a set name holds, runs past the screen's right edge
// in fonts of 8-pixel letters; the other lines fit.
TEST_F(Check, ATextRunningPastTheScreenWithThePacksFontsIsReported) {
    test_pack pack = sound_pack();
    std::vector<uint8_t> solid(128 * 128, 7);  // every cell of the 16 x 16 grid a full 8 x 8 letter
    std::vector<uint8_t> grey(768, 128);
    for (const char* font : {"data/sprites/font", "data/sprites/font2", "data/sprites/font3", "data/sprites/font4"})
        pack.bytes(font, gif_write(128, 128, solid.data(), grey.data()));
    pack.text("data/levels.txt", "set Normal\nfile data/levels/2.txt\nset Twenty_characters_\nifcomplete 1\n"
                                 "file data/levels/2.txt\n");
    int status = -1;
    std::string report = run_check(pack, &status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(report.find("Difficulty: \"Twenty_characters_ - finish game to unlock\" in the font "
                          "data/sprites/font runs "),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("pixels past the screen's right edge\n"), std::string::npos) << report;
    EXPECT_EQ(report.find("Difficulty: \"Normal\""), std::string::npos) << report;
}

TEST_F(Check, EveryBrokenFileIsReportedWithItsPlace) {
    test_pack pack = sound_pack();
    pack.text("data/chars/thug.txt", "name Thug\nanim idle\nfram data/chars/f1\n")
        .text("data/levels/2.txt", "panel data/bgs/p1\n\norder a-a\n")
        .text("data/scenes/intro.txt", "music data/music/intro.vyk 0\n\nanimation data/scenes/missing.gif 0 0\n");
    int status = -1;
    std::string report = run_check(pack, &status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(report.find("data/chars/thug.txt:3: Command 'fram' not understood in file 'data/chars/thug.txt'!\n"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("data/levels/2.txt:3: Illegal character in panel order: '-' (2Dh)\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("data/scenes/intro.txt:3: Unable to open animation 'data/scenes/missing.gif'\n"),
              std::string::npos)
        << report;
    // The level that spawns the broken model fails on the same line of the
    // model file, which is reported once.
    EXPECT_NE(report.find("\n3 problems found.\n"), std::string::npos) << report;
}

TEST_F(Check, ListLinesAndMissingFilesAreReportedWhereTheyAreNamed) {
    test_pack pack = sound_pack();
    pack.text("data/models.txt",
              "load Hero data/chars/hero.txt\nknwo Thug data/chars/thug.txt\nknow Ghost data/chars/ghost.txt\n"
              "know Thug data/chars/thug.txt\n")
        .text("data/levels.txt", "set Normal\nfile data/levels/1.txt\nfile data/levels/9.txt\nscene data/scenes/none.txt\n"
                                 "sett Hard\n");
    int status = -1;
    std::string report = run_check(pack, &status);
    EXPECT_EQ(status, 1);
    const char* expected[] = {
        "data/models.txt:2: Command 'knwo' not understood in file 'data/models.txt'!\n",
        "data/models.txt:3: Unable to open file 'data/chars/ghost.txt'\n",
        "data/levels.txt:5: Command 'sett' not understood in level order!\n",
        "data/levels.txt:3: Unable to load level file 'data/levels/9.txt'\n",
        "data/levels.txt:4: Unable to open scene file 'data/scenes/none.txt'\n",
        "5 problems found.\n",
    };
    for (const char* line : expected) EXPECT_NE(report.find(line), std::string::npos) << line << report;
}

TEST_F(Check, AModelNamedOtherwiseInItsFileIsReportedAtItsListLine) {
    test_pack pack = sound_pack();
    pack.text("data/chars/thug.txt", "name Thud\ntype enemy\n");
    int status = -1;
    std::string report = run_check(pack, &status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(report.find("data/models.txt:2: Model 'Thug' not found after loading 'data/chars/thug.txt': the name "
                          "line of the file must match the model list\n"),
              std::string::npos)
        << report;
    // The level that spawns it stops as the game would.
    EXPECT_NE(report.find("data/levels/1.txt:3: Fatal: no cache entry for 'Thug'\n"), std::string::npos) << report;
}

TEST_F(Check, TheDemoPackPasses) {
    const std::string path = std::string(VYK_BINARY_DIR) + "/vyk.pak";
    pack_file file;
    int error_number = 0;
    if (!pack_file_open_path(path.c_str(), &file, &error_number)) GTEST_SKIP() << "no demo pack at " << path;
    std::string error;
    ASSERT_TRUE(pack_system_open_from(file, path.c_str(), "vyk.pak", &error)) << error;
    std::string report;
    EXPECT_EQ(data_check_pack("vyk.pak", collect, &report), 0) << report;
}

TEST_F(Check, APackWithoutListsReportsBoth) {
    test_pack pack;
    pack.text("readme.txt", "nothing here");
    int status = -1;
    std::string report = run_check(pack, &status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(report.find("data/models.txt: Error loading model list from data/models.txt\n"), std::string::npos)
        << report;
    EXPECT_NE(report.find("data/levels.txt: Error loading level list from data/levels.txt\n"), std::string::npos)
        << report;
}

}  // namespace
