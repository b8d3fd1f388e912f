/*
 * Creates the missing folders of a path outermost first and records each one it made, so
 * remove_empty can take them back innermost first; folders that already existed are never
 * recorded, so they are never removed.
 */
#include "tools/writers/made_folders.h"

namespace fs = std::filesystem;

bool made_folders::make(const fs::path& path, std::string* error) {
    fs::path target = path;
    // A trailing separator leaves an empty file name, so the folder meant is the parent.
    if (!target.has_filename() && target.has_parent_path()) target = target.parent_path();  // "out/"
    // The missing folders from target upwards, up to the first one that exists.
    std::vector<fs::path> missing;
    for (fs::path at = target; !at.empty(); at = at.parent_path()) {
        std::error_code ec;
        fs::file_status status = fs::status(at, ec);
        if (fs::exists(status)) {
            if (!fs::is_directory(status)) {
                *error = at.string() + ": is a file, not a folder";
                return false;
            }
            break;
        }
        missing.push_back(at);
        // A root is its own parent, so the walk ends there.
        if (at == at.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        std::error_code ec;
        // False without an error means the folder exists already; it is not recorded.
        if (fs::create_directory(*it, ec)) {
            made.push_back(*it);
        } else if (ec) {
            *error = it->string() + ": cannot make the folder (" + ec.message() + ")";
            return false;
        }
    }
    return true;
}

void made_folders::remove_empty() {
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        std::error_code ec;
        // A folder whose check fails stays in place.
        if (fs::is_directory(*it, ec) && fs::is_empty(*it, ec) && !ec) fs::remove(*it, ec);
    }
    made.clear();
}
