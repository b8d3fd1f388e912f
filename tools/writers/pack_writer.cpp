/*
 * Turns a pack_writer's entries into pack bytes in two passes, which to_bytes and write share.
 * plan measures every entry, opening each disk source to check it can be read, and asks
 * pack_layout_plan for the offsets. emit then streams each entry's contents at its offset, fills
 * the gaps with zeros and appends the directory from pack_layout_directory. to_bytes sends emit's
 * output to a string stream, while write sends it to a temporary file that is renamed over the
 * target only after every step has succeeded.
 */
#include "tools/writers/pack_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "pak/pack_directory.h"
#include "pak/pack_layout.h"

namespace {

// The system's reason for the last failed call, or fallback when it left none.
std::string reason(const char* fallback) {
    // Callers set errno to 0 just before the call they report on, so a value left by an earlier
    // call does not appear in the message.
    return errno ? std::strerror(errno) : fallback;
}

// The names of the entries, in the order added.
std::vector<std::string> names_of(const pack_writer& writer) {
    std::vector<std::string> names;
    for (const pack_writer::entry& e : writer.entries) names.push_back(e.name);
    return names;
}

// Measures every file and places it (pak/pack_layout.h). Messages about a
// source file name it; the others are led by where (the pack's path and
// ": ", or nothing).
bool plan(const pack_writer& writer, pack_layout* out, std::string* error, const std::string& where) {
    std::vector<int64_t> sizes;
    for (const pack_writer::entry& e : writer.entries) {
        int64_t size = static_cast<int64_t>(e.bytes.size());
        if (!e.source.empty()) {
            std::error_code ec;
            // The size is fixed here, at planning time; emit later copies exactly this many bytes,
            // even if the file has grown since.
            auto n = std::filesystem::file_size(e.source, ec);
            if (ec) {
                *error = e.source + ": cannot read (" + ec.message() + ")";
                return false;
            }
            // A file that cannot be opened is found before anything is written.
            errno = 0;
            std::FILE* f = std::fopen(e.source.c_str(), "rb");
            if (!f) {
                *error = e.source + ": cannot read (" + reason("cannot be opened") + ")";
                return false;
            }
            std::fclose(f);
            size = static_cast<int64_t>(n);
        }
        sizes.push_back(size);
    }
    std::string problem;
    // Layout problems name no source file, so they get the where prefix: "PATH: " from write and
    // nothing from to_bytes.
    if (!pack_layout_plan(names_of(writer), sizes, writer.alignment, out, &problem)) {
        *error = where + problem;
        return false;
    }
    return true;
}

// Streams every file's contents and the directory to out, each at its place.
bool emit(const pack_writer& writer, const pack_layout& plan, std::ostream& out, std::string* error) {
    std::vector<char> chunk(1 << 16);
    int64_t position = 0;
    // position counts the bytes already sent to out. pad_to writes zeros in pieces of at most
    // PACK_SECTOR_SIZE, so an entry ending at 5000 with the next at 6144 gets 1144 zeros.
    auto pad_to = [&](int64_t to) {
        static const char zeros[PACK_SECTOR_SIZE] = {};
        while (position < to) {
            int64_t n = to - position < PACK_SECTOR_SIZE ? to - position : PACK_SECTOR_SIZE;
            out.write(zeros, n);
            position += n;
        }
    };
    for (std::size_t i = 0; i < writer.entries.size(); ++i) {
        const pack_writer::entry& e = writer.entries[i];
        pad_to(plan.offsets[i]);
        if (e.source.empty()) {
            out.write(reinterpret_cast<const char*>(e.bytes.data()), static_cast<std::streamsize>(e.bytes.size()));
        } else {
            errno = 0;
            std::ifstream in(e.source, std::ios::binary);
            if (!in) {
                *error = e.source + ": cannot read (" + reason("cannot be opened") + ")";
                return false;
            }
            int64_t left = plan.sizes[i];
            while (in && left > 0) {
                // Reading stops at the planned size or at end of file; a file that has shrunk
                // leaves left above zero and fails below.
                in.read(chunk.data(), left < static_cast<int64_t>(chunk.size()) ? left : chunk.size());
                out.write(chunk.data(), in.gcount());
                left -= in.gcount();
            }
            if (left != 0) {
                *error = e.source + ": cannot read (it changed or vanished while the pack was written)";
                return false;
            }
        }
        // position advances by the planned size, which is what was copied for a disk source, so
        // the next pad_to starts from the right place.
        position += plan.sizes[i];
    }
    // The directory follows the last file with no padding before it.
    std::vector<uint8_t> directory = pack_layout_directory(names_of(writer), plan);
    out.write(reinterpret_cast<const char*>(directory.data()), static_cast<std::streamsize>(directory.size()));
    return true;
}

}  // namespace

void pack_writer::add(const std::string& name, const std::vector<uint8_t>& bytes) {
    entries.push_back(entry{name, bytes, ""});
}

void pack_writer::add(const std::string& name, const std::string& text) {
    entries.push_back(entry{name, std::vector<uint8_t>(text.begin(), text.end()), ""});
}

void pack_writer::add_file(const std::string& name, const std::string& source_path) {
    entries.push_back(entry{name, {}, source_path});
}

std::vector<uint8_t> pack_writer::to_bytes(std::string* error) const {
    std::string message;
    pack_layout p;
    std::ostringstream out;
    // The || short-circuits, so emit runs only after plan has succeeded; both failures fill the
    // same message.
    if (!plan(*this, &p, &message, "") || !emit(*this, p, out, &message)) {
        if (error) *error = message;
        return {};
    }
    std::string s = out.str();
    return std::vector<uint8_t>(s.begin(), s.end());
}

bool pack_writer::write(const std::string& path, std::string* error) const {
    pack_layout p;
    if (!plan(*this, &p, error, path + ": ")) return false;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        *error = path + ": cannot write (it is a folder)";
        return false;
    }
    // The pack is built beside the target, so a failure never touches an existing file at path; an
    // existing file with the .tmp name is truncated.
    std::string temporary = path + ".tmp";
    {
        errno = 0;
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            *error = path + ": cannot write (" + reason("cannot be created") + ")";
            return false;
        }
        errno = 0;
        if (!emit(*this, p, out, error)) {
            out.close();
            std::remove(temporary.c_str());
            return false;
        }
        out.close();
        // close flushes the buffered data, so a failed write may only show up after close.
        if (!out) {
            *error = path + ": cannot write (" + reason("write failed") + ")";
            std::remove(temporary.c_str());
            return false;
        }
    }
    // Only a successful rename replaces path; if it fails, the temporary file is removed and path
    // is left as it was.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::remove(temporary.c_str());
        *error = path + ": cannot write (" + ec.message() + ")";
        return false;
    }
    return true;
}
