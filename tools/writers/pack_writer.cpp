#include "tools/writers/pack_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

constexpr int SECTOR = 2048;
constexpr int64_t DIRECTORY_MAX = 262144;  // bytes the reader copies, in whole sectors from H's
constexpr int ENTRY_HEADER = 12;

struct layout {
    std::vector<int64_t> offsets;
    std::vector<int64_t> sizes;
    int64_t directory = 0;  // H
    int64_t total = 0;      // S
};

// The system's reason for the last failed call, or fallback when it left none.
std::string reason(const char* fallback) {
    return errno ? std::strerror(errno) : fallback;
}

void put_le32(std::vector<uint8_t>* out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Places every file. Messages about a source file name it; the others are
// led by where (the pack's path and ": ", or nothing).
bool plan(const pack_writer& writer, layout* out, std::string* error, const std::string& where) {
    const int align = writer.alignment > 0 ? writer.alignment : 1;
    int64_t position = 0;
    int64_t directory_bytes = 0;
    for (const pack_writer::entry& e : writer.entries) {
        if (e.name.empty() || e.name.find('\0') != std::string::npos) {
            *error = where + "invalid file name in pack: \"" + e.name + "\"";
            return false;
        }
        int64_t size = static_cast<int64_t>(e.bytes.size());
        if (!e.source.empty()) {
            std::error_code ec;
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
        position = (position + align - 1) / align * align;
        out->offsets.push_back(position);
        out->sizes.push_back(size);
        position += size;
        if (position > std::numeric_limits<int32_t>::max()) {
            *error = where + "pack too large: " + e.name + " ends past 2 GB";
            return false;
        }
        directory_bytes += ENTRY_HEADER + static_cast<int64_t>(e.name.size()) + 1;
    }
    out->directory = position;
    out->total = position + directory_bytes + 4;
    int64_t copied = out->total - out->directory / SECTOR * SECTOR;
    copied = (copied + SECTOR - 1) / SECTOR * SECTOR;
    if (copied > DIRECTORY_MAX || out->total > std::numeric_limits<int32_t>::max()) {
        *error = where + "pack directory too large (" + std::to_string(writer.entries.size()) + " files)";
        return false;
    }
    return true;
}

std::vector<uint8_t> directory_bytes(const pack_writer& writer, const layout& plan) {
    std::vector<uint8_t> out;
    for (std::size_t i = 0; i < writer.entries.size(); ++i) {
        const std::string& name = writer.entries[i].name;
        put_le32(&out, static_cast<uint32_t>(ENTRY_HEADER + name.size() + 1));
        put_le32(&out, static_cast<uint32_t>(plan.offsets[i]));
        put_le32(&out, static_cast<uint32_t>(plan.sizes[i]));
        out.insert(out.end(), name.begin(), name.end());
        out.push_back(0);
    }
    put_le32(&out, static_cast<uint32_t>(plan.directory));
    return out;
}

// Streams every file's contents and the directory to out, each at its place.
bool emit(const pack_writer& writer, const layout& plan, std::ostream& out, std::string* error) {
    std::vector<char> chunk(1 << 16);
    int64_t position = 0;
    auto pad_to = [&](int64_t to) {
        static const char zeros[SECTOR] = {};
        while (position < to) {
            int64_t n = to - position < SECTOR ? to - position : SECTOR;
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
                in.read(chunk.data(), left < static_cast<int64_t>(chunk.size()) ? left : chunk.size());
                out.write(chunk.data(), in.gcount());
                left -= in.gcount();
            }
            if (left != 0) {
                *error = e.source + ": cannot read (it changed or vanished while the pack was written)";
                return false;
            }
        }
        position += plan.sizes[i];
    }
    std::vector<uint8_t> directory = directory_bytes(writer, plan);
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
    layout p;
    std::ostringstream out;
    if (!plan(*this, &p, &message, "") || !emit(*this, p, out, &message)) {
        if (error) *error = message;
        return {};
    }
    std::string s = out.str();
    return std::vector<uint8_t>(s.begin(), s.end());
}

bool pack_writer::write(const std::string& path, std::string* error) const {
    layout p;
    if (!plan(*this, &p, error, path + ": ")) return false;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        *error = path + ": cannot write (it is a folder)";
        return false;
    }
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
        if (!out) {
            *error = path + ": cannot write (" + reason("write failed") + ")";
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::remove(temporary.c_str());
        *error = path + ": cannot write (" + ec.message() + ")";
        return false;
    }
    return true;
}
