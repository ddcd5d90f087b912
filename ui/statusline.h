#pragma once
// The status line under the page: the full conversion of the day or year last found or moved to,
// or what a search could not read. It belongs to the page it speaks of, and is cleared with it.

#include <QString>

class QLabel;
class QMainWindow;
class QStatusBar;

namespace nurukata::ui {

class StatusLine {
public:
    // The line is made in the window's status bar by its first message.
    explicit StatusLine(QMainWindow& window) : window_(window) {}

    // Says something else than a conversion: what a search could not read.
    void tell(const QString& message);
    // Holds a conversion, which Ctrl+C copies and the printout prints.
    void showConversion(const QString& text);
    void clear();
    // Says something for a moment over what it holds, which then shows again.
    void sayBriefly(const QString& message);

    // The conversion it holds; empty when it holds none.
    const QString& conversion() const { return conversion_; }

private:
    void make();

    QMainWindow& window_;
    QStatusBar* bar_ = nullptr;
    QLabel* text_ = nullptr;  // what it says
    QString conversion_;
};

}  // namespace nurukata::ui
