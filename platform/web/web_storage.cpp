/*
 * Each file the save folder reports written is synced to the browser's storage; the first sync
 * returning nonzero prints one console warning.
 */
#include "platform/web/web_storage.h"

#include "core/console.h"
#include "platform/web/web_page.h"
#include "seam/save_dir.h"

namespace {

struct storage_state {
    bool warned = false;  // the storage refused a file once: said once
};

storage_state storage;

void store_saved_files() {
    if (vyk_web_storage_sync() == 0 || storage.warned) return;
    storage.warned = true;
    console_print("Warning: the browser does not keep the settings; they last until the page is left\n");
}

}  // namespace

void web_storage_open() {
    // Opening again resets warned, so each open may warn once.
    storage = storage_state{};
    save_set_written_hook(store_saved_files);
}

void web_storage_close() { save_set_written_hook(nullptr); }
