// Saving a year as CSV: its rows against the day walk, the file the converter writes for the same
// days (with a byte-order mark for Excel or without), files that cannot be written, and the
// calendar's menu with the file dialog and its check box, which leaves the page as it was whether
// the file is written or not, and opens again on a name that could not be written.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "model/yearmodel.h"

#include "converter.h"
#include "export.h"
#include "fixture.h"
#include "lines.h"
#include "wholefile.h"

namespace nurukata::test {
namespace {

const std::pair<int, const char*> years[] = {
    {698, "the first year, counted by the reign before 大宝"},
    {703, "a leap month after month 4"},
    {790, "a month that published tables begin a day later"},
    {1350, "the split period: both courts' eras"},
    {1582, "the Gregorian reform: Julian and Gregorian dates ten days apart"},
    {1860, "安政 becomes 万延 on 3月18日"},
    {1872, "the last year, which runs into 1873"},
};

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The records of a CSV text (RFC 4180: quoted fields may hold commas, quotes and line ends).
std::vector<std::vector<std::string>> csvRows(const QByteArray& text) {
    std::vector<std::vector<std::string>> rows(1, std::vector<std::string>(1));
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        std::string& field = rows.back().back();
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += c;
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back().emplace_back();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            rows.emplace_back(1);
            ++i;
        } else {
            field += c;
        }
    }
    if (rows.back() == std::vector<std::string>(1)) rows.pop_back();  // after the last line end
    return rows;
}

std::string iso(data::CivilDate d) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
    return text;
}

const QByteArray byteOrderMark(rows::byteOrderMark.data(), static_cast<qsizetype>(rows::byteOrderMark.size()));

// Every day of the year, one row each, in the order of the day walk, after the header line.
TEST(YearCsv, OneRowPerDayInOrder) {
    QTemporaryDir dir;
    for (const auto& [year, why] : years) {
        const QString path = dir.filePath(QStringLiteral("%1.csv").arg(year));
        ASSERT_EQ(ui::saveYearCsv(year, path, false), std::nullopt) << why;
        const auto rows = csvRows(contents(path));
        const std::vector<model::Day> days = model::daysOf(year);
        ASSERT_EQ(rows.size(), days.size() + 1) << why;
        EXPECT_TRUE(std::equal(rows[0].begin(), rows[0].end(), model::recordColumns.begin(), model::recordColumns.end())) << "the header";
        for (std::size_t i = 0; i < days.size(); ++i) {
            const auto& row = rows[i + 1];
            ASSERT_EQ(row.size(), model::recordColumns.size()) << why << ", row " << i + 1;
            EXPECT_EQ(row[1], "day");
            EXPECT_EQ(row[6], iso(days[i].date)) << why << ", day " << i + 1;
            EXPECT_EQ(row[0], row[6]) << "the input column names the day";
            EXPECT_EQ(row[5], std::string(data::builtinTables.etomei[static_cast<std::size_t>(days[i].cycle)])) << why;
        }
    }
}

// The file is what nurukata-convert --format csv writes for the same days, byte for byte; with
// the byte-order mark, what it writes with --bom.
TEST(YearCsv, TheConvertersCsv) {
    QTemporaryDir dir;
    for (const auto& [year, why] : years)
        for (const bool bom : {false, true}) {
            std::vector<std::string> dates;
            for (const model::Day& day : model::daysOf(year)) dates.push_back(iso(day.date));
            cli::Options options{.format = cli::Format::csv, .dates = {dates.begin(), dates.end()}, .bom = bom};
            std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::tmpfile(), std::fclose);
            ASSERT_EQ(cli::convert(options, stdin, out.get(), stderr), exitSuccess) << why;
            std::rewind(out.get());
            QByteArray converted;
            char buffer[65536];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out.get())) > 0;) converted.append(buffer, static_cast<qsizetype>(n));

            const QString path = dir.filePath(QStringLiteral("%1.csv").arg(year));
            ASSERT_EQ(ui::saveYearCsv(year, path, bom), std::nullopt) << why;
            const QByteArray saved = contents(path);
            EXPECT_TRUE(saved == converted) << why << (bom ? ", with the byte-order mark" : "");
            EXPECT_EQ(saved.startsWith(byteOrderMark), bom) << why;
        }
}

