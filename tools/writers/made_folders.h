#pragma once
// Folders a command makes for what it writes, remembered so that a command
// that fails can take back the ones it left empty.

#include <filesystem>
#include <string>
#include <vector>

struct made_folders {
    std::vector<std::filesystem::path> made;  // in the order made, outermost first

    // Makes path and every missing folder above it. True when path is a
    // folder afterwards. False with "PATH: reason" in *error, naming the
    // first path that is a file or that cannot be made; folders made before
    // the failure stay in made.
    bool make(const std::filesystem::path& path, std::string* error);
    // Removes, innermost first, the folders made here that are still empty,
    // and forgets them all. A folder that holds anything stays.
    void remove_empty();
};
