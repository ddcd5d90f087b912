#pragma once
// A started window at the page's own scale, driven as a user drives it (menus, keys, clicks,
// typing), its parts found by their object names, and ways to read back what it shows.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QString>
#include <QTableView>
#include <QTest>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "form1.h"
#include "grid.h"
#include "textsurface.h"

// gtest shows a QString that differs as its text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace nurukata::test {

inline QString u8(const char* text) { return QString::fromUtf8(text); }
inline QString u8(const std::string& text) { return QString::fromStdString(text); }

using View = ui::Form1::View;

// A part of a window, by its object name; the test stops when it is missing.
template <class T>
T* part(const QObject& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) ADD_FAILURE() << "no " << name;
    return found;
}

inline QAction* action(const ui::Form1& window, const char* name) { return part<QAction>(window, name); }
inline ui::Grid* grid(const ui::Form1& window, const char* name) { return part<ui::Grid>(window, name); }
inline QTableView* gridView(const ui::Form1& window, const char* name) { return part<QTableView>(window, name); }
inline const ui::TextSurface& page(const ui::Form1& window) { return *part<ui::TextSurface>(window, "surface"); }

// What the status line says: nothing before it is made.
inline QString status(const ui::Form1& window) {
    const auto* text = window.findChild<QLabel*>(QStringLiteral("statusText"));
    return text != nullptr ? text->text() : QString();
}

// The calendar's selected cells, as (day, column).
inline std::vector<std::pair<int, int>> selectedDays(const ui::Form1& window) {
    std::vector<std::pair<int, int>> cells;
    const QTableView* view = window.findChild<QTableView*>(QStringLiteral("Grid2"));
    if (view == nullptr || view->selectionModel() == nullptr) return cells;
    for (const QModelIndex& at : view->selectionModel()->selectedIndexes()) cells.emplace_back(at.row() + 1, at.column() + 1);
    return cells;
}

// Types text into a field: ASCII key by key, anything else committed at once, as an input method
// commits what was composed. Typing nothing deletes what is selected.
inline void typeInto(QWidget* field, const QString& text) {
    if (text.isEmpty()) {
        QTest::keyClick(field, Qt::Key_Delete);
        return;
    }
    bool ascii = true;
    for (QChar c : text) ascii &= c.unicode() < 128;
    if (ascii) {
        QTest::keyClicks(field, text);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(field, &commit);
}

inline void makeActive(QWidget& window) {
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) ADD_FAILURE() << "the window did not become active";
}

// A key pressed on the keyboard: it goes to the widget that has the keyboard, which may take it
// before any shortcut (a line edit takes Ctrl+←), as the platform delivers it.
inline void pressKey(QKeyCombination keys) {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) target = QApplication::activeWindow();
    if (target == nullptr) {
        ADD_FAILURE() << "no window has the keyboard";
        return;
    }
    QTest::keyClick(target, keys.key(), keys.keyboardModifiers());
}

