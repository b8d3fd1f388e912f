#pragma once
// Test support: a folder of its own for each test that runs the program or
// a tool, and the timer readings of replay files the tests write.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// <temp>/<prefix>-<test name>-<process>, emptied and made afresh. The
// process number keeps runs of other builds on the machine apart.
inline std::filesystem::path fresh_test_folder(const std::string& prefix) {
    std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) /
        (prefix + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
         std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The hardware timer reading a replay gives for present `frame` (from 0) of a
// run at 60 presents a second: 262.5 counts each, 16 bits.
inline unsigned replay_timer_at(int frame) {
    return static_cast<unsigned>(static_cast<long long>((frame + 1) * 262.5) & 0xffff);
}
