#pragma once
// The search field's memory, as a web browser's address field keeps one: the last searches that
// found something, the latest first, kept between runs in the user's settings; and how far a
// recall with ↑ and ↓ has gone back in them.

#include <QString>
#include <QStringList>

#include <optional>

namespace nurukata::ui {

class SearchHistory {
public:
    static constexpr int kept = 20;

    // The searches, the latest first; read from the settings when first asked for, so that
    // start-up reads nothing.
    const QStringList& searches() const;
    // A search that found something: first in the list, once, and saved at once.
    void remember(const QString& text);

    // ↑ (older = 1) or ↓ (older = -1) in the field that holds `typed`: the next search back from
    // the one recalled last, beginning with the latest; ↓ past the latest gives back what was
    // typed before the recall began. Nothing when there is nothing further that way.
    std::optional<QString> recall(int older, const QString& typed);
    // Typing ends a recall: the next ↑ begins again with the latest.
    void endRecall() { recalled_ = -1; }

private:
    mutable std::optional<QStringList> searches_;
    int recalled_ = -1;  // the place in searches reached by ↑ and ↓; -1 for none
    QString typed_;      // what the field held when the recall began
};

}  // namespace nurukata::ui
