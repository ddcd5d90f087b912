#include "termlist.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

#include "model/texts.h"
#include "model/zassetsu.h"

#include "reckoning.h"
#include "texts.h"
#include "textsurface.h"

namespace nurukata::ui {

namespace {

// The mark after a term whose day is uncertain, and before its note under the list.
const QString doubtMark = QStringLiteral("＊");
// Between two columns of the list: a full-width space.
constexpr int columnGap = 10;
// The lists kept as printed: a year's and the one beside it, in both reckonings.
constexpr std::size_t keptLists = 4;

// Which Western calendar the list's dates are in, as the note under the grid says it.
QString calendarOfDates(model::EuropeanCalendar calendar) {
    switch (calendar) {
        case model::EuropeanCalendar::julian: return QStringLiteral("西暦はユリウス暦");
        case model::EuropeanCalendar::changes: return QStringLiteral("西暦は1582年10月4日までユリウス暦、15日からグレゴリオ暦");
        case model::EuropeanCalendar::gregorian: break;
    }
    return QStringLiteral("西暦はグレゴリオ暦");
}

// "宣明暦（平気）", "天保暦（定気）": the system and how it placed the terms.
QString systemOf(int year) {
    const data::TermSystem system = data::termSystemOf(year);
    return qs(data::nameOf(system)) + (system == data::TermSystem::tenpou ? QStringLiteral("（定気）") : QStringLiteral("（平気）"));
}

// "立春 1月5日（1582年2月7日）", "立春＊ 正月1日（…）" for a term whose day is uncertain.
QString entryOf(const model::SolarTerm& term, model::EuropeanCalendar calendar) {
    const model::DayInfo day = *model::dayOf(term.days);
    const QString mark = model::termDayInDoubt(term) ? doubtMark : QString();
    return qs(model::termName(term)) + mark + u' ' + qs(model::monthDayText(day.month, day.leap, day.day)) + u'（' +
           qs(model::dateText(shownDate(day.gregorian, calendar))) + u'）';
}

// "夏土用入 6月4日（1700年7月19日）", "入梅＊ 4月29日（…）" for a 雑節 whose day is uncertain.
QString entryOf(const model::ZassetsuEvent& e, model::EuropeanCalendar calendar) {
    const model::DayInfo day = *model::dayOf(e.first);
    const QString mark = model::zassetsuDoubtText(e) ? doubtMark : QString();
    return qs(model::zassetsuDayText(e, 1)) + mark + u' ' + qs(model::monthDayText(day.month, day.leap, day.day)) + u'（' +
           qs(model::dateText(shownDate(day.gregorian, calendar))) + u'）';
}

// "＊入梅（4月29日）: 芒種の日を数えれば10日前".
QString doubtLineOf(const model::ZassetsuEvent& e, const std::string& doubt) {
    const model::DayInfo day = *model::dayOf(e.first);
    return doubtMark + qs(model::zassetsuDayText(e, 1)) + u'（' + qs(model::monthDayText(day.month, day.leap, day.day)) + QStringLiteral("）: ") +
           qs(doubt);
}

}  // namespace

void SolarTermList::print(int year, const std::vector<model::SolarTerm>& terms, model::EuropeanCalendar calendar, bool listed, int left,
                          int right) {
    if (!listed) {
        lowest_ = 0;
        printWrapped(QStringLiteral("右上に三角の日: 二十四節気（一覧は「暦注」にチェック）"), left, right);
        return;
    }
    const int top = page_.CurrentY;
    // Drawn once for a year and kept (ui/textsurface.h): the list is most of the page's text.
    page_.beginBlock();
    const auto kept = std::find_if(printed_.begin(), printed_.end(), [&](const Printed& p) {
        return p.year == year && p.calendar == calendar && p.left == left && p.right == right;
    });
    if (kept != printed_.end()) {
        printed_.splice(printed_.begin(), printed_, kept);
        for (const PrintedRun& run : kept->runs) {
            page_.CurrentX = run.x;
            page_.CurrentY = top + run.y;
            page_.print({run.text}, false);
        }
        page_.CurrentX = 0;
        page_.CurrentY = top + kept->height;
    } else {
        const std::size_t first = page_.runs().size();
        printList(year, terms, calendar, left, right);
        std::vector<PrintedRun> runs(page_.runs().begin() + static_cast<std::ptrdiff_t>(first), page_.runs().end());
        for (PrintedRun& run : runs) run.y -= top;
        printed_.push_front({year, calendar, left, right, std::move(runs), page_.CurrentY - top});
        if (printed_.size() > keptLists) printed_.pop_back();
    }
    page_.endBlock();
    lowest_ = std::max(lowest_, page_.CurrentY);
    page_.keepRoomTo(lowest_ - 1);
}

void SolarTermList::printList(int year, const std::vector<model::SolarTerm>& terms, model::EuropeanCalendar calendar, int left, int right) {
    printWrapped(QStringLiteral("右上に三角の日: 二十四節気。") + systemOf(year) + QStringLiteral("による。") + calendarOfDates(calendar),
                 left, right);
    QStringList entries;
    for (const model::SolarTerm& term : terms) entries << entryOf(term, calendar);
    printTable(entries, left, right);
    for (const std::string& doubt : model::termListDoubts(terms)) printWrapped(doubtMark + qs(doubt), left, right);
    if (const auto lag = model::solsticeLagNote(year)) printWrapped(qs(*lag), left, right);
    // The year's 雑節, each on its first day, and what is uncertain about them.
    const std::span<const model::ZassetsuEvent> zassetsu = model::zassetsuOf(year);
    printWrapped(QStringLiteral("雑節（土用と彼岸は入りの日）"), left, right);
    QStringList notes;
    for (const model::ZassetsuEvent& e : zassetsu) notes << entryOf(e, calendar);
    printTable(notes, left, right);
    // Under 天保暦 every 土用 is in the same doubt: said once.
    bool sunSaid = false;
    for (const model::ZassetsuEvent& e : zassetsu) {
        const auto doubt = model::zassetsuDoubtText(e);
        if (!doubt || (e.doubt == model::ZassetsuDoubt::sunUnchecked && sunSaid)) continue;
        if (e.doubt == model::ZassetsuDoubt::sunUnchecked) {
            printWrapped(doubtMark + QStringLiteral("土用: ") + qs(*doubt), left, right);
            sunSaid = true;
        } else {
            printWrapped(doubtLineOf(e, *doubt), left, right);
        }
    }
}

// A text on as many lines as it needs between the two edges.
void SolarTermList::printWrapped(const QString& text, int left, int right) {
    for (const QString& line : page_.wrapped(text, right - left)) {
        page_.CurrentX = left;
        page_.print({line});
    }
}

// The entries in columns as wide as the widest, as many as fit, in order along each line.
void SolarTermList::printTable(const QStringList& entries, int left, int right) {
    int widest = 0;
    for (const QString& entry : entries) widest = std::max(widest, page_.textWidth(entry));
    const int column = widest + columnGap;
    const int columns = std::max(1, (right - left + columnGap) / column);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        page_.CurrentX = left + static_cast<int>(i % columns) * column;
        const bool lineEnds = i % columns == columns - 1 || i + 1 == entries.size();
        page_.print({entries[i]}, lineEnds);
    }
}

}  // namespace nurukata::ui
