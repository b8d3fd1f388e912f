#pragma once
// The pack check (vyk --check): loads every model of the model list, the
// level order, every level file and every scene script it names, one file
// at a time, and reports each problem with its file, the line where one
// applies and the engine's own message.

#include "core/console.h"

// Checks the pack file already opened under the loaders' name pack (the
// caller opened it with pack_system_open). The report ("FILE:LINE: message"
// lines and a closing count) goes to report (standard output when nullptr).
// Leaves nothing loaded and the console sink restored to report. Returns the
// exit status: 0 when every file loads, 1 when a problem was found.
int data_check_pack(const char* pack, console_sink_fn report = nullptr, void* user = nullptr);

// Frees everything the loaders can leave behind (the level, the level order,
// models, the model cache, sprites, fonts and main_screen), quietly and in
// the order the loaders need. Safe when nothing is loaded.
void data_release_loaded();
