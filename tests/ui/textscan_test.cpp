// 文章から日付を探す… driven as a user drives it: Ctrl+Shift+F or its button beside the finder (also
// when it was minimized), the fixture's text pasted, its list and marks as --scan finds them, a
// click on a mark, a double-click or Enter on a row opening the day in the main window, the
// annotated text copied and the list saved as --scan's CSV with or without the byte-order mark,
// files in each encoding opened (or dropped on the text) and the encoding they were read in said
// and chosen, a file whose encoding cannot be told refused with a message, the annotated text
// saved in its file's encoding byte for byte, a list that cannot be saved, an edit scanned again,
// a text of ten thousand lines listed in slices; Tab, Shift+Tab and Esc; its place on the screen,
// kept between runs, and its parts at any size; tooltips that stay on the screen.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>

#include <fstream>
#include <set>
#include <sstream>

#include "model/scan.h"
#include "tests/cli/streams.h"
#include "tests/scan/insertions.h"

#include "encoding.h"
#include "fixture.h"
#include "format.h"
#include "scan.h"
#include "settings.h"
#include "textscan.h"
#include "wholefile.h"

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

    // Opens a file as the open button does, and waits until it is scanned. Returns: the message
    // told, if any.
    std::optional<QString> open(const QString& path) {
        std::optional<QString> told;
        QSignalSpy done(scan, &ui::TextScanWindow::scanned);
        Answers answers({[&](QWidget* widget) {
                             auto* name = part<QLineEdit>(*widget, "fileNameEdit");
                             name->setText(path);
                             QTest::keyClick(name, Qt::Key_Return);
                         },
                         [&](QWidget* widget) {
                             auto* box = qobject_cast<QMessageBox*>(widget);
                             EXPECT_EQ(box->objectName(), QStringLiteral("openError"));
                             told = box->informativeText();
                             box->accept();
                         }});
        QTest::mouseClick(part<QPushButton>(*scan, "openText"), Qt::LeftButton);
        if (!told && scan->isScanning()) {
            EXPECT_TRUE(done.wait(60000));
        }
        return told;
    }
    // Chooses the encoding files are read in, as the user does in its list.
    void chooseEncoding(const QString& name) {
        auto* box = part<QComboBox>(*scan, "textEncoding");
        const int index = box->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        box->setCurrentIndex(index);
        QSignalSpy done(scan, &ui::TextScanWindow::scanned);
        emit box->activated(index);
        if (scan->isScanning()) {
            ASSERT_TRUE(done.wait(60000));
        }
    }
    // Saves through a button's file dialog into `path`; returns the message told, if any.
    std::optional<QString> save(const char* button, const QString& path) {
        std::optional<QString> told;
        Answers answers({[&](QWidget* widget) {
                             auto* name = part<QLineEdit>(*widget, "fileNameEdit");
                             name->setText(path);
                             QTest::keyClick(name, Qt::Key_Return);
                         },
                         [&](QWidget* widget) {
                             auto* box = qobject_cast<QMessageBox*>(widget);
                             EXPECT_EQ(box->objectName(), QStringLiteral("saveError"));
                             told = box->text() + u'\n' + box->informativeText();
                             box->accept();
                         }});
        QTest::mouseClick(part<QPushButton>(*scan, button), Qt::LeftButton);
        return told;
    }
    QString encodingRead() const { return part<QLabel>(*scan, "encodingRead")->text(); }
    std::vector<std::vector<QString>> rows() const {
        std::vector<std::vector<QString>> all;
        for (int row = 0; row < list()->model()->rowCount(); ++row) all.push_back({cell(row, 0), cell(row, 1), cell(row, 2), cell(row, 3)});
        return all;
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

QByteArray bytesOf(const std::string& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

void write(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytesOf(bytes));
}

// The fixture in each encoding, as Windows, Notepad and older Japanese systems write it, gives the
// list the UTF-8 fixture gives, and the window says which encoding it read.
TEST_F(TextScanTest, FilesInEachEncodingAreReadAndSaid) {
    const std::string fixture = fixtureText("fixture.txt");
    paste(fixture);
    const auto expected = rows();
    ASSERT_EQ(expected.size(), 18u);
    EXPECT_EQ(encodingRead(), QString()) << "a text pasted was read in no encoding";
    QTemporaryDir dir;
    struct Row {
        files::Encoding encoding;
        std::string mark;
        const char* said;
    };
    const Row rows_[] = {
        {files::Encoding::utf8, "", "UTF-8 で読み込みました"},
        {files::Encoding::utf8, "\xEF\xBB\xBF", "UTF-8（BOM 付き）で読み込みました"},
        {files::Encoding::utf16le, "\xFF\xFE", "UTF-16LE（BOM 付き）で読み込みました"},
        {files::Encoding::utf16be, "", "UTF-16BE で読み込みました"},
        {files::Encoding::shiftJis, "", "Shift_JIS で読み込みました"},
        {files::Encoding::eucJp, "", "EUC-JP で読み込みました"},
        {files::Encoding::iso2022Jp, "", "ISO-2022-JP で読み込みました"},
    };
    for (const Row& row : rows_) {
        const QString path = dir.filePath(QStringLiteral("diary-%1.txt").arg(u8(std::string(files::nameOf(row.encoding)))));
        write(path, row.mark + files::encode(fixture, row.encoding));
        EXPECT_EQ(open(path), std::nullopt) << row.said;
        EXPECT_EQ(encodingRead(), u8(row.said));
        EXPECT_EQ(text()->toPlainText(), u8(fixture)) << row.said << ": no byte-order mark in the text";
        EXPECT_EQ(rows(), expected) << row.said;
    }
}

// A file whose encoding cannot be told gets a message that says what to do, and the text stays;
// chosen in the list, the encoding reads it. Another one chosen reads the file again, its bytes
// that cannot be read shown as U+FFFD and counted; after an edit, only when the user says so.
TEST_F(TextScanTest, AnEncodingThatCannotBeToldIsChosen) {
    paste("天正十年六月二日");
    QTemporaryDir dir;
    const QString latin1 = dir.filePath(QStringLiteral("latin1.txt"));
    write(latin1, "Tensh\xF4 10\n");
    EXPECT_EQ(open(latin1), u8("「latin1.txt」の文字コードを判別できません。「文字コード」で Shift_JIS、EUC-JP などを選んで、もう一度開いてください。"));
    EXPECT_EQ(text()->toPlainText(), u8("天正十年六月二日")) << "the text stays as it was";

    // Eight kanji in EUC-JP, cut from a longer text: they might be Shift_JIS as well.
    const QString short_ = dir.filePath(QStringLiteral("short.txt"));
    write(short_, files::encode("天正十年六月二日", files::Encoding::eucJp) + "\xA4");
    EXPECT_TRUE(open(short_).has_value());
    chooseEncoding(u8("EUC-JP"));
    EXPECT_EQ(open(short_), std::nullopt);
    EXPECT_EQ(text()->toPlainText(), u8("天正十年六月二日\uFFFD"));
    EXPECT_EQ(encodingRead(), u8("EUC-JP で読み込みました。読めないバイト列 1 か所は文章の中で U+FFFD（�）で示しています"));
    EXPECT_EQ(cell(0, 1), u8("天正十年六月二日"));

    chooseEncoding(u8("Shift_JIS"));
    EXPECT_TRUE(encodingRead().startsWith(u8("Shift_JIS で読み込みました。読めないバイト列 "))) << encodingRead().toStdString();
    EXPECT_EQ(list()->model()->rowCount(), 0) << "read wrongly, the text holds no date";

    // Edited, the text is read again only when the user says so.
    text()->moveCursor(QTextCursor::End);
    typeInto(text(), u8("翌日"));
    for (const bool yes : {false, true}) {
        Answers answers({[&](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->objectName(), QStringLiteral("readAgain"));
            EXPECT_EQ(box->text(), u8("「short.txt」を読み直しますか？"));
            yes ? box->button(QMessageBox::Yes)->click() : box->button(QMessageBox::No)->click();
        }});
        chooseEncoding(u8("EUC-JP"));
        EXPECT_EQ(answers.answered(), 1u);
        EXPECT_EQ(text()->toPlainText().endsWith(u8("翌日")), !yes);
    }
    EXPECT_EQ(cell(0, 1), u8("天正十年六月二日"));

    // Told from its bytes again, the file cannot be: a message, and the text stays.
    QString told;
    {
        Answers answers({[&](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->objectName(), QStringLiteral("openError"));
            told = box->informativeText();
            box->accept();
        }});
        chooseEncoding(u8("自動判別"));
        EXPECT_EQ(answers.answered(), 1u);
    }
    EXPECT_TRUE(told.startsWith(u8("「short.txt」の文字コードを判別できません。"))) << told.toStdString();
    EXPECT_EQ(cell(0, 1), u8("天正十年六月二日"));
}

