// The pack check: every broken file is reported with its place, and a sound
// pack passes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/level.h"
#include "data/level_order.h"
#include "data/model.h"
#include "data/model_list.h"
#include "data_pack.h"
#include "game/scene.h"
#include "spine/check.h"
#include "spine/check_explain.h"
#include "../support/demo_pack.h"

namespace {

// Runs the pack check on small packs built in memory and compares its report with the expected
// text. Most tests start from sound_pack, which passes, and change one or two files so each
// expected problem comes from a known line. run_check opens the pack and calls data_check_pack,
// which returns 0 when nothing is found and 1 otherwise; collect is its output sink and appends
// each piece, given as a pointer and a length, to the std::string passed as the user pointer. The
// plain-words test calls check_explain_line directly, with a check_knowledge of model names and
// the pack's file names.
void collect(void* user, const char* text, std::size_t length) { static_cast<std::string*>(user)->append(text, length); }

// A model file of the given type with one frame for each named animation.
std::string model_text(const char* name, const char* type, std::initializer_list<const char*> anims) {
    // The header takes three lines, and each animation adds an "anim" line and a "frame" line that
    // name data/chars/f1, so any pack using this needs that picture; e.g. ("Crate", "obstacle",
    // {"idle"}) gives five lines, the last naming f1.
    std::string text = std::string("name ") + name + "\ntype " + type + "\ndelay 10\n";
    for (const char* anim : anims) text += std::string("anim ") + anim + "\nframe data/chars/f1\n";
    return text;
}

// With this set the sound pack passes, yet adding only attack1 and attack2 makes the check ask for
// attack3 (see the test below), so this list is tied to what the check demands of a player.
const std::initializer_list<const char*> HERO_ANIMS = {"idle", "walk", "jump", "pain", "fall",
                                                        "rise", "get",  "grab", "throw"};
// Removing "rise" from this set is reported as a missing 'rise' for an enemy.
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

// The pack must be opened before data_check_pack reads "vyk.pak"; callers set status to -1 first,
// so a check that never writes it fails both the 0 and the 1 expectations.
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
    // The check loads models to test them; both counts at zero show it leaves none loaded or
    // cached.
    EXPECT_EQ(model_count(), 0);  // nothing stays loaded
    EXPECT_EQ(model_cache_count(), 0);
}

// A model without an animation its kind's behaviour sets would stop the game
// the first time that state is reached: reported at its model list line.
TEST_F(Check, AModelLackingAnAnimationItsBehaviourNeedsIsReported) {
    // All three faults are reported at the model list line that names the model, not in the
    // model's own file: Hero gains attack1 and attack2 but lacks attack3, Thug loses rise, and an
    // obstacle is expected to have fall.
    test_pack pack = sound_pack();
    pack.text("data/models.txt",
              "load Hero data/chars/hero.txt\nknow Thug data/chars/thug.txt\nknow Crate data/chars/crate.txt\n")
        .text("data/chars/hero.txt", model_text("Hero", "player", {"idle", "walk", "jump", "pain", "fall", "rise",
                                                                   "get", "grab", "throw", "attack1", "attack2"}))
        .text("data/chars/thug.txt", model_text("Thug", "enemy", {"idle", "walk", "pain", "fall"}))
        // Broken, an obstacle flies off in its fall.
        .text("data/chars/crate.txt", model_text("Crate", "obstacle", {"idle"}));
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
    EXPECT_NE(report.find("data/models.txt:3: FATAL: tried to set animation with invalid address (Crate, 5): the "
                          "model has no 'fall' animation"),
              std::string::npos)
        << report;
}

