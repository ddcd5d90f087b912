/*
 * Turns facts that callers have already worked out into the Japanese sentences shown to the user.
 * Refusals come back as a Message and remarks as a plain string. Nearly every function just joins
 * its arguments with the shared formatting helpers and the calendar's constants; none checks that
 * the complaint it words is true, so the caller must have established that. Text as the user typed
 * it arrives in UTF-32 and passes through excerpt, directly or inside quoted, while text that is
 * already formatted arrives in UTF-8 and is inserted whole. The only state kept is constant text:
 * the examples and two cached range messages.
 */
#include "model/messages.h"

#include "data/calendar.h"
#include "data/calendarsystems.h"
#include "model/input.h"
#include "model/texts.h"
#include "model/utf8.h"

namespace nurukata::model::messages {

namespace {

// One sample of each form: a Japanese date, a Gregorian one, a Julian one marked J, and an era
// alone. The first three name the same day. As a namespace-scope string it is built during static
// initialisation, so the messages that use it must not be called from another source file's static
// initialisers.
const std::string examples = "例: 天正十年六月二日、1582-07-01、J1582-06-21、天正";

// The two overloads differ in more than encoding: this one goes through excerpt, the UTF-8 one
// below copies its text whole. That is why unknownEraTyped applies excerpt itself before it hands
// the name to unknownEra.
std::string quoted(std::u32string_view text) { return "「" + excerpt(text) + "」"; }
std::string quoted(std::string_view text) { return "「" + std::string(text) + "」"; }

// "645–650年", "686年": the Gregorian years of an era's first and last day.
std::string yearsText(const EraSpan& span) {
    const int first = data::civilFromDays(span.firstDay).year, last = data::civilFromDays(span.lastDay).year;
    return numberText(first) + (first == last ? "" : "–" + numberText(last)) + "年";
}

// "北朝・南朝"
std::string bothCourtNames() { return std::string(courtName(Court::main)) + "・" + std::string(courtName(Court::southern)); }

}  // namespace

// --- the calendar's range -------------------------------------------------------------------

Message outOfRange() {
    // The same text every time, and the converter gives it on every line past the range.
    static const std::string text =
        westernDateText(data::firstDay) + "から" + westernDateText(data::lastGregorianDay) + "までの日付を入力してください";
    // Message owns its string, so each caller gets a copy and can change it without touching the
    // cached text.
    return {text};
}

Message westernYearOutOfRange() {
    // The same text every time, and running text gives it for every number that stands alone.
    static const std::string text = numberText(data::firstYear) + "年から" + numberText(data::lastGregorianYear) + "年までの年を入力してください";
    return {text};
}

Message imperialDateBeforeSolarCalendar() {
    return {"皇紀で月日を書く日付は" + numberText(data::lastYear + 1) + "年（" + documentYearText(data::firstGregorianDay) + "）からです"};
}

Message courtOutsideSplit() {
    return {bothCourtNames() + "の別は" + yearSpanText(data::splitFirstYear, data::splitLastYear) + "の日付にだけあります"};
}

// --- eras, years, months and days -----------------------------------------------------------

Message unknownEra(std::string_view name) { return {quoted(name) + "という元号は見つかりません"}; }

Message unknownEraTyped(std::u32string_view name) {
    // Appended to one string, as the converter may give it on many lines.
    std::string text = unknownEra(excerpt(name)).text;
    // The 6 is the two full-width brackets appended below, three bytes each in UTF-8, so one
    // allocation is enough for both the brackets and the examples.
    text.reserve(text.size() + examples.size() + 6);
    text.append("（").append(examples).append("）");
    // The move matters: a named string inside braces would otherwise be copied into the Message.
    return {std::move(text)};
}

Message eraBeforeCalendar(const EraSpan& span) {
    return {std::string(span.name) + "（" + yearsText(span) + "）はこの暦の範囲（" + westernDateText(data::firstDay) +
            "から）より前です"};
}

// Expects a year already known to be outside the era. Only the lower end is tested here; any year
// from 1 up gets the message about the era's last year, even if the era has that year.
Message noSuchEraYear(const EraSpan& span, int yearInEra) {
    if (yearInEra < 1) return {"年は元年（1年）からです"};
    // The empty era name yields the year alone, as in 7年, so that each return below can put its
    // own subject in front.
    const std::string until = eraYearText({}, span.lastYear) + "（" + westernDateText(span.lastDay) + "）まで";
    // An era still in force on the last day read did not end there: the reading does.
    if (span.lastDay == data::lastGregorianDay) return {"この暦は" + std::string(span.name) + until};
    return {std::string(span.name) + "は" + until};
}

Message monthOutOfRange() { return {"月は1から12までです"}; }

Message dayBeforeFirst() { return {"日は1日からです"}; }

// leapMonth is the leap month the year really has, or 0 if it has none; month is the one the user
// asked for.
Message noSuchLeapMonth(std::string_view writtenYear, int month, int leapMonth) {
    return {std::string(writtenYear) + "に" + monthText(month, true) + "はありません（" +
            (leapMonth == 0 ? std::string("閏月のない年です") : "閏月は" + monthText(leapMonth, true)) + "）"};
}

Message monthEnds(std::string_view writtenYear, int month, bool leap, int length) {
    return {std::string(writtenYear) + monthText(month, leap) + "は" + numberText(length) + "日までです"};
}

Message westernMonthEnds(bool julian, int year, int month, int length) {
    return {std::string(julian ? julianName : gregorianName) + "の" + numberText(year) + "年" + monthText(month, false) + "は" +
            numberText(length) + "日までです"};
}

Message noLeapMonthInSolarCalendar() { return {documentYearText(data::firstGregorianDay) + "からは太陽暦で、閏月はありません"}; }

// Both dates in the brackets come from the one day number, so they name the same day: first as the
// Western date, then as this table writes it.
Message onlyInOtherReckoning(std::string_view writtenYear, int month, bool leap, int day, std::string_view otherIn, long days) {
    return {std::string(writtenYear) + monthDayText(month, leap, day) + "は" + std::string(otherIn) + "にだけある日付です（その表では" +
            westernDateText(days) + "、この表では" + documentText(days) + "）"};
}

// --- what the reader could not read ---------------------------------------------------------

namespace {

// A refusal of text that is no date, rather than of a date.
Message notADate(std::string text) { return {std::move(text)}; }

}  // namespace

Message emptyInput() { return notADate("日付を入力してください（" + examples + "）"); }

Message tooLong(std::u32string_view text) { return notADate("日付としては長すぎます: " + quoted(text)); }

Message notUtf8(std::u32string_view text) {
    return notADate("文字として読めないバイトがあります（UTF-8 ではありません）: " + quoted(text));
}

Message unreadable(std::u32string_view text, std::u32string_view rest) {
    // With nothing left over there is no character to point at, so the whole input is quoted as
    // ending too soon. Otherwise only the part from the first unreadable character on is quoted.
    if (rest.empty()) return notADate("読み取れません: " + quoted(text) + "は途中で終わっています（" + examples + "）");
    return notADate("読み取れません: " + quoted(rest) + "（" + examples + "）");
}

Message malformedNumber(std::u32string_view numeral) {
    return {"数の書き方が正しくありません: " + quoted(numeral) + "（二十、廿、弐拾、二〇 のように）"};
}

Message unclosedReading() { return notADate("読みの括弧が閉じていません"); }

Message wrongReading(const EraSpan& era, std::u32string_view written) {
    return {std::string(era.name) + "の読みは" + utf8::encode(readingOf(era)) + "です（入力は" + excerpt(written) + "）"};
}

Message readingOfSeveralEras(std::u32string_view reading, std::span<const EraKey> eras) {
    std::string text = quoted(reading) + "と読む元号は";
    for (std::size_t i = 0; i < eras.size(); ++i) {
        // The span pointer is dereferenced unchecked, so each key passed in must have one.
        const EraSpan& era = *eras[i].span;
        text += (i > 0 ? "・" : "") + std::string(era.name) + "（" +
                yearSpanText(data::civilFromDays(era.firstDay).year, data::civilFromDays(era.lastDay).year) + "）";
    }
    return {text + "です。漢字で入力してください"};
}

Message noSuchCycle(std::u32string_view name) { return {quoted(name) + "という干支はありません"}; }

Message wrongYearCycle(const EraSpan& era, int year, int right, int written) {
    return {eraYearText(era.name, year) + "は" + cycleText(right) + "の年です（入力は" + cycleText(written) + "）"};
}

// Only a branch was written, but the answer gives the year's full stem and branch.
Message wrongYearBranch(const EraSpan& era, int year, int right, int writtenBranch) {
    return {eraYearText(era.name, year) + "は" + cycleText(right) + "の年です（入力は" + branchText(writtenBranch) + "）"};
}

// Names the era's first and last year with their cycle names, which shows why the wanted one is
// missing. The 20 years of 天正 run from 癸酉, 10th of the sixty, to 壬辰, the 29th; 壬子 is the 49th and
// falls outside.
Message noYearWithCycle(const EraSpan& era, int cycle) {
    const auto yearAndCycle = [&](int year) { return eraYearText({}, year) + cycleText(data::nenEto(era.lunarYearOf(year))); };
    return {std::string(era.name) + "に" + cycleText(cycle) + "の年はありません（" + std::string(era.name) + "は" + yearAndCycle(1) + "から" +
            yearAndCycle(era.lastYear) + "まで）"};
}

Message severalYearsWithCycle(const EraSpan& era, int cycle, std::span<const int> years) {
    // A cap is needed because a cycle name returns every 60 years: 令和, which runs to year 7981 in
    // this calendar, has each one over 130 times. Two or three matches are listed in full; with
    // four, the first three are followed by "…".
    constexpr std::size_t named = 3;
    std::string text = std::string(era.name) + "で" + cycleText(cycle) + "の年は";
    for (std::size_t i = 0; i < years.size() && i < named; ++i) text += (i > 0 ? "・" : "") + eraYearText({}, years[i]);
    return {text + (years.size() > named ? "…" : "") + "です。年の数も入力してください"};
}

Message wrongDayCycle(std::string_view date, int right, int written) {
    return {std::string(date) + "は" + cycleText(right) + "の日です（入力は" + cycleText(written) + "）"};
}

// A month of at most 30 days covers no more than half of the sixty names, so its two ends show the
// gap. With 乙丑 (2nd) on day 1, day 30 is 甲午 (2 + 29 = 31st), and 甲子 (1st) is not reached.
Message noDayWithCycle(std::string_view month, int cycle, int firstCycle, int lastDayNumber, int lastCycle) {
    return {std::string(month) + "に" + cycleText(cycle) + "の日はありません（1日は" + cycleText(firstCycle) + "、" + numberText(lastDayNumber) +
            "日は" + cycleText(lastCycle) + "）"};
}

Message newYearsDayOfOtherMonth(int month, bool leap, std::u32string_view written) {
    return {excerpt(written) + "は1月1日のことです（入力は" + monthText(month, leap) + excerpt(written) + "）"};
}

Message wrongWeekday(data::CivilDate date, bool julian, int right, std::u32string_view written) {
    return {namedDateText(date, julian) + "は" + std::string(weekdayText(right)) + "曜日です（入力は" + excerpt(written) + "）"};
}

Message wrongWesternDate(std::string_view date, data::CivilDate gregorian, data::CivilDate julian, std::string_view written) {
    return {std::string(date) + "は" + std::string(data::gregorianSystem) + dateText(gregorian) + "、ユリウス暦" + dateText(julian) + "です（入力は" +
            std::string(written) + "）"};
}

// The upper limit is the last lunisolar day, far earlier than the one in outOfRange, so a date can
// be convertible and still get this message.
Message termsOutOfRange() {
    return {"二十四節気と雑節は" + westernDateText(data::firstDay) + "から" + westernDateText(data::lastLunisolarDay) +
            "までの暦にあります"};
}

Message noTermInYear(std::string_view year, std::string_view name) {
    return {std::string(year) + "に" + std::string(name) + "の日はありません"};
}

Message zassetsuNotPrinted(std::string_view year, std::string_view name, std::span<const data::PrintedYears> printed) {
    std::string when;
    // A span that ends in the calendar's last lunisolar year counts as open-ended. A single such
    // span gets the shorter wording: from 1685 on becomes "1685年の暦から".
    if (printed.size() == 1 && printed.front().to == data::lastYear) {
        when = numberText(printed.front().from) + "年の暦から";
    } else {
        // Spans are joined in the order given, and an open-ended one leaves out its end year. 1656
        // to 1684 followed by 1686 to the last year gives "1656年から1684年と、1686年から", and the line
        // after the loop closes it with "の暦に".
        for (const data::PrintedYears& p : printed)
            when += (when.empty() ? "" : "と、") + numberText(p.from) + "年から" + (p.to == data::lastYear ? "" : numberText(p.to) + "年");
        when += "の暦に";
    }
    return {std::string(year) + "の暦に" + std::string(name) + "はありません（" + std::string(name) + "は" + when + "）"};
}

// The count comes from entries, the occurrences found; names holds the spellings suggested for
// typing. The two are listed independently, so nothing here needs them to be of equal length.
Message severalZassetsu(std::string_view year, std::string_view name, std::span<const std::string> entries,
                        std::span<const std::string_view> names) {
    std::string listed, named;
    for (const std::string& entry : entries) listed += (listed.empty() ? "" : "・") + entry;
    for (const std::string_view n : names) named += (named.empty() ? "" : "、") + std::string(n);
    return {std::string(year) + "に" + std::string(name) + "は" + numberText(static_cast<long>(entries.size())) + "回あります（" + listed +
            "）。" + named + "のように入力してください"};
}

Message severalTermDays(std::string_view year, std::string_view name, std::span<const std::string> dates) {
    std::string listed;
    for (const std::string& date : dates) listed += (listed.empty() ? "" : "・") + date;
    return {std::string(year) + "に" + std::string(name) + "は" + numberText(static_cast<long>(dates.size())) + "日あります（" + listed +
            "）。月日で入力してください"};
}

Message wrongEquivalent(std::string_view date, std::string_view right, std::u32string_view written) {
    return {std::string(date) + "は" + std::string(right) + "です（入力は" + excerpt(written) + "）"};
}

Message wrongWesternYear(std::string_view eraYear, int year, std::string_view written) {
    // Up to 1872 an era year is a lunisolar year, which starts in the named Gregorian year but
    // runs on into the next, hence "年に始まる年". From 1873 the two years coincide and "年" is enough.
    return {std::string(eraYear) + "は" + numberText(year) + (year > data::lastYear ? "年" : "年に始まる年") + "です（入力は" + std::string(written) +
            "）"};
}

// --- the courts -----------------------------------------------------------------------------

Message notTheCourtsDate(std::u32string_view written, Court court, long days) {
    const std::string name(courtName(court));
    // The result of documentDate is dereferenced unchecked, so the court must have a date for this
    // day.
    return {quoted(written) + "は" + name + "の日付ではありません（" + name + "では" + documentDateText(*documentDate(days, court)) + "）"};
}

Message courtOfWesternDate() {
    return {bothCourtNames() + "の別は元号で書いた日付に付けます（正慶2年5月22日" + std::string(courtMark(Court::main)) + "のように）"};
}

Message notTheCourtsYear(std::u32string_view written, Court court) {
    return {quoted(written) + "は" + std::string(courtName(court)) + "の年ではありません"};
}

// The order of the arguments matters: the first is always marked as the main court's, the second
// as the southern court's.
Message courtsOnOtherDays(std::u32string_view north, std::u32string_view south) {
    return {quoted(north) + std::string(courtMark(Court::main)) + "と" + quoted(south) + std::string(courtMark(Court::southern)) + "は別の日付です"};
}

// --- remarks --------------------------------------------------------------------------------

std::string eraNotInForce(long days, std::string_view written) { return "当日は" + documentText(days) + "（入力は" + std::string(written) + "）"; }

std::string takenFrom(std::uint64_t line, std::string_view date) { return numberText(static_cast<long>(line)) + "行目の" + std::string(date) + "から"; }

std::string westernCalendarRemark(bool julian, bool bracketed) {
    // The brackets around each choice are needed, since + binds more tightly than ?: does.
    return std::string(bracketed ? "括弧内は" : "西暦は") + (julian ? "ユリウス暦" : std::string(data::gregorianSystem));
}

std::string tenDaysRemark(std::u32string_view word, int tenth, int month, bool leap, int monthLength) {
    // The first two parts always have ten days, 1 to 10 and 11 to 20. The third starts on the 21st
    // and takes whatever is left, so it ends on 29 or 30 with the month's length.
    const int first = 10 * (tenth - 1) + 1, last = tenth == 3 ? monthLength : 10 * tenth;
    return excerpt(word) + "は" + monthDayText(month, leap, first) + "から" + numberText(last) + "日";
}

std::string zassetsuRemark(const ZassetsuEvent& found) {
    const std::string name(zassetsuName(found));
    // Dereferences the lookup unchecked, so the event's days must lie within the lunisolar
    // calendar.
    const auto dateOf = [](long days) {
        const auto date = *lunisolarDateOf(days);
        return monthDayText(date.month, date.leap, date.day);
    };
    std::string remark;
    switch (found.kind) {
        case Zassetsu::setsubun: remark = name + "は立春の前日"; break;
        case Zassetsu::hachijuhachiya: remark = name + "は立春から数えて88日目"; break;
        case Zassetsu::nihyakutoka: remark = name + "は立春から数えて210日目"; break;
        case Zassetsu::doyou: {
            // Each entry is the term that opens the following season, since a 土用 closes its own:
            // summer's ends on the eve of 立秋. The empty first entry keeps the index equal to the
            // season's value.
            constexpr std::string_view ends[] = {"", "立夏", "立秋", "立冬", "立春"};  // by Season
            remark = name + "は" + dateOf(found.last) + "（" + std::string(ends[static_cast<int>(found.season)]) + "の前日）まで";
            break;
        }
        case Zassetsu::higan:
            // Integer division finds the middle day. With seven days the offset is 3, so a first
            // day of 2月3日 gives 2月6日 as the middle and 2月9日 as the last.
            remark = name + "の中日は" + dateOf(found.first + data::higanDays / 2) + "、明けは" + dateOf(found.last);
            break;
        case Zassetsu::nyubai:
            // The two wordings differ when 芒種 is itself a 壬 day. Counting from that day picks it
            // at once; counting from the next day picks the 壬 day ten days later, as stems repeat
            // every ten days.
            remark = name + (lunisolarDateOf(found.first)->year >= data::firstNyubaiCountingBoshu ? "は芒種の日から最初の壬の日"
                                                                                               : "は芒種の翌日から最初の壬の日");
            break;
        case Zassetsu::hangesho: remark = name + "は夏至から七十二候の二候目"; break;
        // Any season other than spring is worded as autumn.
        case Zassetsu::shanichi: remark = name + (found.season == Season::spring ? "は春分" : "は秋分") + "に最も近い戊の日"; break;
        case Zassetsu::none: break;
    }
    // Still empty for Zassetsu::none, which leaves the remark untouched.
    return remark;
}

std::string unstatedDayRemark(std::u32string_view word) { return quoted(word) + "は日を記さない書き方です"; }

std::string trailingWordsRemark(std::u32string_view words, bool timeOfDay) {
    return quoted(words) + "は日付に含めていません" + (timeOfDay ? "。時刻は換算していません" : "");
}

std::string noPageAfterLunisolarYears() { return "暦のページは" + numberText(data::lastYear) + "年までです"; }

}  // namespace nurukata::model::messages