// A file dropped on the text is opened as the open button opens it; text dropped is text.
TEST_F(TextScanTest, AFileDroppedOnTheTextIsOpened) {
    paste("");
    QTemporaryDir dir;
    const QString path = dir.filePath(u8("日記.txt"));
    write(path, files::encode("慶応三年十二月九日　王政復古の大号令。\r\n十日　晴。\r\n", files::Encoding::shiftJis));
    const auto drop = [&](QMimeData& mime) {
        QTextCursor end = text()->textCursor();
        end.movePosition(QTextCursor::End);
        const QPoint at = text()->cursorRect(end).center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(text()->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(text()->viewport(), &move);
        EXPECT_TRUE(move.isAccepted());
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QSignalSpy done(scan, &ui::TextScanWindow::scanned);
        QCoreApplication::sendEvent(text()->viewport(), &dropped);
        ASSERT_TRUE(done.wait(10000));
    };
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(path)});
    file.setText(QUrl::fromLocalFile(path).toString());
    drop(file);
    EXPECT_EQ(text()->toPlainText(), u8("慶応三年十二月九日　王政復古の大号令。\n十日　晴。\n"));
    EXPECT_EQ(encodingRead(), u8("Shift_JIS で読み込みました"));
    EXPECT_EQ(list()->model()->rowCount(), 2);

    QMimeData words;
    words.setText(u8("翌日"));
    drop(words);
    EXPECT_TRUE(text()->toPlainText().contains(u8("翌日")));
    EXPECT_EQ(list()->model()->rowCount(), 3);
}

