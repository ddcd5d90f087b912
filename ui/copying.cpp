/*
 * The grid's contextMenu signal brings a cell to open, which reads that cell's text once, keeps
 * it, and pops up a menu whose copy entry hands the kept text to the callback given at
 * construction. The first opening builds the menu; later ones reuse it.
 */
#include "copying.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTableView>

#include <utility>

#include "grid.h"

namespace nurukata::ui {

bool copyText(const QString& text) {
    if (text.isEmpty()) return false;
    QGuiApplication::clipboard()->setText(text);
    return true;
}

CellMenu::CellMenu(Grid& grid, const char* menuName, Entry copy, std::function<QString(int row, int col)> textOf,
                   std::function<void(const QString&)> copyText, QList<QAction*> more)
    : QObject(&grid), grid_(grid), menuName_(menuName), copyEntry_(std::move(copy)), textOf_(std::move(textOf)),
      copyText_(std::move(copyText)), more_(std::move(more)) {
    connect(&grid, &Grid::contextMenu, this, &CellMenu::open);
}

// What the cell says is read as the menu opens, so that the entry copies what it was enabled for.
void CellMenu::open(int row, int col, QPoint at) {
    if (menu_ == nullptr) make();
    text_ = textOf_(row, col);
    copy_->setEnabled(!text_.isEmpty());
    menu_->popup(at);
}

void CellMenu::make() {
    menu_ = new QMenu(grid_.view()->window());
    menu_->setObjectName(QString::fromLatin1(menuName_));
    // The lambda reads text_ when the entry is triggered, not here, so this one action serves
    // whichever cell the menu was last opened on.
    copy_ = menu_->addAction(copyEntry_.caption, this, [this] { copyText_(text_); });
    copy_->setObjectName(QString::fromLatin1(copyEntry_.name));
    menu_->addActions(more_);
}

}  // namespace nurukata::ui
