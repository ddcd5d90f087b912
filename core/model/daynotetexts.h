#pragma once
// Every text that the solar terms and the day notes show to users, in one place (the names of
// the terms, the 直, the 宿 and the 六曜 are tables of data/solarterms.h). Each phrase is exact.

#include <string_view>

namespace nurukata::model::daynotetexts {

// A term's place: "正月節", "正月中"; the months as the calendars name them.
inline constexpr std::string_view setsu = "節";
inline constexpr std::string_view chu = "中";
inline constexpr std::string_view firstMonth = "正月";
inline constexpr std::string_view monthSuffix = "月";

// A changeover year: "改暦期で暦法が定かでない（五紀暦では翌日）", "（儀鳳暦でも同じ日）",
// "（宝暦暦でも同じ日、仮暦の宝暦癸酉暦では異なりうる）"; under the list "改暦期で暦法が定かでない（冬至から）: …".
inline constexpr std::string_view changeover = "改暦期で暦法が定かでない";
inline constexpr std::string_view otherSystemGives = "では";
inline constexpr std::string_view sameDay = "同じ日";
inline constexpr std::string_view dayBefore = "前日";
inline constexpr std::string_view dayAfter = "翌日";
inline constexpr std::string_view daysBefore = "日前";
inline constexpr std::string_view daysAfter = "日後";
// The other system's days in a list of a changeover year: "大衍暦では処暑、小寒が前日、ほかは同じ日",
// "大衍暦でも同じ日".
inline constexpr std::string_view subject = "が";
inline constexpr std::string_view othersSameDay = "ほかは同じ日";
inline constexpr std::string_view alsoSameDay = "でも同じ日";
inline constexpr std::string_view provisional = "仮暦の";
inline constexpr std::string_view mayDiffer = "では異なりうる";
inline constexpr std::string_view from = "から";

// The documented exceptions.
inline constexpr std::string_view movedMonthStart = "月の朔日に異説があり、中気が閏月に入る";
// "朔旦冬至とするため、計算上の前日（閏10月29日）から移した", "暦では閏月を改め、秋分を計算上の前日（閏7月30日）から移した".
inline constexpr std::string_view sakutanToji = "朔旦冬至とするため、計算上の";
inline constexpr std::string_view movedEquinox = "暦では閏月を改め、秋分を計算上の";
inline constexpr std::string_view movedFrom = "から移した";
inline constexpr std::string_view leapError = "修正宝暦暦の置閏の誤りで、中気が閏月に入る";

// 天保暦: "頒暦の日付による（計算上は前日の23時57分）", and a term near midnight; a term whose day
// hangs on the epoch: "計算上は日付の境目に近い（仮暦の貞享乙丑暦では前日）".
inline constexpr std::string_view issuedDay = "頒暦の日付による（計算上は";
inline constexpr std::string_view ofTime = "の";
inline constexpr std::string_view hours = "時";
inline constexpr std::string_view minutes = "分";
inline constexpr std::string_view nearMidnight = "計算上は日付の境目に近い";

// A mean sun's solstice against the sun's: "宣明暦の冬至は、天文学上の冬至より約1.5日遅い（現代の理論による）".
inline constexpr std::string_view solsticeLag = "の冬至は、天文学上の冬至より約";
inline constexpr std::string_view daysLate = "日遅い（現代の理論による）";
inline constexpr std::string_view daysEarly = "日早い（現代の理論による）";

// Brackets and the mark between notes.
inline constexpr std::string_view open = "（";
inline constexpr std::string_view close = "）";
inline constexpr std::string_view separator = "、";
// After what a line under a list is about: "立春（1月1日）: …".
inline constexpr std::string_view labelEnd = ": ";

// The day notes; in a changeover what the other system gives: "十二直 建、五紀暦では除", "没日、五紀暦では没日でない".
inline constexpr std::string_view setsuMonth = "節月";
inline constexpr std::string_view junichoku = "十二直";
inline constexpr std::string_view botsunichi = "没日";
inline constexpr std::string_view shuku28 = "廿八宿";
inline constexpr std::string_view shuku27 = "廿七宿";
inline constexpr std::string_view shukuSuffix = "宿";
// The days of 土用 and 彼岸 (the names of the 雑節 are model/zassetsu.h's): "夏土用入", "夏土用3日目",
// "春彼岸中日", "春彼岸明け"; and what is uncertain about one.
inline constexpr std::string_view entry = "入";
inline constexpr std::string_view nthDay = "日目";
inline constexpr std::string_view middleDay = "中日";
inline constexpr std::string_view lastDay = "明け";
inline constexpr std::string_view otherReading = "別の計算では";                          // "別の計算では翌日"
inline constexpr std::string_view sunUnchecked = "太陽の黄経によるもので、頒暦とは照合していない";
inline constexpr std::string_view botsunichiSkipped = "没日を数えなければ";                // "没日を数えなければ翌日"
inline constexpr std::string_view boshuCountedIn = "芒種の日を数えれば";                   // "芒種の日を数えれば10日前"
inline constexpr std::string_view boshuNotCounted = "芒種の日を数えなければ";
inline constexpr std::string_view tieUnsourced = "前後の戊の日が等しく近く、後の日を取れば";  // "…10日後"
// Between the 雑節 of one day, where they stand in one field: "春土用14日目・八十八夜".
inline constexpr std::string_view zassetsuSeparator = "・";
inline constexpr std::string_view notBotsunichi = "没日でない";
// A 雑節 counted from a 立春 that the year's own system did not compute:
// "修正宝暦暦の立春から数える、寛政暦の立春からでは翌日".
inline constexpr std::string_view risshunCountedFrom = "の立春から数える";
inline constexpr std::string_view risshunOtherwise = "の立春からでは";
inline constexpr std::string_view rokuyo = "六曜";
inline constexpr std::string_view rokuyoRemark = "六曜は当時の暦には記されず、後世の慣習を当てはめたもの";
inline constexpr std::string_view labelSeparator = " ";

}  // namespace nurukata::model::daynotetexts
