/*
 * Reads the level order file from the pack into a fixed table of up to five sets, each holding up
 * to 50 entries made with new. level_order_load clears any earlier order, reads the text and runs
 * its lines through level_order_kind. Each "set" line takes the next free set and makes it
 * current, so the "ifcomplete", "file", "scene" and "next" lines that follow fill that set. The
 * sets own their entries until level_order_clear deletes them; readers reach a set by index
 * through level_order_set.
 */
#include "data/level_order.h"

#include <iterator>
#include <new>

#include "core/exit.h"
#include "data/script.h"
#include "pak/pack.h"

namespace {

struct level_order_state {
    level_set sets[LEVEL_SET_CAPACITY] = {};
    int set_count = 0;
    // Stays nullptr until the first "set" line, and level_order_clear puts it back to nullptr.
    level_set* current = nullptr;  // the set that entries go into
};

level_order_state order;

// The set that entries go into; nullptr (a mistake reported) before the
// first "set" line.
level_set* current_set() {
    if (!order.current) script_problem("Error in level order: a set must be specified.");
    return order.current;
}

// With no current set the problem is already reported, so the line is dropped. A 51st entry in one
// set ends the program. The entry is zero-initialised, so next starts at 0 until a "next" line
// sets it.
void append_entry(const char* path, int32_t scene) {
    level_set* set = current_set();
    if (!set) return;
    if (set->count >= LEVEL_SET_ENTRY_CAPACITY)
        Shutdown("Too many entries in level order (max. %i)!", LEVEL_SET_ENTRY_CAPACITY);
    level_order_entry* entry = new (std::nothrow) level_order_entry{};
    if (!entry) Shutdown("Out of memory loading level order!");
    script_copy(entry->path, LEVEL_ENTRY_PATH_SIZE, path);
    entry->scene = scene;
    set->entries[set->count++] = entry;
}

// The commands of the level order. The order's state is the file's own
// (one level order), so the commands need no reader.
const script_command level_order_commands[] = {
    {"set", "NAME",
     [](void*, const char* line) {
         // A sixth "set" line ends the program. The set's count and entries are not reset here:
         // this relies on level_order_clear having emptied every set before the file is read.
         if (order.set_count >= LEVEL_SET_CAPACITY)
             Shutdown("Too many sets of levels (max %u)!", static_cast<unsigned>(LEVEL_SET_CAPACITY));
         level_set* set = &order.sets[order.set_count++];
         script_copy(set->name, LEVEL_SET_NAME_SIZE, script_arg(line, 1));
         set->ifcomplete = 0;
         order.current = set;
     }},
    {"ifcomplete", "N",
     [](void*, const char* line) {
         if (level_set* set = current_set()) set->ifcomplete = script_arg_number(line, 1);
     }},
    {"file", "LEVEL", [](void*, const char* line) { append_entry(script_arg(line, 1), 0); }},
    {"scene", "SCENE", [](void*, const char* line) { append_entry(script_arg(line, 1), 1); }},
    {"next", "",
     [](void*, const char*) {
         level_set* set = current_set();
         if (!set) return;
         // Marks the entry added last. For "file a", "file b", "next", only b gets next = 1.
         if (set->count == 0) return script_problem("Error in level order (next before file)!");
         set->entries[set->count - 1]->next = 1;
     }},
};

void level_order_unknown(void*, const char* line) {
    script_problem("Command '%s' not understood in level order!", script_arg(line, 0));
}

}  // namespace

const script_kind level_order_kind = {"level order", level_order_commands,
                                      static_cast<int>(std::size(level_order_commands)), level_order_unknown};

void level_order_load() {
    exit_reading reading(LEVEL_ORDER_FILE);  // a fatal end names the level order
    level_order_clear();
    script_text text;
    int size = 0;
    // Every case but SCRIPT_READ_OK ends the program through Shutdown, so script_run only sees a
    // text that was read in full.
    switch (script_read_file(LEVEL_ORDER_FILE, pack_name, &text, &size)) {
    case SCRIPT_READ_OK: break;
    case SCRIPT_READ_NOT_FOUND: Shutdown("Error loading level list from %s", LEVEL_ORDER_FILE);
    case SCRIPT_READ_NO_MEMORY:
        Shutdown("Not enough memory to allocate %i-byte buffer for file %s", size, LEVEL_ORDER_FILE);
    case SCRIPT_READ_SHORT: Shutdown("Read error accessing file %s", LEVEL_ORDER_FILE);
    }
    script_run(LEVEL_ORDER_FILE, text, level_order_kind, nullptr);
    // Problems reported by script_problem do not stop the load, but a file without any "set" line
    // ends the program here.
    if (order.set_count == 0) Shutdown("No levels were loaded!");
}

void level_order_clear() {
    // Walks all five slots rather than only set_count, and each set frees just its first count
    // entries.
    for (level_set& set : order.sets) {
        for (int i = 0; i < set.count; ++i) {
            delete set.entries[i];
            set.entries[i] = nullptr;
        }
        set.count = 0;
        set.name[0] = '\0';
        set.ifcomplete = 0;
    }
    order.set_count = 0;
    order.current = nullptr;
}

int level_order_set_count() { return order.set_count; }

const level_set* level_order_set(int index) {
    if (index < 0 || index >= order.set_count) return nullptr;
    return &order.sets[index];
}
