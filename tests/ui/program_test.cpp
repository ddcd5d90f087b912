// The window program's command line, read into what to do; the window it starts on a date; the
// platform chosen without a display; its place on the desktop; its PDF not written when it does not
// reach the disk. The program itself, run as a user runs it, is tested by program_cli.sh.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <memory>

#include <unistd.h>

#include "model/query.h"

#include "fixture.h"
#include "program.h"
#include "wholefile.h"

namespace nurukata::test {
namespace {

using ui::Action;

std::variant<ui::Command, UsageError, ui::DateError> parse(QStringList arguments) {
    arguments.prepend(QStringLiteral("nurukata"));
    return ui::parseCommandLine(arguments);
}

TEST(CommandLine, WhatToDo) {
    struct Row {
        QStringList arguments;
        Action action;
        const char* date;
        const char* pdfFile;
        const char* why;
    };
    const Row rows[] = {
        {{}, Action::window, "", "", "the page of 701"},
        {{u8("天正十年六月二日")}, Action::window, "天正十年六月二日", "", "a date to open"},
        {{u8("天正")}, Action::window, "天正", "", "an era alone"},
        {{u8("--print-pdf"), u8("out.pdf")}, Action::printPdf, "", "out.pdf", "the page of 701, printed"},
        {{u8("--print-pdf=out.pdf"), u8("1582-07-01")}, Action::printPdf, "1582-07-01", "out.pdf", "the value after ="},
        {{u8("J1582-06-21"), u8("--print-pdf"), u8("日記 1582.pdf")}, Action::printPdf, "J1582-06-21", "日記 1582.pdf",
         "the option after the date; a file name with a space"},
        {{u8("--"), u8("1582")}, Action::window, "1582", "", "-- ends the options"},
        {{u8("天正"), u8("十年"), u8("六月"), u8("二日")}, Action::window, "天正 十年 六月 二日", "", "a date in several words is one date"},
        {{u8("--print-pdf"), u8("out.pdf"), u8("1582年"), u8("7月"), u8("1日")}, Action::printPdf, "1582年 7月 1日", "out.pdf", ""},
        {{u8("--help")}, Action::help, "", "", ""},
        {{u8("-h"), u8("1582x")}, Action::help, "", "", "help is given whatever else stands there"},
        {{u8("--version")}, Action::version, "", "", ""},
    };
    for (const Row& row : rows) {
        const auto parsed = parse(row.arguments);
        const auto* command = std::get_if<ui::Command>(&parsed);
        ASSERT_NE(command, nullptr) << row.arguments.join(u' ').toStdString();
        EXPECT_EQ(command->action, row.action) << row.why;
        EXPECT_EQ(command->date, u8(row.date)) << row.why;
        EXPECT_EQ(command->pdfFile, u8(row.pdfFile)) << row.why;
    }
}

TEST(CommandLine, WrongOptionsAreUsageErrors) {
    const QStringList rows[] = {
        {u8("--print-pdf")},             // no file
        {u8("--print-pdf=")},            // an empty one
        {u8("--bogus")},
        {u8("-platform"), u8("xcb")},    // Qt's own options are not taken
    };
    for (const QStringList& arguments : rows) {
        const auto parsed = parse(arguments);
        const auto* error = std::get_if<UsageError>(&parsed);
        ASSERT_NE(error, nullptr) << arguments.join(u' ').toStdString();
        EXPECT_FALSE(error->message.empty());
    }
}

// A date that cannot be read, or names no day of the calendar, gives the search field's message.
TEST(CommandLine, ADateThatCannotBeReadIsADateError) {
    const char* rows[] = {
        "1582x",             // not a date
        "天正十年二月三十日",  // month 2 of 1582 has 29 days
        "697-12-31",         // before the calendar's first day
        "文禄七年",          // 文禄 ended in its fifth year
    };
    for (const char* date : rows) {
        for (const QStringList& arguments : {QStringList{u8(date)}, QStringList{u8("--print-pdf"), u8("out.pdf"), u8(date)}}) {
            const auto parsed = parse(arguments);
            const auto* error = std::get_if<ui::DateError>(&parsed);
            ASSERT_NE(error, nullptr) << date;
            EXPECT_EQ(error->message, u8(std::get<model::Message>(model::findDate(date)).text)) << date;
        }
    }
    // Two dates are read as one, as the search field reads them, and are no date.
    const auto parsed = parse({u8("1582"), u8("天正")});
    const auto* error = std::get_if<ui::DateError>(&parsed);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->message, u8(std::get<model::Message>(model::findDate("1582 天正")).text));
}

// The window as main starts it: the page of 701 first, then the date, as the search field finds
// it; shown, unless it is only printed.
TEST(Program, StartsOnTheDate) {
    const auto command = [](QStringList arguments) { return std::get<ui::Command>(parse(std::move(arguments))); };
    {
        ui::Form1 window(nullptr, ui::Zoom{1.0});
        ui::start(window, command({u8("天正十年六月二日")}));
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.year(), 1582);
        EXPECT_EQ(window.view(), View::calendar);
        EXPECT_EQ(selectedDays(window), (std::vector<std::pair<int, int>>{{2, 6}})) << "month 6, day 2";
        EXPECT_EQ(status(window), u8(std::get<model::Found>(model::findDate("天正十年六月二日")).description));
        EXPECT_EQ(part<QLineEdit>(window, "searchField")->text(), u8("天正十年六月二日"));
    }
    {
        ui::Form1 window(nullptr, ui::Zoom{1.0});
        ui::start(window, command({u8("--print-pdf"), u8("out.pdf"), u8("元禄十五年十二月十四日")}));
        EXPECT_FALSE(window.isVisible()) << "a printout shows no window";
        EXPECT_EQ(window.year(), 1702);
        EXPECT_EQ(selectedDays(window), (std::vector<std::pair<int, int>>{{14, 13}})) << "month 12, after 閏8月";
    }
    {
        ui::Form1 window(nullptr, ui::Zoom{1.0});
        ui::start(window, command({u8("天正"), u8("十年"), u8("六月"), u8("二日")}));
        EXPECT_EQ(window.year(), 1582) << "a date in several words";
        EXPECT_EQ(selectedDays(window), (std::vector<std::pair<int, int>>{{2, 6}}));
        EXPECT_EQ(status(window), u8(std::get<model::Found>(model::findDate("天正十年六月二日")).description));
    }
    {
        ui::Form1 window(nullptr, ui::Zoom{1.0});
        ui::start(window, command({}));
        EXPECT_EQ(window.year(), 701);
        EXPECT_EQ(window.view(), View::calendar);
        EXPECT_TRUE(status(window).isEmpty());
    }
}

