// The search field's memory: the last twenty searches that found something, the latest first,
// recalled with ↑ and ↓ and listed under the field, kept between runs in the settings (here the
// test run's own folder, which ui_main chooses).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include "settings.h"

#include "fixture.h"

namespace nurukata::test {
namespace {

class HistoryTest : public testing::Test {
protected:
    // Each test begins with nothing remembered.
    void SetUp() override { QFile::remove(ui::Settings::file()); }

    static std::unique_ptr<ui::Form1> window() {
        auto f = std::make_unique<ui::Form1>(nullptr, ui::Zoom{1.0});
        f->startUp();
        makeActive(*f);
        return f;
    }
    static QLineEdit* field(const ui::Form1& f) { return part<QLineEdit>(f, "searchField"); }
    // What the list under the field shows, opened with F4 and closed again.
    static QStringList listed(ui::Form1& f) {
        QTest::keyClick(field(f), Qt::Key_F4);
        auto* list = part<QMenu>(f, "searchList");
        if (list == nullptr || !list->isVisible()) return {u8("(no list)")};
        QStringList texts;
        for (const QAction* entry : list->actions())
            if (entry->isEnabled()) texts << entry->text();
        list->close();
        return texts;
    }
};

TEST_F(HistoryTest, TheLastTwentyThatFoundSomethingLatestFirst) {
    auto f = window();
    EXPECT_TRUE(listed(*f).isEmpty()) << "nothing yet";
    for (int year = 1600; year < 1622; ++year) searchFor(*f, QString::number(year));
    searchFor(*f, u8("天昭十年"));  // not an era: left in the field, not remembered
    searchFor(*f, u8("1605"));      // again: first, and once
    QStringList expected{u8("1605")};
    for (int year = 1621; expected.size() < 20; --year)
        if (year != 1605) expected << QString::number(year);
    EXPECT_EQ(listed(*f), expected);
}

// ↑ goes back through the searches from the latest, ↓ comes forward again and at last gives back
// what was being typed; typing begins a recall afresh. A search recalled is searched by Enter.
TEST_F(HistoryTest, UpAndDownRecall) {
    auto f = window();
    for (const char* text : {"1600", "天正十年六月二日", "1602"}) searchFor(*f, u8(text));
    pressKey(Qt::CTRL | Qt::Key_F);
    QLineEdit* typed = field(*f);
    typeInto(typed, u8("元禄"));
    struct Step {
        Qt::Key key;
        const char* shows;
    };
    const Step steps[] = {{Qt::Key_Up, "1602"}, {Qt::Key_Up, "天正十年六月二日"}, {Qt::Key_Up, "1600"}, {Qt::Key_Up, "1600"},
                          {Qt::Key_Down, "天正十年六月二日"}, {Qt::Key_Down, "1602"}, {Qt::Key_Down, "元禄"}, {Qt::Key_Down, "元禄"}};
    for (const Step& step : steps) {
        QTest::keyClick(typed, step.key);
        EXPECT_EQ(typed->text(), u8(step.shows)) << (step.key == Qt::Key_Up ? "up" : "down") << " to " << step.shows;
    }
    QTest::keyClick(typed, Qt::Key_Up);
    QTest::keyClick(typed, Qt::Key_Up);
    ASSERT_EQ(typed->text(), u8("天正十年六月二日"));
    QTest::keyClick(typed, Qt::Key_Return);
    EXPECT_EQ(f->year(), 1582);
    EXPECT_EQ(selectedDays(*f), (std::vector<std::pair<int, int>>{{2, 6}}));
    EXPECT_EQ(listed(*f).front(), u8("天正十年六月二日")) << "searched again: the latest";

    pressKey(Qt::CTRL | Qt::Key_F);
    typeInto(typed, u8("1700"));
    QTest::keyClick(typed, Qt::Key_Up);
    EXPECT_EQ(typed->text(), u8("天正十年六月二日")) << "a new recall begins with the latest";
    QTest::keyClick(typed, Qt::Key_Down);
    EXPECT_EQ(typed->text(), u8("1700"));
}

// The list opens from its button at the field's end; a search chosen from it is searched.
TEST_F(HistoryTest, TheListUnderTheField) {
    auto f = window();
    for (const char* text : {"1600", "建武三年", "1602"}) searchFor(*f, u8(text));
    part<QAction>(*f, "searchListButton")->trigger();
    auto* list = part<QMenu>(*f, "searchList");
    ASSERT_TRUE(list->isVisible());
    EXPECT_GE(list->geometry().top(), field(*f)->mapToGlobal(QPoint(0, field(*f)->height())).y() - 1) << "under the field";
    const QList<QAction*> entries = list->actions();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[1]->text(), u8("建武三年"));
    QTest::mouseClick(list, Qt::LeftButton, {}, list->actionGeometry(entries[1]).center());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(f->year(), 1336);
    EXPECT_EQ(field(*f)->text(), u8("建武三年"));
    EXPECT_EQ(listed(*f), (QStringList{u8("建武三年"), u8("1602"), u8("1600")}));
}

// What one run remembered, the next one lists; the settings it is kept in are the test run's.
TEST_F(HistoryTest, KeptBetweenRuns) {
    {
        auto f = window();
        for (const char* text : {"1600", "天正十年六月二日"}) searchFor(*f, u8(text));
    }
    auto g = window();
    EXPECT_EQ(listed(*g), (QStringList{u8("天正十年六月二日"), u8("1600")}));
    const QString file = ui::Settings::file();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(file.startsWith(QDir::tempPath())) << file.toStdString();
    EXPECT_FALSE(file.startsWith(QDir::homePath())) << "never the user's own settings";
}

}  // namespace
}  // namespace nurukata::test
