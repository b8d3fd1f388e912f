#pragma once
// Program version, printed as "V%X.%04X" (V1.0028).

constexpr int VYK_VERSION_MAJOR = 1;
constexpr int VYK_VERSION_MINOR = 0x28;