TEST(YearCsv, AFileThatCannotBeWrittenSaysWhy) {
    QTemporaryDir dir;
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString rows[] = {
        dir.filePath(QStringLiteral("no such folder/nurukata-1582.csv")),
        dir.path(),                                          // a folder
        dir.filePath(QStringLiteral("plain/nurukata-1582.csv")),  // under a file
    };
    for (const QString& path : rows) {
        const auto why = ui::saveYearCsv(1582, path, true);
        ASSERT_TRUE(why.has_value()) << path.toStdString();
        EXPECT_FALSE(why->isEmpty());
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{QStringLiteral("plain")}) << "nothing made";
    EXPECT_EQ(QFileInfo(plain).size(), 0);
}

class ExportTest : public Window {};

// The answer to the file dialog: what it offers (`offered`: a file name, or a whole path), the
// check box as it shows it (`markShown`) and as it is left (`mark`), then the path typed and Enter.
Answers::Answer saveTo(const QString& path, const QString& offered, bool markShown, bool mark) {
    return [=](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        const QString selected = dialog->selectedFiles().value(0);
        EXPECT_EQ(offered.contains(u'/') ? selected : QFileInfo(selected).fileName(), offered);
        auto* box = part<QCheckBox>(*dialog, "byteOrderMark");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), u8("Excel 用に BOM を付ける"));
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->isChecked(), markShown);
        box->setChecked(mark);
        auto* name = part<QLineEdit>(*dialog, "fileNameEdit");
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
    };
}

QByteArray yearFile(int year, bool byteOrderMark) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("year.csv"));
    return ui::saveYearCsv(year, path, byteOrderMark) ? QByteArray() : contents(path);
}

// The file dialog offers the year's name and a byte-order mark for Excel, on until it is left off;
// typing a path and accepting writes the file. A file that cannot be written is told, and the
// dialog opens again on its name. The page keeps its year, view, status line and selection.
TEST_F(ExportTest, TheCalendarsMenuSavesTheYear) {
    QTemporaryDir dir;
    searchFor(*form, u8("天正十年六月二日"));
    const QString conversion = status();
    const auto selection = selectedDays(*form);
    ASSERT_FALSE(selection.empty());
    const auto unchanged = [&](const char* why) {
        EXPECT_EQ(form->year(), 1582) << why;
        EXPECT_EQ(form->view(), View::calendar) << why;
        EXPECT_EQ(status(), conversion) << why;
        EXPECT_EQ(selectedDays(*form), selection) << why;
    };
    const QString offered = QStringLiteral("nurukata-1582.csv");
    const QString saved = dir.filePath(QStringLiteral("本能寺の年.csv"));
    {
        Answers answers({saveTo(saved, offered, true, true)});
        QMenu* menu = rightClick(gridView("Grid2"), 10, 3, "calendarMenu");
        ASSERT_NE(menu, nullptr);
        choose(menu, "exportYear");
        EXPECT_EQ(answers.answered(), 1u);
    }
    EXPECT_TRUE(contents(saved) == yearFile(1582, true)) << "with the mark, as it is offered";
    EXPECT_TRUE(contents(saved).startsWith(byteOrderMark));
    unchanged("after saving");

    // The mark left off: the file without it, and the box stays off for the next file.
    const QString plain = dir.filePath(QStringLiteral("plain.csv"));
    {
        Answers answers({saveTo(plain, offered, true, false), saveTo(dir.filePath(QStringLiteral("again.csv")), offered, false, false)});
        choose(rightClick(gridView("Grid2"), 1, 1, "calendarMenu"), "exportYear");
        choose(rightClick(gridView("Grid2"), 1, 1, "calendarMenu"), "exportYear");
        EXPECT_EQ(answers.answered(), 2u);
    }
    EXPECT_TRUE(contents(plain) == yearFile(1582, false)) << "without the mark";
    EXPECT_TRUE(contents(dir.filePath(QStringLiteral("again.csv"))) == yearFile(1582, false));

    // A file that cannot be written: a message that says so and what to do, then the dialog again
    // on the same name, where the name is corrected.
    const QString nowhere = dir.filePath(QStringLiteral("no such folder/1582.csv"));
    const QString corrected = dir.filePath(QStringLiteral("1582.csv"));
    QString told;
    {
        Answers answers({saveTo(nowhere, offered, false, true),
                         [&](QWidget* widget) {
                             auto* box = qobject_cast<QMessageBox*>(widget);
                             ASSERT_NE(box, nullptr);
                             EXPECT_EQ(box->objectName(), QStringLiteral("exportError"));
                             told = box->text() + u'\n' + box->informativeText();
                             box->accept();
                         },
                         saveTo(corrected, nowhere, true, true)});
        choose(rightClick(gridView("Grid2"), 1, 1, "calendarMenu"), "exportYear");
        EXPECT_EQ(answers.answered(), 3u);
    }
    EXPECT_TRUE(told.contains(u8("保存できませんでした"))) << told.toStdString();
    EXPECT_TRUE(told.contains(nowhere)) << told.toStdString();
    EXPECT_TRUE(told.contains(u8("別の名前を選んで"))) << "what to do: " << told.toStdString();
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    EXPECT_TRUE(contents(corrected) == yearFile(1582, true)) << "saved under the corrected name";
    unchanged("after a file that cannot be written");

    // Cancelled: nothing at all; and cancelled when the dialog opens again on a name that failed.
    {
        Answers answers({[](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); }});
        choose(rightClick(gridView("Grid2"), 1, 1, "calendarMenu"), "exportYear");
        EXPECT_EQ(answers.answered(), 1u);
    }
    {
        Answers answers({saveTo(nowhere, offered, true, true), [](QWidget* box) { qobject_cast<QDialog*>(box)->accept(); },
                         [](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); }});
        choose(rightClick(gridView("Grid2"), 1, 1, "calendarMenu"), "exportYear");
        EXPECT_EQ(answers.answered(), 3u);
    }
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    unchanged("after cancelling");
}

