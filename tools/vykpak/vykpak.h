#pragma once
// vykpak: builds, lists, extracts and checks pack files. Each command returns
// the process's exit status (0 done, 1 failed) and writes its errors to
// standard error, naming the file concerned.

#include <string>
#include <vector>

int vykpak_build(const std::string& dir, const std::string& out);
int vykpak_list(const std::string& pak);
int vykpak_extract(const std::string& pak, const std::string& dir, const std::vector<std::string>& names);
int vykpak_verify(const std::string& pak);

// Prints "vykpak: " and the formatted text and a line feed to standard error.
void vykpak_error(const char* format, ...) __attribute__((format(printf, 1, 2)));

// True when name, with backslashes read as slashes, is a relative path that
// stays inside the folder it is extracted to: not empty, no leading slash, no
// drive prefix ("C:"), no ".." part, not ending in a slash.
bool vykpak_safe_name(const std::string& name);
