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
#include <vector>

#include "../support/run_tool.h"
#include "pak_test_util.h"
#include "tools/writers/pack_writer.h"

namespace fs = std::filesystem;

namespace {

// Creates missing parent folders first; the whole string is written, embedded zero bytes included.
void spit(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Each test gets a fresh folder named after the process id and the test name, so concurrent runs
// and tests never share files. The folder is wiped before and after the test.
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
    // A full path under the test folder, so the arguments do not depend on where the tool runs.
    std::string at(const char* name) { return (dir / name).string(); }
};

// The map keeps names in byte order, the order list is expected to print them in. big starts with
// a zero byte, so its contents cannot be handled as text.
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
    // Reading stops at the first line that does not parse as name, offset and size. The check
    // after the loop then requires every file to have been listed.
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
    // Extracting one entry by a name-rule spelling writes only that entry, under its stored
    // spelling.
    ASSERT_EQ(run("extract " + at("game.pak") + " " + at("one") + " 'DATA\\MODELS.TXT'").status, 0);
    EXPECT_EQ(slurp(dir / "one/data/models.txt"), "name hero\n");
    EXPECT_FALSE(fs::exists(dir / "one/vyk.txt"));

    EXPECT_EQ(run("verify " + at("game.pak")).status, 0);
    // The same pack with its last four bytes pointing past its end.
    std::string corrupt = slurp(dir / "game.pak");
    corrupt.replace(corrupt.size() - 4, 4, std::string("\xff\xff\xff\x7f", 4));
    spit(dir / "corrupt.pak", corrupt);
    run_result verify = run("verify " + at("corrupt.pak"));
    // verify fails with exactly this line, and list refuses the same pack too.
    EXPECT_EQ(verify.status, 1);
    EXPECT_EQ(verify.err, "vykpak: " + at("corrupt.pak") + ": invalid pak header pointer\n");
    EXPECT_EQ(run("list " + at("corrupt.pak")).status, 1);
}

// pack_writer accepts two spellings that the name rule maps to one name, but verify rejects the
// pack and names both of them.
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

// Every name but good/file.txt climbs out of out/inner or is an absolute or drive-prefixed path.
// Extract refuses those, still writes good/file.txt, and ends with status 1.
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
    // linked/good points at elsewhere, so writing good/file.txt under linked would land in
    // elsewhere. The link is made before its target exists.
    fs::create_directory_symlink(dir / "elsewhere", dir / "linked/good");
    fs::create_directories(dir / "elsewhere");
    r = run("extract " + at("bad.pak") + " " + at("linked") + " good/file.txt");
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(fs::exists(dir / "elsewhere/file.txt"));
}

