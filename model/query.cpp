#include "model/query.h"

#include <algorithm>
#include <vector>

#include "data/calendarsystems.h"
#include "data/kijun.h"

namespace nurukata::model {

namespace {

// --- UTF-8 ----------------------------------------------------------------------------------

// Decodes UTF-8; a byte that does not begin a valid sequence becomes U+FFFD.
std::u32string decode(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t c = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next >> 6) == 0x2;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(valid ? c : U'\uFFFD');
        i += valid ? static_cast<std::size_t>(length) : 1;
    }
    return out;
}

std::string encode(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Full-width letters, digits and signs become ASCII; spaces of either width go.
std::u32string normalise(std::string_view input) {
    std::u32string out;
    for (char32_t c : decode(input)) {
        if (c >= 0xFF01 && c <= 0xFF5E) c -= 0xFEE0;
        if (c == U' ' || c == U'\u3000' || c == U'\t' || c == U'\n' || c == U'\r') continue;
        out.push_back(c);
    }
    return out;
}

// --- reading --------------------------------------------------------------------------------

constexpr long tooLarge = 100000;

int kanjiDigit(char32_t c) {
    constexpr std::u32string_view digits = U"〇一二三四五六七八九";
    if (c == U'零') return 0;
    const auto at = digits.find(c);
    return at == std::u32string_view::npos ? -1 : static_cast<int>(at);
}

bool isNumeral(char32_t c) {
    return (c >= U'0' && c <= U'9') || kanjiDigit(c) >= 0 || c == U'十' || c == U'廿' || c == U'卅' || c == U'百';
}

class Reader {
public:
    explicit Reader(std::u32string text) : text_(std::move(text)) {}

    bool done() const { return at_ >= text_.size(); }
    char32_t peek() const { return done() ? 0 : text_[at_]; }
    std::u32string_view rest() const { return std::u32string_view(text_).substr(std::min(at_, text_.size())); }
    bool take(std::u32string_view word) {
        if (!rest().starts_with(word)) return false;
        at_ += word.size();
        return true;
    }
    // Skips to after `close`; false when it never comes.
    bool skipPast(char32_t close) {
        const auto end = text_.find(close, at_);
        if (end == std::u32string::npos) return false;
        at_ = end + 1;
        return true;
    }

    // A number in Arabic digits, or in kanji: positional (一五八二) or with 十, 廿, 卅, 百
    // (二十二, 廿二). Nothing when no numeral stands here; tooLarge when it is absurdly long.
    std::optional<long> number() {
        if (done() || !isNumeral(peek())) return std::nullopt;
        long total = 0, current = 0;
        bool any = false;
        while (!done() && isNumeral(peek())) {
            const char32_t c = text_[at_++];
            any = true;
            if (c >= U'0' && c <= U'9') {
                current = current * 10 + (c - U'0');
            } else if (kanjiDigit(c) >= 0) {
                current = current * 10 + kanjiDigit(c);
            } else {
                const long unit = c == U'十' ? 10 : c == U'百' ? 100 : 1;
                if (c == U'廿' || c == U'卅') {
                    total += (c == U'廿' ? 20 : 30) + current;
                } else {
                    total += (current == 0 ? 1 : current) * unit;
                }
                current = 0;
            }
            if (total + current >= tooLarge) return tooLarge;
        }
        return any ? std::optional<long>(total + current) : std::nullopt;
    }

private:
    std::u32string text_;
    std::size_t at_ = 0;
};

const std::string examples = "例: 天正十年六月二日、1582-07-01、J1582-06-21、天正";

QueryResult failure(std::string message) { return {std::nullopt, std::move(message)}; }
QueryResult success(int year, std::optional<DayInfo> day, std::string description, std::string remark = {}) {
    if (!remark.empty()) description += "。" + remark;
    return {Found{year, day, std::move(description), std::move(remark)}, {}};
}

std::string unreadable(const Reader& r) {
    return "読み取れません: 「" + encode(r.rest()) + "」（" + examples + "）";
}


// --- Western dates --------------------------------------------------------------------------

enum class Western { gregorian, julian };

QueryResult westernDate(Western calendar, long y, long m, long d) {
    const std::string name = calendar == Western::julian ? "ユリウス暦" : "グレゴリオ暦";
    if (y < data::firstYear - 1 || y > data::lastYear + 1) return failure(outOfRangeMessage());
    if (m < 1 || m > 12) return failure("月は1から12までです");
    const int yy = static_cast<int>(y), mm = static_cast<int>(m);
    const int length = calendar == Western::julian && mm == 2 ? (data::isJulianLeap(yy) ? 29 : 28) : data::gregorianMonthLength(yy, mm);
    if (d < 1 || d > length)
        return failure(name + "の" + std::to_string(yy) + "年" + std::to_string(mm) + "月は" + std::to_string(length) + "日までです");
    const long days = calendar == Western::julian ? data::daysFromJulian(yy, mm, static_cast<int>(d)) : data::daysFromCivil(yy, mm, static_cast<int>(d));
    const auto day = dayOf(days);
    if (!day) return failure(outOfRangeMessage());
    return success(day->year, day, describe(*day));
}

// One of the separators of a written date: "-", "/", "." or the given kanji (年, 月).
bool takeSeparator(Reader& r, std::u32string_view kanji) {
    return r.take(U"-") || r.take(U"/") || r.take(U".") || r.take(kanji);
}

QueryResult western(Reader& r, Western calendar, bool marked) {
    const auto year = r.number();
    if (!year) return failure(marked ? unreadable(r) : "読み取れません（" + examples + "）");
    const bool separated = takeSeparator(r, U"年");
    if (r.done()) {
        if (*year < data::firstYear || *year > data::lastYear) return failure("698年から1872年までの年を入力してください");
        const int y = static_cast<int>(*year);
        return success(y, std::nullopt, std::to_string(y) + "年に始まる年 = " + describeYear(y));
    }
    if (!separated) return failure(unreadable(r));
    const auto month = r.number();
    if (!month || !takeSeparator(r, U"月")) return failure(unreadable(r));
    const auto day = r.number();
    if (!day) return failure(unreadable(r));
    r.take(U"日");
    if (!r.done()) return failure(unreadable(r));
    return westernDate(calendar, *year, *month, *day);
}

// --- Japanese dates -------------------------------------------------------------------------

struct EraName {
    std::u32string name;
    const EraSpan* span;
};

// Every era that documents name, and the reign of 文武天皇 before the first.
const std::vector<EraName>& eraNames() {
    static const std::vector<EraName> names = [] {
        std::vector<EraName> all;
        for (const EraSpan& span : eraSpans()) all.push_back({decode(span.name), &span});
        // The longest first, so that 天平勝宝 is not read as 天平 and 勝宝.
        std::stable_sort(all.begin(), all.end(), [](const EraName& a, const EraName& b) { return a.name.size() > b.name.size(); });
        return all;
    }();
    return names;
}

// The name someone meant, for a message: what stands before the first numeral or 年.
std::string guessedName(std::u32string_view text) {
    std::size_t end = 0;
    while (end < text.size() && !isNumeral(text[end]) && text[end] != U'年' && text[end] != U'元' && text[end] != U'(') ++end;
    return encode(text.substr(0, std::max<std::size_t>(end, std::min<std::size_t>(text.size(), 1))));
}

// A year of an era alone: the lunisolar year it names; 明治6年, the Gregorian year 1873, opens on
// its first day, the last lunar year's 12月3日.
QueryResult eraYear(const EraSpan& span, int year) {
    if (year < 1 || year > span.lastYear)
        return failure(lastYearMessage(span));
    const int lunarYear = span.lunarYearOf(year);
    if (lunarYear < data::firstYear) return failure(outOfRangeMessage());
    if (lunarYear > data::lastYear) {
        const DayInfo first = *dayOf(data::firstGregorianDay);
        return success(first.year, first, describe(first));
    }
    return success(lunarYear, std::nullopt, describeYear(lunarYear));
}

QueryResult japanese(Reader& r) {
    if (r.take(U"朱鳥"))
        return failure("698–700年には元号がありません（朱鳥は表の年数を698年から数えるための仮の名です）。文武天皇二年のように治世年で、または西暦で入力してください");
    const auto& names = eraNames();
    const auto name = std::find_if(names.begin(), names.end(), [&](const EraName& n) { return r.take(n.name); });
    if (name == names.end()) return failure("「" + guessedName(r.rest()) + "」という元号は見つかりません（" + examples + "）");
    if (r.peek() == U'(' && !r.skipPast(U')')) return failure("読みの括弧が閉じていません");
    const EraSpan& span = *name->span;
    if (r.done()) return success(std::max(span.firstLunarYear, data::firstYear), std::nullopt, describeEra(span.name));

    const std::optional<long> yearInEra = r.take(U"元") ? std::optional<long>(1) : r.number();
    if (!yearInEra) return failure(unreadable(r));
    r.take(U"年");
    const int year = static_cast<int>(std::min(*yearInEra, tooLarge));
    if (r.done()) return eraYear(span, year);

    const bool leap = r.take(U"閏");
    const std::optional<long> month = r.take(U"正") ? std::optional<long>(1) : r.number();
    if (!month || !r.take(U"月")) return failure(unreadable(r));
    int day = 1;
    if (r.take(U"朔日") || r.take(U"朔")) {
        day = 1;
    } else if (r.take(U"晦日") || r.take(U"晦")) {
        day = lastDay;
    } else if (!r.done()) {
        const auto number = r.number();
        if (!number) return failure(unreadable(r));
        day = static_cast<int>(std::min(*number, tooLarge));
        r.take(U"日");
    }
    if (!r.done()) return failure(unreadable(r));

    auto result = fromJapanese({span.name, year, static_cast<int>(std::min(*month, tooLarge)), leap, day});
    if (const auto* message = std::get_if<std::string>(&result)) return failure(*message);
    const JapaneseDay& found = std::get<JapaneseDay>(result);
    return success(found.day.year, found.day, describe(found.day), found.remark);
}

}  // namespace

QueryResult findDate(std::string_view input) {
    Reader r(normalise(input));
    if (r.done()) return failure("日付を入力してください（" + examples + "）");
    if (r.take(U"ユリウス暦") || r.take(U"ユリウス") || r.take(U"J") || r.take(U"j")) return western(r, Western::julian, true);
    if (r.take(U"グレゴリオ暦") || r.take(U"グレゴリオ") || r.take(U"西暦") || r.take(U"G") || r.take(U"g"))
        return western(r, Western::gregorian, true);
    if (r.peek() >= U'0' && r.peek() <= U'9') return western(r, Western::gregorian, false);
    return japanese(r);
}

}  // namespace nurukata::model
