#pragma once
// The boot medium and the paths of files on it.

constexpr int BOOT_PATH_SIZE = 256;

constexpr int BOOT_MEDIUM_UNKNOWN = -1;
constexpr int BOOT_MEDIUM_CD = 0;
constexpr int BOOT_MEDIUM_DVD = 1;
constexpr int BOOT_MEDIUM_HOST = 2;
constexpr int BOOT_MEDIUM_MEMORY_CARD = 3;

// The boot directory (at most 255 characters); every file on the boot medium
// is opened as boot_path followed by its name.
extern char boot_path[BOOT_PATH_SIZE];
extern int boot_medium;
// Set for CD and DVD: names become upper case with ";1" appended.
extern int boot_iso_names;

// Finds the boot medium from the program's own path (argument 0); sets
// boot_path and boot_iso_names and returns the medium (BOOT_MEDIUM_*).
int boot_detect_device(int argc, const char* const* argv);

// The full path of name on the boot medium. Returns a shared 256-byte buffer
// that the next call overwrites; overlong results are cut.
const char* boot_file_path(const char* name);
