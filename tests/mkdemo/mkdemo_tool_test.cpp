// The generator run as a program: bad arguments and paths end with one line
// and status 1 and leave no folder behind; --sheet finds the demo's folder
// from anywhere inside the repository and writes model, picture and level pages.

#include "../support/run_tool.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

class MkdemoTool : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vyk_mkdemo_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The names directly in the test folder.
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
        return out;
    }
};

const std::string demo = std::string(VYK_SOURCE_DIR) + "/demo";

TEST_F(MkdemoTool, EveryBadInputEndsWithOneLineAndLeavesNoFolder) {
    std::ofstream(dir / "text.txt") << "not a folder";
    fs::create_directories(dir / "folder");
    // A demo folder whose model list names a model file that is not there:
    // the sheets fail after their folder was made.
    fs::create_directories(dir / "broken/data");
    std::ofstream(dir / "broken/data/models.txt") << "know T data/chars/t/t.txt\n";
    const std::set<std::string> before = names();

    struct bad_input {
        std::string args;
        int status;
        std::string says;  // in standard error, or in standard output for status 0
    };
    const bad_input cases[] = {
        {"--help", 0, "mkdemo --draft [--force] DIR"},
        {"--sheet out --help", 0, "mkdemo --sheet DIR [DEMO_DIR]"},
        {"--bogus", 1, "unknown option '--bogus'"},
        {"--sheet out --bogus", 1, "unknown option '--bogus'"},
        {"frob", 1, "unknown command 'frob'"},
        {"--sheet", 1, "wrong number of arguments for --sheet"},
        {"--sheet a b c", 1, "wrong number of arguments for --sheet"},
        {"--draft", 1, "wrong number of arguments for --draft"},
        {"build " + demo, 1, "wrong number of arguments for build"},
        // Run from a folder outside the repository, with no demo folder given.
        {"--sheet out", 1, "looked for demo/data/models.txt in '" + dir.string() + "'"},
        {"--sheet nested/out nodemo", 1, "'nodemo' is not a folder"},
        {"--sheet nested/out folder", 1, "'folder/data/models.txt' is missing"},
        {"--sheet text.txt " + demo, 1, "text.txt: is a file, not a folder"},
        {"--sheet text.txt/out " + demo, 1, "text.txt: is a file, not a folder"},
        {"--sheet nested/deeper/out broken", 1, "cannot read model file 'data/chars/t/t.txt'"},
        {"--draft text.txt", 1, "text.txt: is a file, not a folder"},
        {"--sheet out --force", 1, "unknown option '--force'"},  // only --draft takes it
        {"build nodemo out.pak", 1, "'nodemo' is not a folder"},
        {"build " + demo + " folder", 1, "folder: is a folder"},
        {"build " + demo + " text.txt/out.pak", 1, "text.txt/out.pak: cannot write (Not a directory)"},
    };
    for (const bad_input& c : cases) {
        SCOPED_TRACE(c.args);
        run_result r = run_tool_in("mkdemo", c.args, dir);
        expect_tool_answer("mkdemo", r, c.status, c.says);
        std::set<std::string> now = names();
        now.erase("stdout");
        now.erase("stderr");
        EXPECT_EQ(now, before);
        EXPECT_TRUE(fs::is_empty(dir / "folder"));
    }
    // Without any argument the usage goes to standard error.
    run_result bare = run_tool_in("mkdemo", "", dir);
    EXPECT_EQ(bare.status, 1);
    EXPECT_NE(bare.err.find("usage: mkdemo build"), std::string::npos);
}

// Drafts never replace a file by surprise: a second --draft into the same
// folder writes nothing, --force replaces every draft.
TEST_F(MkdemoTool, DraftLeavesFilesAlreadyThereUnlessForced) {
    ASSERT_EQ(run_tool_in("mkdemo", "--draft out", dir).status, 0);
    const fs::path bruno = dir / "out/data/chars/bruno/bruno.txt";
    const std::string drafted = slurp(bruno);
    ASSERT_FALSE(drafted.empty());
    std::ofstream(bruno) << "name Bruno\n# mended by hand\n";

    run_result again = run_tool_in("mkdemo", "--draft out", dir);
    expect_tool_answer("mkdemo", again, 1, "already there; --force replaces them");
    EXPECT_NE(again.err.find("more already there"), std::string::npos) << again.err;
    EXPECT_EQ(slurp(bruno), "name Bruno\n# mended by hand\n");

    run_result forced = run_tool_in("mkdemo", "--draft --force out", dir);
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(slurp(bruno), drafted);
    EXPECT_FALSE(fs::exists(bruno.string() + ".tmp"));
}

TEST_F(MkdemoTool, SheetFindsTheDemoFolderFromInsideTheRepository) {
    const fs::path inside = fs::path(VYK_SOURCE_DIR) / "tools/mkdemo";
    run_result r = run_command("cd '" + inside.string() + "' && " + tool_path("mkdemo") + " --sheet '" +
                                   (dir / "sheets").string() + "'",
                               dir);
    ASSERT_EQ(r.status, 0) << r.err;
    // One page per model of the demo's model list, among the picture pages.
    EXPECT_TRUE(fs::is_regular_file(dir / "sheets/model_bruno.png"));
    EXPECT_TRUE(fs::is_regular_file(dir / "sheets/sprites.png"));
    // and one page per level of the level order
    EXPECT_TRUE(fs::is_regular_file(dir / "sheets/level_street.png"));
    EXPECT_TRUE(fs::is_regular_file(dir / "sheets/level_ship.png"));
}

}  // namespace
