#pragma once
// The search field's memory, as a web browser's address field keeps one: the last searches that
// found something, the latest first, kept between runs in the user's settings and shared by every
// copy of the program that runs; and how far a recall with ↑ and ↓ has gone back in them.

#include <QString>
#include <QStringList>

#include <optional>

namespace nurukata::ui {

class Settings;

// The longest text the search field takes: far more than any date written with spaces and marks
// between its parts (the reader refuses what is still longer than a date once cleaned).
inline constexpr int longestSearch = 256;

class SearchHistory {
public:
    static constexpr int kept = 20;

    explicit SearchHistory(Settings& settings) : settings_(settings) {}

    // The searches, the latest first; read from the settings when first asked for, so that
    // start-up reads nothing. What the field could not have taken (a text longer than it takes,
    // an empty one) was not typed there, and is left out.
    const QStringList& searches() const;
    // A search that found something: first in the list, once, and saved at once, into the list as
    // the settings hold it now, so that the searches of another copy running meanwhile stay.
    void remember(const QString& text);

    // ↑ (older = 1) or ↓ (older = -1) in the field that holds `typed`: the next search back from
    // the one recalled last, beginning with the latest; ↓ past the latest gives back what was
    // typed before the recall began. Nothing when there is nothing further that way.
    std::optional<QString> recall(int older, const QString& typed);
    // Typing ends a recall: the next ↑ begins again with the latest.
    void endRecall() { recalled_ = -1; }

private:
    Settings& settings_;
    mutable std::optional<QStringList> searches_;
    int recalled_ = -1;  // the place in searches reached by ↑ and ↓; -1 for none
    QString typed_;      // what the field held when the recall began
};

}  // namespace nurukata::ui
