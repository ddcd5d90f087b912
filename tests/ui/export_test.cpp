// Saving a year as CSV: its rows against the day walk, the file the converter writes for the same
// days, files that cannot be written, and the calendar's menu with the file dialog, which leaves
// the page as it was whether the file is written or not.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "cli/converter.h"
#include "fixture.h"
#include "model/yearmodel.h"
#include "ui/export.h"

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

// Every day of the year, one row each, in the order of the day walk, after the header line.
TEST(YearCsv, OneRowPerDayInOrder) {
    QTemporaryDir dir;
    for (const auto& [year, why] : years) {
        const QString path = dir.filePath(QStringLiteral("%1.csv").arg(year));
        ASSERT_EQ(ui::saveYearCsv(year, path), std::nullopt) << why;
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

// The file is what nurukata-convert --format csv writes for the same days, byte for byte.
TEST(YearCsv, TheConvertersCsv) {
    QTemporaryDir dir;
    for (const auto& [year, why] : years) {
        std::vector<std::string> dates;
        for (const model::Day& day : model::daysOf(year)) dates.push_back(iso(day.date));
        cli::Options options{cli::Format::csv, {dates.begin(), dates.end()}};
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::tmpfile(), std::fclose);
        ASSERT_EQ(cli::convert(options, stdin, out.get(), stderr), cli::allConverted) << why;
        std::rewind(out.get());
        QByteArray converted;
        char buffer[65536];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out.get())) > 0;) converted.append(buffer, static_cast<qsizetype>(n));

        const QString path = dir.filePath(QStringLiteral("%1.csv").arg(year));
        ASSERT_EQ(ui::saveYearCsv(year, path), std::nullopt) << why;
        EXPECT_TRUE(contents(path) == converted) << why;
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
        const auto why = ui::saveYearCsv(1582, path);
        ASSERT_TRUE(why.has_value()) << path.toStdString();
        EXPECT_FALSE(why->isEmpty());
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{QStringLiteral("plain")}) << "nothing made";
    EXPECT_EQ(QFileInfo(plain).size(), 0);
}

class ExportTest : public Window {};

// The file dialog offers the year's name; typing a path and accepting writes the file. The page
// keeps its year, view, status line and selection.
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
    const QString saved = dir.filePath(QStringLiteral("本能寺の年.csv"));
    const auto answerWith = [](const QString& path) {
        return [path](QWidget* widget) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(QFileInfo(dialog->selectedFiles().value(0)).fileName(), QStringLiteral("nurukata-1582.csv"));
            auto* name = part<QLineEdit>(*dialog, "fileNameEdit");
            name->setText(path);
            QTest::keyClick(name, Qt::Key_Return);
        };
    };
    {
        Answers answers({answerWith(saved)});
        QMenu* menu = rightClick(gridView("Grid2"), 10, 3, "calendarMenu");
        ASSERT_NE(menu, nullptr);
        choose(menu, "exportYear");
        EXPECT_EQ(answers.answered(), 1u);
    }
    QTemporaryDir expected;
    ASSERT_EQ(ui::saveYearCsv(1582, expected.filePath(QStringLiteral("1582.csv"))), std::nullopt);
    EXPECT_TRUE(contents(saved) == contents(expected.filePath(QStringLiteral("1582.csv"))));
    unchanged("after saving");

    // A file that cannot be written: a message that says so and what to do, then nothing else.
    const QString nowhere = dir.filePath(QStringLiteral("no such folder/1582.csv"));
    QString told;
    {
        Answers answers({answerWith(nowhere), [&](QWidget* widget) {
                             auto* box = qobject_cast<QMessageBox*>(widget);
                             ASSERT_NE(box, nullptr);
                             EXPECT_EQ(box->objectName(), QStringLiteral("exportError"));
                             told = box->text() + u'\n' + box->informativeText();
                             box->accept();
                         }});
        choose(rightClick(gridView("Grid2"), 1, 1, "calendarMenu"), "exportYear");
        EXPECT_EQ(answers.answered(), 2u);
    }
    EXPECT_TRUE(told.contains(u8("保存できませんでした"))) << told.toStdString();
    EXPECT_TRUE(told.contains(nowhere)) << told.toStdString();
    EXPECT_TRUE(told.contains(u8("別の名前を選んで"))) << "what to do: " << told.toStdString();
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    unchanged("after a file that cannot be written");

    // Cancelled: nothing at all.
    {
        Answers answers({[](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); }});
        choose(rightClick(gridView("Grid2"), 1, 1, "calendarMenu"), "exportYear");
        EXPECT_EQ(answers.answered(), 1u);
    }
    unchanged("after cancelling");
}

}  // namespace
}  // namespace nurukata::test
