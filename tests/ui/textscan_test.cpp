// 文章から日付を探す… driven as a user drives it: Ctrl+Shift+F or its button beside the finder (also
// when it was minimized), the fixture's text pasted, its list and marks as --scan finds them, a
// click on a mark, a double-click or Enter on a row opening the day in the main window, the
// annotated text copied and the list saved as --scan's CSV with or without the byte-order mark, a
// file that is not UTF-8 refused with a message, an edit scanned again, a text of ten thousand
// lines listed in slices; Tab, Shift+Tab and Esc; its place on the screen, kept between runs, and
// its parts at any size; tooltips that stay on the screen.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QToolTip>

#include <fstream>
#include <set>
#include <sstream>

#include "model/scan.h"
#include "tests/cli/streams.h"

#include "fixture.h"
#include "format.h"
#include "scan.h"
#include "settings.h"
#include "textscan.h"

namespace nurukata::test {
namespace {

std::string fixtureText(const std::string& name) {
    std::ifstream file(NURUKATA_SOURCE_DIR "/tests/scan/" + name, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class TextScanTest : public Window {
protected:
    void SetUp() override {
        makeActive(*form);
        pressKey(Qt::CTRL | Qt::SHIFT | Qt::Key_F);
        scan = form->findChild<ui::TextScanWindow*>(QStringLiteral("textScan"));
        ASSERT_NE(scan, nullptr) << "Ctrl+Shift+F opens the window";
        ASSERT_TRUE(QTest::qWaitForWindowExposed(scan));
    }

    // Puts a text in the window and waits until it is scanned.
    void paste(const std::string& text) {
        QSignalSpy done(scan, &ui::TextScanWindow::scanned);
        scan->setText(u8(text));
        if (scan->isScanning()) {
            ASSERT_TRUE(done.wait(60000));
        }
    }

    QTableView* list() const { return part<QTableView>(*scan, "scanList"); }
    QPlainTextEdit* text() const { return part<QPlainTextEdit>(*scan, "scanText"); }
    QString cell(int row, int column) const { return list()->model()->index(row, column).data().toString(); }

    ui::TextScanWindow* scan = nullptr;
};

TEST_F(TextScanTest, OpensFromTheMenuBarBesideTheFinder) {
    EXPECT_EQ(form->menuBar()->actions().size(), 8) << "the eight commands stay as they are";
    auto* button = part<QToolButton>(*form, "textScanButton");
    EXPECT_EQ(button->text(), u8("文章から日付を探す…"));
    EXPECT_EQ(button->parentWidget(), form->menuBar()->cornerWidget(Qt::TopRightCorner));
    scan->close();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(scan->isVisible());
    EXPECT_EQ(scan->windowTitle(), u8("文章から日付を探す"));
}

// Each row gives the line, the date as written, its conversion and a mark on errors, in text
// order, as the core's scan finds them; each date is marked in the text where it stands, the
// errors in another colour.
TEST_F(TextScanTest, TheListAndTheMarksOfTheFixture) {
    const std::string fixture = fixtureText("fixture.txt");
    paste(fixture);
    std::vector<std::string> lines;
    std::istringstream in(fixture);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const std::vector<model::FoundInText> found = model::scanText(fixture);
    ASSERT_EQ(list()->model()->rowCount(), static_cast<int>(found.size()));
    ASSERT_EQ(found.size(), 18u);
    std::set<QRgb> dateMarks, errorMarks;
    for (int row = 0; row < static_cast<int>(found.size()); ++row) {
        const model::FoundInText& date = found[static_cast<std::size_t>(row)];
        const QString written = u8(lines[date.line - 1].substr(date.date.offset, date.date.length));
        EXPECT_EQ(cell(row, 0), QStringLiteral("%1:%2").arg(date.line).arg(date.date.column)) << "where it stands, as --scan counts";
        EXPECT_EQ(cell(row, 1), written);
        EXPECT_EQ(cell(row, 2), u8(rows::conversionOfFound(date.date)));
        EXPECT_EQ(cell(row, 3), date.date.isError() ? u8("誤り") : QString()) << written.toStdString();
        const QTextBlock block = text()->document()->findBlockByNumber(static_cast<int>(date.line) - 1);
        const int start = static_cast<int>(block.text().indexOf(written));
        bool marked = false;
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            if (range.start != start || range.length != written.size()) continue;
            marked = true;
            (date.date.isError() ? errorMarks : dateMarks).insert(range.format.background().color().rgb());
        }
        EXPECT_TRUE(marked) << written.toStdString();
    }
    EXPECT_EQ(dateMarks.size(), 1u);
    EXPECT_EQ(errorMarks.size(), 1u);
    EXPECT_NE(dateMarks, errorMarks) << "the errors in a colour of their own";
    EXPECT_EQ(part<QLabel>(*scan, "scanSummary")->text(), u8("18 件の日付（うち誤り 3 件）"));
}

TEST_F(TextScanTest, AClickOnAMarkSelectsItsRow) {
    paste(fixtureText("fixture.txt"));
    list()->selectRow(0);
    const QTextBlock block = text()->document()->findBlockByNumber(9);  // the encyclopedia's paragraph
    const int at = static_cast<int>(block.text().indexOf(u8("安政7年3月3日"))) + 2;
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + at);
    QTest::mouseClick(text()->viewport(), Qt::LeftButton, {}, text()->cursorRect(cursor).center());
    EXPECT_EQ(list()->currentIndex().row(), 10);
    EXPECT_EQ(cell(list()->currentIndex().row(), 1), u8("安政7年3月3日（1860年3月25日）"));
}

// A double-click or Enter opens the day's page as the search field does: its year, the day
// selected, its conversion in the status line.
TEST_F(TextScanTest, ADoubleClickOrEnterOpensTheDay) {
    paste(fixtureText("fixture.txt"));
    const auto rowCentre = [&](int row) {
        list()->scrollTo(list()->model()->index(row, 1));
        return list()->visualRect(list()->model()->index(row, 1)).center();
    };
    // A double-click as a window system gives it: a click, then the second press as a double-click.
    const QPoint row = rowCentre(2);  // 同月二十五日
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, row);
    EXPECT_EQ(form->year(), 1867);
    EXPECT_EQ(form->view(), View::calendar);
    EXPECT_TRUE(status().contains(u8("グレゴリオ暦 1868年1月19日"))) << status().toStdString();
    EXPECT_EQ(selectedDays(*form).size(), 1u);

