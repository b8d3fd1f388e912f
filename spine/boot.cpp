/*
 * Turns the program's own path into a boot directory and a medium, and builds full file paths from
 * that directory. boot_detect_device cuts argv[0] at its last separator, keeps the directory in
 * boot_path, and picks the medium from how the file name (or, for memory cards, the directory)
 * begins, ignoring case. boot_file_path then joins boot_path and a name in one shared buffer.
 * Until boot_detect_device runs, paths are built on the default "host:" and without ISO names.
 */
#include "spine/boot.h"

#include <cctype>
#include <cstring>
#include <strings.h>

char boot_path[BOOT_PATH_SIZE] = "host:";
int boot_medium = BOOT_MEDIUM_HOST;
int boot_iso_names = 0;

namespace {

// The only buffer boot_file_path returns, so each call overwrites the previous result.
char full_path[BOOT_PATH_SIZE];

void set_boot_path(const char* text) {
    // strncpy leaves the copy unterminated when text has 255 or more characters, so the last byte
    // is set explicitly.
    std::strncpy(boot_path, text, BOOT_PATH_SIZE - 1);
    boot_path[BOOT_PATH_SIZE - 1] = '\0';
}

bool begins_with(const char* text, const char* word) {
    return strncasecmp(text, word, std::strlen(word)) == 0;
}

}  // namespace

int boot_detect_device(int argc, const char* const* argv) {
    boot_iso_names = 0;
    if (argc <= 0 || argv == nullptr || argv[0] == nullptr) {
        set_boot_path("host:");
        return boot_medium = BOOT_MEDIUM_HOST;
    }
    set_boot_path(argv[0]);
    // A slash is looked for first, then a backslash, then a colon. For "host:game.elf" only the
    // colon matches, leaving boot_path "host:" and file_name "game.elf".
    char* cut = std::strrchr(boot_path, '/');
    if (!cut) cut = std::strrchr(boot_path, '\\');
    if (!cut) cut = std::strrchr(boot_path, ':');
    if (!cut) return boot_medium = BOOT_MEDIUM_UNKNOWN;

    // The file-name part follows the separator; boot_path keeps the directory.
    char file_name[BOOT_PATH_SIZE];
    std::strcpy(file_name, cut + 1);
    cut[1] = '\0';

    if (begins_with(file_name, "cd")) {
        set_boot_path("cdrom0:\\");
        boot_iso_names = 1;
        return boot_medium = BOOT_MEDIUM_CD;
    }
    if (begins_with(file_name, "dvd")) {
        set_boot_path("cdrom0:\\");
        boot_iso_names = 1;
        return boot_medium = BOOT_MEDIUM_DVD;
    }
    if (begins_with(file_name, "host")) {
        set_boot_path("host:");
        return boot_medium = BOOT_MEDIUM_HOST;
    }
    // This tests the directory, not the file name: "mc0:/APP/x.elf" gives a memory card.
    // "host:game.elf" matches nothing and gives UNKNOWN.
    if (begins_with(boot_path, "mc")) return boot_medium = BOOT_MEDIUM_MEMORY_CARD;
    return boot_medium = BOOT_MEDIUM_UNKNOWN;
}

const char* boot_file_path(const char* name) {
    constexpr std::size_t limit = BOOT_PATH_SIZE - 1;
    std::size_t n = 0;
    char separator = '/';
    // The path separator is whichever of '/' or '\\' came last in boot_path, or '/' when there is
    // none. With "cdrom0:\\" and ISO names, "data/a.wav" becomes "cdrom0:\\DATA\\A.WAV;1".
    for (const char* p = boot_path; *p && n < limit; ++p) {
        if (*p == '/' || *p == '\\') separator = *p;
        full_path[n++] = *p;
    }
    for (const char* p = name; *p && n < limit; ++p) {
        char c = *p;
        if (c == '/' || c == '\\') c = separator;
        else if (boot_iso_names && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        full_path[n++] = c;
    }
    // n never passes 255, so the ";1" suffix is dropped or cut when there is no room, and the
    // terminator always fits.
    if (boot_iso_names) {
        if (n < limit) full_path[n++] = ';';
        if (n < limit) full_path[n++] = '1';
    }
    full_path[n] = '\0';
    return full_path;
}