// Every bad input ends with status 1 and one line on standard error that
// says what is wrong, never with a signal.
TEST_F(Vykpak, EveryBadInputEndsWithOneLine) {
    spit(dir / "src/a.txt", "one");
    spit(dir / "src/sub/b.txt", "two");
    spit(dir / "text.txt", "hello, not a pack");
    spit(dir / "empty", "");
    fs::create_directories(dir / "folder");
    // The arguments in these cases are names relative to the test folder, where good.pak and the
    // other files were made.
    ASSERT_EQ(run_tool_in("vykpak", "build src good.pak", dir).status, 0);
    std::string good = slurp(dir / "good.pak");
    // cut.pak is good.pak without its last byte.
    spit(dir / "cut.pak", good.substr(0, good.size() - 1));

    struct bad_input {
        const char* args;
        int status;
        const char* says;  // in standard error, or in standard output for status 0
    };
    // Each case names its status and a piece of text that must appear. Help succeeds, even after a
    // command; every other case fails with 1.
    const bad_input cases[] = {
        {"--help", 0, "usage: vykpak build"},
        {"verify good.pak --help", 0, "usage: vykpak build"},
        {"--bogus", 1, "unknown option '--bogus'"},
        {"list -x good.pak", 1, "unknown option '-x'"},
        {"frob good.pak", 1, "unknown command 'frob'"},
        {"list", 1, "wrong number of arguments for list"},
        {"verify good.pak good.pak", 1, "wrong number of arguments for verify"},
        {"build src", 1, "wrong number of arguments for build"},
        {"list folder", 1, "folder: is a folder, not a pack"},
        {"list empty", 1, "empty: is empty"},
        {"verify text.txt", 1, "text.txt: "},
        {"verify missing.pak", 1, "missing.pak: cannot open (No such file or directory)"},
        {"verify cut.pak", 1, "cut.pak: "},
        {"extract cut.pak out", 1, "cut.pak: "},
        {"extract good.pak text.txt/out", 1, "text.txt: is a file, not a folder"},
        {"build missing out.pak", 1, "missing: no such folder"},
        {"build text.txt out.pak", 1, "text.txt: not a folder"},
        {"build src folder", 1, "folder: is a folder"},
        {"build src text.txt/out.pak", 1, "text.txt/out.pak: cannot write (Not a directory)"},
    };
    for (const bad_input& c : cases) {
        SCOPED_TRACE(c.args);
        run_result r = run_tool_in("vykpak", c.args, dir);
        expect_tool_answer("vykpak", r, c.status, c.says);
    }
    // Without any argument the usage goes to standard error.
    run_result bare = run_tool_in("vykpak", "", dir);
    // Without arguments the usage counts as an error.
    EXPECT_EQ(bare.status, 1);
    EXPECT_NE(bare.err.find("usage: vykpak build"), std::string::npos);
    // Nothing was left behind by the failed commands.
    for (const char* left : {"out", "out.pak", "folder.tmp", "text.txt/out.pak.tmp"})
        EXPECT_FALSE(fs::exists(dir / left)) << left;
    // The failed build into folder left it as empty as before.
    EXPECT_TRUE(fs::is_empty(dir / "folder"));
}

// verify flags every name extract would refuse, and extract writes nothing
// of a pack in which two names land on the same path.
TEST_F(Vykpak, VerifyFlagsEveryNameExtractRefuses) {
    // Each case adds its names to a pack that also holds good.txt.
    struct name_case {
        std::vector<std::string> names;  // besides "good.txt"
        const char* verify_says;
        bool whole_pack;  // extract writes nothing, not even its folder
    };
    const name_case cases[] = {
        {{"../evil.txt"}, "\"../evil.txt\" is not a path inside", false},
        {{"..\\evil.txt"}, "\"..\\evil.txt\" is not a path inside", false},
        {{"ok/../../evil.txt"}, "\"ok/../../evil.txt\" is not a path inside", false},
        {{"/tmp/vyk_abs_evil.txt"}, "\"/tmp/vyk_abs_evil.txt\" is not a path inside", false},
        {{"C:evil.txt"}, "\"C:evil.txt\" is not a path inside", false},
        {{"data/"}, "\"data/\" is not a path inside", false},
        {{"data/."}, "\"data/.\" is not a path inside", false},
        {{"data/a.txt", "DATA\\A.TXT"}, "\"data/a.txt\" and \"DATA\\A.TXT\" are the same name", true},
        {{"data/a.txt", "data/a.txt"}, "\"data/a.txt\" and \"data/a.txt\" are the same name", true},
        {{"data", "DATA/a.txt"}, "\"data\" is a file and also the folder of \"DATA/a.txt\"", true},
    };
    for (const name_case& c : cases) {
        SCOPED_TRACE(c.verify_says);
        pack_writer w;
        w.add("good.txt", std::string("kept"));
        for (const std::string& name : c.names) w.add(name, std::string("x"));
        std::string error;
        ASSERT_TRUE(w.write(at("names.pak"), &error)) << error;
        run_result verify = run("verify " + at("names.pak"));
        EXPECT_EQ(verify.status, 1);
        // verify reports one line, not one per bad name.
        EXPECT_EQ(line_count(verify.err), 1) << verify.err;
        EXPECT_NE(verify.err.find(c.verify_says), std::string::npos) << verify.err;

        // out is removed so each extract starts without a folder, which the whole_pack check
        // relies on.
        fs::remove_all(dir / "out");
        run_result extract = run("extract " + at("names.pak") + " " + at("out"));
        EXPECT_EQ(extract.status, 1);
        // When two names collide, or one name is both a file and a folder, extract refuses the
        // whole pack and creates no folder. A single bad path is skipped instead, and good.txt is
        // still written.
        if (c.whole_pack) {
            EXPECT_NE(extract.err.find("nothing extracted"), std::string::npos) << extract.err;
            EXPECT_FALSE(fs::exists(dir / "out"));
        } else {
            EXPECT_NE(extract.err.find("refusing"), std::string::npos) << extract.err;
            EXPECT_EQ(slurp(dir / "out/good.txt"), "kept");
        }
    }
    // The absolute name was never written anywhere.
    EXPECT_FALSE(fs::exists("/tmp/vyk_abs_evil.txt"));
}

