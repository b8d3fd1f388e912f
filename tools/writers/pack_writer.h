#pragma once
// Builds pack files: files are added by name (from memory or from a file on
// disk), then written out with each file's contents starting on a 2,048-byte
// sector, the directory after the last file and its offset in the last four
// bytes. Used by vykpak, by tests to build fixture packs in code and by the
// demo generator.

#include <cstdint>
#include <string>
#include <vector>

#include "pak/pack_layout.h"

constexpr int PACK_WRITER_ALIGNMENT = PACK_LAYOUT_ALIGNMENT;

struct pack_writer {
    struct entry {
        std::string name;
        std::vector<uint8_t> bytes;  // the contents, when source is empty
        std::string source;          // else a file read when the pack is written
    };

    // Each file's contents start at a multiple of this many bytes (1 = packed
    // tightly).
    int alignment = PACK_WRITER_ALIGNMENT;
    // In the order added; the directory keeps that order.
    std::vector<entry> entries;

    void add(const std::string& name, const std::vector<uint8_t>& bytes);
    void add(const std::string& name, const std::string& text);
    // The contents of source_path, read when the pack is written.
    void add_file(const std::string& name, const std::string& source_path);

    // The whole pack in memory. Empty, with a message in *error (when given),
    // when a rule below is broken or a source file cannot be read.
    std::vector<uint8_t> to_bytes(std::string* error = nullptr) const;
    // Writes the pack to path through a temporary file renamed into place, so
    // a failed write leaves an existing file whole. False with a one-line
    // message that starts with the file concerned: "SOURCE: cannot read
    // (reason)" for a source file that cannot be opened or read (checked
    // before anything is written), else "PATH: " and the reason.
    // Refused: an empty name or one holding a zero byte, contents past the
    // 32-bit offsets, a directory beyond what the reader accepts, a path that
    // is a folder.
    bool write(const std::string& path, std::string* error) const;
};
