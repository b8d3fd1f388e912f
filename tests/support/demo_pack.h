#pragma once
// Test support: the demo pack the build made, opened as the pack system's
// pack. Tests that read the demo's own files start with it.

#include <gtest/gtest.h>

#include <string>

#include "pak/pack.h"
#include "pak/pack_file.h"

// Opens <build>/vyk.pak as the pack system's "vyk.pak" in the calling test:
// skips the test when the build made no demo pack, fails it when the pack
// is there but does not open. A macro, so that the skip and the failure end
// the test itself.
#define OPEN_DEMO_PACK()                                                                                    \
    do {                                                                                                    \
        const std::string demo_pack_path = std::string(VYK_BINARY_DIR) + "/vyk.pak";                        \
        pack_file demo_pack_file;                                                                           \
        int demo_pack_errno = 0;                                                                            \
        if (!pack_file_open_path(demo_pack_path.c_str(), &demo_pack_file, &demo_pack_errno))                \
            GTEST_SKIP() << "no demo pack at " << demo_pack_path;                                           \
        std::string demo_pack_error;                                                                        \
        ASSERT_TRUE(pack_system_open_from(demo_pack_file, demo_pack_path.c_str(), "vyk.pak", &demo_pack_error)) \
            << demo_pack_error;                                                                             \
    } while (0)
