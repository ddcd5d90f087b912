#include "model/convert.h"

#include <algorithm>

#include "model/reigns.h"
#include "model/yearmodel.h"

namespace nurukata::model {

namespace {

const data::Tables& tables = data::builtinTables;

std::string_view bare(std::string_view name) { return name.substr(0, name.find('(')); }

template <std::size_t N>
void addEras(std::vector<Era>& eras, Court court, const std::array<std::string_view, N>& names,
             const std::array<int, N>& lengths, int firstYear, int lastYear) {
    const int last = data::lastEntrySlot(lengths);
    int year = firstYear;
    for (int slot = 1; slot <= last; ++slot) {
        const int length = lengths[static_cast<std::size_t>(slot)];
        const auto name = names[static_cast<std::size_t>(slot)];
        const int end = slot == last ? lastYear : std::min(lastYear, year + length - 1);
        if (name.find('(') != std::string_view::npos) eras.push_back({court, slot, name, bare(name), year, end});
        year += length;
    }
}

std::string number(long n) { return std::to_string(n); }

const char* weekdayName(int weekday) {
    constexpr const char* names[] = {"日", "月", "火", "水", "木", "金", "土"};
    return names[weekday];
}

std::string cycleName(int n) { return std::string(tables.etomei[static_cast<std::size_t>(n)]); }

DayInfo makeDay(int year, const Month& m, int column, int day) {
    const long days = data::daysFromCivil(m.first.year, m.first.month, m.first.day) + day - 1;
    return {year, column, m.number, m.leap, day, m.length, data::cycleNumber(m.cycle + day - 1), days,
            data::civilFromDays(days), data::julianFromDays(days), data::weekday(days), days + data::unixEpochJdn};
}

long newYearDay(int year) {
    const Month first = monthsOf(year).front();
    return data::daysFromCivil(first.first.year, first.first.month, first.first.day);
}

// A lunisolar year's first and last day, in days from 1970-01-01.
struct YearSpan {
    long first;
    long last;
};

YearSpan spanOf(int year) {
    const long first = newYearDay(year);
    long last = first - 1;
    for (const Month& m : monthsOf(year)) last += m.length;
    return {first, last};
}

std::string monthText(int month, bool leap) { return (leap ? "閏" : "") + number(month) + "月"; }

// "元年" for an era's first year, as records write it; "10年" for the others.
std::string yearInEraText(int year) { return year == 1 ? "元年" : number(year) + "年"; }

}  // namespace

const std::vector<Era>& allEras() {
    static const std::vector<Era> eras = [] {
        std::vector<Era> all;
        addEras(all, Court::main, tables.nengo, tables.nengonen, data::firstYear, data::lastYear);
        addEras(all, Court::southern, tables.nannengo, tables.nannengonen, data::splitFirstYear, data::splitLastYear);
        return all;
    }();
    return eras;
}

std::vector<Era> erasNamed(std::string_view bareName) {
    std::vector<Era> found;
    for (const Era& era : allEras())
        if (era.bareName == bareName) found.push_back(era);
    return found;
}

std::optional<DayInfo> dayAt(int year, int column, int day) {
    if (year < data::firstYear || year > data::lastYear) return std::nullopt;
    const auto months = monthsOf(year);
    if (column < 1 || column > static_cast<int>(months.size())) return std::nullopt;
    const Month& m = months[static_cast<std::size_t>(column - 1)];
    if (day < 1 || day > m.length) return std::nullopt;
    return makeDay(year, m, column, day);
}

std::optional<DayInfo> dayOf(long days) {
    const int gregorianYear = data::civilFromDays(days).year;
    // The day belongs to the lunisolar year that began in its Gregorian year, or to the one before.
    int year = std::clamp(gregorianYear, data::firstYear, data::lastYear);
    if (days < newYearDay(year)) --year;
    if (year < data::firstYear) return std::nullopt;
    const auto months = monthsOf(year);
    long first = newYearDay(year);
    for (std::size_t i = 0; i < months.size(); ++i) {
        if (days < first + months[i].length) return makeDay(year, months[i], static_cast<int>(i) + 1, static_cast<int>(days - first) + 1);
        first += months[i].length;
    }
    return std::nullopt;  // after the last day of 1872
}

std::variant<DayInfo, std::string> fromJapanese(const JapaneseDate& date) {
    const Era& era = date.era;
    const std::string eraName(era.bareName);
    if (date.yearInEra < 1 || date.yearInEra > era.years())
        return eraName + "は" + number(era.years()) + "年まで（" + number(era.first) + "–" + number(era.last) + "年）です";
    const int year = era.first + date.yearInEra - 1;
    const std::string yearText = eraName + yearInEraText(date.yearInEra);
    if (date.month < 1 || date.month > 12) return "月は1から12までです";
    const auto months = monthsOf(year);
    const auto at = std::find_if(months.begin(), months.end(),
                                 [&](const Month& m) { return m.number == date.month && m.leap == date.leap; });
    if (at == months.end()) {
        const auto leap = std::find_if(months.begin(), months.end(), [](const Month& m) { return m.leap; });
        return yearText + "に閏" + number(date.month) + "月はありません（" +
               (leap == months.end() ? std::string("閏月のない年です") : "閏月は閏" + number(leap->number) + "月") + "）";
    }
    const int day = date.day == lastDay ? at->length : date.day;
    if (day < 1) return "日は1日からです";
    if (day > at->length) return yearText + monthText(date.month, date.leap) + "は" + number(at->length) + "日までです";
    return makeDay(year, *at, static_cast<int>(at - months.begin()) + 1, day);
}

EuropeanCalendar europeanCalendarOf(int year) {
    const YearSpan span = spanOf(year);
    if (span.last < data::gregorianReformDay) return EuropeanCalendar::julian;
    return span.first >= data::gregorianReformDay ? EuropeanCalendar::gregorian : EuropeanCalendar::changes;
}

std::string japaneseYearText(int year) {
    if (year <= 700) return "元号なし";
    const Reign era = eraOf(year);
    std::string text = std::string(bare(era.name)) + yearInEraText(era.year);
    if (const auto south = southernEraOf(year))
        text += "（北朝）・" + std::string(bare(south->name)) + yearInEraText(south->year) + "（南朝）";
    return text;
}

std::string dateText(data::CivilDate date) {
    return number(date.year) + "年" + number(date.month) + "月" + number(date.day) + "日";
}

std::string describe(const DayInfo& d) {
    return japaneseYearText(d.year) + "（" + cycleName(data::nenEto(d.year)) + "）" + monthText(d.month, d.leap) +
           number(d.day) + "日（" + cycleName(d.cycle) + "）= グレゴリオ暦 " + dateText(d.gregorian) + "（" +
           weekdayName(d.weekday) + "）= ユリウス暦 " + dateText(d.julian) + "（JDN " + number(d.jdn) + "）";
}

std::string describeYear(int year) {
    const auto [first, last] = spanOf(year);
    std::string text = japaneseYearText(year) + "（" + cycleName(data::nenEto(year)) + "）: グレゴリオ暦 " +
                       dateText(data::civilFromDays(first)) + " – " + dateText(data::civilFromDays(last));
    if (first < data::gregorianReformDay)
        text += " / ユリウス暦 " + dateText(data::julianFromDays(first)) + " – " + dateText(data::julianFromDays(last));
    return text;
}

std::string describeEra(std::string_view bareName) {
    std::string text;
    for (const Era& era : erasNamed(bareName)) {
        if (!text.empty()) text += "、";
        text += std::string(era.name);
        if (era.first <= data::splitLastYear && era.last >= data::splitFirstYear)
            text += era.court == Court::southern ? "（南朝）" : "（北朝）";
        text += ": " + number(era.first) + "–" + number(era.last) + "年（" + number(era.years()) + "年）";
    }
    return text;
}

}  // namespace nurukata::model
