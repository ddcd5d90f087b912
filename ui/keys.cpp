#include "ui/keys.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QVBoxLayout>

namespace nurukata::ui {

namespace {

const QString keyListName = QStringLiteral("keysDialog");

QDialog* makeKeyList(QMainWindow& window) {
    auto* dialog = new QDialog(&window);
    dialog->setObjectName(keyListName);
    dialog->setWindowTitle(QStringLiteral("キー操作"));
    QString rows;
    const auto row = [&rows](const QString& keys, const QString& what) {
        rows += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>").arg(keys.toHtmlEscaped(), what.toHtmlEscaped());
    };
    // Every command with a key, the menus' first, in the order they stand.
    for (const QList<QAction*>& commands : {window.menuBar()->actions(), window.actions()})
        for (const QAction* action : commands)
            if (!action->shortcut().isEmpty()) row(action->shortcut().toString(QKeySequence::NativeText), action->text());
    // Keys of a place, which no command holds.
    row(QStringLiteral("Enter（検索欄で）"), QStringLiteral("探す: その年の暦を開き、日を選び、状態行に換算"));
    row(QStringLiteral("Esc（検索欄で）"), QStringLiteral("ページに戻る"));
    row(QStringLiteral("矢印キー（暦で）"), QStringLiteral("隣の日へ、状態行にその日の換算"));
    row(QStringLiteral("右クリック（暦の日）"), QStringLiteral("この日の換算をコピー"));
    row(QStringLiteral("右クリック（年表の行）"), QStringLiteral("この年をコピー、年表で表示中の年の行へ"));
    auto* list = new QLabel(QStringLiteral("<table cellspacing=\"4\">%1</table>").arg(rows), dialog);
    list->setObjectName(QStringLiteral("keysList"));
    list->setTextFormat(Qt::RichText);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    return dialog;
}

}  // namespace

void showKeyList(QMainWindow& window) {
    QDialog* dialog = window.findChild<QDialog*>(keyListName, Qt::FindDirectChildrenOnly);
    if (dialog == nullptr) dialog = makeKeyList(window);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

}  // namespace nurukata::ui
