// vykpak: the pack tool for people who make games with the engine.
#include <cstdio>
#include <cstring>

#include "tools/vykpak/vykpak.h"

namespace {

const char usage[] =
    "usage: vykpak build DIR OUT.pak          pack every file under DIR\n"
    "       vykpak list PAK                   name, offset and size of every file\n"
    "       vykpak extract PAK DIR [NAME...]  write the files (or the named ones) under DIR\n"
    "       vykpak verify PAK                 check the directory and every entry\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && (!std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "--help"))) {
        std::fputs(usage, stdout);
        return 0;
    }
    std::string command = argc >= 2 ? argv[1] : "";
    if (command == "build" && argc == 4) return vykpak_build(argv[2], argv[3]);
    if (command == "list" && argc == 3) return vykpak_list(argv[2]);
    if (command == "verify" && argc == 3) return vykpak_verify(argv[2]);
    if (command == "extract" && argc >= 4) return vykpak_extract(argv[2], argv[3], std::vector<std::string>(argv + 4, argv + argc));
    std::fputs(usage, stderr);
    return 1;
}
