// STUB until the pack reader lands: the pack opens, holds no files, and
// every open returns -1.
#include "pak/pack.h"

void pack_system_open(const char*, const char*) {}
void pack_system_close() {}
int pack_open_stream(const char*, const char*, int, int) { return -1; }
int pack_open(const char*, const char*) { return -1; }
int pack_read(int, void*, int) { return -1; }
int pack_read_available(int, void*, int) { return -1; }
int pack_seek(int, int, int) { return -1; }
int pack_eof(int) { return -1; }
int pack_close(int) { return -1; }
void pack_cache_step() {}
