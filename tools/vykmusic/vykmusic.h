#pragma once
// vykmusic: turns a WAV recording into a music file the engine streams, and
// describes music files. Each command returns the process status (0 or 1)
// and ends a failure with one line on standard error naming the file.

#include <cstdint>
#include <string>
#include <vector>

struct encode_options {
    std::string in_path, out_path;
    std::string title, artist;
    uint32_t rate = 0;  // 0: the recording's own, brought into 11025..44100
};

int vykmusic_encode(const encode_options& options);
int vykmusic_info(const std::string& path);

// The whole file, or false with the reason in *reason ("it is a folder",
// "not a plain file" for a device or a pipe, or the system's text).
bool read_whole_file(const std::string& path, std::vector<uint8_t>* bytes, std::string* reason);
// "vykmusic: " and the message on standard error; returns 1.
int fail(const char* format, ...) __attribute__((format(printf, 1, 2)));
