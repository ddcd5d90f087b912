#pragma once
// What --annotate may change in a text: nothing but pieces "〔…〕" inserted. A judge of its own,
// which knows nothing of where dates stand, shared by the tests and the scanner's fuzz target.

#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace nurukata::test {

// True when `annotated` is `text` with pieces inserted, each "〔", then no 〔 or 〕, then "〕", and
// nothing else changed. A piece may be inserted where the text has a 〔 of its own, so every way
// of matching the two is searched, each pair of places once. `open` and `close` are the brackets'
// bytes in the text's encoding: a text in another than UTF-8 is judged byte for byte too.
inline bool isTextWithInsertions(std::string_view annotated, std::string_view text, std::string_view open = "〔",
                                 std::string_view close = "〕") {
    std::unordered_set<std::size_t> seen;
    std::vector<std::pair<std::size_t, std::size_t>> todo{{0, 0}};  // (place in annotated, place in text)
    while (!todo.empty()) {
        const auto [i, j] = todo.back();
        todo.pop_back();
        if (!seen.insert(i * (text.size() + 1) + j).second) continue;
        if (i == annotated.size() && j == text.size()) return true;
        if (i < annotated.size() && j < text.size() && annotated[i] == text[j]) todo.emplace_back(i + 1, j + 1);
        if (annotated.substr(i).starts_with(open)) {
            const std::size_t end = annotated.find(close, i + open.size());
            if (end != std::string_view::npos && annotated.substr(i + open.size(), end - i - open.size()).find(open) == std::string_view::npos)
                todo.emplace_back(end + close.size(), j);
        }
    }
    return false;
}

}  // namespace nurukata::test