// The annotated text is saved in the encoding of its file: as read, the file's own bytes with the
// annotations inserted (Shift_JIS: 〔 and 〕 are 0x816B and 0x816C), bytes Windows would write
// otherwise (NEC's 0xED40) and CRLF kept; edited, the text in that encoding, CRLF as the file
// had them; a text pasted in UTF-8.
TEST_F(TextScanTest, TheAnnotatedTextIsSavedInItsFilesEncoding) {
    const std::string fixture = fixtureText("fixture.txt");
    std::string crlf;
    for (const char c : fixture) (c == '\n' ? crlf += "\r\n" : crlf += c);
    const std::string source = "\xED\x40\r\n" + files::encode(crlf, files::Encoding::shiftJis);
    QTemporaryDir dir;
    const QString path = dir.filePath(u8("日記.txt"));
    write(path, source);
    ASSERT_EQ(open(path), std::nullopt);
    const QString saved = dir.filePath(u8("日記-注記付き.txt"));
    EXPECT_EQ(save("saveAnnotated", saved), std::nullopt);
    const std::string annotated = contents(saved).toStdString();
    EXPECT_TRUE(test::isTextWithInsertions(annotated, source, "\x81\x6B", "\x81\x6C")) << "the file's bytes, with insertions";
    const std::string expected = "纊\n" + fixtureText("annotated.txt");
    std::string decoded = files::decodeAll(annotated, files::Encoding::shiftJis).text;
    std::erase(decoded, '\r');
    for (std::size_t at; (at = decoded.find("&#x2013;")) != std::string::npos;) decoded.replace(at, 8, "–");
    EXPECT_EQ(decoded, expected) << "the annotations of --annotate";

    text()->moveCursor(QTextCursor::Start);
    QSignalSpy done(scan, &ui::TextScanWindow::scanned);
    typeInto(text(), u8("天正十年、"));
    ASSERT_TRUE(done.wait(10000));
    const QString savedEdited = dir.filePath(u8("日記-注記付き-2.txt"));
    EXPECT_EQ(save("saveAnnotated", savedEdited), std::nullopt);
    const std::string edited = contents(savedEdited).toStdString();
    EXPECT_TRUE(edited.starts_with(files::encode("天正十年〔1582年〕、纊", files::Encoding::shiftJis))) << "edited: the text in Shift_JIS";
    EXPECT_NE(edited.find("\r\n"), std::string::npos) << "with CRLF, as the file";

    paste("天正十年六月二日\n");
    const QString pasted = dir.filePath(u8("注記付き.txt"));
    EXPECT_EQ(save("saveAnnotated", pasted), std::nullopt);
    EXPECT_EQ(contents(pasted).toStdString(), "天正十年六月二日〔1582年7月1日〕\n") << "a text pasted, in UTF-8";
}

// A list whose file does not reach the disk is not saved, and the message says why.
TEST_F(TextScanTest, AListThatCannotBeSavedIsTold) {
    paste(fixtureText("fixture.txt"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("dates.csv"));
    files::testing::SystemCalls calls = files::testing::systemCalls();
    calls.fdatasync = [](int) {
        errno = EIO;
        return -1;
    };
    const files::testing::ReplacedSystemCalls replaced(calls);
    const auto told = save("saveScanCsv", path);
    ASSERT_TRUE(told.has_value());
    EXPECT_TRUE(told->contains(u8("一覧の CSV を保存できませんでした。"))) << told->toStdString();
    EXPECT_TRUE(told->contains(path));
    EXPECT_TRUE(told->contains(u8("ディスクへの書き出しに失敗しました"))) << told->toStdString();
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden)) << "nothing left";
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
        {Qt::Key_Tab, "scanList"},      {Qt::Key_Tab, "openText"},      {Qt::Key_Tab, "textEncoding"},
        {Qt::Key_Tab, "copyAnnotated"}, {Qt::Key_Tab, "saveAnnotated"}, {Qt::Key_Tab, "saveScanCsv"},
        {Qt::SHIFT | Qt::Key_Backtab, "saveAnnotated"}, {Qt::SHIFT | Qt::Key_Backtab, "copyAnnotated"},
        {Qt::SHIFT | Qt::Key_Backtab, "textEncoding"},  {Qt::SHIFT | Qt::Key_Backtab, "openText"},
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
        for (const char* name : {"openText", "copyAnnotated", "saveAnnotated", "saveScanCsv"}) {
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
