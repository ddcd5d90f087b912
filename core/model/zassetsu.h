#pragma once
// The 雑節 of every lunisolar year 698..1872, each by the rule of the period whose calendars
// printed it and only in the years they printed it (data/solarterms.h): 節分, 八十八夜 and 二百十日
// counted from 立春, 土用 before each 四立, 彼岸, 入梅, 半夏生 and 社日. A year's 雑節 are reckoned
// by the system that reckoned its terms, from the terms as its calendar shows them; those that
// hang on a term's moment add a fraction of the year to it exactly, as the terms are reckoned
// (model/meanterms.h), and under 天保暦 take the sun's longitude (data/tenpouterms.h). All years
// are laid out once, when first asked.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/solarterms.h"

namespace nurukata::model {

enum class Zassetsu : std::uint8_t { none, setsubun, hachijuhachiya, nihyakutoka, doyou, higan, nyubai, hangesho, shanichi };
// The season of a 土用 (the one before 立春 is 冬), a 彼岸 or a 社日 (春, 秋); none for the others.
enum class Season : std::uint8_t { none, spring, summer, autumn, winter };

// What is uncertain about a 雑節, which its note says, with the day the other reading gives.
enum class ZassetsuDoubt : std::uint8_t {
    none,
    otherReading,       // 土用 before 1685: another reading puts it on otherDay
    sunUnchecked,       // 土用 under 天保暦: by the sun's longitude, not checked against the issued calendars
    botsunichiSkipped,  // 彼岸 under 宣明暦: not counting a 没日 among its three days puts it on otherDay
    boshuCounted,       // 入梅 in a year whose 芒種 is a 壬 day: the other reading of 芒種 gives otherDay
    tieUnsourced,       // 社日 before 1685: two 戊 days equally near, the later on otherDay
    risshunOfOther,     // 八十八夜, 二百十日 from the 立春 of another system: the year's own gives otherDay
};

struct ZassetsuEvent {
    Zassetsu kind;
    Season season;
    long first;  // its day, or the first of its days (土用, 彼岸)
    long last;   // the last of its days: first for a note of one day
    ZassetsuDoubt doubt = ZassetsuDoubt::none;
    long otherDay = 0;
};

// The 雑節 whose first day falls in a lunisolar year (698..1872), in the order of their days.
std::span<const ZassetsuEvent> zassetsuOf(int lunarYear);
// The 雑節 whose days hold a day of a lunisolar year (the year's, and a 土用 begun in the year
// before), in order; the rest null. No day holds more than three (節分 is the last day of 冬土用,
// 八十八夜 falls in 春土用, a 社日 in 彼岸).
using ZassetsuOnADay = std::array<const ZassetsuEvent*, 3>;
ZassetsuOnADay zassetsuOn(int lunarYear, long days);
// The same, each visited: `visit(const ZassetsuEvent&)`.
template <class Visit>
void forEachZassetsuOn(int lunarYear, long days, Visit&& visit) {
    for (const ZassetsuEvent* e : zassetsuOn(lunarYear, days)) {
        if (e == nullptr) break;
        visit(*e);
    }
}

// The 立春 from which a lunar year's 八十八夜 and 二百十日 are counted: its list's, as a calendar
// shows it (before New Year, in the last month of the year before, by that year's system).
long risshunCountedIn(int lunarYear);
// Whether the calendars of a lunisolar year printed a 雑節, and the years that did.
bool zassetsuPrinted(Zassetsu kind, int lunarYear);
std::span<const data::PrintedYears> zassetsuPrintedYears(Zassetsu kind);

// --- names ----------------------------------------------------------------------------------

// A 雑節 as the finder names it: 夏土用, 秋彼岸, 春社, or without its season (土用, 彼岸, 社日: any).
struct ZassetsuName {
    std::string_view name;
    Zassetsu kind;
    Season season;
};
// Every name the finder reads.
inline constexpr ZassetsuName zassetsuNames[] = {
    {"節分", Zassetsu::setsubun, Season::none},     {"八十八夜", Zassetsu::hachijuhachiya, Season::none},
    {"二百十日", Zassetsu::nihyakutoka, Season::none}, {"土用", Zassetsu::doyou, Season::none},
    {"春土用", Zassetsu::doyou, Season::spring},    {"夏土用", Zassetsu::doyou, Season::summer},
    {"秋土用", Zassetsu::doyou, Season::autumn},    {"冬土用", Zassetsu::doyou, Season::winter},
    {"彼岸", Zassetsu::higan, Season::none},        {"春彼岸", Zassetsu::higan, Season::spring},
    {"秋彼岸", Zassetsu::higan, Season::autumn},    {"入梅", Zassetsu::nyubai, Season::none},
    {"半夏生", Zassetsu::hangesho, Season::none},    {"社日", Zassetsu::shanichi, Season::none},
    {"春社", Zassetsu::shanichi, Season::spring},    {"秋社", Zassetsu::shanichi, Season::autumn},
};
// The 雑節 of that name, or nothing.
std::optional<ZassetsuName> zassetsuNamed(std::string_view name);
// The events of that name (of its season, or of any) whose first day falls from `first` to before
// `end`, in order.
std::vector<const ZassetsuEvent*> zassetsuBetween(const ZassetsuName& name, long first, long end);

// "夏土用", "春彼岸", "春社", "入梅": the 雑節 with its season.
std::string_view zassetsuName(const ZassetsuEvent& e);
// The note of a day of it: "夏土用入", "夏土用3日目", "春彼岸中日", "春彼岸明け", "入梅". `day`: 1 = the first.
std::string zassetsuDayText(const ZassetsuEvent& e, int day);
// The same appended to `text`: the converter writes one for nearly every fifth day.
void appendZassetsuDayText(std::string& text, const ZassetsuEvent& e, int day);
// What is uncertain about it, or nothing: "別の計算では翌日", "没日を数えなければ翌日".
std::optional<std::string> zassetsuDoubtText(const ZassetsuEvent& e);

}  // namespace nurukata::model
