// The calendar grid: captions, day cells and blank cells of the years where they are easiest to
// get wrong, then every cell of every year against the core's day walk.

#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>

#include "data/kijun.h"
#include "data/tables.h"
#include "fixture.h"
#include "model/day.h"
#include "model/era.h"
#include "model/yearmodel.h"

namespace nurukata::test {
namespace {

using CalendarTest = Window;

TEST_F(CalendarTest, Layout) {
    showCalendar(701);
    const auto* calendar = grid("Grid2");
    EXPECT_EQ(calendar->Rows(), 31);
    EXPECT_EQ(calendar->Cols(), 14);
    EXPECT_EQ(gridView("Grid2")->width(), 641);
    for (int c = 1; c <= 13; ++c) EXPECT_EQ(gridView("Grid2")->columnWidth(c - 1), 67) << c;  // 1000 twips
    EXPECT_EQ(calendarCell(0, 0), QString()) << "the corner is never written";
}

// The lengths of the runs of pixels other than the blank cells' white along a line of an image:
// the grid lines that the line crosses, and their widths.
std::vector<int> lineWidthsAlong(const QImage& image, QPoint from, QPoint to) {
    std::vector<int> runs;
    const int steps = qMax(qAbs(to.x() - from.x()), qAbs(to.y() - from.y()));
    int run = 0;
    for (int i = 0; i <= steps; ++i) {
        const QPoint at = from + (to - from) * i / steps;
        if (image.pixelColor(at) != QColor(Qt::white)) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    if (run > 0) runs.push_back(run);
    return runs;
}

// At every zoom the window takes, the thirty days fill the grid's height: no band under the 30th.
// On a screen scaled by 1, 1.25, 1.5, 1.75 or 2, every line between the cells is as wide as the
// next (a pixel of the page rounded to whole pixels of the screen), never one or two by where it
// falls.
TEST(CalendarGrid, TheDaysFillTheGridAndItsLinesAreOfOneWidth) {
    for (const double zoom : {1.0, 1.25, 1.5, 1.75, 2.0}) {
        ui::Form1 window(nullptr, ui::Zoom{zoom});
        window.startUp();
        window.showNormal();
        window.resize(2000, 1400);  // the whole page at the largest zoom
        QApplication::processEvents();
        QTableView* view = gridView(window, "Grid2");
        const int last = view->model()->rowCount() - 1;
        EXPECT_EQ(view->rowViewportPosition(last) + view->rowHeight(last), view->viewport()->height()) << "zoom " << zoom;
        int shortest = view->rowHeight(0), tallest = shortest;
        for (int r = 0; r <= last; ++r) {
            shortest = qMin(shortest, view->rowHeight(r));
            tallest = qMax(tallest, view->rowHeight(r));
        }
        EXPECT_LE(tallest - shortest, 1) << "the rows share the height evenly, at zoom " << zoom;

        // 701: month 13's column is blank, and the 30th of months 4 and 5 (29 days each).
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        QApplication::processEvents();
        for (const double scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
            QImage image(view->viewport()->size() * scale, QImage::Format_RGB32);
            image.setDevicePixelRatio(scale);
            image.fill(Qt::white);
            view->viewport()->render(&image);
            const int width = qMax(1, qRound(scale));
            const QRect blank = view->visualRect(view->model()->index(0, 12)) | view->visualRect(view->model()->index(last, 12));
            // Down to the middle of the 30th: the lines under the 1st to the 29th.
            const auto across = lineWidthsAlong(image, (blank.topLeft() + QPoint(blank.width() / 2, 2)) * scale,
                                                QPoint(blank.center().x(), blank.bottom() - view->rowHeight(last) / 2) * scale);
            EXPECT_EQ(across.size(), static_cast<std::size_t>(last)) << "a line under each day, zoom " << zoom << ", scale " << scale;
            for (const int run : across) EXPECT_EQ(run, width) << "a line under a day, zoom " << zoom << ", scale " << scale;
        }
        view->horizontalScrollBar()->setValue(0);
        QApplication::processEvents();
        for (const double scale : {1.0, 1.5, 2.0}) {
            QImage image(view->viewport()->size() * scale, QImage::Format_RGB32);
            image.setDevicePixelRatio(scale);
            image.fill(Qt::white);
            view->viewport()->render(&image);
            const QRect fourth = view->visualRect(view->model()->index(last, 3)), fifth = view->visualRect(view->model()->index(last, 4));
            const int y = fourth.center().y();
            const auto along = lineWidthsAlong(image, QPoint(fourth.center().x(), y) * scale, QPoint(fifth.center().x(), y) * scale);
            EXPECT_EQ(along, std::vector<int>{qMax(1, qRound(scale))}) << "the line between months 4 and 5, zoom " << zoom << ", scale " << scale;
        }
    }
}

TEST_F(CalendarTest, Cells) {
    struct Row {
        int year, row, col;
        const char* text;
        const char* why;
    };
    const Row rows[] = {
        {701, 0, 1, "   1月", "month caption"},
        {701, 0, 9, "   9月", ""},
        {701, 0, 10, "  10月", "two digits, two spaces"},
        {701, 0, 12, "  12月", ""},
        {701, 0, 13, " ", "no leap month: column 13 blank"},
        {701, 1, 13, " ", ""},
        {701, 30, 13, " ", ""},
        {701, 1, 0, "朔日", "day 1"},
        {701, 2, 0, "   2日", ""},
        {701, 9, 0, "   9日", ""},
        {701, 10, 0, "  10日", ""},
        {701, 30, 0, "  30日", ""},
        {701, 1, 1, "乙亥  2 17", "New Year 701, cycle 12"},
        {701, 29, 1, "癸卯  3 17", "last day of a 29-day month"},
        {701, 30, 1, " ", "row 30 of a 29-day month"},
        {701, 1, 2, "甲辰  3 18", "the next month follows on"},
        {701, 24, 11, "壬辰 12 31", "31 December"},
        {701, 25, 11, "癸巳  1  1", "and the next day"},
        {701, 1, 12, "己亥  1  7", "month 12 in January 702"},
        {703, 1, 1, "癸亥  1 26", "cycle 60"},
        {703, 2, 1, "甲子  1 27", "followed by 1"},
        {703, 0, 5, " 閏 4月", "the leap month's own column"},
        {703, 0, 6, "   5月", "months after it move one column on"},
        {703, 0, 13, "  12月", "month 12 in column 13"},
        {703, 1, 4, "壬辰  4 25", ""},
        {703, 1, 5, "辛酉  5 24", ""},
        {703, 1, 6, "辛卯  6 23", ""},
        {703, 30, 4, " ", "month 4 has 29 days"},
        {703, 30, 5, "庚寅  6 22", "the leap month has 30"},
        {706, 0, 1, "   1月", "leap after month 1"},
        {706, 0, 2, " 閏 1月", ""},
        {706, 0, 3, "   2月", ""},
        {762, 0, 13, " 閏 12月", "leap month 12 comes last"},
        {762, 1, 13, "乙亥  1 23", "in January 763"},
        {1600, 14, 1, "己未  2 28", "leap February of 1600"},
        {1600, 15, 1, "庚申  2 29", ""},
        {1600, 16, 1, "辛酉  3  1", ""},
        {1700, 10, 1, "甲辰  2 28", "1700 has no 29 February"},
        {1700, 11, 1, "乙巳  3  1", ""},
        {1872, 1, 12, "辛亥 12 30", "month 12 of 1872"},
        {1872, 30, 12, "庚辰  1 28", "ends in January 1873"},
    };
    for (const Row& row : rows) {
        showCalendar(row.year);
        EXPECT_EQ(calendarCell(row.row, row.col), u8(row.text)) << row.year << " (" << row.row << ", " << row.col << ") " << row.why;
    }
}

// Each draw rewrites the whole grid: nothing of a year with a leap month stays in the next.
TEST_F(CalendarTest, NothingOfTheYearBeforeRemains) {
    showCalendar(703);
    showCalendar(704);
    for (int r = 0; r <= 30; ++r) EXPECT_EQ(calendarCell(r, 13), u8(" ")) << r;
}

// Every cell of every year is the core's day walk, laid out: the views add no calendar logic.
TEST_F(CalendarTest, EveryYearsGridIsTheDayWalk) {
    const auto& etomei = data::builtinTables.etomei;
    action("firstYear")->trigger();
    for (int year = data::firstYear; year <= data::lastYear; ++year, action("mnu1go")->trigger()) {
        ASSERT_EQ(form->year(), year);
        const auto months = model::monthsOf(year);
        const auto days = model::daysOf(year);
        std::vector<std::vector<QString>> expected(31, std::vector<QString>(14, u8(" ")));
        expected[0][0] = QString();
        expected[1][0] = u8("朔日");
        for (int r = 2; r <= 30; ++r) expected[static_cast<std::size_t>(r)][0] = QString::asprintf("%4d日", r);
        for (std::size_t c = 0; c < months.size(); ++c)
            expected[0][c + 1] = months[c].leap ? QString::asprintf(" 閏 %d月", months[c].number) : QString::asprintf("%4d月", months[c].number);
        for (const model::Day& d : days)
            expected[static_cast<std::size_t>(d.day)][static_cast<std::size_t>(d.column)] =
                QString::fromUtf8(etomei[static_cast<std::size_t>(d.cycle)].data()) + QString::asprintf("%3d%3d", d.date.month, d.date.day);
        for (int r = 0; r <= 30; ++r)
            for (int c = 0; c <= 13; ++c)
                ASSERT_EQ(calendarCell(r, c), expected[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]) << year << " (" << r << ", " << c << ")";
    }
}

// The marks keep every cell's text (the sweep above) and say what it cannot: the first day of an
// era, a month published tables give differently, a date never used; a line under the note names
// each, and the day's tooltip says it too.
TEST_F(CalendarTest, MarksAndTheLinesThatNameThem) {
    struct Row {
        data::CivilDate day;
        unsigned marks;
        const char* tooltip;  // a part of the day's tooltip
        const char* line;     // the first line under the note begins so
    };
    const Row rows[] = {
        {{1860, 4, 8}, ui::cellmark::frame, "この日に万延と改元", "3月18日（グレゴリオ暦 1860年4月8日）万延に改元"},
        {{1860, 4, 7}, 0, "安政7年", "3月18日"},
        {{1352, 5, 7}, ui::cellmark::frame, "この日に観応3年に改める（北朝）", "3月15日（グレゴリオ暦 1352年5月7日）観応3年に改める（北朝）"},
        {{790, 3, 24}, ui::cellmark::dotted, "延暦9年3月1日をグレゴリオ暦 790年3月25日（ユリウス暦 3月21日）とする表もある",
         "点線の枠の月: 3月の朔日をグレゴリオ暦 790年3月25日とする表もある"},
        {{790, 4, 22}, ui::cellmark::dotted, "日本暦日原典などにはない", "点線の枠の月"},
        {{790, 3, 23}, 0, "", "点線の枠の月"},
        {{1873, 1, 1}, ui::cellmark::greyed, "使われなかった", "灰色の日: 明治5年12月3日から30日"},
        {{1872, 12, 31}, 0, "旧暦（太陰太陽暦）の最後の日", "灰色の日"},
    };
    for (const Row& row : rows) {
        const model::DayInfo day = *model::dayOf(data::daysFromCivil(row.day.year, row.day.month, row.day.day));
        showCalendar(day.year);
        // A solar term's corner mark may stand beside these (its own test below).
        EXPECT_EQ(grid("Grid2")->marks(day.day, day.column) & ~ui::cellmark::corner, row.marks)
            << row.day.year << "-" << row.day.month << "-" << row.day.day;
        EXPECT_TRUE(grid("Grid2")->toolTipAt(day.day, day.column).contains(u8(row.tooltip))) << row.tooltip;
        EXPECT_TRUE(line(534).startsWith(u8(row.line))) << line(534).toStdString();
    }
}

// Over every year: as many frames as the year has days of change, dotted days only in the
// eleven disputed months, greyed days only at the end of 1872; and every line under the note
// stays on the page, left of its right edge.
TEST_F(CalendarTest, EveryYearsMarks) {
    action("firstYear")->trigger();
    int disputed = 0, greyed = 0;
    const int pageRight = 770;
    for (int year = data::firstYear; year <= data::lastYear; ++year, action("mnu1go")->trigger()) {
        int frames = 0;
        for (int r = 1; r <= 30; ++r)
            for (int c = 1; c <= 13; ++c) {
                const unsigned marks = grid("Grid2")->marks(r, c);
                frames += (marks & ui::cellmark::frame) != 0 ? 1 : 0;
                disputed += (marks & ui::cellmark::dotted) != 0 ? 1 : 0;
                greyed += (marks & ui::cellmark::greyed) != 0 ? 1 : 0;
            }
        ASSERT_EQ(frames, static_cast<int>(model::eraChangesIn(year).size())) << year;
        for (const ui::PrintedRun& run : surface().runs()) {
            if (run.y <= 520) continue;
            ASSERT_LE(run.x + surface().textWidth(run.text), pageRight) << year << ": " << run.text.toStdString();
        }
    }
    // Ten of the months begin a day later in the other tables and so are 30 days here; 820-2 begins
    // a day earlier there and has 29 days here.
    EXPECT_EQ(disputed, 10 * 30 + 29) << "the eleven months' days";
    EXPECT_EQ(greyed, 28) << "明治5年12月3日 to 30日";
}

}  // namespace
}  // namespace nurukata::test