// The menus' texts measured with the pack's own fonts: a locked set's line,
// its name at the most a set name holds, runs past the screen's right edge
// in fonts of 8-pixel letters; the other lines fit.
TEST_F(Check, ATextRunningPastTheScreenWithThePacksFontsIsReported) {
    test_pack pack = sound_pack();
    // A 128 x 128 picture of one colour throughout, in a grey palette of 256 entries of three
    // bytes each; the same picture is written for all four font names.
    std::vector<uint8_t> solid(128 * 128, 7);  // every cell of the 16 x 16 grid a full 8 x 8 letter
    std::vector<uint8_t> grey(768, 128);
    for (const char* font : {"data/sprites/font", "data/sprites/font2", "data/sprites/font3", "data/sprites/font4"})
        pack.bytes(font, gif_write(128, 128, solid.data(), grey.data()));
    // "ifcomplete 1" locks the second set, so its menu line gains " - finish game to unlock": 18 +
    // 24 = 42 characters, which at 8 pixels each is 336 pixels wide.
    pack.text("data/levels.txt", "set Normal\nfile data/levels/2.txt\nset Twenty_characters_\nifcomplete 1\n"
                                 "file data/levels/2.txt\n");
    int status = -1;
    std::string report = run_check(pack, &status);
    EXPECT_EQ(status, 1);
    EXPECT_NE(report.find("Difficulty: \"Twenty_characters_ - finish game to unlock\" in the font "
                          "data/sprites/font runs "),
              std::string::npos)
        << report;
    // Only the wording is checked, not the number of pixels, which depends on the screen width.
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
    // Each expected line is looked for anywhere in the report, so the order of this array says
    // nothing about the report's order.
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
    // The file names itself Thud, so the list name Thug is never registered; the fault is reported
    // at the list line and again where the level spawns Thug.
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

// A level with three mistakes a game maker makes, each one the game would
// stop on: all three in one run, each at its line, beside the engine's
// message what is wrong in plain words and what was probably meant.
TEST_F(Check, EveryMistakeOfALevelIsReportedInOneRunWithWhatWasMeant) {
    test_pack pack = sound_pack();
    // Rex is a proper enemy, so the only faults are the three made in the level file below.
    pack.text("data/models.txt",
              "load Hero data/chars/hero.txt\nknow Thug data/chars/thug.txt\nknow Rex data/chars/rex.txt\n")
        .text("data/chars/rex.txt", model_text("Rex", "enemy", THUG_ANIMS))
        .text("data/levels/1.txt",
              "panel data/bgs/p1\n"   // 1: one panel, letter a
              "order aab\n"           // 2: 'b' names a second panel that is not there
              "spawn Rexx\n"          // 3: the model list has Rex
              "coords 300 200 0\n"
              "at 100\n"
              "spwan Thug\n"          // 6: spawn, misspelt
              "at 200\n");
    int status = -1;
    std::string report = run_check(pack, &status);
    EXPECT_EQ(status, 1);
    // The engine's index is counted from zero, while the plain words count from one: 'b' is index
    // 1 in the message and "panel 2" in the explanation, with only 'a' defined.
    const char* expected[] = {
        "data/levels/1.txt:2: Illegal panel index: 1 (only 1 panels loaded)\n"
        "    'b' names panel 2, but only 1 \"panel\" line comes before this line (letters a to a)\n",
        "data/levels/1.txt:3: Fatal: no cache entry for 'Rexx'\n"
        "    no model 'Rexx' in data/models.txt; did you mean 'Rex'?\n",
        "data/levels/1.txt:6: Command 'spwan' not understood!\n"
        "    a level file has no command 'spwan'; did you mean 'spawn'?\n",
        "\n3 problems found.\n",
    };
    for (const char* text : expected) EXPECT_NE(report.find(text), std::string::npos) << text << report;
}

// What the plain words say about one line, from the words and the command
// table of its file's kind.
TEST_F(Check, PlainWordsTellWhatIsWrongWithALine) {
    // This pack has no lists; the test gives the explainer its knowledge by hand instead of
    // reading it from models.txt.
    test_pack pack;
    pack.picture("data/chars/f1").picture("data/bgs/p1", 64, 32).text("data/music/a.vyk", "VYK music");
    pack.text("data/chars/broken.gif", "GIF8");  // cut short in its header
    pack.open();
    check_knowledge known;
    known.models = {"Hero", "Thug", "Rex"};
    // pack_file_names is read after open, so it lists the files just written; the suggestions for
    // pictures and music are made from these names.
    known.files = pack_file_names();
    const struct {
        const script_kind* kind;
        // An empty expectation means the line must draw no complaint.
        const char* text;  // the line explained is the last one
        const char* says;
    } cases[] = {
        {&model_file_kind, "name Thug\ntype enemy\nanim idle\nframe data/chars/f1\n", ""},
        {&model_file_kind, "fram data/chars/f1", "a model file has no command 'fram'; did you mean 'frame'?"},
        {&model_file_kind, "type playr", "\"type\" takes none, player, enemy, item, obstacle or steamer, not "
                                         "'playr'; did you mean 'player'?"},
        {&model_file_kind, "subtype", "\"subtype\" takes biker, and the line gives none"},
        {&model_file_kind, "anim atack1", "no animation 'atack1'; did you mean 'attack1'?"},
        {&model_file_kind, "anim hit", "no animation 'hit'; the animations are idle, walk, jump, land, pain, fall, "
                                       "rise, attack1, attack2, attack3, upper, slide, jumpattack, jumpattack2, get, "
                                       "grab, grabattack, grabattack2, throw, special and freespecial"},
        {&model_file_kind, "frame data/chars/f2", "no picture 'data/chars/f2' in the pack (as written, nor with .gif, "
                                                  ".pcx or .bmp added); did you mean 'data/chars/f1'?"},
        {&model_file_kind, "frame data/chars/broken.gif", "'data/chars/broken.gif' is in the pack, but it is not a "
                                                          "picture the engine reads: an 8-bit paletted GIF, PCX or "
                                                          "uncompressed BMP"},
        {&model_file_kind, "load Ghost", "no model 'Ghost' in data/models.txt: list it there with a \"know\" line"},
        {&level_file_kind, "panel data/bgs/p1 none\norder ab", "'b' names panel 2, but only 1 \"panel\" line comes "
                                                                "before this line (letters a to a)"},
        {&level_file_kind, "panel data/bgs/p1\norder a-", "'-' is not a panel letter: the panels are named by the "
                                                          "letters a to a (a for the first \"panel\" line, b for the "
                                                          "second...)"},
        {&level_file_kind, "order a", "the panels must be loaded first: no \"panel\" line comes before this "
                                      "\"order\" line"},
        {&level_file_kind, "direction lft", "\"direction\" takes right, down, left or up, not 'lft'; did you mean "
                                            "'left'?"},
        {&level_file_kind, "2pitem Rox", "no model 'Rox' in data/models.txt; did you mean 'Rex'?"},
        {&level_file_kind, "music data/music/b.vyk", "no music file 'data/music/b.vyk' in the pack; did you mean "
                                                     "'data/music/a.vyk'?"},
        {&level_order_kind, "sett Hard", "a level order has no command 'sett'; did you mean 'set'?"},
        {&model_list_kind, "know Ghost data/chars/ghost.txt", "no file 'data/chars/ghost.txt' in the pack"},
        {&scene_kind, "musik data/music/a.vyk 1", "a scene script has no command 'musik'; did you mean 'music'?"},
        {&scene_kind, "animation data/chars/f1 0 0", ""},  // a GIF: a scene can play it
        {&scene_kind, "animation data/music/a.vyk 0 0", "'data/music/a.vyk' is not a GIF file: a scene plays "
                                                        "animated GIFs only"},
        {&model_file_kind, "diesound none", ""},  // silence, as the guide says
        {&model_file_kind, "diesound data/sounds/die.wav", "no sound 'data/sounds/die.wav' in the pack"},
    };
    for (const auto& c : cases) {
        script_text text;
        const std::string contents = c.text;
        // The buffer holds the text and its terminating zero; size counts only the text.
        text.bytes.reset(new char[contents.size() + 1]);
        std::memcpy(text.bytes.get(), contents.c_str(), contents.size() + 1);
        text.size = static_cast<int>(contents.size());
        // The search starts at size - 2 so that a trailing newline on the last line is skipped;
        // e.g. "panel data/bgs/p1\norder a-" has 26 bytes, the search from 24 finds the newline at
        // 17, and last points at "order a-". A text of one line without a newline finds none and
        // starts at 0.
        const char* last = text.bytes.get() + (contents.rfind('\n', contents.size() - 2) == std::string::npos
                                                    ? 0
                                                    : contents.rfind('\n', contents.size() - 2) + 1);
        // Only the line at last is explained; the earlier lines give it context, such as the
        // "panel" lines counted before an "order".
        EXPECT_EQ(check_explain_line(*c.kind, text, last, known), c.says) << c.text;
    }
}

TEST_F(Check, TheDemoPackPasses) {
    OPEN_DEMO_PACK();
    std::string report;
    // The demo pack is the full sample game, so a status of 0 means the check finds nothing in it,
    // and the report is printed if it does.
    EXPECT_EQ(data_check_pack("vyk.pak", collect, &report), 0) << report;
}

TEST_F(Check, APackWithoutListsReportsBoth) {
    // With neither list in the pack, both are reported in one run, each by its file name alone
    // since no line can be named.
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
