/*
 * Finds near misses for mistaken names. suggest_distance computes a case-blind edit distance that
 * also counts swapped neighbours, suggest_nearest takes the first candidate within a limit set by
 * the word's length, and suggest_list joins names into a sentence.
 */
#include "spine/suggest.h"

#include <algorithm>
#include <cctype>

namespace {

char fold(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

int suggest_distance(const std::string& a, const std::string& b) {
    // Rows of the table of distances between prefixes: the one before the
    // previous (for swaps), the previous and the current.
    const std::size_t n = b.size();
    // Three rows of b.size() + 1 entries keep memory linear. "before" holds row i - 2, which the
    // swap check needs.
    std::vector<int> before(n + 1), previous(n + 1), current(n + 1);
    for (std::size_t j = 0; j <= n; ++j) previous[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= n; ++j) {
            const int change = fold(a[i - 1]) == fold(b[j - 1]) ? 0 : 1;
            int d = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + change});
            // Swap of neighbours: for "ab" against "ba", two changes would cost 2, but before[0] +
            // 1 gives 1.
            if (i > 1 && j > 1 && fold(a[i - 1]) == fold(b[j - 2]) && fold(a[i - 2]) == fold(b[j - 1]))
                d = std::min(d, before[j - 2] + 1);
            current[j] = d;
        }
        before.swap(previous);
        previous.swap(current);
    }
    // After the last rotation, previous holds the final row. An empty a leaves row 0, whose last
    // entry is n.
    return previous[n];
}

std::string suggest_nearest(const std::string& word, const std::vector<std::string>& candidates) {
    if (word.empty()) return "";
    const int allowed = word.size() <= 3 ? 1 : word.size() <= 8 ? 2 : 3;
    // Starting one past the limit means only a distance within it can win. The strict < keeps the
    // first of equal candidates, so "spwan" (limit 2) matches "spawn" at distance 1.
    int best = allowed + 1;
    std::string nearest;
    for (const std::string& c : candidates) {
        const int d = suggest_distance(word, c);
        if (d < best) {
            best = d;
            nearest = c;
        }
    }
    return nearest;
}

std::string suggest_list(const std::vector<std::string>& names, const char* last) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // With names a, b, c and last "or" this builds "a, b or c". One name is returned alone,
        // and no names give "".
        if (i > 0) out += i + 1 == names.size() ? std::string(" ") + last + " " : std::string(", ");
        out += names[i];
    }
    return out;
}