// --print-pdf's PDF is written whole or not at all: a sync or a close that fails (as on NFS or
// over a quota, where the writes all went through) is told with the file and the cause, and the
// file there before stays as it was, nothing left beside it.
TEST(Program, APdfThatDoesNotReachTheDiskIsNotWritten) {
    ui::Form1 window(nullptr, ui::Zoom{1.0});
    ui::start(window, std::get<ui::Command>(parse({u8("--print-pdf"), u8("out.pdf"), u8("天正十年六月二日")})));
    QTemporaryDir dir;
    const QString path = dir.filePath(u8("本能寺.pdf"));
    ASSERT_EQ(ui::writePdf(window, path), std::nullopt);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray whole = written.readAll();
    EXPECT_TRUE(whole.startsWith("%PDF-"));
    written.close();

    struct Row {
        const char* step;
        files::testing::SystemCalls calls;
        const char* cause;
    };
    files::testing::SystemCalls sync = files::testing::systemCalls(), close = files::testing::systemCalls();
    sync.fdatasync = [](int) {
        errno = EIO;
        return -1;
    };
    close.close = [](int fd) {
        ::close(fd);
        errno = EDQUOT;
        return -1;
    };
    for (const Row& row : {Row{"fdatasync", sync, "cannot sync it to the disk: "}, Row{"close", close, "cannot close it: "}}) {
        std::optional<QString> told;
        {
            const files::testing::ReplacedSystemCalls replaced(row.calls);
            told = ui::writePdf(window, path);
        }
        ASSERT_TRUE(told.has_value()) << row.step;
        EXPECT_EQ(*told, QStringLiteral("cannot write the PDF file '%1': %2%3")
                             .arg(path, QString::fromLatin1(row.cause), QString::fromLocal8Bit(std::strerror(row.step == std::string_view("close") ? EDQUOT : EIO))));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), whole) << row.step << ": the PDF there before stays";
        written.close();
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden), QStringList{QFileInfo(path).fileName()}) << row.step;
    }
}

// Without a display the window cannot open, but a PDF is written on the offscreen platform.
TEST(Program, ChoosesThePlatform) {
    const char* names[] = {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"};
    std::vector<std::pair<const char*, QByteArray>> saved;
    for (const char* name : names) saved.emplace_back(name, qgetenv(name));
    const auto noDisplay = [&] {
        for (const char* name : names) qunsetenv(name);
    };

    noDisplay();
    EXPECT_FALSE(ui::choosePlatform({Action::window, {}, {}}));
    EXPECT_TRUE(qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"));
    EXPECT_TRUE(ui::choosePlatform({Action::printPdf, {}, u8("out.pdf")}));
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "offscreen");

    noDisplay();
    qputenv("DISPLAY", ":9");
    EXPECT_TRUE(ui::choosePlatform({Action::printPdf, {}, u8("out.pdf")}));
    EXPECT_TRUE(qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) << "a display there is, is used";
    EXPECT_TRUE(ui::choosePlatform({Action::window, {}, {}}));

    for (const auto& [name, value] : saved) {
        if (value.isEmpty()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }
}

// The desktop finds the window's entry by the id the entry is installed under, and the window
// has the entry's icon.
TEST(Program, HasItsPlaceOnTheDesktop) {
    ui::setUpDesktop();
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral(NURUKATA_APP_ID));
    if (!QImageReader::supportedImageFormats().contains("svg")) GTEST_SKIP() << "Qt's SVG support (libqt6svg6) is not installed";
    ui::Form1 window(nullptr, ui::Zoom{1.0});
    for (int size : {16, 48}) EXPECT_FALSE(window.windowIcon().pixmap(size).isNull()) << size;
}

}  // namespace
}  // namespace nurukata::test
