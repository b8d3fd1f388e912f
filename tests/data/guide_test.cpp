// The game makers' guide (docs/guide.md) against the readers' command
// tables: every command of every kind of text file is in the guide with its
// arguments as the table gives them, and the guide lists no command the
// readers do not have.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/level.h"
#include "data/level_order.h"
#include "data/model.h"
#include "data/model_list.h"
#include "game/scene.h"

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

struct guide_section {
    std::string heading;             // the "## " line
    std::vector<std::string> lines;  // up to the next "## " line
};

std::vector<guide_section> read_guide() {
    std::ifstream in(VYK_SOURCE_DIR "/docs/guide.md");
    std::vector<guide_section> sections;
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0)
            sections.push_back({line, {}});
        else if (!sections.empty())
            sections.back().lines.push_back(line);
    }
    return sections;
}

// The commands of a section: the first cells of the rows of every table
// whose heading row starts with "| Command |", as "word ARGUMENTS" with a
// cell's "\|" read as "|".
std::set<std::string> guide_commands(const guide_section& section) {
    std::set<std::string> commands;
    bool in_command_table = false;
    for (const std::string& line : section.lines) {
        if (line.rfind("| Command |", 0) == 0) {
            in_command_table = true;
            continue;
        }
        if (line.rfind("|", 0) != 0) {
            in_command_table = false;
            continue;
        }
        if (!in_command_table || line.rfind("| `", 0) != 0) continue;
        const std::size_t end = line.find("` |", 3);
        if (end == std::string::npos) continue;
        std::string cell = line.substr(3, end - 3);
        std::string command;
        for (std::size_t i = 0; i < cell.size(); ++i) {
            if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == '|') continue;
            command += cell[i];
        }
        commands.insert(command);
    }
    return commands;
}

std::set<std::string> table_commands(const script_kind& kind) {
    std::set<std::string> commands;
    for (int i = 0; i < kind.count; ++i) {
        const script_command& c = kind.commands[i];
        commands.insert(c.arguments[0] ? std::string(c.word) + " " + c.arguments : std::string(c.word));
    }
    return commands;
}

TEST(Guide, ListsEveryCommandOfEveryReaderWithItsArgumentsAndNoOther) {
    const std::vector<guide_section> sections = read_guide();
    ASSERT_FALSE(sections.empty()) << "no docs/guide.md under " VYK_SOURCE_DIR;
    const script_kind* kinds[] = {&model_list_kind, &model_file_kind, &level_order_kind, &level_file_kind,
                                  &scene_kind};
    for (const script_kind* kind : kinds) {
        // The kind's section: the one "## " heading that names it.
        const guide_section* found = nullptr;
        int matches = 0;
        for (const guide_section& s : sections) {
            if (lower(s.heading).find(kind->name) != std::string::npos) {
                found = &s;
                ++matches;
            }
        }
        ASSERT_EQ(matches, 1) << "the guide needs one section whose heading names the " << kind->name;
        const std::set<std::string> in_guide = guide_commands(*found);
        const std::set<std::string> in_table = table_commands(*kind);
        for (const std::string& c : in_table)
            EXPECT_TRUE(in_guide.count(c)) << "the guide's " << found->heading << " lacks `" << c << "`";
        for (const std::string& c : in_guide)
            EXPECT_TRUE(in_table.count(c)) << "the guide's " << found->heading << " lists `" << c
                                           << "`, which the " << kind->name << " reader does not have so";
    }
}

}  // namespace
