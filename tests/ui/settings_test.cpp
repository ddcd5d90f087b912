// What the user set comes back in the next run (the ユリウス暦 and 暦注 boxes, the window's place),
// while the program still starts on 701 in the calendar view; a settings file that is not a
// regular file (a FIFO, a folder, a device) is never opened, the window runs and searches without
// it and says so once; entries the search field could not have taken are dropped on reading; and
// two copies that search at the same time keep each other's searches.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "fixture.h"
#include "history.h"
#include "settings.h"

namespace nurukata::test {
namespace {

class SettingsTest : public testing::Test {
protected:
    // Each test begins as a first run: no settings file, nothing in its place.
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear() {
        const QString file = ui::Settings::file();
        ::unlink(QFile::encodeName(file).constData());
        QDir(file).removeRecursively();
        QDir().mkpath(QFileInfo(file).absolutePath());
    }

    static std::unique_ptr<ui::Form1> window() {
        auto f = std::make_unique<ui::Form1>(nullptr, ui::Zoom{1.0});
        f->startUp();
        makeActive(*f);
        return f;
    }
    static QCheckBox* box(const ui::Form1& f, const char* name) { return part<QCheckBox>(f, name); }
    // What the list under the search field shows, opened with F4 and closed again.
    static QStringList listed(ui::Form1& f) {
        auto* field = part<QLineEdit>(f, "searchField");
        QTest::keyClick(field, Qt::Key_F4);
        auto* list = part<QMenu>(f, "searchList");
        if (list == nullptr || !list->isVisible()) return {u8("(no list)")};
        QStringList texts;
        for (const QAction* entry : list->actions())
            if (entry->isEnabled()) texts << entry->text();
        list->close();
        return texts;
    }
    static QStringList kept() { return QSettings(ui::Settings::file(), QSettings::IniFormat).value(QStringLiteral("search/history")).toStringList(); }
};

// Ends the test run when a step blocks (as opening a FIFO for reading blocks until someone writes
// to it), rather than leaving it to hang.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit)
        : thread_([this, limit] {
              const auto end = std::chrono::steady_clock::now() + limit;
              while (!done_ && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(50));
              if (done_) return;
              std::fputs("the window blocked on its settings file\n", stderr);
              std::_Exit(1);
          }) {}
    ~Watchdog() {
        done_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

TEST_F(SettingsTest, TheBoxesAndTheWindowsPlaceComeBack) {
    const QRect place(40, 30, 700, 500);
    {
        auto f = window();
        EXPECT_FALSE(box(*f, "julianBox")->isChecked()) << "a first run";
        EXPECT_FALSE(box(*f, "notesBox")->isChecked());
        QTest::mouseClick(box(*f, "julianBox"), Qt::LeftButton);
        QTest::mouseClick(box(*f, "notesBox"), Qt::LeftButton);
        f->showNormal();
        f->setGeometry(place);
        f->close();
    }
    auto g = std::make_unique<ui::Form1>(nullptr, ui::Zoom{1.0});
    EXPECT_EQ(g->geometry(), place) << "restored, where it was left";
    g->startUp();
    EXPECT_EQ(g->year(), 701) << "still the first page";
    EXPECT_EQ(g->view(), View::calendar);
    EXPECT_TRUE(box(*g, "julianBox")->isChecked());
    EXPECT_TRUE(box(*g, "notesBox")->isChecked());
    EXPECT_TRUE(page(*g).lineAt(520).contains(u8("ユリウス暦の月日"))) << "the page drawn with them: " << page(*g).lineAt(520).toStdString();
    QTest::mouseClick(box(*g, "julianBox"), Qt::LeftButton);
    g.reset();
    EXPECT_FALSE(window()->findChild<QCheckBox*>(QStringLiteral("julianBox"))->isChecked()) << "and as left the next time";
}

// A FIFO, a folder or a device where the settings file should be: the window starts, searches,
// remembers the search for this run and quits, and says once that nothing is kept; what stands
// there is left as it was.
TEST_F(SettingsTest, ASettingsPathThatIsNoFileIsNotOpened) {
    const QString file = ui::Settings::file();
    const QByteArray path = QFile::encodeName(file);
    const struct {
        const char* what;
        std::function<bool()> make;
        std::function<bool()> stays;
    } rows[] = {
        {"a FIFO", [&] { return ::mkfifo(path.constData(), 0600) == 0; }, [&] { struct stat s{}; return ::stat(path.constData(), &s) == 0 && S_ISFIFO(s.st_mode); }},
        {"a folder", [&] { return QDir().mkdir(file); }, [&] { return QFileInfo(file).isDir(); }},
        {"a device", [&] { return QFile::link(QStringLiteral("/dev/zero"), file); }, [&] { return QFileInfo(file).isSymLink(); }},
        {"a FIFO as the lock beside it", [&] { return ::mkfifo(QFile::encodeName(file + QStringLiteral(".lock")).constData(), 0600) == 0; },
         [&] { return !QFileInfo::exists(file) && !QFileInfo(file + QStringLiteral(".lock")).isFile(); }},
    };
    for (const auto& row : rows) {
        clear();
        ::unlink(QFile::encodeName(file + QStringLiteral(".lock")).constData());
        ASSERT_TRUE(row.make()) << row.what;
        {
            const Watchdog watchdog(std::chrono::seconds(60));
            auto f = window();
            EXPECT_TRUE(status(*f).contains(u8("通常のファイルではない"))) << row.what << ": " << status(*f).toStdString();
            EXPECT_TRUE(status(*f).contains(file)) << "names the file";
            searchFor(*f, u8("天正十年六月二日"));
            EXPECT_EQ(f->year(), 1582) << row.what;
            EXPECT_EQ(listed(*f), QStringList{u8("天正十年六月二日")}) << row.what << ": remembered in this run";
            searchFor(*f, u8("1600"));
            EXPECT_FALSE(status(*f).contains(u8("通常のファイル"))) << "said once";
            QTest::mouseClick(box(*f, "julianBox"), Qt::LeftButton);
            f->close();
        }
        EXPECT_TRUE(row.stays()) << row.what << " is left as it was";
    }
    ::unlink(QFile::encodeName(file + QStringLiteral(".lock")).constData());
}

// Entries the field could not have taken (longer than it takes, empty) are left out when the list
// is read, and are gone once a search is kept.
TEST_F(SettingsTest, EntriesTheFieldCannotTakeAreDropped) {
    const QString tooLong(ui::longestSearch + 1, u'年');
    {
        QSettings settings(ui::Settings::file(), QSettings::IniFormat);
        settings.setValue(QStringLiteral("search/history"), QStringList{tooLong, u8("1600"), QString(), u8("1700"), u8("1600")});
    }
    auto f = window();
    EXPECT_EQ(listed(*f), (QStringList{u8("1600"), u8("1700")}));
    searchFor(*f, u8("1800"));
    EXPECT_EQ(kept(), (QStringList{u8("1800"), u8("1600"), u8("1700")}));
    EXPECT_EQ(part<QLineEdit>(*f, "searchField")->maxLength(), ui::longestSearch);
}

// Two copies running at once, each with the list it read: every search of either is kept, the
// latest first, whichever saved last; so is one that another program wrote into the file meanwhile.
TEST_F(SettingsTest, TwoCopiesKeepEachOthersSearches) {
    auto a = window();
    auto b = window();
    EXPECT_TRUE(listed(*a).isEmpty());
    EXPECT_TRUE(listed(*b).isEmpty()) << "each has read the list";
    searchFor(*a, u8("1600"));
    searchFor(*b, u8("1700"));
    searchFor(*a, u8("1800"));
    EXPECT_EQ(kept(), (QStringList{u8("1800"), u8("1700"), u8("1600")}));
    {
        QSettings other(ui::Settings::file(), QSettings::IniFormat);
        other.setValue(QStringLiteral("search/history"), QStringList{u8("天正"), u8("1800"), u8("1700"), u8("1600")});
    }
    searchFor(*b, u8("1900"));
    EXPECT_EQ(kept(), (QStringList{u8("1900"), u8("天正"), u8("1800"), u8("1700"), u8("1600")}));
    EXPECT_EQ(listed(*b), kept()) << "the copy that saved lists what it saved";
}

}  // namespace
}  // namespace nurukata::test
