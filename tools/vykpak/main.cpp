// vykpak: the pack tool for people who make games with the engine.
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "tools/vykpak/vykpak.h"

namespace {

const char usage[] =
    "usage: vykpak build DIR OUT.pak          pack every file under DIR\n"
    "       vykpak list PAK                   name, offset and size of every file\n"
    "       vykpak extract PAK DIR [NAME...]  write the files (or the named ones) under DIR\n"
    "       vykpak verify PAK                 check the directory, every entry and every name\n"
    "       vykpak --help                     this text\n"
    "Exit status 0 when the command did all it was asked, 1 otherwise.\n";

struct command {
    const char* name;
    const char* arguments;  // as the usage line gives them
    int least, most;        // counts of arguments after the command's name
};

const command commands[] = {
    {"build", "DIR OUT.pak", 2, 2},
    {"list", "PAK", 1, 1},
    {"extract", "PAK DIR [NAME...]", 2, 1 << 30},
    {"verify", "PAK", 1, 1},
};

bool is_help(const char* arg) { return !std::strcmp(arg, "-h") || !std::strcmp(arg, "--help"); }

int run(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(usage, stderr);
        return 1;
    }
    for (int i = 1; i < argc && std::strcmp(argv[i], "--"); ++i)
        if (is_help(argv[i])) {
            std::fputs(usage, stdout);
            return 0;
        }
    // Anything that starts with "-" before a "--" is an option, and vykpak
    // has none but --help; after "--" a word is a name even when it starts
    // with "-".
    std::vector<std::string> words;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        if (options && !std::strcmp(argv[i], "--")) {
            options = false;
        } else if (options && argv[i][0] == '-' && argv[i][1]) {
            vykpak_error("unknown option '%s' (vykpak --help lists the commands)", argv[i]);
            return 1;
        } else {
            words.push_back(argv[i]);
        }
    }
    const command* found = nullptr;
    for (const command& c : commands)
        if (!words.empty() && words[0] == c.name) found = &c;
    if (!found) {
        if (words.empty()) vykpak_error("no command (vykpak --help lists the commands)");
        else vykpak_error("unknown command '%s' (vykpak --help lists the commands)", words[0].c_str());
        return 1;
    }
    int count = static_cast<int>(words.size()) - 1;
    if (count < found->least || count > found->most) {
        vykpak_error("wrong number of arguments for %s; usage: vykpak %s %s", found->name, found->name,
                     found->arguments);
        return 1;
    }
    if (words[0] == "build") return vykpak_build(words[1], words[2]);
    if (words[0] == "list") return vykpak_list(words[1]);
    if (words[0] == "verify") return vykpak_verify(words[1]);
    return vykpak_extract(words[1], words[2], std::vector<std::string>(words.begin() + 3, words.end()));
}

}  // namespace

int main(int argc, char** argv) {
    // What the commands do not report themselves still ends with one line and
    // status 1, never with an abort.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        vykpak_error("out of memory");
    } catch (const std::exception& e) {
        vykpak_error("%s", e.what());
    }
    return 1;
}
