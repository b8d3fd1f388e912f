// Finding the demo's folder from wherever the generator was started.

#include "demo_folder.h"

namespace fs = std::filesystem;

// True only when dir/data/models.txt is a regular file; the error_code overload means a filesystem
// failure counts as absent instead of throwing.
static bool holds_model_list(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "data/models.txt", ec);
}

bool demo_folder_check(const std::string& demo_dir, std::string* error) {
    std::error_code ec;
    if (!fs::is_directory(demo_dir, ec)) {
        *error = "'" + demo_dir + "' is not a folder (give the demo's folder, the one holding data/models.txt)";
        return false;
    }
    // A folder that exists but lacks the list gets its own message with the missing file's full
    // path.
    if (!holds_model_list(demo_dir)) {
        *error = "'" + (fs::path(demo_dir) / "data/models.txt").string() + "' is missing: '" + demo_dir +
                 "' is not the demo's folder";
        return false;
    }
    return true;
}

bool demo_folder_find(const fs::path& from, std::string* demo_dir, std::string* error) {
    std::error_code ec;
    fs::path start = fs::absolute(from, ec);
    // If the absolute path cannot be formed, the walk starts from the path as given.
    if (ec) start = from;
    for (fs::path at = start; !at.empty(); at = at.parent_path()) {
        if (holds_model_list(at / "demo")) {
            *demo_dir = (at / "demo").string();
            return true;
        }
        // A root is its own parent, so this ends the walk there instead of looping.
        if (at == at.parent_path()) break;
    }
    *error = "no demo folder: looked for demo/data/models.txt in '" + start.string() +
             "' and every folder above it; give DEMO_DIR";
    return false;
}
