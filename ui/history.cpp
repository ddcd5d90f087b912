#include "history.h"

#include <QSettings>

namespace nurukata::ui {

namespace {

// The user's settings of the program: on Linux ~/.config/nurukata/nurukata.conf.
QSettings settings() { return QSettings(QStringLiteral("nurukata"), QStringLiteral("nurukata")); }
const QString searchesKey = QStringLiteral("search/history");

}  // namespace

const QStringList& SearchHistory::searches() const {
    if (!searches_) {
        searches_ = settings().value(searchesKey).toStringList().mid(0, kept);
        searches_->removeAll(QString());
    }
    return *searches_;
}

void SearchHistory::remember(const QString& text) {
    if (text.trimmed().isEmpty()) return;
    searches();
    searches_->removeAll(text);
    searches_->prepend(text);
    if (searches_->size() > kept) searches_->resize(kept);
    settings().setValue(searchesKey, *searches_);
    endRecall();
}

std::optional<QString> SearchHistory::recall(int older, const QString& typed) {
    const int to = recalled_ + older;
    if (to < -1 || to >= searches().size()) return std::nullopt;
    if (recalled_ == -1) typed_ = typed;
    recalled_ = to;
    return to == -1 ? typed_ : searches_->at(to);
}

}  // namespace nurukata::ui
