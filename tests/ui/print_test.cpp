// Printing, read back from the PDF it writes: the page as a page (the whole calendar, the
// chronology's rows in view with all their columns, the lines under the grid, the conversion; no
// controls), in the orientation that fits; the preview; a printer that cannot be opened; and
// Qt's own dialogs in the user's language.

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <set>

#include "data/tables.h"
#include "fixture.h"
#include "model/yearmodel.h"
#include "ui/chronology.h"
#include "ui/translations.h"

namespace nurukata::test {
namespace {

// The output of a poppler tool on a file, or nothing when it is not installed.
std::optional<QString> poppler(const char* tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (program.isEmpty()) return std::nullopt;
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(30000)) return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Spaces of any width: pdftotext gives an ideographic space as a plain one, or as nothing.
QString withoutSpaces(const QString& text) {
    QString rest;
    for (QChar c : text)
        if (!c.isSpace()) rest += c;
    return rest;
}

QStringList wordsOf(const QString& text) {
    QStringList words;
    QString word;
    for (QChar c : text + u' ') {
        if (!c.isSpace()) {
            word += c;
        } else if (!word.isEmpty()) {
            words << word;
            word.clear();
        }
    }
    return words;
}

// The page's lines, each as it reads across the page.
QStringList linesOf(const ui::TextSurface& page) {
    std::set<int> heights;
    for (const auto& run : page.runs()) heights.insert(run.y);
    QStringList lines;
    for (int y : heights) lines << page.lineAt(y);
    return lines;
}

// Whether every word of a line of the page is in the printout.
bool hasWordsOf(const std::multiset<QString>& printed, const QString& line) {
    for (const QString& word : wordsOf(line))
        if (printed.count(word) == 0) return false;
    return true;
}

class PrintTest : public Window {
protected:
    void SetUp() override {
        makeActive(*form);
        if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) return;
        GTEST_SKIP() << "poppler-utils is not installed";
    }
    // Prints the page into a PDF file in dir and reads its text back. With NURUKATA_KEEP_PRINTOUTS
    // set, a copy stays in the temporary folder, to be looked at (pdftoppm -png).
    static QString printedText(const QTemporaryDir& dir, const char* name) {
        const QString file = dir.filePath(QString::fromLatin1(name));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        EXPECT_TRUE(form->printPage(printer));
        if (!qEnvironmentVariableIsEmpty("NURUKATA_KEEP_PRINTOUTS")) QFile::copy(file, QDir::temp().filePath(QString::fromLatin1(name)));
        return poppler("pdftotext", {file, QStringLiteral("-")}).value_or(QString());
    }
    // Width and height of the first page, in points.
    static QSizeF pageSize(const QTemporaryDir& dir, const char* name) {
        const QString info = poppler("pdfinfo", {dir.filePath(QString::fromLatin1(name))}).value_or(QString());
        const auto match = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
        return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
    }
    static std::multiset<QString> words(const QString& text) {
        const QStringList list = wordsOf(text);
        return {list.begin(), list.end()};
    }
};

// The whole calendar of 1582, though the window shows only months 5 to 12 of it: every month's
// caption, every day's caption and every day's cell, the legend, the note under the grid and the
// conversion of the status line; none of the window's controls.
TEST_F(PrintTest, TheCalendarPrintsAsAPage) {
    searchFor(*form, u8("天正十年六月二日"));
    QScrollBar* across = gridView("Grid2")->horizontalScrollBar();
    across->setValue(across->maximum());  // months 1 to 4 out of view
    const QString conversion = status();
    const auto runs = surface().runs();
    QTemporaryDir dir;
    const QString text = printedText(dir, "calendar-1582.pdf");
    EXPECT_EQ(form->year(), 1582);
    EXPECT_EQ(form->view(), View::calendar);
    EXPECT_EQ(status(), conversion) << "printing changes nothing";
    EXPECT_TRUE(surface().runs() == runs);

    const std::multiset<QString> printed = words(text);
    for (int month = 1; month <= 12; ++month) EXPECT_EQ(printed.count(QStringLiteral("%1月").arg(month)), 1u) << month;
    EXPECT_EQ(printed.count(u8("朔日")), 1u);
    for (int day = 2; day <= 30; ++day) EXPECT_EQ(printed.count(QStringLiteral("%1日").arg(day)), 1u) << day;
    // Each day's cell begins with its cycle name; nothing else on the page is a cycle name alone.
    std::size_t cycleNames = 0;
    for (std::size_t n = 1; n <= data::cycleLength; ++n) cycleNames += printed.count(u8(std::string(data::builtinTables.etomei[n])));
    EXPECT_EQ(cycleNames, model::daysOf(1582).size());
    const QString flat = withoutSpaces(text);
    EXPECT_TRUE(flat.contains(withoutSpaces(conversion))) << "the conversion line";
    for (const QString& line : linesOf(surface())) EXPECT_TRUE(hasWordsOf(printed, line)) << "the legend, the header: " << line.toStdString();
    EXPECT_TRUE(flat.contains(u8("表内数字は現行西暦（グレゴリオ暦）の月日"))) << "the line under the grid";
    EXPECT_TRUE(flat.contains(withoutSpaces(header())));
    for (const char* control : {"印　刷", "終　了", "下表のどこかをクリックしてください。", "100年前", "年表"})
        EXPECT_FALSE(text.contains(u8(control))) << control;
    const QSizeF paper = pageSize(dir, "calendar-1582.pdf");
    EXPECT_GT(paper.width(), paper.height()) << "landscape: the calendar is wider than high";
}

// The longest conversions (two courts, a change of era on the day and in the year) wrap as the
// status line does: the page is printed as large as without them.
TEST_F(PrintTest, ALongConversionWrapsAndKeepsThePageSize) {
    QTemporaryDir dir;
    // Where pdftotext puts the calendar's caption "12月", as "xMin … xMax" of its box.
    const auto captionBox = [&dir](const char* name) {
        const QString words = poppler("pdftotext", {QStringLiteral("-bbox"), dir.filePath(QString::fromLatin1(name)), QStringLiteral("-")}).value_or(QString());
        const auto match = QRegularExpression(QStringLiteral("xMin=\"([\\d.]+)\"[^>]*xMax=\"([\\d.]+)\"[^>]*>12月<")).match(words);
        return match.hasMatch() ? match.captured(2).toDouble() - match.captured(1).toDouble() : 0.0;
    };
    showCalendar(1352);
    printedText(dir, "plain.pdf");
    searchFor(*form, u8("1352-05-07"));
    const QString conversion = status();
    ASSERT_GT(conversion.size(), 120) << "a conversion longer than the grid is wide";
    const QString text = printedText(dir, "long.pdf");
    EXPECT_TRUE(withoutSpaces(text).contains(withoutSpaces(conversion)));
    const double plain = captionBox("plain.pdf"), withConversion = captionBox("long.pdf");
    ASSERT_GT(plain, 0.0);
    EXPECT_NEAR(withConversion, plain, plain * 0.01) << "the page printed at the same scale";
}

// The chronology's rows in view, all their columns (the window cuts the last one), the
// era-change lines among them, and the month list beside them.
TEST_F(PrintTest, TheChronologyPrintsTheRowsInViewWithAllColumns) {
    showChronology(1350);
    pressKey(Qt::CTRL | Qt::Key_J);
    const auto [first, last] = grid("Grid1")->rowsInView();
    QTemporaryDir dir;
    const QString text = printedText(dir, "chronology-1350.pdf");
    EXPECT_EQ(form->view(), View::chronology);
    const std::multiset<QString> printed = words(text);
    for (int row = first; row <= last; ++row) EXPECT_GE(printed.count(QString::number(ui::yearOfRow(row))), 1u) << row;
    EXPECT_EQ(printed.count(QString::number(ui::yearOfRow(first - 1))), 0u) << "a row above the view";
    EXPECT_EQ(printed.count(QString::number(ui::yearOfRow(last + 1))), 0u) << "a row below it";
    for (const char* heading : {"西暦", "干支", "天皇", "元号", "天皇（南朝）", "元号（南朝）"})
        EXPECT_EQ(printed.count(u8(heading)), 1u) << heading;
    const QString flat = withoutSpaces(text);
    for (int row = first; row <= last; ++row) {
        for (int col = 2; col <= 5; ++col) {
            const QString cell = withoutSpaces(chronologyCell(row, col));
            if (cell.contains(u8("元年"))) {
                EXPECT_TRUE(flat.contains(cell)) << "an era begins: " << cell.toStdString();
            }
        }
    }
    for (const QString& line : linesOf(surface())) EXPECT_TRUE(hasWordsOf(printed, line)) << "the month list: " << line.toStdString();
    EXPECT_FALSE(text.contains(u8("印　刷")));
    const QSizeF paper = pageSize(dir, "chronology-1350.pdf");
    EXPECT_GT(paper.width(), paper.height());
}

TEST_F(PrintTest, APrinterThatCannotBeOpenedPrintsNothing) {
    showCalendar(1600);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStringLiteral("/nonexistent-directory/page.pdf"));
    EXPECT_FALSE(form->printPage(printer));
    EXPECT_EQ(form->year(), 1600);
    EXPECT_EQ(form->view(), View::calendar);
}

