// The tutorial "Your first level" (docs/tutorial) as a reader follows it: the
// demo pack taken apart, the tutorial's files put in, the lines it adds to
// the level order added, packed again; the check finds nothing wrong, and
// the built-in fighter plays the new level to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/run_tool.h"
#include "tests/support/test_folder.h"

namespace fs = std::filesystem;

TEST(Tutorial, TheFirstLevelPacksChecksCleanAndPlaysToItsEnd) {
    const fs::path dir = fresh_test_folder("vyk-tutorial");
    const fs::path tutorial = fs::path(VYK_SOURCE_DIR) / "docs/tutorial";
    const fs::path game = dir / "mygame";

    // build/vykpak extract build/vyk.pak mygame
    ASSERT_EQ(run_tool("vykpak", "extract '" VYK_BINARY_DIR "/vyk.pak' '" + game.string() + "'", dir).status, 0);
    // The tutorial's own files: the level and its background.
    fs::copy(tutorial / "mygame", game, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ASSERT_TRUE(fs::exists(game / "data/levels/pier.txt"));
    ASSERT_TRUE(fs::exists(game / "data/levels/pier/back.gif"));
    // cat docs/tutorial/levels-pier.txt >> mygame/data/levels.txt
    {
        std::ofstream order(game / "data/levels.txt", std::ios::app);
        order << slurp(tutorial / "levels-pier.txt");
    }
    // build/vykpak build mygame mygame.pak
    const fs::path pack = dir / "mygame.pak";
    ASSERT_EQ(run_tool("vykpak", "build '" + game.string() + "' '" + pack.string() + "'", dir).status, 0);

    const std::string vyk =
        tool_path("vyk") + " -pak '" + pack.string() + "' --save-dir '" + (dir / "save").string() + "' ";
    run_result check = run_command("cd '" + dir.string() + "' && " + vyk + "--check", dir);
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_NE(check.out.find("No problems found."), std::string::npos) << check.out;

    run_result played = run_command("cd '" + dir.string() + "' && timeout 300 " + vyk +
                                        "--headless --level data/levels/pier.txt --autoplay --screenshot pier.png",
                                    dir);
    EXPECT_EQ(played.status, 0) << played.out << played.err;
    EXPECT_NE(played.out.find("Autoplay: data/levels/pier.txt complete"), std::string::npos) << played.out;
    EXPECT_NE(played.out.find("View 440: level complete"), std::string::npos) << played.out;
    EXPECT_FALSE(slurp(dir / "pier.png").empty());
    fs::remove_all(dir);
}
