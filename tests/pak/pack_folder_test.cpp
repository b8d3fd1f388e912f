// A folder of loose files read as a pack (-pak DIR): byte for byte the pack
// vykpak builds from it, found by the same names, refused by the same rules,
// and never a way to a file outside the folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "pak/pack.h"
#include "pak/pack_folder.h"
#include "pak_test_util.h"
#include "tests/support/run_tool.h"
#include "tests/support/test_folder.h"
#include "tools/writers/pack_writer.h"

namespace fs = std::filesystem;

namespace {

void spit(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string text_of(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The whole of name through the open pack, or "(none)" when it does not open.
std::string read_through_pack(const char* name) {
    int size = 0;
    char* text = pack_read_whole_file(name, "vyk.pak", &size);
    if (!text) return "(none)";
    std::string out(text, static_cast<std::size_t>(size));
    std::free(text);
    return out;
}

class PackFolder : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override { dir = fresh_test_folder("vyk-folder"); }
    void TearDown() override {
        pack_system_close();
        fs::remove_all(dir);
    }
    std::string game() const { return (dir / "game").string(); }

    // Opens the folder game as the pack; the halt message when it fails.
    std::string open_game() {
        try {
            pack_system_open(game().c_str(), "vyk.pak");
        } catch (const program_exit&) {
            return "(halted)";
        }
        return "";
    }
};

TEST_F(PackFolder, HoldsTheBytesOfThePackBuiltFromIt) {
    std::vector<uint8_t> big = pattern(40000, 3);  // across 16,384-byte blocks
    const std::vector<std::pair<std::string, std::string>> files = {
        {"data/empty.txt", ""},
        {"data/models.txt", "load Hero data/chars/hero.txt\n"},
        {"data/sprites/a.gif", text_of(big)},
        {"data/sprites/b.gif", "GIF89a"},
        {"vyk.txt", "top"},
    };
    pack_writer writer;  // what vykpak build writes: names in byte order, one sector each
    for (const auto& [name, bytes] : files) {
        spit(dir / "game" / name, bytes);
        writer.add(name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }
    std::vector<uint8_t> built = writer.to_bytes();
    ASSERT_FALSE(built.empty());

    pack_file file;
    std::string error;
    ASSERT_TRUE(pack_folder_open(game(), &file, &error)) << error;
    ASSERT_EQ(file.size, static_cast<int64_t>(built.size()));
    // Read in pieces that start and end inside files, gaps and the directory.
    std::vector<uint8_t> read(built.size());
    for (std::size_t at = 0; at < read.size(); at += 5000) {
        int n = static_cast<int>(std::min<std::size_t>(5000, read.size() - at));
        ASSERT_EQ(pack_file_read(file, static_cast<int64_t>(at), read.data() + at, n), n) << at;
    }
    EXPECT_TRUE(read == built);
    pack_file_close(&file);
}

TEST_F(PackFolder, NamesAreFoundByTheEnginesRuleAndNeverLeadOutside) {
    spit(dir / "game/data/Models.txt", "models");
    spit(dir / "game/data/levels/one.txt", "level");
    spit(dir / "secret.txt", "outside");
    spit(dir / "game/data/inner.txt", "inner");
    fs::create_symlink(dir / "secret.txt", dir / "game/data/out.txt");  // leads outside: left out
    fs::create_symlink(dir / "game/data/inner.txt", dir / "game/data/alias.txt");  // stays inside: read
    fs::create_symlink(dir / "game/data/levels", dir / "game/data/more");  // a folder: not followed
    fs::create_symlink(dir / "game/data/gone.txt", dir / "game/data/dangling.txt");

    console_capture console;
    ASSERT_EQ(open_game(), "");
    EXPECT_TRUE(pack_system_is_folder());
    const std::string absolute_secret = (dir / "secret.txt").string();  // outlives the table below
    const struct {
        const char* name;
        const char* contents;
    } cases[] = {
        {"data/models.txt", "models"},  {"DATA\\MODELS.TXT", "models"},   {"data\\Levels/ONE.txt", "level"},
        {"data/alias.txt", "inner"},    {"data/out.txt", "(none)"},       {"data/dangling.txt", "(none)"},
        {"data/more/one.txt", "(none)"}, {"../secret.txt", "(none)"},     {"data/../../secret.txt", "(none)"},
        {absolute_secret.c_str(), "(none)"},
    };
    for (const auto& c : cases) EXPECT_EQ(read_through_pack(c.name), c.contents) << c.name;
    // The names a check's suggestions and an online game's pack sum read: the links left out are not among them.
    EXPECT_EQ(pack_file_names(),
              (std::vector<std::string>{"data/Models.txt", "data/alias.txt", "data/inner.txt", "data/levels/one.txt"}));
    EXPECT_NE(console.text.find("'data/out.txt' is a link to no file inside the folder and is left out"),
              std::string::npos)
        << console.text;
    EXPECT_NE(console.text.find("'data/dangling.txt' is a link"), std::string::npos) << console.text;
}

TEST_F(PackFolder, NamesTheEngineCannotTellApartRefuseTheFolder) {
    const struct {
        std::vector<const char*> names;
        const char* says;
    } cases[] = {
        {{"data/a.txt", "data/A.TXT"}, "\"data/A.TXT\" and \"data/a.txt\" are the same name to the engine"},
        {{"data/a", "Data/A/b.txt"}, "\"data/a\" is a file and also the folder of \"Data/A/b.txt\""},
    };
    for (const auto& c : cases) {
        fs::remove_all(dir / "game");
        for (const char* name : c.names) spit(dir / "game" / name, "x");
        pack_file file;
        std::string error;
        EXPECT_FALSE(pack_folder_open(game(), &file, &error));
        EXPECT_EQ(error.rfind("'" + game() + "': ", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST_F(PackFolder, ADirectoryBeyondThePacksLimitIsRefusedAsAPackWouldBe) {
    // 70 names of about 3,800 bytes each: more directory than a pack may have.
    std::string part(250, 'd');
    std::string deep;
    for (int i = 0; i < 15; ++i) deep += part + std::to_string(i % 10) + "/";
    for (int i = 0; i < 70; ++i) spit(dir / "game" / (deep + std::to_string(i)), "");
    pack_file file;
    std::string error;
    EXPECT_FALSE(pack_folder_open(game(), &file, &error));
    EXPECT_EQ(error, "'" + game() + "': pack directory too large (70 files)");
    EXPECT_EQ(open_game(), "(halted)");
}

TEST_F(PackFolder, ARefreshSeesEditsAndKeepsTheOldPackWhenTheNewOneIsRefused) {
    spit(dir / "game/data/level.txt", "at 30\n");
    ASSERT_EQ(open_game(), "");
    EXPECT_EQ(read_through_pack("data/level.txt"), "at 30\n");

    spit(dir / "game/data/level.txt", "at 400\n");  // longer: a read before the refresh has the old size
    spit(dir / "game/data/new.txt", "new");
    std::string error;
    ASSERT_TRUE(pack_system_refresh(&error)) << error;
    EXPECT_EQ(read_through_pack("data/level.txt"), "at 400\n");
    EXPECT_EQ(read_through_pack("data/new.txt"), "new");
    EXPECT_EQ(pack_file_names(), (std::vector<std::string>{"data/level.txt", "data/new.txt"}));

    // A file open while the pack is read afresh would lose its place.
    int handle = pack_open("data/new.txt", "vyk.pak");
    ASSERT_GE(handle, 0);
    EXPECT_FALSE(pack_system_refresh(&error));
    EXPECT_NE(error.find("still being read"), std::string::npos) << error;
    pack_close(handle);

    spit(dir / "game/data/NEW.TXT", "clash");
    EXPECT_FALSE(pack_system_refresh(&error));
    EXPECT_NE(error.find("are the same name to the engine"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(read_through_pack("data/new.txt"), "new");  // the old pack stays in use
    EXPECT_EQ(pack_file_names(), (std::vector<std::string>{"data/level.txt", "data/new.txt"}));
}

TEST_F(PackFolder, ARefreshOfAPackFileSeesTheOneRebuiltUnderItsName) {
    pack_writer first, second;
    first.add("data/a.txt", std::string("first"));
    second.add("data/a.txt", std::string("second, longer"));
    std::string error;
    ASSERT_TRUE(first.write((dir / "game.pak").string(), &error)) << error;
    pack_system_open((dir / "game.pak").c_str(), "vyk.pak");
    EXPECT_FALSE(pack_system_is_folder());
    ASSERT_TRUE(second.write((dir / "game.pak").string(), &error)) << error;  // renamed into place
    EXPECT_EQ(read_through_pack("data/a.txt"), "first");
    ASSERT_TRUE(pack_system_refresh(&error)) << error;
    EXPECT_EQ(read_through_pack("data/a.txt"), "second, longer");

    std::ofstream(dir / "broken.pak") << "broken";  // put in place as an editor saves: a new file renamed
    fs::rename(dir / "broken.pak", dir / "game.pak");
    EXPECT_FALSE(pack_system_refresh(&error));
    EXPECT_NE(error.find("invalid pak header pointer"), std::string::npos) << error;
    EXPECT_EQ(read_through_pack("data/a.txt"), "second, longer");
}

}  // namespace