// Ctrl+F, the text, Enter: with real key events, so that a key the field leaves unaccepted goes
// where it would go. The window must be active.
inline void searchFor(ui::Form1& window, const QString& text) {
    makeActive(window);
    pressKey(Qt::CTRL | Qt::Key_F);
    auto* field = part<QLineEdit>(window, "searchField");
    typeInto(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// Clicks a cell of a grid with the mouse, scrolling it into view first (row or column 0: the
// fixed row's or column's cell).
inline void clickCell(QTableView* view, int row, int col, Qt::MouseButton button = Qt::LeftButton) {
    if (row == 0) {
        QHeaderView* header = view->horizontalHeader();
        const int section = qMax(0, col - 1);
        view->scrollTo(view->model()->index(0, section));
        QTest::mouseClick(header->viewport(), button, {}, QPoint(header->sectionViewportPosition(section) + 3, 3));
        return;
    }
    const QModelIndex at = view->model()->index(row - 1, qMax(0, col - 1));
    view->scrollTo(at);
    if (col == 0) {
        QHeaderView* side = view->verticalHeader();
        QTest::mouseClick(side->viewport(), button, {}, QPoint(3, side->sectionViewportPosition(row - 1) + 3));
        return;
    }
    QTest::mouseClick(view->viewport(), button, {}, view->visualRect(at).center());
}

// A press and release of a mouse button that goes through the platform, as the user's does: so
// that the right button also opens a context menu.
inline void platformClick(QWidget* widget, QPoint at, Qt::MouseButton button) {
    QWindow* window = widget->window()->windowHandle();
    QTest::mouseClick(window, button, {}, window->mapFromGlobal(widget->mapToGlobal(at)));
}

// Opens a grid's right-click menu over a cell, with the mouse as the platform delivers it.
inline QMenu* rightClick(QTableView* view, int row, int col, const char* menuName) {
    const QModelIndex at = view->model()->index(row - 1, col - 1);
    view->scrollTo(at);
    platformClick(view->viewport(), view->visualRect(at).center(), Qt::RightButton);
    auto* menu = part<QMenu>(*view->window(), menuName);
    if (menu != nullptr && !menu->isVisible()) ADD_FAILURE() << menuName << " did not open";
    return menu;
}

// Chooses a menu entry with the mouse.
inline void choose(QMenu* menu, const char* entry) {
    for (QAction* chosen : menu->actions()) {
        if (chosen->objectName() != QString::fromLatin1(entry)) continue;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        return;
    }
    ADD_FAILURE() << "no " << entry << " in " << menu->objectName().toStdString();
}

// The modal dialogs that a menu entry opens, answered in turn as they appear; one more is a
// failure, and is closed.
class Answers : public QObject {
public:
    using Answer = std::function<void(QWidget* dialog)>;
    explicit Answers(std::vector<Answer> answers) : answers(std::move(answers)) {
        connect(&timer, &QTimer::timeout, this, [this] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr || dialog == last) return;
            last = dialog;
            if (next < this->answers.size()) {
                this->answers[next++](dialog);
                return;
            }
            ADD_FAILURE() << "a dialog that was not expected: " << dialog->metaObject()->className();
            dialog->close();
        });
        timer.start(20);
    }
    std::size_t answered() const { return next; }

private:
    std::vector<Answer> answers;
    std::size_t next = 0;
    QPointer<QWidget> last;  // null once closed: the dialog opened again may take its address
    QTimer timer;
};

// The suite's window, started once, large enough to show the whole page, and active.
class Window : public testing::Test {
protected:
    static void SetUpTestSuite() {
        form = new ui::Form1(nullptr, ui::Zoom{1.0});
        form->startUp();
        form->showNormal();
        form->resize(900, 640);  // the page, its menu bar and its status line
        makeActive(*form);
    }
    static void TearDownTestSuite() {
        delete form;
        form = nullptr;
    }

    static QAction* action(const char* name) { return test::action(*form, name); }
    static ui::Grid* grid(const char* name) { return test::grid(*form, name); }
    static QTableView* gridView(const char* name) { return test::gridView(*form, name); }
    static const ui::TextSurface& surface() { return page(*form); }
    static QString status() { return test::status(*form); }

    // The calendar view of a year, as a search for it leaves it.
    static void showCalendar(int year) {
        searchFor(*form, QString::number(year));
        ASSERT_EQ(form->year(), year);
        ASSERT_EQ(form->view(), View::calendar);
    }
    // The chronology view of a year, as "年表" leaves it.
    static void showChronology(int year) {
        showCalendar(year);
        action("mnunenhyou")->trigger();
    }
    static QString line(int y) { return surface().lineAt(y); }
    static QString header() { return line(5); }
    // The month list's row i (0-based), at y = 75 + 20 i.
    static QString monthRow(int i) { return line(75 + 20 * i); }
    static QString calendarCell(int row, int col) { return grid("Grid2")->cell(row, col); }
    static QString chronologyCell(int row, int col) { return grid("Grid1")->cell(row, col); }

    static inline ui::Form1* form = nullptr;
};

}  // namespace nurukata::test
