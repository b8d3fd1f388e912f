#pragma once
// The settings folder in the browser: the page mounts it on the browser's
// storage (IndexedDB) and fills it before the game starts; every file the
// game saves there (under a temporary name, renamed into place) is written
// back to the storage before the game goes on, so it survives a reload.

// Starts writing every saved file back to the storage.
void web_storage_open();
void web_storage_close();
