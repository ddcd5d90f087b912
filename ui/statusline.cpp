#include "statusline.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace nurukata::ui {

// Its text is a label rather than a status message, which the menu bar would wipe out as the
// pointer passes over a command; it can be selected with the mouse.
void StatusLine::make() {
    bar_ = window_.statusBar();
    bar_->setObjectName(QStringLiteral("statusLine"));
    bar_->setSizeGripEnabled(false);
    text_ = new QLabel(bar_);
    text_->setObjectName(QStringLiteral("statusText"));
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long conversion (a change of era, a remark on the era written, a disputed month) wraps
    // onto a second line rather than widening the window or being cut.
    // Two lines always, so that the page does not move when a message is longer.
    text_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    text_->setWordWrap(true);
    text_->setFixedHeight(2 * text_->fontMetrics().lineSpacing() + 2);
    bar_->addWidget(text_, 1);
}

void StatusLine::tell(const QString& message) {
    if (bar_ == nullptr) make();
    bar_->clearMessage();  // a word said for a moment gives way at once
    conversion_.clear();
    text_->setText(message);
    bar_->show();
}

void StatusLine::showConversion(const QString& text) {
    tell(text);
    conversion_ = text;
}

// The status bar's own temporary message hides the line's text while it shows.
void StatusLine::sayBriefly(const QString& message) {
    constexpr int shownMilliseconds = 2000;
    if (bar_ == nullptr) make();
    bar_->show();
    bar_->showMessage(message, shownMilliseconds);
}

void StatusLine::clear() {
    conversion_.clear();
    if (text_ == nullptr) return;
    bar_->clearMessage();
    text_->clear();
}

}  // namespace nurukata::ui