TEST_F(Vykpak, ExtractOfNamesNotInThePackLeavesNoFolder) {
    pack_writer w;
    w.add("data/a.txt", std::string("one"));
    std::string error;
    ASSERT_TRUE(w.write(at("game.pak"), &error)) << error;
    run_result r = run("extract " + at("game.pak") + " " + at("out/deeper") + " data/b.txt");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "vykpak: " + at("game.pak") + ": no file \"data/b.txt\"\n");
    // Not even out, the parent of the target folder, is created.
    EXPECT_FALSE(fs::exists(dir / "out"));
    // One name found, one not: the found one is written, the status is still 1.
    r = run("extract " + at("game.pak") + " " + at("out/deeper") + " data/b.txt DATA/A.TXT");
    // A missing name keeps the status at 1 even when another name is written.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(slurp(dir / "out/deeper/data/a.txt"), "one");
}

// A file the build cannot open is named as unreadable, and neither the pack
// nor its temporary file is left. Run as an ordinary user: a file closed to
// everyone is still open to the super-user.
TEST_F(Vykpak, BuildReportsAnUnreadableFileAsUnreadable) {
    spit(dir / "src/open.txt", "open");
    spit(dir / "src/closed.txt", "closed");
    // With no permissions at all, the file cannot be read by an ordinary user.
    fs::permissions(dir / "src/closed.txt", fs::perms::none);
    std::string as_user;
    // As the super-user the permissions would not stop the read, so the tool runs under other user
    // and group ids through setpriv. The test skips when setpriv is unavailable.
    if (geteuid() == 0) {
        if (std::system("setpriv --help >/dev/null 2>&1") != 0) GTEST_SKIP() << "running as root without setpriv";
        as_user = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        // Opens the test folder to all, so the tool under those ids can reach the files and write
        // the pack.
        fs::permissions(dir, fs::perms::all);
    }
    // run_command takes a whole command line, which lets the setpriv prefix go before the tool's
    // path.
    run_result r = run_command(as_user + tool_path("vykpak") + " build " + at("src") + " " + at("game.pak"), dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "vykpak: " + at("src/closed.txt") + ": cannot read (Permission denied)\n");
    EXPECT_FALSE(fs::exists(dir / "game.pak"));
    // Neither the pack nor its .tmp sibling remains after the failure.
    EXPECT_FALSE(fs::exists(dir / "game.pak.tmp"));
}

TEST_F(Vykpak, BadArgumentsAndMissingFilesFail) {
    EXPECT_EQ(run("").status, 1);
    EXPECT_EQ(run("list").status, 1);
    run_result r = run("list " + at("none.pak"));
    EXPECT_EQ(r.status, 1);
    // The error names the missing pack by its full path.
    EXPECT_NE(r.err.find(at("none.pak")), std::string::npos);
    EXPECT_EQ(run("build " + at("nofolder") + " " + at("x.pak")).status, 1);
}

}  // namespace
