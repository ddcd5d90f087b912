#pragma once
// Copying what the page says: the status line's conversion (Ctrl+C), and the grids' right-click
// menus, each with an entry that copies what the cell under the pointer (or the keyboard's cell)
// says.

#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class QAction;
class QMenu;

namespace nurukata::ui {

class Grid;

// Puts a text on the clipboard; an empty one leaves the clipboard as it is.
// Returns: whether it was put there.
bool copyText(const QString& text);

// A grid's right-click menu, made when first opened: first an entry that copies what a cell says
// (off on a cell that says nothing), then the window's own entries that belong there.
class CellMenu : public QObject {
public:
    struct Entry {
        const char* name;  // the object name, by which tests find it
        QString caption;
    };
    // menuName: the menu's object name. textOf: what the entry copies of a cell (row, col);
    // copyText: what copies it.
    CellMenu(Grid& grid, const char* menuName, Entry copy, std::function<QString(int row, int col)> textOf,
             std::function<void(const QString&)> copyText, QList<QAction*> more);

private:
    void open(int row, int col, QPoint at);
    void make();

    Grid& grid_;
    const char* menuName_;
    Entry copyEntry_;
    std::function<QString(int row, int col)> textOf_;
    std::function<void(const QString&)> copyText_;
    QList<QAction*> more_;
    QMenu* menu_ = nullptr;
    QAction* copy_ = nullptr;
    QString text_;  // what the open menu's cell says
};

}  // namespace nurukata::ui
