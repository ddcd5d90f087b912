// Printing, read back from the PDF it writes: the page as a page (the whole calendar with the
// found day framed, a page of the chronology's rows around the year with all their columns, the
// lines under the grid, the conversion; no controls) under a caption and a title that name the
// year, in the orientation that fits; the preview; a printer that cannot be opened; and Qt's own
// dialogs in the user's language.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <csignal>
#include <cstring>
#include <functional>
#include <set>

#include <sys/resource.h>

#include "data/tables.h"
#include "model/yearmodel.h"

#include "chronology.h"
#include "fixture.h"
#include "translations.h"
#include "wholefile.h"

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
    // Where pdftotext puts each word of the first page, in points from its top left corner.
    static std::vector<std::pair<QString, QRectF>> wordBoxes(const QTemporaryDir& dir, const char* name) {
        const QString xml = poppler("pdftotext", {QStringLiteral("-bbox"), dir.filePath(QString::fromLatin1(name)), QStringLiteral("-")}).value_or(QString());
        static const QRegularExpression word(QStringLiteral(
            "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
        std::vector<std::pair<QString, QRectF>> boxes;
        for (const auto& m : word.globalMatch(xml)) {
            const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
            const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
            boxes.emplace_back(m.captured(5), QRectF(topLeft, bottomRight));
        }
        return boxes;
    }
    // The box of the first word that is `text`.
    static std::optional<QRectF> wordBox(const QTemporaryDir& dir, const char* name, const QString& text) {
        for (const auto& [word, box] : wordBoxes(dir, name))
            if (word == text) return box;
        return std::nullopt;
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

// With the 暦注 box checked the printout carries the list of the year's terms and 雑節 as the page
// has it (every entry, the line that heads it, the solstice's lag), read back from the PDF; without
// it, only the line that names the mark.
TEST_F(PrintTest, TheYearsSolarTermsOnPaper) {
    auto* notes = part<QCheckBox>(*form, "notesBox");
    notes->click();
    ASSERT_TRUE(notes->isChecked());
    showCalendar(1582);
    QTemporaryDir dir;
    const QString listed = withoutSpaces(printedText(dir, "terms-1582.pdf"));
    int entries = 0;
    for (const ui::PrintedRun& run : surface().runs()) {
        if (run.y <= 520) continue;
        EXPECT_TRUE(listed.contains(withoutSpaces(run.text))) << run.text.toStdString();
        entries += run.text.contains(u8("（1582年")) || run.text.contains(u8("（1583年"));
    }
    EXPECT_EQ(entries, 24 + 8) << "the terms, and the 雑節: two 社日, two 彼岸 and four 土用";
    EXPECT_TRUE(listed.contains(u8("立春1月5日（1582年2月7日）")));
    EXPECT_TRUE(listed.contains(u8("夏土用入6月22日（1582年7月21日）")));
    EXPECT_TRUE(listed.contains(u8("宣明暦の冬至は、天文学上の冬至より約1.5日遅い（現代の理論による）")));
    notes->click();
    const QString plain = withoutSpaces(printedText(dir, "plain-1582.pdf"));
    EXPECT_TRUE(plain.contains(u8("右上に三角の日:二十四節気（一覧は「暦注」にチェック）")));
    EXPECT_FALSE(plain.contains(u8("1月5日（1582年2月7日）")));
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

// A page full of the chronology's rows around the current year, wherever the window has scrolled
// it, with all their columns (the window cuts the last one), the era-change lines among them, and
// the month list beside them; upright, the rows reaching down the paper.
TEST_F(PrintTest, TheChronologyPrintsAPageOfRowsAroundTheYear) {
    showChronology(1350);
    gridView("Grid1")->scrollToTop();  // the rows of 698 in view
    const auto [inViewFirst, inViewLast] = grid("Grid1")->rowsInView();
    QTemporaryDir dir;
    const QString text = printedText(dir, "chronology-1350.pdf");
    EXPECT_EQ(form->view(), View::chronology);
    const std::multiset<QString> printed = words(text);
    std::vector<int> years;
    for (int year = 698; year <= 1872; ++year)
        if (printed.count(QString::number(year)) > 0) years.push_back(year);
    ASSERT_FALSE(years.empty());
    const int rows = static_cast<int>(years.size());
    EXPECT_EQ(years.back() - years.front() + 1, rows) << "one run of rows, " << years.front() << " to " << years.back();
    EXPECT_LE(std::abs((years.front() + years.back()) / 2 - 1350), 1) << "around 1350";
    EXPECT_GT(rows, 2 * (inViewLast - inViewFirst + 1)) << "more than the window shows";
    for (const char* heading : {"西暦", "干支", "天皇", "元号", "天皇（南朝）", "元号（南朝）"})
        EXPECT_EQ(printed.count(u8(heading)), 1u) << heading;
    const QString flat = withoutSpaces(text);
    for (int year = years.front(); year <= years.back(); ++year) {
        for (int col = 2; col <= 5; ++col) {
            const QString cell = withoutSpaces(chronologyCell(ui::rowOfYear(year), col));
            if (cell.contains(u8("元年"))) {
                EXPECT_TRUE(flat.contains(cell)) << "an era begins: " << cell.toStdString();
            }
        }
    }
    for (const QString& line : linesOf(surface())) EXPECT_TRUE(hasWordsOf(printed, line)) << "the month list: " << line.toStdString();
    EXPECT_FALSE(text.contains(u8("印　刷")));
    const QSizeF paper = pageSize(dir, "chronology-1350.pdf");
    EXPECT_LT(paper.width(), paper.height()) << "upright";
    const auto last = wordBox(dir, "chronology-1350.pdf", QString::number(years.back()));
    ASSERT_TRUE(last.has_value());
    EXPECT_GT(last->bottom(), paper.height() * 0.9) << "the rows fill the page down to its foot";
}

// On paper no row above the first says what its 〃 stands for: the first row printed names its
// emperors and eras in full, as a row copied does; the rows after it print as the screen shows them.
TEST_F(PrintTest, TheChronologysFirstRowPrintedNamesItsEmperorAndEra) {
    QTemporaryDir dir;
    for (const int year : {1317, 1350}) {
        showChronology(year);
        const char* name = year == 1317 ? "chronology-1317.pdf" : "chronology-1350.pdf";
        const QString text = printedText(dir, name);
        const auto boxes = wordBoxes(dir, name);
        // The first year printed, and the words that stand level with it.
        int first = 0;
        QRectF firstBox;
        for (const auto& [word, box] : boxes) {
            bool number = false;
            const int value = word.toInt(&number);
            if (number && value >= data::firstYear && value <= data::lastYear && (first == 0 || value < first)) {
                first = value;
                firstBox = box;
            }
        }
        ASSERT_NE(first, 0) << year;
        QString row;
        for (const auto& [word, box] : boxes)
            if (box.center().y() > firstBox.top() && box.center().y() < firstBox.bottom()) row += word;
        // The row as copied: its cells apart by tabs, each 〃 given as the name it stands for.
        choose(rightClick(gridView("Grid1"), ui::rowOfYear(first), 1, "chronologyMenu"), "copyYear");
        const QStringList cells = QGuiApplication::clipboard()->text().split(u'\t');
        ASSERT_GE(cells.size(), 4) << year;
        for (int col = 2; col <= 5 && col < cells.size() - 1; ++col) {
            if (cells[col].isEmpty()) continue;
            EXPECT_TRUE(row.contains(withoutSpaces(cells[col]))) << first << ": " << cells[col].toStdString() << " in " << row.toStdString();
        }
        EXPECT_FALSE(row.contains(u8("〃"))) << first << ": " << row.toStdString();
        EXPECT_TRUE(text.contains(u8("〃"))) << "the other rows as on screen";
    }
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

// 印　刷 opens a preview of the one page, turned as it fits (the calendar across, a page of the
// chronology upright), named after the year; without a printer on the system it prints to a PDF
// file offered as nurukata-1582.pdf in the documents folder. Cancelling it changes nothing.
TEST_F(PrintTest, ThePreviewOpensAndCancels) {
    const bool printers = !QPrinterInfo::availablePrinterNames().isEmpty();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString offered = QDir(QFileInfo(documents).isDir() ? documents : QDir::homePath()).filePath(u8("nurukata-1582.pdf"));
    for (const View view : {View::calendar, View::chronology}) {
        if (view == View::calendar) showCalendar(1582);
        else showChronology(1582);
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
            EXPECT_EQ(pages->orientation(), view == View::calendar ? QPageLayout::Landscape : QPageLayout::Portrait);
            EXPECT_EQ(preview->printer()->docName(), u8("ヌルカタ 1582年 天正10年"));
            EXPECT_EQ(preview->printer()->outputFileName(), printers ? QString() : offered);
            QTest::keyClick(preview, Qt::Key_Escape);
        });
        QTest::mouseClick(part<QPushButton>(*form, "Command8"), Qt::LeftButton);
        EXPECT_TRUE(seen);
        EXPECT_EQ(form->year(), 1582);
        EXPECT_EQ(form->view(), view);
        EXPECT_TRUE(surface().runs() == runs);
    }
}

// A PDF printed from the preview is written as every file is: whole and in its place, or, when the
// printer's writes fail part way (the file limited in size, as on a full disk) or the sync to the
// disk fails, not at all: the file there before as it was, nothing left beside it, and a message
// that names the file and the cause. Drawing the preview writes nothing.
TEST_F(PrintTest, APdfPrintedFromThePreviewIsWholeOrNotWritten) {
    showCalendar(1582);
    QTemporaryDir dir;
    const QString target = dir.filePath(u8("本能寺の年.pdf"));
    const auto filesThere = [&] { return QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden); };
    // Prints from the preview into `target`, as its print button does once the print dialog has
    // chosen a PDF file. Returns: the message told, or nothing.
    const auto printFromPreview = [&](const std::function<void()>& whilePrinting = {}) {
        std::optional<QString> told;
        QTimer::singleShot(0, form, [&] {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(preview, nullptr);
            auto* pages = preview->findChild<QPrintPreviewWidget*>();
            preview->printer()->setOutputFormat(QPrinter::PdfFormat);
            preview->printer()->setOutputFileName(target);
            const QStringList before = filesThere();
            pages->updatePreview();
            EXPECT_EQ(filesThere(), before) << "the preview drawn writes no file";
            Answers answers({[&](QWidget* widget) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->objectName(), QStringLiteral("printError"));
                told = box->text() + u'\n' + box->informativeText();
                box->accept();
            }});
            if (whilePrinting) whilePrinting();
            pages->print();
            EXPECT_EQ(preview->printer()->outputFileName(), target) << "the file chosen stays chosen";
            preview->reject();
        });
        QTest::mouseClick(part<QPushButton>(*form, "Command8"), Qt::LeftButton);
        return told;
    };

    EXPECT_EQ(printFromPreview(), std::nullopt);
    EXPECT_EQ(filesThere(), QStringList{QFileInfo(target).fileName()});
    EXPECT_TRUE(withoutSpaces(poppler("pdftotext", {target, QStringLiteral("-")}).value_or(QString())).contains(u8("天正10年")));

    const auto old = [&] {
        QFile file(target);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    };
    const auto unchanged = [&](const char* why) {
        QFile file(target);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("old")) << why;
        EXPECT_EQ(filesThere(), QStringList{QFileInfo(target).fileName()}) << why << ": nothing left beside it";
    };
    old();
    {
        files::testing::SystemCalls calls = files::testing::systemCalls();
        calls.fdatasync = [](int) {
            errno = EIO;
            return -1;
        };
        const files::testing::ReplacedSystemCalls replaced(calls);
        const auto told = printFromPreview();
        ASSERT_TRUE(told.has_value());
        EXPECT_TRUE(told->contains(u8("PDF を保存できませんでした"))) << told->toStdString();
        EXPECT_TRUE(told->contains(target)) << told->toStdString();
        EXPECT_TRUE(told->contains(u8("ディスクへの書き出しに失敗しました: ") + QString::fromLocal8Bit(std::strerror(EIO)))) << told->toStdString();
    }
    unchanged("a sync that fails");

    // No file may grow past 4 KiB while the printer writes: its writes fail part way, as on a full
    // disk, and it does not say so.
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const auto restore = limit;
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    const auto told = printFromPreview([&] {
        limit.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    ::setrlimit(RLIMIT_FSIZE, &restore);
    std::signal(SIGXFSZ, previous);
    ASSERT_TRUE(told.has_value());
    EXPECT_TRUE(told->contains(u8("書かれた内容が途中で切れています"))) << told->toStdString();
    unchanged("writes that fail part way");
}

// A printout says what it is: a caption line above the page names the year and its era (also
// where the page has no header line), and the PDF's title says the same.
TEST_F(PrintTest, APrintoutSaysWhatItIs) {
    struct Row {
        const char* search;
        bool chronology;
        const char* title;
        const char* caption;
    };
    const Row rows[] = {
        {"天正十年六月二日", false, "ヌルカタ 1582年 天正10年", "ヌルカタ 1582年 天正10年　日ごとの暦"},
        {"698", false, "ヌルカタ 698年 文武天皇2年", "ヌルカタ 698年 文武天皇2年　日ごとの暦"},
        {"1350", true, "ヌルカタ 1350年 観応元年（北朝）・正平5年（南朝）", "ヌルカタ 1350年 観応元年（北朝）・正平5年（南朝）　月の一覧と年表"},
    };
    for (const Row& row : rows) {
        searchFor(*form, u8(row.search));
        if (row.chronology) action("mnunenhyou")->trigger();
        QTemporaryDir dir;
        printedText(dir, "page.pdf");
        const QString layout = poppler("pdftotext", {QStringLiteral("-layout"), dir.filePath(u8("page.pdf")), QStringLiteral("-")}).value_or(QString());
        const QString firstLine = layout.section(u'\n', 0, 0);
        EXPECT_EQ(withoutSpaces(firstLine), withoutSpaces(u8(row.caption))) << row.search << ": the first line";
        const QString info = poppler("pdfinfo", {dir.filePath(u8("page.pdf"))}).value_or(QString());
        EXPECT_TRUE(info.contains(u8("Title:           ") + u8(row.title) + u'\n')) << row.search << ": " << info.toStdString();
    }
}

// The dark pixels (of a picture of the page) in a thin upright strip.
int darkPixelsIn(const QImage& page, QRectF strip) {
    int dark = 0;
    for (int y = qRound(strip.top()); y < qRound(strip.bottom()); ++y)
        for (int x = qRound(strip.left()); x < qRound(strip.right()); ++x)
            if (qGray(page.pixel(x, y)) < 96) ++dark;
    return dark;
}

// The day the printed conversion names is framed on paper, heavier than a cell's lines; a page
// whose status line names no day frames none. Found where pdftotext puts the day's cell, and
// looked at on the page drawn by pdftoppm.
TEST_F(PrintTest, TheDayOfTheConversionIsFramed) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
    // The left edges of the cells of days 2 and 4 of month 6 of 1582, and how dark they are drawn.
    const auto edges = [](const char* search) {
        searchFor(*form, u8(search));
        QTemporaryDir dir;
        printedText(dir, "page.pdf");
        const auto month6 = wordBox(dir, "page.pdf", u8("6月")), month7 = wordBox(dir, "page.pdf", u8("7月"));
        const auto day2 = wordBox(dir, "page.pdf", u8("2日")), day3 = wordBox(dir, "page.pdf", u8("3日"));
        const auto day4 = wordBox(dir, "page.pdf", u8("4日"));
        EXPECT_TRUE(month6 && month7 && day2 && day3 && day4);
        if (!(month6 && month7 && day2 && day3 && day4)) return std::pair{-1, -1};
        const double column = month7->left() - month6->left(), row = day3->top() - day2->top();
        // The caption "   6月" stands three half-width spaces and the cell's margin in from the
        // cell's left edge; at 67 page pixels to the column that is 18 of them.
        const double left = month6->left() - column * 18 / 67;
        const QString png = dir.filePath(u8("page"));
        poppler("pdftoppm", {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-singlefile"),
                             dir.filePath(u8("page.pdf")), png});
        const QImage page(png + u8(".png"));
        EXPECT_FALSE(page.isNull());
        constexpr double pixelsPerPoint = 2;  // 144 dpi
        const auto edgeOf = [&](const QRectF& dayCaption) {
            const double top = dayCaption.center().y() - row / 2;
            return QRectF((left - 1) * pixelsPerPoint, (top + 2) * pixelsPerPoint, 2 * pixelsPerPoint, (row - 4) * pixelsPerPoint);
        };
        return std::pair{darkPixelsIn(page, edgeOf(*day2)), darkPixelsIn(page, edgeOf(*day4))};
    };
    const auto [found, other] = edges("天正十年六月二日");
    EXPECT_GT(found, 10) << "the found day's cell is framed";
    EXPECT_EQ(other, 0) << "another day's is not";
    const auto [yearDay2, yearDay4] = edges("天正十年");
    EXPECT_EQ(yearDay2, 0) << "a year found frames no day";
    EXPECT_EQ(yearDay4, 0);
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
