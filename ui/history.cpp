#include "history.h"

#include <QVariant>

#include "settings.h"

namespace nurukata::ui {

namespace {

const QString searchesKey = QStringLiteral("search/history");

// The searches as kept, without what the field could not have taken, at most `kept` of them.
QStringList searchesIn(const QVariant& kept) {
    QStringList searches;
    for (const QString& text : kept.toStringList()) {
        if (text.trimmed().isEmpty() || text.size() > longestSearch || searches.contains(text)) continue;
        searches << text;
        if (searches.size() == SearchHistory::kept) break;
    }
    return searches;
}

// `text` first, then the others in their order.
QStringList withFirst(const QString& text, QStringList searches) {
    searches.removeAll(text);
    searches.prepend(text);
    if (searches.size() > SearchHistory::kept) searches.resize(SearchHistory::kept);
    return searches;
}

}  // namespace

const QStringList& SearchHistory::searches() const {
    if (!searches_) searches_ = searchesIn(settings_.value(searchesKey));
    return *searches_;
}

void SearchHistory::remember(const QString& text) {
    if (text.trimmed().isEmpty() || text.size() > longestSearch) return;
    const auto saved = settings_.update(searchesKey, [&](const QVariant& kept) { return withFirst(text, searchesIn(kept)); });
    // Nothing can be kept: this run remembers its own searches all the same.
    searches_ = saved ? saved->toStringList() : withFirst(text, searches());
    endRecall();
}

std::optional<QString> SearchHistory::recall(int older, const QString& typed) {
    // From 0, ↓ gives 0 - 1 = -1, the typed text; another gives -2 and so nothing.
    const int to = recalled_ + older;
    if (to < -1 || to >= searches().size()) return std::nullopt;
    if (recalled_ == -1) typed_ = typed;
    recalled_ = to;
    return to == -1 ? typed_ : searches_->at(to);
}

}  // namespace nurukata::ui
