#pragma once
// vykpak: builds, lists, extracts and checks pack files. Each command returns
// the process's exit status (0 done, 1 failed) and writes its errors to
// standard error, one line each, naming the file concerned.

#include <string>
#include <vector>

#include "pak/pack_names.h"  // the rules for names: pack_safe_name, pack_name_problems

int vykpak_build(const std::string& dir, const std::string& out);
int vykpak_list(const std::string& pak);
// Refuses the whole pack (writing nothing, not even DIR) when two of its
// names would land on the same path; refuses each name that leads outside
// dir, and each of names the pack does not hold. DIR is made only when there
// is something to write, and the folders it made are taken back when they
// stay empty.
int vykpak_extract(const std::string& pak, const std::string& dir, const std::vector<std::string>& names);
// Checks the pack as the engine opens it, then its names (as extract would).
int vykpak_verify(const std::string& pak);

// Prints "vykpak: " and the formatted text and a line feed to standard error.
void vykpak_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
