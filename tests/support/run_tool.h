#pragma once
// Test support: runs one of the built tools as a game maker would, with its
// standard output and standard error caught in files of a test folder.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

struct run_result {
    int status;  // exit status, -1 when the tool did not exit normally
    std::string out, err;
};

// The whole file as bytes ("" when it cannot be read).
inline std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Where the build put the tool.
inline std::string tool_path(const char* tool) { return std::string(VYK_BINARY_DIR) + "/" + tool; }

// Runs command (shell words), its output kept in dir/stdout and dir/stderr.
inline run_result run_command(const std::string& command, const std::filesystem::path& dir) {
    std::string line = "(" + command + ") >'" + (dir / "stdout").string() + "' 2>'" + (dir / "stderr").string() + "'";
    int raw = std::system(line.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir / "stdout"), slurp(dir / "stderr")};
}

// Runs VYK_BINARY_DIR/<tool> with args (shell words), its output kept in
// dir/stdout and dir/stderr.
inline run_result run_tool(const char* tool, const std::string& args, const std::filesystem::path& dir) {
    return run_command(tool_path(tool) + " " + args, dir);
}

// The same, started in the folder dir, so that args can name its files
// without their folder.
inline run_result run_tool_in(const char* tool, const std::string& args, const std::filesystem::path& dir) {
    return run_command("cd '" + dir.string() + "' && " + tool_path(tool) + " " + args, dir);
}

// The lines of text (a last line without its line feed counts).
inline int line_count(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines + (!text.empty() && text.back() != '\n');
}

// What a tool must answer: on success (status 0) the text in its standard
// output and nothing on standard error; on failure exactly one line on
// standard error that starts with the tool's name and holds the text.
inline void expect_tool_answer(const std::string& tool, const run_result& r, int status, const std::string& says) {
    EXPECT_EQ(r.status, status) << r.err;
    if (status == 0) {
        EXPECT_NE(r.out.find(says), std::string::npos) << r.out;
        EXPECT_EQ(r.err, "");
    } else {
        EXPECT_EQ(line_count(r.err), 1) << r.err;
        EXPECT_EQ(r.err.rfind(tool + ": ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
    }
}
