#pragma once
// The demo's folder: the hand-written texts of the demo game, found by its
// model list data/models.txt.

#include <filesystem>
#include <string>

// Whether demo_dir holds data/models.txt. False with a message naming the
// file that is missing.
bool demo_folder_check(const std::string& demo_dir, std::string* error);

// The folder "demo" in from or in the nearest folder above it that holds
// demo/data/models.txt, so that a command run anywhere inside the
// repository finds it. False with a message saying where it looked.
bool demo_folder_find(const std::filesystem::path& from, std::string* demo_dir, std::string* error);
