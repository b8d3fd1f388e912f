#pragma once
// Test support: the fixture files made by other programs live in the shared
// folder beside the repository (VYK_SHARED_FIXTURES). CI always has it; a
// clone elsewhere may not, and then the tests that read them are skipped
// with a message instead of failing.

#include <gtest/gtest.h>

#include <filesystem>

#define VYK_NEED_SHARED_FIXTURES()                                                          \
    do {                                                                                    \
        if (!std::filesystem::is_directory(VYK_SHARED_FIXTURES))                            \
            GTEST_SKIP() << "no shared fixtures at " VYK_SHARED_FIXTURES " (next to the clone)"; \
    } while (0)
