#pragma once
// Program version, printed as "V%X.%04X" (V1.0028), and the closing words of
// a normal quit.

constexpr int VYK_VERSION_MAJOR = 1;
constexpr int VYK_VERSION_MINOR = 0x28;

// The closing message of a normal quit: version and credits. A static text,
// never nullptr.
const char* game_credits_message();
