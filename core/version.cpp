/*
 * Builds the closing credits in one static buffer on each call; version digits 1 and 0x28 print as
 * V1.0028.
 */
#include "core/version.h"

#include <cstdio>

const char* game_credits_message() {
    static char text[256];
    std::snprintf(text, sizeof text,
                  "Vyk V%X.%04X, compile date: Sep 17 2004\n"
                  "Engine and demo game by the Vyk developers.\n"
                  "Thanks for playing!\n",
                  VYK_VERSION_MAJOR, VYK_VERSION_MINOR);
    return text;
}