// 印　刷 opens a preview of the one page, turned to landscape; cancelling it changes nothing.
TEST_F(PrintTest, ThePreviewOpensAndCancels) {
    showChronology(1582);
    const auto runs = surface().runs();
    bool seen = false;
    QTimer::singleShot(0, form, [&] {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        seen = true;
        EXPECT_EQ(preview->objectName(), QStringLiteral("printPreview"));
        const auto* pages = preview->findChild<QPrintPreviewWidget*>();
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(pages->pageCount(), 1);
        EXPECT_EQ(pages->orientation(), QPageLayout::Landscape);
        QTest::keyClick(preview, Qt::Key_Escape);
    });
    QTest::mouseClick(part<QPushButton>(*form, "Command8"), Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_EQ(form->year(), 1582);
    EXPECT_EQ(form->view(), View::chronology);
    EXPECT_TRUE(surface().runs() == runs);
}

TEST(QtTranslations, JapaneseWhenTheSystemHasThemElseEnglish) {
    const auto cancel = [] { return QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text(); };
    const auto printTitle = [] {
        QPrinter printer;
        return QPrintDialog(&printer).windowTitle();
    };
    const QString englishCancel = cancel();
    const QString englishPrint = printTitle();
    EXPECT_EQ(ui::installQtTranslations(*QCoreApplication::instance(), QLocale::c()), nullptr) << "no translation: English stays";
    EXPECT_EQ(cancel(), englishCancel);
    QTranslator* japanese = ui::installQtTranslations(*QCoreApplication::instance(), QLocale(QLocale::Japanese, QLocale::Japan));
    if (japanese == nullptr) GTEST_SKIP() << "qt6-translations-l10n is not installed";
    EXPECT_EQ(cancel(), u8("キャンセル"));
    EXPECT_NE(printTitle(), englishPrint) << printTitle().toStdString();
    QCoreApplication::removeTranslator(japanese);
    delete japanese;
    EXPECT_EQ(cancel(), englishCancel);
}

}  // namespace
}  // namespace nurukata::test
