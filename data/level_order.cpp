#include "data/level_order.h"
#include "pak/pack.h"

#include <new>

#include "core/exit.h"
#include "data/script.h"

namespace {

struct level_order_state {
    level_set sets[LEVEL_SET_CAPACITY] = {};
    int set_count = 0;
    level_set* current = nullptr;  // the set that entries go into
};

level_order_state order;

level_set* current_set() {
    if (!order.current) Shutdown("Error in level order: a set must be specified.");
    return order.current;
}

void append_entry(const char* path, int32_t scene) {
    level_set* set = current_set();
    if (set->count >= LEVEL_SET_ENTRY_CAPACITY)
        Shutdown("Too many entries in level order (max. %i)!", LEVEL_SET_ENTRY_CAPACITY);
    level_order_entry* entry = new (std::nothrow) level_order_entry{};
    if (!entry) Shutdown("Out of memory loading level order!");
    script_copy(entry->path, LEVEL_ENTRY_PATH_SIZE, path);
    entry->scene = scene;
    set->entries[set->count++] = entry;
}

void level_order_line(const char* line) {
    const char* command = script_arg(line, 0);
    if (script_word_is(command, "set")) {
        if (order.set_count >= LEVEL_SET_CAPACITY)
            Shutdown("Too many sets of levels (max %u)!", static_cast<unsigned>(LEVEL_SET_CAPACITY));
        level_set* set = &order.sets[order.set_count++];
        script_copy(set->name, LEVEL_SET_NAME_SIZE, script_arg(line, 1));
        set->ifcomplete = 0;
        order.current = set;
    } else if (script_word_is(command, "ifcomplete")) {
        current_set()->ifcomplete = script_number(script_arg(line, 1));
    } else if (script_word_is(command, "file")) {
        append_entry(script_arg(line, 1), 0);
    } else if (script_word_is(command, "scene")) {
        append_entry(script_arg(line, 1), 1);
    } else if (script_word_is(command, "next")) {
        level_set* set = current_set();
        if (set->count == 0) Shutdown("Error in level order (next before file)!");
        set->entries[set->count - 1]->next = 1;
    } else {
        Shutdown("Command '%s' not understood in level order!", command);
    }
}

}  // namespace

void level_order_load() {
    level_order_clear();
    script_text text;
    int size = 0;
    switch (script_read_file(LEVEL_ORDER_FILE, pack_name, &text, &size)) {
    case SCRIPT_READ_OK: break;
    case SCRIPT_READ_NOT_FOUND: Shutdown("Error loading level list from %s", LEVEL_ORDER_FILE);
    case SCRIPT_READ_NO_MEMORY:
        Shutdown("Not enough memory to allocate %i-byte buffer for file %s", size, LEVEL_ORDER_FILE);
    case SCRIPT_READ_SHORT: Shutdown("Read error accessing file %s", LEVEL_ORDER_FILE);
    }
    script_walk(LEVEL_ORDER_FILE, text, level_order_line);
    if (order.set_count == 0) Shutdown("No levels were loaded!");
}

void level_order_clear() {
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
