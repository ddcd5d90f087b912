// The keyboard: the menus' keys, the window's own commands, and the キー操作 dialog (F1), which
// lists every key that has a command, read from the commands themselves.

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

#include "data/kijun.h"
#include "ui/form1.h"
#include "ui/search.h"

namespace nurukata::ui {

void Form1::createShortcuts() {
    mnu1back->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Left));
    mnu1go->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right));
    mnu10back->setShortcut(QKeySequence(Qt::Key_PageUp));
    mnu10go->setShortcut(QKeySequence(Qt::Key_PageDown));
    mnu100back->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    mnu100go->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    mnunenhyou->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    const auto add = [this](const char* name, const QString& text, QKeySequence keys, auto handler) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        addAction(action);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    add("firstYear", QStringLiteral("最初の年（698年）"), QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { goToYear(data::firstYear); });
    add("lastYear", QStringLiteral("最後の年（1872年）"), QKeySequence(Qt::CTRL | Qt::Key_End), [this] { goToYear(data::lastYear); });
    currentYearAction = add("currentYear", QStringLiteral("年表で表示中の年の行へ"), QKeySequence(Qt::CTRL | Qt::Key_J),
                            [this] { showCurrentYearRow(); });
    add("find", QStringLiteral("日付を探す（検索欄へ）"), QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
        searchField->setFocus(Qt::ShortcutFocusReason);
        searchField->selectAll();
    });
    add("copy", QStringLiteral("状態行の換算をコピー"), QKeySequence(Qt::CTRL | Qt::Key_C), [this] { copyConversion(); });
    add("print", QStringLiteral("印刷（プレビューから）"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] { Command8_Click(); });
    add("quit", QStringLiteral("終了"), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { endProgram(); });
    add("keys", QStringLiteral("キー操作"), QKeySequence(Qt::Key_F1), [this] { showKeys(); });
}

void Form1::showKeys() {
    if (keysDialog == nullptr) {
        keysDialog = new QDialog(this);
        keysDialog->setObjectName(QStringLiteral("keysDialog"));
        keysDialog->setWindowTitle(QStringLiteral("キー操作"));
        QString rows;
        const auto row = [&rows](const QString& keys, const QString& what) {
            rows += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>").arg(keys.toHtmlEscaped(), what.toHtmlEscaped());
        };
        // Every command with a key, the menus' first, in the order they stand.
        for (const QList<QAction*>& commands : {menuBar()->actions(), actions()})
            for (const QAction* action : commands)
                if (!action->shortcut().isEmpty()) row(action->shortcut().toString(QKeySequence::NativeText), action->text());
        // Keys of a place, which no command holds.
        row(QStringLiteral("Enter（検索欄で）"), QStringLiteral("探す: その年の暦を開き、日を選び、状態行に換算"));
        row(QStringLiteral("Esc（検索欄で）"), QStringLiteral("ページに戻る"));
        row(QStringLiteral("矢印キー（暦で）"), QStringLiteral("隣の日へ、状態行にその日の換算"));
        row(QStringLiteral("右クリック（暦の日）"), QStringLiteral("この日の換算をコピー"));
        row(QStringLiteral("右クリック（年表の行）"), QStringLiteral("この年をコピー、年表で表示中の年の行へ"));
        auto* list = new QLabel(QStringLiteral("<table cellspacing=\"4\">%1</table>").arg(rows), keysDialog);
        list->setObjectName(QStringLiteral("keysList"));
        list->setTextFormat(Qt::RichText);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, keysDialog);
        connect(buttons, &QDialogButtonBox::rejected, keysDialog, &QDialog::reject);
        auto* layout = new QVBoxLayout(keysDialog);
        layout->addWidget(list);
        layout->addWidget(buttons);
    }
    keysDialog->show();
    keysDialog->raise();
    keysDialog->activateWindow();
}

}  // namespace nurukata::ui
