#include "calendarview.h"

#include "data/etomei.h"
#include "model/daynotes.h"
#include "model/disputes.h"
#include "model/era.h"
#include "model/yearmodel.h"

#include "grid.h"
#include "places.h"
#include "reckoning.h"
#include "texts.h"
#include "textsurface.h"

namespace nurukata::ui {

namespace {

constexpr int lastDayRow = 30;
constexpr int lastMonthColumn = 13;
constexpr int monthColumnTwips = 1000;
constexpr int calendarLinesX = 155;  // the lines under the grid stand under the note's opening parenthesis

// The marks (cellmark bits) of a day of the calendar: the first day of an era (one of the year's
// changes), a disputed month, a date never used, a day on which a solar term falls.
unsigned dayMarks(int year, const model::Day& day, const std::vector<model::EraChange>& changes, const std::vector<model::SolarTerm>& terms) {
    const long days = data::daysFromCivil(day.date.year, day.date.month, day.date.day);
    unsigned marks = 0;
    for (const model::EraChange& change : changes)
        if (change.days == days) marks |= cellmark::frame;
    for (const model::SolarTerm& term : terms)
        if (term.days == days) marks |= cellmark::corner;
    if (model::isDisputedMonth(year, day.month, day.leap)) marks |= cellmark::dotted;
    if (model::isUnusedLunisolarDay(days)) marks |= cellmark::greyed;
    return marks;
}

// The lines under the note: a line for each change of era in the year and for a month the
// published tables give differently (their Western dates in the reckoning), and for the end of
// the lunisolar calendar.
QStringList linesUnderNote(int year, const std::vector<model::EraChange>& changes, model::EuropeanCalendar calendar) {
    QStringList lines;
    for (const model::EraChange& change : changes)
        lines << qs(model::eraChangeLine(change, calendar));
    for (const std::string& dispute : model::disputeLines(year, calendar)) lines << QStringLiteral("点線の枠の月: ") + qs(dispute);
    if (const auto unused = model::unusedDaysLine(year)) lines << QStringLiteral("灰色の日: ") + qs(*unused);
    return lines;
}

// The note under the grid: which calendar its Western months and days are.
QString noteOf(model::EuropeanCalendar calendar) {
    switch (calendar) {
        case model::EuropeanCalendar::julian: return QStringLiteral("           ( 表内数字はユリウス暦の月日 )");
        case model::EuropeanCalendar::changes:
            return QStringLiteral("           ( 表内数字は1582年10月4日までユリウス暦、15日からグレゴリオ暦の月日 )");
        case model::EuropeanCalendar::gregorian: break;
    }
    return QStringLiteral("           ( 表内数字は現行西暦（グレゴリオ暦）の月日 )");
}

}  // namespace

CalendarView::CalendarView(TextSurface& page, Zoom zoom)
    : page_(page), termList_(page), grid_(new Grid(&page, zoom, QStringLiteral("Grid2"))) {
    grid_->setGeometry(grid2Place.on(zoom));
    // Its 30 days always fit: they take the grid's whole height at any zoom.
    grid_->setRowsFillView(true);
    // A day of the calendar: its full conversion and its notes. A blank cell or a caption: nothing.
    grid_->setToolTips([this](int row, int col) { return toolTipAt(row, col); });
    grid_->setMoves([this](Cell from, Move move) { return dayReachedBy(from, move); });
}

void CalendarView::hyouji2(int year, model::EuropeanCalendar calendar, bool termList) {
    year_ = year;
    etoitiran(calendar);
    const auto changes = model::eraChangesIn(year);
    const auto terms = model::termsWithin(year);
    {
        const Grid::Rewrite rewrite(*grid_);
        setUpGrid();
        writeDays(changes, terms, calendar);
    }
    // A line longer than the grid is wide (a disputed month's, with its source) goes on below itself.
    const int right = grid2Place.page().right() + 1;
    for (const QString& line : linesUnderNote(year, changes, calendar))
        for (const QString& part : page_.wrapped(line, right - calendarLinesX)) {
            page_.CurrentX = calendarLinesX;
            page_.print({part});
        }
    termList_.print(year, terms, calendar, termList, calendarLinesX, right);
}

void CalendarView::etoitiran(model::EuropeanCalendar calendar) {
    page_.newLine();
    page_.newLine();
    for (const data::Reading& stem : data::stems) page_.print({u"    ", stem.character, u"　", stem.reading});
    for (int i = 0; i < 3; ++i) page_.newLine();
    for (const data::Reading& branch : data::branches) page_.print({u"    ", branch.character, u"　", branch.reading});
    page_.CurrentX = 100;
    page_.CurrentY = 520;
    page_.print({noteOf(calendar)});
}

// The grid's size and its captions of days, which every year shares.
void CalendarView::setUpGrid() {
    grid_->setProperty14(3);
    grid_->setCols(lastMonthColumn + 1);
    grid_->setRows(lastDayRow + 1);
    grid_->setWidth(grid2Place.page().width());
    for (int c = 1; c <= lastMonthColumn; ++c) grid_->setColWidth(c, monthColumnTwips);
    grid_->setCol(0);
    for (int r = 1; r <= lastDayRow; ++r) {
        grid_->setRow(r);
        grid_->setText(dayCaption(r));
    }
}

// Each day of the walk in its month's column; a month's first day also writes its caption, a
// 29-day month leaves its row 30 blank, and a year without a leap month its last column. Beside
// its text a day may carry marks: the first day of an era, a month the published tables give
// differently, a date never used, a solar term.
void CalendarView::writeDays(const std::vector<model::EraChange>& changes, const std::vector<model::SolarTerm>& terms,
                             model::EuropeanCalendar calendar) {
    grid_->clearMarks();
    monthLengths_.fill(0);
    int lastColumn = 0;
    for (const model::Day& day : model::daysOf(year_)) {
        monthLengths_[static_cast<std::size_t>(day.column)] = day.length;
        grid_->setCol(day.column);
        if (day.day == 1) {
            grid_->setRow(0);
            grid_->setText(monthCaption(day.month, day.leap));
        }
        grid_->setRow(day.day);
        const data::CivilDate date = shownDate(day.date, calendar);
        grid_->setText(dayCell(cycleName(day.cycle), date.month, date.day));
        if (const unsigned marks = dayMarks(year_, day, changes, terms)) grid_->setMarks(day.day, day.column, marks);
        if (day.day == day.length && day.length < lastDayRow) {
            grid_->setRow(lastDayRow);
            grid_->setText(blankCell);
        }
        lastColumn = day.column;
    }
    months_ = lastColumn;
    if (lastColumn < lastMonthColumn) {
        grid_->setCol(lastMonthColumn);
        for (int r = 0; r <= lastDayRow; ++r) {
            grid_->setRow(r);
            grid_->setText(blankCell);
        }
    }
}

QString CalendarView::conversionAt(int row, int col) const {
    if (year_ == 0 || row < 1 || col < 1) return {};
    const auto day = model::dayInColumn(year_, col, row);
    return day ? qs(model::describe(*day)) : QString();
}

// The conversion names the day's solar term with what is uncertain about it (and the 雑節 the
// calendars printed on it); the lines after it give the notes, every 雑節 among them.
QString CalendarView::toolTipAt(int row, int col) const {
    if (year_ == 0 || row < 1 || col < 1) return {};
    const auto day = model::dayInColumn(year_, col, row);
    if (!day) return {};
    QString tip = qs(model::describe(*day));
    if (auto notes = model::dayNotesOf(day->days)) {
        // The conversion gave the term and the 雑節 printed on the day.
        notes->term.reset();
        auto& zassetsu = notes->zassetsu;
        std::stable_partition(zassetsu.begin(), zassetsu.end(), [](const model::ZassetsuOnDay& z) { return z.event && !model::isPrintedDay(z); });
        for (auto& z : zassetsu)
            if (z.event && model::isPrintedDay(z)) z = {};
        for (const std::string& line : model::dayNoteLines(*notes)) tip += u'\n' + qs(line);
    }
    return tip;
}

void CalendarView::selectDay(int day, int column) { grid_->selectCell(day, column); }

void CalendarView::showFirstMonth() { grid_->scrollHome(); }

bool CalendarView::isDay(Cell cell) const {
    return cell.col >= 1 && cell.col <= months_ && cell.row >= 1 && cell.row <= monthLengths_[static_cast<std::size_t>(cell.col)];
}

bool CalendarView::clickedCaption() const { return grid_->SelStartRow() == 0 || grid_->SelStartCol() == 0; }

// Down and Up go on to the next day and back to the one before, across the months; Left and
// Right (Home and End) to the same day of the month beside it (the first, the last), or to that
// month's last day when it is shorter. Nothing goes past the year's first or last day, and so
// no key lands on a cell that holds no day.
std::optional<Cell> CalendarView::dayReachedBy(Cell from, Move move) const {
    const auto length = [this](int column) { return monthLengths_[static_cast<std::size_t>(column)]; };
    const auto sameDayIn = [&](int column) -> std::optional<Cell> {
        if (column < 1 || column > months_) return std::nullopt;
        return Cell{qMin(from.row, length(column)), column};
    };
    switch (move) {
        case Move::down:
            if (from.row < length(from.col)) return Cell{from.row + 1, from.col};
            return from.col < months_ ? std::optional(Cell{1, from.col + 1}) : std::nullopt;
        case Move::up:
            if (from.row > 1) return Cell{from.row - 1, from.col};
            return from.col > 1 ? std::optional(Cell{length(from.col - 1), from.col - 1}) : std::nullopt;
        case Move::left: return sameDayIn(from.col - 1);
        case Move::right: return sameDayIn(from.col + 1);
        case Move::home: return sameDayIn(1);
        case Move::end: return sameDayIn(months_);
    }
    return std::nullopt;
}

PrintedGrid CalendarView::printedGrid() const {
    PrintedGrid printed{grid_, grid2Place.page(), {1, grid_->Rows() - 1}};
    const std::optional<Cell> day = grid_->focusCell();
    if (day && isDay(*day)) printed.framed = day;
    return printed;
}

}  // namespace nurukata::ui
