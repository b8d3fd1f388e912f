#pragma once
// A small set of named files held in memory, served to the image readers in
// place of the pack (image_set_file_ops). Tests, fuzz targets and benchmarks
// use it to read pictures without building a pack file. Names match as in the
// pack: capitals and backslashes compare equal to lower case and slashes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gfx/image.h"

constexpr int MEMORY_FILE_HANDLES = 8;

// Forgets every file and closes every handle.
void memory_files_clear();
// Adds (or replaces) a file. The bytes are copied.
void memory_files_add(const char* name, const std::vector<uint8_t>& bytes);
void memory_files_add(const char* name, const uint8_t* data, size_t size);
// Handles currently open (a reader that closes what it opens leaves 0).
int memory_files_open_count();
// Names opened so far, successful or not, in order (cleared by memory_files_clear).
const std::vector<std::string>& memory_files_attempts();
// The ops to pass to image_set_file_ops.
const image_file_ops* memory_files_ops();
