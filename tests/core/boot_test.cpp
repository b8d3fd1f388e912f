/*
 * Checks that boot_detect_device picks the boot medium, base path and ISO-name mode from argument
 * 0, and that boot_file_path builds file names on that base. With ISO names on, the file name is
 * upper-cased with backslashes and ";1" appended; otherwise it is appended as given with the
 * base's slashes. The second test checks that an overlong result is cut to the buffer.
 */
#include <gtest/gtest.h>

#include "spine/boot.h"

namespace {

// One expected detection: argument 0, the medium, base path and ISO flag it should give, and one
// file name with the full path it should become.
struct boot_case {
    const char* program;  // argument 0, nullptr for no arguments
    int medium;
    const char* path;
    int iso;
    const char* name;      // a file name to build
    const char* full;      // its full path
};

TEST(BootPath, DetectsTheMediumAndBuildsPaths) {
    const boot_case cases[] = {
        {nullptr, BOOT_MEDIUM_HOST, "host:", 0, "vyk.pak", "host:vyk.pak"},
        {"cdrom0:\\CD.ELF;1", BOOT_MEDIUM_CD, "cdrom0:\\", 1, "vyk.pak", "cdrom0:\\VYK.PAK;1"},
        {"cdrom0:\\CD.ELF;1", BOOT_MEDIUM_CD, "cdrom0:\\", 1, "data/sprites/font", "cdrom0:\\DATA\\SPRITES\\FONT;1"},
        {"cdrom0:\\DVD.ELF;1", BOOT_MEDIUM_DVD, "cdrom0:\\", 1, "vyk.pak", "cdrom0:\\VYK.PAK;1"},
        {"cdrom0:\\SLUS_000.00;1", BOOT_MEDIUM_UNKNOWN, "cdrom0:\\", 0, "data/a", "cdrom0:\\data\\a"},
        {"mc0:/APPS/GAME.ELF", BOOT_MEDIUM_MEMORY_CARD, "mc0:/APPS/", 0, "data\\x", "mc0:/APPS/data/x"},
        {"host:vyk.elf", BOOT_MEDIUM_UNKNOWN, "host:", 0, "data/b", "host:data/b"},
        {"host://HOSTVYK.ELF", BOOT_MEDIUM_HOST, "host:", 0, "data/b", "host:data/b"},
        {"program", BOOT_MEDIUM_UNKNOWN, "program", 0, "x", "programx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program ? c.program : "(no arguments)");
        const char* argv[] = {c.program};
        // A null program is passed as argc 0 with no argv, and the expected base path is then
        // "host:".
        int medium = boot_detect_device(c.program ? 1 : 0, c.program ? argv : nullptr);
        EXPECT_EQ(medium, c.medium);
        EXPECT_STREQ(boot_path, c.path);
        EXPECT_EQ(boot_iso_names, c.iso);
        EXPECT_STREQ(boot_file_path(c.name), c.full);
    }
}

TEST(BootPath, OverlongPathsAreCutToTheBuffer) {
    const char* argv[] = {"host:x"};
    boot_detect_device(1, argv);
    std::string name(400, 'a');
    // 400 letters overflow the buffer, and the result keeps BOOT_PATH_SIZE - 1 characters plus its
    // terminator.
    EXPECT_EQ(std::string(boot_file_path(name.c_str())).size(), BOOT_PATH_SIZE - 1u);
}

}  // namespace
