// The vykpak tool, run as a program: a folder packed, listed, extracted and
// verified gives back the same bytes; bad packs and unsafe names are refused.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "../support/run_tool.h"
#include "pak_test_util.h"
#include "tools/writers/pack_writer.h"

namespace fs = std::filesystem;

namespace {

void spit(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class Vykpak : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("vyk_vykpak_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    run_result run(const std::string& args) {
        return run_tool("vykpak", args, dir);
    }
    std::string at(const char* name) { return (dir / name).string(); }
};

TEST_F(Vykpak, BuildListExtractVerifyRoundTrip) {
    std::string big(40000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 300);
    std::map<std::string, std::string> files = {
        {"data/models.txt", "name hero\n"}, {"data/sprites/hero/idle1.gif", big},
        {"data/empty.txt", ""},             {"vyk.txt", "top level"},
    };
    for (const auto& [name, bytes] : files) spit(dir / "src" / name, bytes);

    ASSERT_EQ(run("build " + at("src") + " " + at("game.pak")).status, 0);
    run_result list = run("list " + at("game.pak"));
    ASSERT_EQ(list.status, 0) << list.err;
    // Names relative to the folder in byte order, contents on 2,048-byte sectors.
    std::istringstream lines(list.out);
    std::string name;
    long offset, size;
    auto expected = files.begin();
    while (lines >> name >> offset >> size) {
        ASSERT_NE(expected, files.end());
        EXPECT_EQ(name, expected->first);
        EXPECT_EQ(size, static_cast<long>(expected->second.size())) << name;
        EXPECT_EQ(offset % 2048, 0) << name;
        ++expected;
    }
    EXPECT_EQ(expected, files.end());

    ASSERT_EQ(run("extract " + at("game.pak") + " " + at("out")).status, 0);
    for (const auto& [file, bytes] : files) EXPECT_EQ(slurp(dir / "out" / file), bytes) << file;
    ASSERT_EQ(run("extract " + at("game.pak") + " " + at("one") + " 'DATA\\MODELS.TXT'").status, 0);
    EXPECT_EQ(slurp(dir / "one/data/models.txt"), "name hero\n");
    EXPECT_FALSE(fs::exists(dir / "one/vyk.txt"));

    EXPECT_EQ(run("verify " + at("game.pak")).status, 0);
    // The same pack with its last four bytes pointing past its end.
    std::string corrupt = slurp(dir / "game.pak");
    corrupt.replace(corrupt.size() - 4, 4, std::string("\xff\xff\xff\x7f", 4));
    spit(dir / "corrupt.pak", corrupt);
    run_result verify = run("verify " + at("corrupt.pak"));
    EXPECT_EQ(verify.status, 1);
    EXPECT_EQ(verify.err, "vykpak: " + at("corrupt.pak") + ": invalid pak header pointer\n");
    EXPECT_EQ(run("list " + at("corrupt.pak")).status, 1);
}

TEST_F(Vykpak, VerifyRefusesNamesTheReaderCannotTellApart) {
    pack_writer w;
    w.add("data/a.txt", std::string("one"));
    w.add("DATA\\A.TXT", std::string("two"));
    std::string error;
    ASSERT_TRUE(w.write(at("dup.pak"), &error)) << error;
    run_result r = run("verify " + at("dup.pak"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("\"data/a.txt\" and \"DATA\\A.TXT\""), std::string::npos) << r.err;
}

TEST_F(Vykpak, ExtractWritesNothingOutsideItsFolder) {
    pack_writer w;
    for (const char* name : {"../evil.txt", "/tmp/vyk_abs_evil.txt", "C:evil.txt", "ok/../../evil.txt",
                             "..\\evil.txt", "good/file.txt"})
        w.add(name, std::string("x"));
    std::string error;
    ASSERT_TRUE(w.write(at("bad.pak"), &error)) << error;
    run_result r = run("extract " + at("bad.pak") + " " + at("out/inner"));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(slurp(dir / "out/inner/good/file.txt"), "x");
    EXPECT_FALSE(fs::exists(dir / "out/evil.txt"));
    EXPECT_FALSE(fs::exists(dir / "evil.txt"));
    EXPECT_FALSE(fs::exists("/tmp/vyk_abs_evil.txt"));
    EXPECT_NE(r.err.find("refusing \"../evil.txt\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("refusing \"C:evil.txt\""), std::string::npos) << r.err;

    // A link inside the folder that leads out is not followed.
    fs::create_directories(dir / "linked");
    fs::create_directory_symlink(dir / "elsewhere", dir / "linked/good");
    fs::create_directories(dir / "elsewhere");
    r = run("extract " + at("bad.pak") + " " + at("linked") + " good/file.txt");
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(fs::exists(dir / "elsewhere/file.txt"));
}

TEST_F(Vykpak, BadArgumentsAndMissingFilesFail) {
    EXPECT_EQ(run("").status, 1);
    EXPECT_EQ(run("list").status, 1);
    run_result r = run("list " + at("none.pak"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(at("none.pak")), std::string::npos);
    EXPECT_EQ(run("build " + at("nofolder") + " " + at("x.pak")).status, 1);
}

}  // namespace