// A year whose file does not reach the disk (its sync fails, as on NFS or over a quota) is not
// saved: the message names the file and the cause, the file there before stays as it was with
// nothing left beside it, and the dialog opens again.
TEST_F(ExportTest, AYearThatDoesNotReachTheDiskIsNotSaved) {
    QTemporaryDir dir;
    searchFor(*form, u8("天正十年六月二日"));
    const QString path = dir.filePath(QStringLiteral("1582.csv"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    files::testing::SystemCalls calls = files::testing::systemCalls();
    calls.fdatasync = [](int) {
        errno = EIO;
        return -1;
    };
    const files::testing::ReplacedSystemCalls replaced(calls);
    QString told;
    {
        // The name typed, and Enter once the answer is over: the dialog then asks whether to replace
        // the file, which is a dialog of its own to answer.
        Answers answers({[&](QWidget* dialog) {
                             auto* name = part<QLineEdit>(*dialog, "fileNameEdit");
                             name->setText(path);
                             QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
                         },
                         [](QWidget* replace) { qobject_cast<QMessageBox*>(replace)->button(QMessageBox::Yes)->click(); },
                         [&](QWidget* widget) {
                             auto* box = qobject_cast<QMessageBox*>(widget);
                             ASSERT_NE(box, nullptr);
                             EXPECT_EQ(box->objectName(), QStringLiteral("exportError"));
                             told = box->text() + u'\n' + box->informativeText();
                             box->accept();
                         },
                         [](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); }});
        choose(rightClick(gridView("Grid2"), 1, 1, "calendarMenu"), "exportYear");
        EXPECT_EQ(answers.answered(), 4u);
    }
    EXPECT_TRUE(told.contains(path)) << told.toStdString();
    EXPECT_TRUE(told.contains(u8("ディスクへの書き出しに失敗しました: ") + QString::fromLocal8Bit(std::strerror(EIO)))) << told.toStdString();
    EXPECT_EQ(contents(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList{QStringLiteral("1582.csv")});
}

}  // namespace
}  // namespace nurukata::test
