#pragma once
// The model list ("data/models.txt"), the model table and the model cache.

// Reads the model list and carries out its lines; returns 1. Fatal on errors.
int model_list_load();
// Frees every loaded model and the animation pool.
void model_free_all();
// Frees every model cache entry.
void model_cache_clear();
