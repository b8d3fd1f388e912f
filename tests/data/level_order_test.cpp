// The level order ("data/levels.txt") from fixture packs.
#include <gtest/gtest.h>

#include <string>

#include "data/level_order.h"
#include "data_pack.h"
#include "fatal.h"

namespace {

// Only data/levels.txt goes into the pack; level_order_load accepts the level and scene paths it
// lists without those files being present.
class LevelOrder : public DataTest {
protected:
    static void open(const std::string& levels) {
        test_pack pack;
        pack.text("data/levels.txt", levels);
        pack.open();
    }
};

TEST_F(LevelOrder, SetsEntriesAndStageEnds) {
    // Lines may end in \r\n. Each next line marks the entry before it as a stage end, so entries 2
    // and 4 have next set, NEXT counting the same; the scene line makes entry 1 a scene that keeps
    // its path.
    open("set Easy Going\r\nifcomplete 2\r\n"
         "file data/levels/1.txt\nscene data/scenes/a.txt\nfile data/levels/2.txt\nnext\n"
         "file data/levels/3.txt\nfile data/levels/4.txt\nNEXT\n"
         "set Hard\n");
    level_order_load();
    ASSERT_EQ(level_order_set_count(), 2);
    const level_set* easy = level_order_set(0);
    EXPECT_STREQ(easy->name, "Easy");  // one word
    EXPECT_EQ(easy->ifcomplete, 2);
    ASSERT_EQ(easy->count, 5);
    const int next[5] = {0, 0, 1, 0, 1};
    const int scene[5] = {0, 1, 0, 0, 0};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(easy->entries[i]->next, next[i]) << i;
        EXPECT_EQ(easy->entries[i]->scene, scene[i]) << i;
    }
    EXPECT_STREQ(easy->entries[1]->path, "data/scenes/a.txt");
    EXPECT_EQ(level_order_set(1)->count, 0);  // a set without entries is accepted
    EXPECT_EQ(level_order_set(2), nullptr);

    level_order_clear();
    EXPECT_EQ(level_order_set_count(), 0);
}

TEST_F(LevelOrder, NamesAndPathsAreCutToTheirFields) {
    std::string path(200, 'p');
    // The set name is cut to its first 20 letters, and the 200-character path to its first 127.
    open("set ABCDEFGHIJKLMNOPQRSTUVWXYZ\nfile " + path + "\n");
    level_order_load();
    EXPECT_STREQ(level_order_set(0)->name, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(std::string(level_order_set(0)->entries[0]->path), path.substr(0, 127));
}

TEST_F(LevelOrder, FatalStructures) {
    std::string fifty_one = "set A\n";
    // 51 file lines are one over the 50 the message gives; the six set lines below likewise exceed
    // five.
    for (int i = 0; i < 51; ++i) fifty_one += "file l.txt\n";
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"set 1\nset 2\nset 3\nset 4\nset 5\nset 6\n", "Too many sets of levels (max 5)!"},
        {"set A\nnext\n", "Error in level order (next before file)!"},
        {"file data/levels/1.txt\n", "Error in level order: a set must be specified."},
        {"ifcomplete 1\n", "Error in level order: a set must be specified."},
        {"next\n", "Error in level order: a set must be specified."},
        {"", "No levels were loaded!"},
        {"# nothing but a comment\n", "No levels were loaded!"},
        {fifty_one, "Too many entries in level order (max. 50)!"},
        {"set A\nlevel x\n", "Command 'level' not understood in level order!"},
    };
    for (const auto& c : cases) {
        SetUp();
        open(c.text);
        // When no Shutdown line appears, fatal_message returns the whole text or a marker, so a
        // case that does not end fatally fails showing what happened instead.
        EXPECT_EQ(fatal_message([] { level_order_load(); }), c.message) << c.text;
        TearDown();
    }
}

// The pack holds a model list but no data/levels.txt.
TEST_F(LevelOrder, AMissingFileIsFatal) {
    test_pack pack;
    pack.text("data/models.txt", "");
    pack.open();
    EXPECT_EQ(fatal_message([] { level_order_load(); }), "Error loading level list from data/levels.txt");
}

}  // namespace
