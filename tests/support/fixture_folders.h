#pragma once
// Test support: fixture files made by other programs, with what a correct
// reader must get from them. Two folders hold them: the project's own set
// (tests/fixtures, written by scripts/make_fixtures.py and committed), always
// there, and the shared folder beside the clone (VYK_SHARED_FIXTURES), read as
// well where it exists. A missing shared folder is neither a skip nor a
// failure; a missing own file fails the test that reads it.

#include <filesystem>
#include <string>
#include <vector>

enum class fixture_set { own, shared };

struct fixture_folder {
    fixture_set set;
    std::filesystem::path path;
    // For SCOPED_TRACE: which set, and where.
    std::string label() const { return (set == fixture_set::own ? "own fixtures at " : "shared fixtures at ") + path.string(); }
};

// The folders to read, the own set first; the shared one only when present.
inline std::vector<fixture_folder> fixture_folders() {
    std::vector<fixture_folder> folders{{fixture_set::own, std::filesystem::path(VYK_SOURCE_DIR) / "tests" / "fixtures"}};
    if (std::filesystem::is_directory(VYK_SHARED_FIXTURES)) folders.push_back({fixture_set::shared, VYK_SHARED_FIXTURES});
    return folders;
}
