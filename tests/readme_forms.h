#pragma once
// The forms of date that the README's table of what the finder reads gives in its first column,
// each between backquotes: the tests read every one and the scan benchmark writes them into its
// text, so that a form added to the table is tested and measured without a second list.

#include <fstream>
#include <string>
#include <vector>

namespace nurukata::test {

inline std::vector<std::string> readmeForms(const char* readmePath) {
    std::ifstream readme(readmePath);
    std::vector<std::string> forms;
    bool inTable = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with("| you type |")) inTable = true;
        else if (inTable && !line.starts_with("|")) break;
        if (!inTable || line.starts_with("|---")) continue;
        const std::string cell = line.substr(1, line.find('|', 1) - 1);
        for (auto open = cell.find('`'); open != std::string::npos; open = cell.find('`', cell.find('`', open + 1) + 1))
            forms.push_back(cell.substr(open + 1, cell.find('`', open + 1) - open - 1));
    }
    return forms;
}

}  // namespace nurukata::test
