#pragma once
// The memory card on the PC: a settings directory. Card paths such as
// "mc0:VYK/settings.sav" map to <dir>/VYK/settings.sav, where <dir> is
// --save-dir, else $XDG_CONFIG_HOME/vyk, else ~/.config/vyk. With no usable
// directory every call fails, as with a missing card.

#include <cstddef>
#include <string>

// Chooses the directory; an empty text picks the default. The directory is
// created on the first write.
void save_dir_set(const std::string& dir);
// The directory in use (empty when none could be found).
std::string save_dir_root();
// The real path of a card path, or "" for a path that leaves the directory.
std::string save_dir_path(const char* card_path);

// Reads up to max bytes; the count read, or -1 when the file cannot be read.
int save_read(const char* card_path, void* buffer, std::size_t max);
// True when the card path names an existing regular file.
bool save_exists(const char* card_path);
// Creates the folder (and the settings directory); 0 or -1.
int save_mkdir(const char* card_path);
// Writes size bytes under a temporary name and renames it into place, so a
// failed or interrupted write leaves the old file whole; 0 or -1.
int save_write(const char* card_path, const void* data, std::size_t size);

// Called after every file save_write has put in place (nullptr: none). A
// backend whose files live in memory until it stores them (the browser's)
// stores them here, before the game goes on.
using save_written_fn = void (*)();
void save_set_written_hook(save_written_fn hook);

// Test seam: the next writes fail after this many bytes (-1: never).
void save_set_write_fault(long fail_after_bytes);