    list()->setFocus();
    list()->selectRow(14);  // 嘉永二年四月十八日
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(form->year(), 1849);
    EXPECT_TRUE(status().contains(u8("グレゴリオ暦 1849年5月10日"))) << status().toStdString();

    const QString before = status();
    list()->selectRow(16);  // 安政八年二月十日, an error: no day to open
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(status(), before);
}

// The annotated text is --annotate's, and the list saved is --scan --format csv's, byte for byte.
TEST_F(TextScanTest, CopiesTheAnnotatedTextAndSavesTheList) {
    const std::string fixture = fixtureText("fixture.txt");
    paste(fixture);
    QTest::mouseClick(part<QPushButton>(*scan, "copyAnnotated"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u8(fixtureText("annotated.txt")));

    // Saved through the CSV dialog with its box as given, and the box as the dialog showed it.
    QTemporaryDir dir;
    const auto save = [&](const QString& name, bool mark) {
        bool shown = false;
        Answers answers({[&](QWidget* widget) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            ASSERT_NE(dialog, nullptr);
            auto* box = part<QCheckBox>(*dialog, "byteOrderMark");
            ASSERT_NE(box, nullptr);
            shown = box->isChecked();
            box->setChecked(mark);
            auto* field = part<QLineEdit>(*dialog, "fileNameEdit");
            field->setText(dir.filePath(name));
            QTest::keyClick(field, Qt::Key_Return);
        }});
        QTest::mouseClick(part<QPushButton>(*scan, "saveScanCsv"), Qt::LeftButton);
        EXPECT_EQ(answers.answered(), 1u);
        return shown;
    };
    const auto converted = [&](bool bom) {
        return cli::testing::withStreams(fixture, [bom](std::FILE* in, std::FILE* out, std::FILE*) {
            cli::TextScan scanText({cli::ScanMode::scan, rows::Format::csv});
            const std::string head = std::string(bom ? rows::byteOrderMark : std::string_view()) + scanText.head();
            return static_cast<int>(scanText.run(in, out, head, 1).stopped);
        }).out;
    };
    ui::Settings().setValue(QStringLiteral("csv/byteOrderMark"), true);  // as a first run offers it
    EXPECT_TRUE(save(QStringLiteral("excel.csv"), true)) << "offered for Excel";
    EXPECT_EQ(contents(dir.filePath(QStringLiteral("excel.csv"))).toStdString(), converted(true)) << "as --scan --bom writes it";
    EXPECT_TRUE(save(QStringLiteral("plain.csv"), false)) << "as left";
    EXPECT_EQ(contents(dir.filePath(QStringLiteral("plain.csv"))).toStdString(), converted(false)) << "as --scan writes it";
    EXPECT_FALSE(save(QStringLiteral("again.csv"), false)) << "the choice is kept";
    EXPECT_FALSE(ui::Settings().flag(QStringLiteral("csv/byteOrderMark"), true)) << "for the next run, and the year's CSV";
}

TEST_F(TextScanTest, AFileThatIsNotUtf8GetsAMessage) {
    paste("天正十年六月二日");
    QTemporaryDir dir;
    const QString latin1 = dir.filePath(QStringLiteral("latin1.txt"));
    QFile file(latin1);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Tensh\xF4 10\n");
    file.close();
    QString told;
    {
        Answers answers({[&](QWidget* widget) {
                             auto* name = part<QLineEdit>(*widget, "fileNameEdit");
                             name->setText(latin1);
                             QTest::keyClick(name, Qt::Key_Return);
                         },
                         [&](QWidget* widget) {
                             auto* box = qobject_cast<QMessageBox*>(widget);
                             ASSERT_NE(box, nullptr);
                             EXPECT_EQ(box->objectName(), QStringLiteral("openError"));
                             told = box->informativeText();
                             box->accept();
                         }});
        QTest::mouseClick(part<QPushButton>(*scan, "openText"), Qt::LeftButton);
        EXPECT_EQ(answers.answered(), 2u);
    }
    EXPECT_EQ(told, u8("「latin1.txt」は UTF-8 の文章ではありません。UTF-8 で保存してから開いてください。"));
    EXPECT_EQ(text()->toPlainText(), u8("天正十年六月二日")) << "the text stays as it was";

    const QString utf8 = dir.filePath(QStringLiteral("diary.txt"));
    QFile good(utf8);
    ASSERT_TRUE(good.open(QIODevice::WriteOnly));
    good.write("\xEF\xBB\xBF天正十年六月二日\n翌日\n");
    good.close();
    QSignalSpy done(scan, &ui::TextScanWindow::scanned);
    EXPECT_EQ(scan->openFile(utf8), std::nullopt);
    if (scan->isScanning()) {
        ASSERT_TRUE(done.wait(10000));
    }
    EXPECT_EQ(list()->model()->rowCount(), 2);
    EXPECT_EQ(cell(1, 1), u8("翌日"));
}

TEST_F(TextScanTest, AnEditIsScannedAgain) {
    paste("天正十年六月二日\n");
    ASSERT_EQ(list()->model()->rowCount(), 1);
    QSignalSpy done(scan, &ui::TextScanWindow::scanned);
    text()->moveCursor(QTextCursor::End);
    text()->setFocus();
    typeInto(text(), u8("翌日、安政八年"));
    ASSERT_TRUE(done.wait(10000));
    EXPECT_EQ(list()->model()->rowCount(), 3);
    EXPECT_EQ(cell(2, 3), u8("誤り"));
}

// Ten thousand lines are listed as they are scanned, a slice at a time, with the progress shown.
TEST_F(TextScanTest, TenThousandLinesAreListedInSlices) {
    std::string diary = "天正十年六月二日　晴。\n";
    for (int i = 1; i < 10000; ++i) diary += i % 2 == 0 ? "翌日、雨。同じく雨が降り続いた。\n" : "何事もなく一日が過ぎた。\n";
    QSignalSpy inserted(list()->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy done(scan, &ui::TextScanWindow::scanned);
    scan->setText(u8(diary));
    EXPECT_TRUE(scan->isScanning()) << "the scan goes on after setText returns";
    ASSERT_TRUE(done.wait(120000));
    EXPECT_GT(inserted.count(), 1) << "rows listed before the end";
    EXPECT_EQ(list()->model()->rowCount(), 5000);
    EXPECT_FALSE(part<QProgressBar>(*scan, "scanProgress")->isVisible());
    EXPECT_EQ(cell(4999, 0), QStringLiteral("9999:1"));
}

// Minimized, it comes back from Ctrl+Shift+F and from its button alike: shown, over the main
// window, with the keyboard.
TEST_F(TextScanTest, MinimizedItComesBack) {
    for (const bool byButton : {false, true}) {
        scan->showMinimized();
        QApplication::processEvents();
        ASSERT_TRUE(scan->isMinimized());
        // The main window has the keyboard, as after a click on it.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == form; }));
        if (byButton) {
            QTest::mouseClick(part<QToolButton>(*form, "textScanButton"), Qt::LeftButton);
        } else {
            pressKey(Qt::CTRL | Qt::SHIFT | Qt::Key_F);
        }
        EXPECT_FALSE(scan->isMinimized()) << (byButton ? "the button" : "Ctrl+Shift+F");
        EXPECT_TRUE(scan->isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowActive(scan)) << (byButton ? "the button" : "Ctrl+Shift+F");
    }
}

// Tab leaves the text for the list and then the buttons, and types nothing; Shift+Tab comes back;
// Esc closes the window.
TEST_F(TextScanTest, TabMovesBetweenThePartsAndEscCloses) {
    paste("天正十年六月二日\n翌日\n");
    text()->setFocus();
    text()->moveCursor(QTextCursor::End);
    const struct {
        QKeyCombination key;
        const char* reaches;
    } steps[] = {
        {Qt::Key_Tab, "scanList"},          {Qt::Key_Tab, "openText"},
        {Qt::Key_Tab, "copyAnnotated"},     {Qt::Key_Tab, "saveScanCsv"},
        {Qt::SHIFT | Qt::Key_Backtab, "copyAnnotated"}, {Qt::SHIFT | Qt::Key_Backtab, "openText"},
        {Qt::SHIFT | Qt::Key_Backtab, "scanList"},      {Qt::SHIFT | Qt::Key_Backtab, "scanText"},
    };
    for (const auto& step : steps) {
        pressKey(step.key);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(step.reaches));
    }
    EXPECT_EQ(text()->toPlainText(), u8("天正十年六月二日\n翌日\n")) << "no tab typed";
    EXPECT_EQ(list()->model()->rowCount(), 2);
    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(scan->isVisible());
}

// It opens within the screen's available area whatever size it had, and where it was left, also in
// the next run; at any size the buttons stay in the window, apart from one another.
TEST_F(TextScanTest, ItsPlaceOnTheScreenAndItsPartsAtAnySize) {
    const QRect area = scan->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(scan->frameGeometry())) << "opened within the screen";
    const QRect left(area.topLeft() + QPoint(30, 20), QSize(area.width() / 2, area.height() / 2));
    scan->setGeometry(left);
    scan->close();
    {
        ui::Settings settings;
        ui::TextScanWindow next(settings, form);
        EXPECT_EQ(next.geometry(), left) << "the next run's window, where this one was left";
    }
    scan->setGeometry(QRect(area.topLeft(), area.size() * 3));
    scan->keepPlace();
    {
        ui::Settings settings;
        ui::TextScanWindow next(settings, form);
        EXPECT_TRUE(area.contains(next.geometry())) << "a place too large for this screen is brought within it";
    }
    makeActive(*form);
    pressKey(Qt::CTRL | Qt::SHIFT | Qt::Key_F);
    ASSERT_TRUE(scan->isVisible());
    for (const QSize size : {QSize(1200, 700), QSize(640, 480), QSize(360, 300), scan->minimumSize()}) {
        scan->resize(size);
        QApplication::processEvents();
        std::vector<QRect> buttons;
        for (const char* name : {"openText", "copyAnnotated", "saveScanCsv"}) {
            auto* button = part<QPushButton>(*scan, name);
            const QRect box(button->mapTo(scan, QPoint()), button->size());
            EXPECT_TRUE(scan->rect().contains(box)) << name << " at " << size.width() << "x" << size.height();
            EXPECT_GE(button->width(), button->sizeHint().width()) << name << " whole at " << size.width() << "x" << size.height();
            for (const QRect& other : buttons) EXPECT_FALSE(box.intersects(other)) << name << " at " << size.width() << "x" << size.height();
            buttons.push_back(box);
        }
    }
    EXPECT_LT(scan->minimumWidth(), 400) << "it may be made narrow";
}

// A long conversion's tooltip is given on lines, whole, and stays on the screen at either end of it.
TEST_F(TextScanTest, ATooltipStaysOnTheScreen) {
    paste(fixtureText("fixture.txt"));
    const QRect screen = scan->screen()->geometry();
    int longest = 0;
    for (int row = 0; row < list()->model()->rowCount(); ++row)
        if (cell(row, 2).size() > cell(longest, 2).size()) longest = row;
    const QModelIndex at = list()->model()->index(longest, 2);
    list()->scrollTo(at);
    const QString tip = at.data(Qt::ToolTipRole).toString();
    EXPECT_GT(tip.count(u'\n'), 1) << "on lines";
    EXPECT_EQ(QString(tip).remove(u'\n'), cell(longest, 2)) << "the whole conversion";
    for (const QPoint shownAt : {screen.topLeft() + QPoint(5, 5), screen.topRight() + QPoint(-5, 5)}) {
        QToolTip::showText(shownAt, tip, list()->viewport());
        QWidget* label = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("QTipLabel") && widget->isVisible()) label = widget;
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(screen.contains(label->geometry())) << "at " << shownAt.x();
        QToolTip::hideText();
    }
}

}  // namespace
}  // namespace nurukata::test
