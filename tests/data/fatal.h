#pragma once
// Runs code that is expected to end through the fatal shutdown and hands back
// what the console printed, so a test can look for the engine's message.

#include <functional>
#include <string>

#include "core/exit.h"
#include "tests/support/capture.h"

// The console text of fn, which must end with program_exit{1}; a marker
// instead when it returned or ended otherwise.
inline std::string fatal_text(const std::function<void()>& fn) {
    console_capture capture;
    try {
        fn();
    } catch (const program_exit& end) {
        return end.status == 1 ? capture.text() : "(exit status " + std::to_string(end.status) + ")";
    }
    return "(returned without a fatal error)";
}

// The message of fn's "Shutdown() called: ..." line, up to its first line end.
inline std::string fatal_message(const std::function<void()>& fn) {
    std::string text = fatal_text(fn);
    const std::string head = "Shutdown() called: ";
    std::size_t at = text.find(head);
    if (at == std::string::npos) return text;
    std::size_t end = text.find('\n', at);
    return text.substr(at + head.size(), end == std::string::npos ? std::string::npos : end - at - head.size());
}
