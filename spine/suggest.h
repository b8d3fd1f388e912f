#pragma once
// Names close to a mistaken one, for the messages that say which was meant
// (the pack check, quick play's level and hero).

#include <string>
#include <vector>

// The edit distance between a and b, letters compared without case: each
// letter put in, taken out or changed, and each swap of two neighbours,
// counts 1.
int suggest_distance(const std::string& a, const std::string& b);

// The candidate nearest to word when it is near enough to be what was meant
// (1 edit for words of up to 3 letters, 2 up to 8, 3 beyond), else "". Of
// equally near candidates the first is taken; an empty word has none.
std::string suggest_nearest(const std::string& word, const std::vector<std::string>& candidates);

// "a, b, c and d": the names joined for a sentence, the last two by last
// ("and", or "or" for a choice).
std::string suggest_list(const std::vector<std::string>& names, const char* last = "and");
