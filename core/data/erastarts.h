/*
 * Supplies the data for finding the era of a day, all of it fixed at compile time. A reader picks
 * a court line, takes the last row of eraStarts that applies to it on or before the day, and
 * counts the era year on from that row's year. Two smaller pieces then adjust the answer:
 * backdatedEra names the era whose count reaches back to New Year before its own start, and
 * otherEraStarts marks days that another list already puts in the next era. Rows must stay in day
 * order, since each start is also the end of the one before it in its line.
 */
#pragma once
// The first day of every era (改元日) from 大化 to 令和, as a lunisolar date, for the main line and,
// in 1331..1392, for each of the two courts. The era in force on a day in a court line is the last
// start of that line (or of the main line) on or before the day. Before 大宝 the years are counted
// by the reign of 文武天皇, as documents of the time count them; the eras of 645..686 lie before the
// calendar's first day (698-02-19), and so do the years between them that had no era, each a start
// with an empty name. From 大正 (1912) on, the year, month and day are the Gregorian ones, Japan's
// calendar from 1873.
//
// Compiled from public era lists (manakai data-locale era systems, CC0; the era table of the
// when_exe library, MIT; the Japanese Wikipedia list of eras). Nearly all starts agree in all
// three lists; where they do not, or where a start needs a word, the entry's note says so.
// The starts of 645..686 and their ends are 日本書紀's dates, as the Japanese Wikipedia articles on
// 大化, 白雉 and 朱鳥 give them with their Julian dates.
// The Gregorian date is proleptic; the Julian date is given before 15 October 1582 only.

#include <array>
#include <string_view>

#include "rules.h"

namespace nurukata::data {

// Which line of eras a start belongs to: the main line, or in 1331..1392 one of the courts.
enum class EraLine { main, north, south };

// A row says when an era begins and never when it ends: the end is the day before the next row
// that applies to the same line. That is why the gaps without an era need rows of their own.
// Without the row of 654, 白雉 would seem to run on from 650 to 朱鳥 in 686. Rows are filled by
// position, and several neighbouring fields share a type, so two swapped values would still
// compile. A new field belongs at the end with a default value, as note has, so that the existing
// rows stay valid.
struct EraStart {
    // A main row holds for both courts, so a lookup for one court has to consider main rows
    // together with that court's own. In early 1332 the north has no row of its own yet and is
    // still in 元徳, which began in 1329 on the main line. Looking at main rows alone fails in the
    // divided years: for 1350 it would land on 元徳 again, as year 22. The lines come together
    // before main resumes in 1394, since both courts count 1393 as 明徳 4.
    EraLine line;
    // A name alone does not pick out one row. 建武 stands twice on the same day, once for each
    // court, and 元弘, 正平, 観応 and 明徳 also come back in a second row, where a court takes up or
    // returns to an era. A search by name therefore needs the line as well, and for 観応, which has
    // two rows in the north, the date too. The view points at a string literal, so it stays valid
    // for the whole run of the program.
    std::string_view name;     // the era, bare: "大宝"; before it "文武天皇", a reign; empty: no era
    // Different eras can share a reading, so it cannot serve as a key: カショウ is both 嘉祥 of 848 and
    // 嘉承 of 1106, and ショウワ is both 正和 of 1312 and 昭和 of 1926. Whoever looks an era up by its kana
    // must expect several rows and choose among them by date or by the written name. The rows for
    // the years without an era have no reading either, so an empty one is not peculiar to the
    // reign.
    std::string_view reading;  // in katakana; empty for the reign
    // The era year of a later lunisolar year is this value plus that year minus lunarYear. For 観応,
    // which starts as 1 in 1350, the year 1352 gives 1 + 2 = 3, and 3 is what the north's row of
    // 1352 holds when the era resumes. In the same way 正平, begun in the south in 1346, enters the
    // north in 1351 as 1 + 5 = 6. A resumed era written here as 1 would restart its count and put
    // every later date of that stretch in the wrong year.
    int yearAtStart;           // the era year of the first day: 1, or more where an era resumes
    // Era years must be counted from this field and not from the year of the Gregorian date,
    // because a start late in the lunisolar year falls in the next Gregorian one. 天保 begins in
    // month 12 of 1830, which is 23 January 1831. Counted from 1830, that day is in year 1 and
    // year 2 begins at New Year 1831; counted from 1831, the whole era would come out one year
    // short. In the rows from 大正 on, the two years are the same.
    int lunarYear;             // the lunisolar year of the first day, named by its New Year; from 大正 the Gregorian year
    // Up to 明治 the number is that of a lunisolar month, which runs roughly a month behind the
    // Gregorian one: 天応 begins on the first day of month 1, and that is 3 February 781. A leap
    // month repeats the number of the month before it and is told apart by the next field, so no
    // row needs a 13. From 大正 on, the number equals the month of the Gregorian date, as with 昭和,
    // where both are 12.
    int month;                 // 1..12
    // A leap month follows the ordinary month of the same number, so month 4 with this flag set is
    // later than all of plain month 4. 延長 begins on such a day, the 11th of leap month 4 in 923,
    // which is 3 June; dropping the flag would name a day about a month earlier. When lunisolar
    // dates are compared field by field, the flag has to come after the month and before the day,
    // with false sorting before true.
    bool leap;                 // in the leap month
    // Lunisolar months have 29 or 30 days whatever their number, so Gregorian month lengths must
    // not be used to check this field before 大正. 永正 and 寛永 both begin on the 30th of month 2, a
    // date that the Gregorian calendar never has, and their rows are right: the days are 26 March
    // 1504 and 17 April 1624. Whether a given month has a 30th day depends on its year and can
    // only be told from the year table.
    int day;                   // 1..30; from 大正 1..31
    // The rows are in order of this date, and it never goes back from one row to the next, though
    // it may repeat: the two 建武 rows share 13 March 1334. It is on the same scale as the built-in
    // calendar's first day, 19 February 698, so both can be turned into day numbers and compared.
    // It is stored with the lunisolar date because the rows of 645 to 697 lie before that first
    // day, where the built-in year records cannot supply it.
    CivilDate gregorian;       // the first day, proleptic Gregorian
    // The same day as the Gregorian date, under another name. The distance between the two grows
    // with the centuries, from 3 days at 大化 (17 and 20 July 645) to 10 days at 天正 (25 August and 4
    // September 1573), so no fixed offset turns one into the other. The year can differ as well:
    // 天元 begins on 31 December 978 here but on 5 January 979 in the Gregorian field. From 文禄 on,
    // the zeros mean that there is no date to show, so test for them before printing or
    // converting.
    CivilDate julian;          // the first day, Julian; {0, 0, 0} from the Gregorian reform on
    // Where the lists differ, or the start needs a word: what the others give, and why this one.
    // Other programs get it with the table (model/eratable.h), so it is data, not a comment.
    std::string_view note = {};
};

// eraStarts: every start in the order of the days they fall on.
inline constexpr std::array eraStarts = {
    // line           era           reading               yr  lunar  m  leap  d   Gregorian          Julian; note
    EraStart{EraLine::main, "大化", "タイカ", 1, 645, 6, false, 19, {645, 7, 20}, {645, 7, 17},
             "皇極天皇4年6月19日、孝徳天皇即位のとき（日本書紀）。実施は7月1日からとする説もある"},
    EraStart{EraLine::main, "白雉", "ハクチ", 1, 650, 2, false, 15, {650, 3, 25}, {650, 3, 22}},
    EraStart{EraLine::main, "", "", 1, 654, 10, false, 11, {654, 11, 28}, {654, 11, 25},
             "元号なし: 白雉5年10月10日の孝徳天皇崩御まで（その年の末まで用いたとする表もある）"},
    EraStart{EraLine::main, "朱鳥", "シュチョウ", 1, 686, 7, false, 20, {686, 8, 17}, {686, 8, 14}},
    EraStart{EraLine::main, "", "", 1, 686, 9, false, 10, {686, 10, 5}, {686, 10, 2},
             "元号なし: 朱鳥元年9月9日の天武天皇崩御まで（その年の末まで用いたとする表もある）"},
    EraStart{EraLine::main, "文武天皇", "", 1, 697, 8, false, 1, {697, 8, 25}, {697, 8, 22},
             "元号なし: 698年から大宝改元までは文武天皇の治世年で数える（文武天皇元年は697年8月1日から）"},
    EraStart{EraLine::main, "大宝", "タイホウ", 1, 701, 3, false, 21, {701, 5, 7}, {701, 5, 3}},
    EraStart{EraLine::main, "慶雲", "ケイウン", 1, 704, 5, false, 10, {704, 6, 20}, {704, 6, 16}},
    EraStart{EraLine::main, "和銅", "ワドウ", 1, 708, 1, false, 11, {708, 2, 11}, {708, 2, 7}},
    EraStart{EraLine::main, "霊亀", "レイキ", 1, 715, 9, false, 2, {715, 10, 7}, {715, 10, 3}},
    EraStart{EraLine::main, "養老", "ヨウロウ", 1, 717, 11, false, 17, {717, 12, 28}, {717, 12, 24}},
    EraStart{EraLine::main, "神亀", "ジンキ", 1, 724, 2, false, 4, {724, 3, 7}, {724, 3, 3}},
    EraStart{EraLine::main, "天平", "テンピョウ", 1, 729, 8, false, 5, {729, 9, 6}, {729, 9, 2}},
    EraStart{EraLine::main, "天平感宝", "テンピョウカンポウ", 1, 749, 4, false, 14, {749, 5, 8}, {749, 5, 4}},
    EraStart{EraLine::main, "天平勝宝", "テンピョウショウホウ", 1, 749, 7, false, 2, {749, 8, 23}, {749, 8, 19}},
    EraStart{EraLine::main, "天平宝字", "テンピョウホウジ", 1, 757, 8, false, 18, {757, 9, 10}, {757, 9, 6}},
    EraStart{EraLine::main, "天平神護", "テンピョウジンゴ", 1, 765, 1, false, 7, {765, 2, 5}, {765, 2, 1}},
    EraStart{EraLine::main, "神護景雲", "ジンゴケイウン", 1, 767, 8, false, 16, {767, 9, 17}, {767, 9, 13}},
    EraStart{EraLine::main, "宝亀", "ホウキ", 1, 770, 10, false, 1, {770, 10, 27}, {770, 10, 23}},
    EraStart{EraLine::main, "天応", "テンオウ", 1, 781, 1, false, 1, {781, 2, 3}, {781, 1, 30}},
    EraStart{EraLine::main, "延暦", "エンリャク", 1, 782, 8, false, 19, {782, 10, 4}, {782, 9, 30}},
    EraStart{EraLine::main, "大同", "ダイドウ", 1, 806, 5, false, 18, {806, 6, 12}, {806, 6, 8}},
    EraStart{EraLine::main, "弘仁", "コウニン", 1, 810, 9, false, 19, {810, 10, 24}, {810, 10, 20}},
    EraStart{EraLine::main, "天長", "テンチョウ", 1, 824, 1, false, 5, {824, 2, 12}, {824, 2, 8}},
    EraStart{EraLine::main, "承和", "ジョウワ", 1, 834, 1, false, 3, {834, 2, 18}, {834, 2, 14}},
    EraStart{EraLine::main, "嘉祥", "カショウ", 1, 848, 6, false, 13, {848, 7, 20}, {848, 7, 16}},
    EraStart{EraLine::main, "仁寿", "ニンジュ", 1, 851, 4, false, 28, {851, 6, 5}, {851, 6, 1}},
    EraStart{EraLine::main, "斉衡", "サイコウ", 1, 854, 11, false, 30, {854, 12, 27}, {854, 12, 23}},
    EraStart{EraLine::main, "天安", "テンアン", 1, 857, 2, false, 21, {857, 3, 24}, {857, 3, 20}},
    EraStart{EraLine::main, "貞観", "ジョウガン", 1, 859, 4, false, 15, {859, 5, 24}, {859, 5, 20}},
    EraStart{EraLine::main, "元慶", "ガンギョウ", 1, 877, 4, false, 16, {877, 6, 5}, {877, 6, 1}},
    EraStart{EraLine::main, "仁和", "ニンナ", 1, 885, 2, false, 21, {885, 3, 15}, {885, 3, 11}},
    EraStart{EraLine::main, "寛平", "カンピョウ", 1, 889, 4, false, 27, {889, 6, 3}, {889, 5, 30}},
    EraStart{EraLine::main, "昌泰", "ショウタイ", 1, 898, 4, false, 26, {898, 5, 24}, {898, 5, 20}},
    EraStart{EraLine::main, "延喜", "エンギ", 1, 901, 7, false, 15, {901, 9, 5}, {901, 8, 31}},
    EraStart{EraLine::main, "延長", "エンチョウ", 1, 923, 4, true, 11, {923, 6, 3}, {923, 5, 29}},
    EraStart{EraLine::main, "承平", "ジョウヘイ", 1, 931, 4, false, 26, {931, 5, 21}, {931, 5, 16}},
    EraStart{EraLine::main, "天慶", "テンギョウ", 1, 938, 5, false, 22, {938, 6, 27}, {938, 6, 22}},
    EraStart{EraLine::main, "天暦", "テンリャク", 1, 947, 4, false, 22, {947, 5, 20}, {947, 5, 15}},
    EraStart{EraLine::main, "天徳", "テントク", 1, 957, 10, false, 27, {957, 11, 26}, {957, 11, 21}},
    EraStart{EraLine::main, "応和", "オウワ", 1, 961, 2, false, 16, {961, 3, 10}, {961, 3, 5}},
    EraStart{EraLine::main, "康保", "コウホウ", 1, 964, 7, false, 10, {964, 8, 24}, {964, 8, 19}},
    EraStart{EraLine::main, "安和", "アンナ", 1, 968, 8, false, 13, {968, 9, 13}, {968, 9, 8}},
    EraStart{EraLine::main, "天禄", "テンロク", 1, 970, 3, false, 25, {970, 5, 8}, {970, 5, 3}},
    EraStart{EraLine::main, "天延", "テンエン", 1, 973, 12, false, 20, {974, 1, 21}, {974, 1, 16}},
    EraStart{EraLine::main, "貞元", "ジョウゲン", 1, 976, 7, false, 13, {976, 8, 16}, {976, 8, 11}},
    EraStart{EraLine::main, "天元", "テンゲン", 1, 978, 11, false, 29, {979, 1, 5}, {978, 12, 31}},
    EraStart{EraLine::main, "永観", "エイカン", 1, 983, 4, false, 15, {983, 6, 3}, {983, 5, 29}},
    EraStart{EraLine::main, "寛和", "カンナ", 1, 985, 4, false, 27, {985, 5, 24}, {985, 5, 19}},
    EraStart{EraLine::main, "永延", "エイエン", 1, 987, 4, false, 5, {987, 5, 10}, {987, 5, 5}},
    EraStart{EraLine::main, "永祚", "エイソ", 1, 989, 8, false, 8, {989, 9, 15}, {989, 9, 10}},
    EraStart{EraLine::main, "正暦", "ショウリャク", 1, 990, 11, false, 7, {990, 12, 1}, {990, 11, 26}},
    EraStart{EraLine::main, "長徳", "チョウトク", 1, 995, 2, false, 22, {995, 3, 30}, {995, 3, 25}},
    EraStart{EraLine::main, "長保", "チョウホウ", 1, 999, 1, false, 13, {999, 2, 6}, {999, 2, 1}},
    EraStart{EraLine::main, "寛弘", "カンコウ", 1, 1004, 7, false, 20, {1004, 8, 14}, {1004, 8, 8}},
    EraStart{EraLine::main, "長和", "チョウワ", 1, 1012, 12, false, 25, {1013, 2, 14}, {1013, 2, 8}},
    EraStart{EraLine::main, "寛仁", "カンニン", 1, 1017, 4, false, 23, {1017, 5, 27}, {1017, 5, 21}},
    EraStart{EraLine::main, "治安", "ジアン", 1, 1021, 2, false, 2, {1021, 3, 23}, {1021, 3, 17}},
    EraStart{EraLine::main, "万寿", "マンジュ", 1, 1024, 7, false, 13, {1024, 8, 25}, {1024, 8, 19}},
    EraStart{EraLine::main, "長元", "チョウゲン", 1, 1028, 7, false, 25, {1028, 8, 24}, {1028, 8, 18}},
    EraStart{EraLine::main, "長暦", "チョウリャク", 1, 1037, 4, false, 21, {1037, 5, 15}, {1037, 5, 9}},
    EraStart{EraLine::main, "長久", "チョウキュウ", 1, 1040, 11, false, 10, {1040, 12, 22}, {1040, 12, 16}},
    EraStart{EraLine::main, "寛徳", "カントク", 1, 1044, 11, false, 24, {1044, 12, 22}, {1044, 12, 16}},
    EraStart{EraLine::main, "永承", "エイショウ", 1, 1046, 4, false, 14, {1046, 5, 28}, {1046, 5, 22}},
    EraStart{EraLine::main, "天喜", "テンキ", 1, 1053, 1, false, 11, {1053, 2, 8}, {1053, 2, 2}},
    EraStart{EraLine::main, "康平", "コウヘイ", 1, 1058, 8, false, 29, {1058, 9, 25}, {1058, 9, 19}},
    EraStart{EraLine::main, "治暦", "ジリャク", 1, 1065, 8, false, 2, {1065, 9, 10}, {1065, 9, 4}},
    EraStart{EraLine::main, "延久", "エンキュウ", 1, 1069, 4, false, 13, {1069, 5, 12}, {1069, 5, 6}},
    EraStart{EraLine::main, "承保", "ジョウホウ", 1, 1074, 8, false, 23, {1074, 9, 22}, {1074, 9, 16}},
    EraStart{EraLine::main, "承暦", "ジョウリャク", 1, 1077, 11, false, 17, {1077, 12, 11}, {1077, 12, 5}},
    EraStart{EraLine::main, "永保", "エイホウ", 1, 1081, 2, false, 10, {1081, 3, 28}, {1081, 3, 22}},
    EraStart{EraLine::main, "応徳", "オウトク", 1, 1084, 2, false, 7, {1084, 3, 21}, {1084, 3, 15}},
    EraStart{EraLine::main, "寛治", "カンジ", 1, 1087, 4, false, 7, {1087, 5, 17}, {1087, 5, 11}},
    EraStart{EraLine::main, "嘉保", "カホウ", 1, 1094, 12, false, 15, {1095, 1, 29}, {1095, 1, 23}},
    EraStart{EraLine::main, "永長", "エイチョウ", 1, 1096, 12, false, 17, {1097, 1, 9}, {1097, 1, 3}},
    EraStart{EraLine::main, "承徳", "ジョウトク", 1, 1097, 11, false, 21, {1098, 1, 2}, {1097, 12, 27}},
    EraStart{EraLine::main, "康和", "コウワ", 1, 1099, 8, false, 28, {1099, 9, 21}, {1099, 9, 15}},
    EraStart{EraLine::main, "長治", "チョウジ", 1, 1104, 2, false, 10, {1104, 3, 15}, {1104, 3, 8}},
    EraStart{EraLine::main, "嘉承", "カショウ", 1, 1106, 4, false, 9, {1106, 5, 20}, {1106, 5, 13}},
    EraStart{EraLine::main, "天仁", "テンニン", 1, 1108, 8, false, 3, {1108, 9, 16}, {1108, 9, 9}},
    EraStart{EraLine::main, "天永", "テンエイ", 1, 1110, 7, false, 13, {1110, 8, 7}, {1110, 7, 31}},
    EraStart{EraLine::main, "永久", "エイキュウ", 1, 1113, 7, false, 13, {1113, 9, 1}, {1113, 8, 25}},
    EraStart{EraLine::main, "元永", "ゲンエイ", 1, 1118, 4, false, 3, {1118, 5, 2}, {1118, 4, 25}},
    EraStart{EraLine::main, "保安", "ホウアン", 1, 1120, 4, false, 10, {1120, 5, 16}, {1120, 5, 9}},
    EraStart{EraLine::main, "天治", "テンジ", 1, 1124, 4, false, 3, {1124, 5, 25}, {1124, 5, 18}},
    EraStart{EraLine::main, "大治", "ダイジ", 1, 1126, 1, false, 22, {1126, 2, 22}, {1126, 2, 15}},
    EraStart{EraLine::main, "天承", "テンショウ", 1, 1131, 1, false, 29, {1131, 3, 7}, {1131, 2, 28}},
    EraStart{EraLine::main, "長承", "チョウショウ", 1, 1132, 8, false, 11, {1132, 9, 28}, {1132, 9, 21}},
    EraStart{EraLine::main, "保延", "ホウエン", 1, 1135, 4, false, 27, {1135, 6, 17}, {1135, 6, 10}},
    EraStart{EraLine::main, "永治", "エイジ", 1, 1141, 7, false, 10, {1141, 8, 20}, {1141, 8, 13}},
    EraStart{EraLine::main, "康治", "コウジ", 1, 1142, 4, false, 28, {1142, 6, 1}, {1142, 5, 25}},
    EraStart{EraLine::main, "天養", "テンヨウ", 1, 1144, 2, false, 23, {1144, 4, 4}, {1144, 3, 28}},
    EraStart{EraLine::main, "久安", "キュウアン", 1, 1145, 7, false, 22, {1145, 8, 19}, {1145, 8, 12}},
    EraStart{EraLine::main, "仁平", "ニンペイ", 1, 1151, 1, false, 26, {1151, 2, 21}, {1151, 2, 14}},
    EraStart{EraLine::main, "久寿", "キュウジュ", 1, 1154, 10, false, 28, {1154, 12, 11}, {1154, 12, 4}},
    EraStart{EraLine::main, "保元", "ホウゲン", 1, 1156, 4, false, 27, {1156, 5, 25}, {1156, 5, 18}},
    EraStart{EraLine::main, "平治", "ヘイジ", 1, 1159, 4, false, 20, {1159, 5, 16}, {1159, 5, 9}},
    EraStart{EraLine::main, "永暦", "エイリャク", 1, 1160, 1, false, 10, {1160, 2, 25}, {1160, 2, 18}},
    EraStart{EraLine::main, "応保", "オウホウ", 1, 1161, 9, false, 4, {1161, 10, 1}, {1161, 9, 24}},
    EraStart{EraLine::main, "長寛", "チョウカン", 1, 1163, 3, false, 29, {1163, 5, 11}, {1163, 5, 4}},
    EraStart{EraLine::main, "永万", "エイマン", 1, 1165, 6, false, 5, {1165, 7, 21}, {1165, 7, 14}},
    EraStart{EraLine::main, "仁安", "ニンアン", 1, 1166, 8, false, 27, {1166, 9, 30}, {1166, 9, 23}},
    EraStart{EraLine::main, "嘉応", "カオウ", 1, 1169, 4, false, 8, {1169, 5, 13}, {1169, 5, 6}},
    EraStart{EraLine::main, "承安", "ショウアン", 1, 1171, 4, false, 21, {1171, 6, 3}, {1171, 5, 27}},
    EraStart{EraLine::main, "安元", "アンゲン", 1, 1175, 7, false, 28, {1175, 8, 23}, {1175, 8, 16}},
    EraStart{EraLine::main, "治承", "ジショウ", 1, 1177, 8, false, 4, {1177, 9, 5}, {1177, 8, 29}},
    EraStart{EraLine::main, "養和", "ヨウワ", 1, 1181, 7, false, 14, {1181, 9, 1}, {1181, 8, 25}},
    EraStart{EraLine::main, "寿永", "ジュエイ", 1, 1182, 5, false, 27, {1182, 7, 6}, {1182, 6, 29}},
    EraStart{EraLine::main, "元暦", "ゲンリャク", 1, 1184, 4, false, 16, {1184, 6, 3}, {1184, 5, 27}},
    EraStart{EraLine::main, "文治", "ブンジ", 1, 1185, 8, false, 14, {1185, 9, 16}, {1185, 9, 9}},
    EraStart{EraLine::main, "建久", "ケンキュウ", 1, 1190, 4, false, 11, {1190, 5, 23}, {1190, 5, 16}},
    EraStart{EraLine::main, "正治", "ショウジ", 1, 1199, 4, false, 27, {1199, 5, 30}, {1199, 5, 23}},
    EraStart{EraLine::main, "建仁", "ケンニン", 1, 1201, 2, false, 13, {1201, 3, 26}, {1201, 3, 19}},
    EraStart{EraLine::main, "元久", "ゲンキュウ", 1, 1204, 2, false, 20, {1204, 3, 30}, {1204, 3, 23}},
    EraStart{EraLine::main, "建永", "ケンエイ", 1, 1206, 4, false, 27, {1206, 6, 12}, {1206, 6, 5}},
    EraStart{EraLine::main, "承元", "ジョウゲン", 1, 1207, 10, false, 25, {1207, 11, 23}, {1207, 11, 16}},
    EraStart{EraLine::main, "建暦", "ケンリャク", 1, 1211, 3, false, 9, {1211, 4, 30}, {1211, 4, 23}},
    EraStart{EraLine::main, "建保", "ケンポウ", 1, 1213, 12, false, 6, {1214, 1, 25}, {1214, 1, 18}},
    EraStart{EraLine::main, "承久", "ジョウキュウ", 1, 1219, 4, false, 12, {1219, 6, 3}, {1219, 5, 27}},
    EraStart{EraLine::main, "貞応", "ジョウオウ", 1, 1222, 4, false, 13, {1222, 6, 1}, {1222, 5, 25}},
    EraStart{EraLine::main, "元仁", "ゲンニン", 1, 1224, 11, false, 20, {1225, 1, 7}, {1224, 12, 31}},
    EraStart{EraLine::main, "嘉禄", "カロク", 1, 1225, 4, false, 20, {1225, 6, 4}, {1225, 5, 28}},
    EraStart{EraLine::main, "安貞", "アンテイ", 1, 1227, 12, false, 10, {1228, 1, 25}, {1228, 1, 18}},
    EraStart{EraLine::main, "寛喜", "カンキ", 1, 1229, 3, false, 5, {1229, 4, 7}, {1229, 3, 31}},
    EraStart{EraLine::main, "貞永", "ジョウエイ", 1, 1232, 4, false, 2, {1232, 4, 30}, {1232, 4, 23}},
    EraStart{EraLine::main, "天福", "テンプク", 1, 1233, 4, false, 15, {1233, 6, 1}, {1233, 5, 25}},
    EraStart{EraLine::main, "文暦", "ブンリャク", 1, 1234, 11, false, 5, {1234, 12, 4}, {1234, 11, 27}},
    EraStart{EraLine::main, "嘉禎", "カテイ", 1, 1235, 9, false, 19, {1235, 11, 8}, {1235, 11, 1}},
    EraStart{EraLine::main, "暦仁", "リャクニン", 1, 1238, 11, false, 23, {1239, 1, 6}, {1238, 12, 30}},
    EraStart{EraLine::main, "延応", "エンオウ", 1, 1239, 2, false, 7, {1239, 3, 20}, {1239, 3, 13}},
    EraStart{EraLine::main, "仁治", "ニンジ", 1, 1240, 7, false, 16, {1240, 8, 12}, {1240, 8, 5}},
    EraStart{EraLine::main, "寛元", "カンゲン", 1, 1243, 2, false, 26, {1243, 3, 25}, {1243, 3, 18}},
    EraStart{EraLine::main, "宝治", "ホウジ", 1, 1247, 2, false, 28, {1247, 4, 12}, {1247, 4, 5}},
    EraStart{EraLine::main, "建長", "ケンチョウ", 1, 1249, 3, false, 18, {1249, 5, 9}, {1249, 5, 2}},
    EraStart{EraLine::main, "康元", "コウゲン", 1, 1256, 10, false, 5, {1256, 10, 31}, {1256, 10, 24}},
    EraStart{EraLine::main, "正嘉", "ショウカ", 1, 1257, 3, false, 14, {1257, 4, 7}, {1257, 3, 31}},
    EraStart{EraLine::main, "正元", "ショウゲン", 1, 1259, 3, false, 26, {1259, 4, 27}, {1259, 4, 20}},
    EraStart{EraLine::main, "文応", "ブンオウ", 1, 1260, 4, false, 13, {1260, 5, 31}, {1260, 5, 24}},
    EraStart{EraLine::main, "弘長", "コウチョウ", 1, 1261, 2, false, 20, {1261, 3, 29}, {1261, 3, 22}},
    EraStart{EraLine::main, "文永", "ブンエイ", 1, 1264, 2, false, 28, {1264, 4, 3}, {1264, 3, 27}},
    EraStart{EraLine::main, "建治", "ケンジ", 1, 1275, 4, false, 25, {1275, 5, 29}, {1275, 5, 22}},
    EraStart{EraLine::main, "弘安", "コウアン", 1, 1278, 2, false, 29, {1278, 3, 30}, {1278, 3, 23}},
    EraStart{EraLine::main, "正応", "ショウオウ", 1, 1288, 4, false, 28, {1288, 6, 5}, {1288, 5, 29}},
    EraStart{EraLine::main, "永仁", "エイニン", 1, 1293, 8, false, 5, {1293, 9, 13}, {1293, 9, 6}},
    EraStart{EraLine::main, "正安", "ショウアン", 1, 1299, 4, false, 25, {1299, 6, 1}, {1299, 5, 25}},
    EraStart{EraLine::main, "乾元", "ケンゲン", 1, 1302, 11, false, 21, {1302, 12, 18}, {1302, 12, 10}},
    EraStart{EraLine::main, "嘉元", "カゲン", 1, 1303, 8, false, 5, {1303, 9, 24}, {1303, 9, 16}},
    EraStart{EraLine::main, "徳治", "トクジ", 1, 1306, 12, false, 14, {1307, 1, 26}, {1307, 1, 18}},
    EraStart{EraLine::main, "延慶", "エンキョウ", 1, 1308, 10, false, 9, {1308, 11, 30}, {1308, 11, 22}},
    EraStart{EraLine::main, "応長", "オウチョウ", 1, 1311, 4, false, 28, {1311, 5, 25}, {1311, 5, 17}},
    EraStart{EraLine::main, "正和", "ショウワ", 1, 1312, 3, false, 20, {1312, 5, 5}, {1312, 4, 27}},
    EraStart{EraLine::main, "文保", "ブンポウ", 1, 1317, 2, false, 3, {1317, 3, 24}, {1317, 3, 16}},
    EraStart{EraLine::main, "元応", "ゲンオウ", 1, 1319, 4, false, 28, {1319, 5, 26}, {1319, 5, 18}},
    EraStart{EraLine::main, "元亨", "ゲンコウ", 1, 1321, 2, false, 23, {1321, 3, 30}, {1321, 3, 22}},
    EraStart{EraLine::main, "正中", "ショウチュウ", 1, 1324, 12, false, 9, {1325, 1, 2}, {1324, 12, 25}},
    EraStart{EraLine::main, "嘉暦", "カリャク", 1, 1326, 4, false, 26, {1326, 6, 5}, {1326, 5, 28}},
    EraStart{EraLine::main, "元徳", "ゲントク", 1, 1329, 8, false, 29, {1329, 9, 30}, {1329, 9, 22}},
    EraStart{EraLine::south, "元弘", "ゲンコウ", 1, 1331, 8, false, 9, {1331, 9, 19}, {1331, 9, 11}},
    EraStart{EraLine::north, "正慶", "ショウキョウ", 1, 1332, 4, false, 28, {1332, 5, 31}, {1332, 5, 23}},
    EraStart{EraLine::north, "元弘", "ゲンコウ", 3, 1333, 5, false, 25, {1333, 7, 15}, {1333, 7, 7},
             "北朝の正慶を廃し元弘に復す（光厳天皇廃位）。一説に5月18日"},
    EraStart{EraLine::south, "建武", "ケンム", 1, 1334, 1, false, 29, {1334, 3, 13}, {1334, 3, 5}},
    EraStart{EraLine::north, "建武", "ケンム", 1, 1334, 1, false, 29, {1334, 3, 13}, {1334, 3, 5}},
    EraStart{EraLine::south, "延元", "エンゲン", 1, 1336, 2, false, 29, {1336, 4, 19}, {1336, 4, 11}},
    EraStart{EraLine::north, "暦応", "リャクオウ", 1, 1338, 8, false, 28, {1338, 10, 19}, {1338, 10, 11}},
    EraStart{EraLine::south, "興国", "コウコク", 1, 1340, 4, false, 28, {1340, 6, 2}, {1340, 5, 25}},
    EraStart{EraLine::north, "康永", "コウエイ", 1, 1342, 4, false, 27, {1342, 6, 9}, {1342, 6, 1}},
    EraStart{EraLine::north, "貞和", "ジョウワ", 1, 1345, 10, false, 21, {1345, 11, 23}, {1345, 11, 15}},
    EraStart{EraLine::south, "正平", "ショウヘイ", 1, 1346, 12, false, 8, {1347, 1, 28}, {1347, 1, 20}},
    EraStart{EraLine::north, "観応", "カンノウ", 1, 1350, 2, false, 27, {1350, 4, 12}, {1350, 4, 4}},
    EraStart{EraLine::north, "正平", "ショウヘイ", 6, 1351, 11, false, 7, {1351, 12, 4}, {1351, 11, 26},
             "正平一統: 北朝も南朝の正平を用いる。一説に11月8日。この中断を立てない年表もある"},
    EraStart{EraLine::north, "観応", "カンノウ", 3, 1352, 3, false, 15, {1352, 5, 7}, {1352, 4, 29},
             "正平一統の終わり、北朝は観応に復す。一説に8月17日"},
    EraStart{EraLine::north, "文和", "ブンナ", 1, 1352, 9, false, 27, {1352, 11, 12}, {1352, 11, 4}},
    EraStart{EraLine::north, "延文", "エンブン", 1, 1356, 3, false, 28, {1356, 5, 7}, {1356, 4, 29}},
    EraStart{EraLine::north, "康安", "コウアン", 1, 1361, 3, false, 29, {1361, 5, 12}, {1361, 5, 4}},
    EraStart{EraLine::north, "貞治", "ジョウジ", 1, 1362, 9, false, 23, {1362, 10, 19}, {1362, 10, 11}},
    EraStart{EraLine::north, "応安", "オウアン", 1, 1368, 2, false, 18, {1368, 3, 15}, {1368, 3, 7}},
    EraStart{EraLine::south, "建徳", "ケントク", 1, 1370, 7, false, 24, {1370, 8, 24}, {1370, 8, 16},
             "一説に正平25年2月5日。ここでは多数の年表に従い7月24日"},
    EraStart{EraLine::south, "文中", "ブンチュウ", 1, 1372, 4, false, 28, {1372, 6, 8}, {1372, 5, 31},
             "日は一説（諸表は4月とのみ記す）"},
    EraStart{EraLine::north, "永和", "エイワ", 1, 1375, 2, false, 27, {1375, 4, 6}, {1375, 3, 29}},
    EraStart{EraLine::south, "天授", "テンジュ", 1, 1375, 5, false, 27, {1375, 7, 4}, {1375, 6, 26}},
    EraStart{EraLine::north, "康暦", "コウリャク", 1, 1379, 3, false, 22, {1379, 4, 17}, {1379, 4, 9}},
    EraStart{EraLine::south, "弘和", "コウワ", 1, 1381, 2, false, 10, {1381, 3, 14}, {1381, 3, 6}},
    EraStart{EraLine::north, "永徳", "エイトク", 1, 1381, 2, false, 24, {1381, 3, 28}, {1381, 3, 20}},
    EraStart{EraLine::north, "至徳", "シトク", 1, 1384, 2, false, 27, {1384, 3, 27}, {1384, 3, 19}},
    EraStart{EraLine::south, "元中", "ゲンチュウ", 1, 1384, 4, false, 28, {1384, 5, 26}, {1384, 5, 18}},
    EraStart{EraLine::north, "嘉慶", "カキョウ", 1, 1387, 8, false, 23, {1387, 10, 13}, {1387, 10, 5}},
    EraStart{EraLine::north, "康応", "コウオウ", 1, 1389, 2, false, 9, {1389, 3, 15}, {1389, 3, 7}},
    EraStart{EraLine::north, "明徳", "メイトク", 1, 1390, 3, false, 26, {1390, 4, 20}, {1390, 4, 12}},
    EraStart{EraLine::south, "明徳", "メイトク", 3, 1392, 10, true, 5, {1392, 11, 27}, {1392, 11, 19},
             "南北朝合一（明徳の和約）: 南朝の元号は元中9年閏10月4日まで。一説に閏10月6日"},
    EraStart{EraLine::main, "応永", "オウエイ", 1, 1394, 7, false, 5, {1394, 8, 10}, {1394, 8, 2}},
    EraStart{EraLine::main, "正長", "ショウチョウ", 1, 1428, 4, false, 27, {1428, 6, 19}, {1428, 6, 10}},
    EraStart{EraLine::main, "永享", "エイキョウ", 1, 1429, 9, false, 5, {1429, 10, 12}, {1429, 10, 3}},
    EraStart{EraLine::main, "嘉吉", "カキツ", 1, 1441, 2, false, 17, {1441, 3, 19}, {1441, 3, 10}},
    EraStart{EraLine::main, "文安", "ブンアン", 1, 1444, 2, false, 5, {1444, 3, 3}, {1444, 2, 23}},
    EraStart{EraLine::main, "宝徳", "ホウトク", 1, 1449, 7, false, 28, {1449, 8, 25}, {1449, 8, 16}},
    EraStart{EraLine::main, "享徳", "キョウトク", 1, 1452, 7, false, 25, {1452, 8, 19}, {1452, 8, 10}},
    EraStart{EraLine::main, "康正", "コウショウ", 1, 1455, 7, false, 25, {1455, 9, 15}, {1455, 9, 6}},
    EraStart{EraLine::main, "長禄", "チョウロク", 1, 1457, 9, false, 28, {1457, 10, 25}, {1457, 10, 16}},
    EraStart{EraLine::main, "寛正", "カンショウ", 1, 1460, 12, false, 21, {1461, 2, 10}, {1461, 2, 1}},
    EraStart{EraLine::main, "文正", "ブンショウ", 1, 1466, 2, false, 28, {1466, 3, 23}, {1466, 3, 14}},
    EraStart{EraLine::main, "応仁", "オウニン", 1, 1467, 3, false, 5, {1467, 4, 18}, {1467, 4, 9}},
    EraStart{EraLine::main, "文明", "ブンメイ", 1, 1469, 4, false, 28, {1469, 6, 17}, {1469, 6, 8}},
    EraStart{EraLine::main, "長享", "チョウキョウ", 1, 1487, 7, false, 20, {1487, 8, 18}, {1487, 8, 9}},
    EraStart{EraLine::main, "延徳", "エントク", 1, 1489, 8, false, 21, {1489, 9, 25}, {1489, 9, 16}},
    EraStart{EraLine::main, "明応", "メイオウ", 1, 1492, 7, false, 19, {1492, 8, 21}, {1492, 8, 12}},
    EraStart{EraLine::main, "文亀", "ブンキ", 1, 1501, 2, false, 29, {1501, 3, 28}, {1501, 3, 18}},
    EraStart{EraLine::main, "永正", "エイショウ", 1, 1504, 2, false, 30, {1504, 3, 26}, {1504, 3, 16}},
    EraStart{EraLine::main, "大永", "ダイエイ", 1, 1521, 8, false, 23, {1521, 10, 3}, {1521, 9, 23}},
    EraStart{EraLine::main, "享禄", "キョウロク", 1, 1528, 8, false, 20, {1528, 9, 13}, {1528, 9, 3}},
    EraStart{EraLine::main, "天文", "テンブン", 1, 1532, 7, false, 29, {1532, 9, 8}, {1532, 8, 29}},
    EraStart{EraLine::main, "弘治", "コウジ", 1, 1555, 10, false, 23, {1555, 11, 17}, {1555, 11, 7}},
    EraStart{EraLine::main, "永禄", "エイロク", 1, 1558, 2, false, 28, {1558, 3, 28}, {1558, 3, 18}},
    EraStart{EraLine::main, "元亀", "ゲンキ", 1, 1570, 4, false, 23, {1570, 6, 6}, {1570, 5, 27}},
    EraStart{EraLine::main, "天正", "テンショウ", 1, 1573, 7, false, 28, {1573, 9, 4}, {1573, 8, 25}},
    EraStart{EraLine::main, "文禄", "ブンロク", 1, 1592, 12, false, 8, {1593, 1, 10}, {0, 0, 0}},
    EraStart{EraLine::main, "慶長", "ケイチョウ", 1, 1596, 10, false, 27, {1596, 12, 16}, {0, 0, 0}},
    EraStart{EraLine::main, "元和", "ゲンナ", 1, 1615, 7, false, 13, {1615, 9, 5}, {0, 0, 0}},
    EraStart{EraLine::main, "寛永", "カンエイ", 1, 1624, 2, false, 30, {1624, 4, 17}, {0, 0, 0}},
    EraStart{EraLine::main, "正保", "ショウホウ", 1, 1644, 12, false, 16, {1645, 1, 13}, {0, 0, 0}},
    EraStart{EraLine::main, "慶安", "ケイアン", 1, 1648, 2, false, 15, {1648, 4, 7}, {0, 0, 0}},
    EraStart{EraLine::main, "承応", "ジョウオウ", 1, 1652, 9, false, 18, {1652, 10, 20}, {0, 0, 0}},
    EraStart{EraLine::main, "明暦", "メイレキ", 1, 1655, 4, false, 13, {1655, 5, 18}, {0, 0, 0}},
    EraStart{EraLine::main, "万治", "マンジ", 1, 1658, 7, false, 23, {1658, 8, 21}, {0, 0, 0}},
    EraStart{EraLine::main, "寛文", "カンブン", 1, 1661, 4, false, 25, {1661, 5, 23}, {0, 0, 0}},
    EraStart{EraLine::main, "延宝", "エンポウ", 1, 1673, 9, false, 21, {1673, 10, 30}, {0, 0, 0}},
    EraStart{EraLine::main, "天和", "テンナ", 1, 1681, 9, false, 29, {1681, 11, 9}, {0, 0, 0}},
    EraStart{EraLine::main, "貞享", "ジョウキョウ", 1, 1684, 2, false, 21, {1684, 4, 5}, {0, 0, 0}},
    EraStart{EraLine::main, "元禄", "ゲンロク", 1, 1688, 9, false, 30, {1688, 10, 23}, {0, 0, 0}},
    EraStart{EraLine::main, "宝永", "ホウエイ", 1, 1704, 3, false, 13, {1704, 4, 16}, {0, 0, 0}},
    EraStart{EraLine::main, "正徳", "ショウトク", 1, 1711, 4, false, 25, {1711, 6, 11}, {0, 0, 0}},
    EraStart{EraLine::main, "享保", "キョウホウ", 1, 1716, 6, false, 22, {1716, 8, 9}, {0, 0, 0}},
    EraStart{EraLine::main, "元文", "ゲンブン", 1, 1736, 4, false, 28, {1736, 6, 7}, {0, 0, 0}},
    EraStart{EraLine::main, "寛保", "カンポウ", 1, 1741, 2, false, 27, {1741, 4, 12}, {0, 0, 0}},
    EraStart{EraLine::main, "延享", "エンキョウ", 1, 1744, 2, false, 21, {1744, 4, 3}, {0, 0, 0}},
    EraStart{EraLine::main, "寛延", "カンエン", 1, 1748, 7, false, 12, {1748, 8, 5}, {0, 0, 0}},
    EraStart{EraLine::main, "宝暦", "ホウレキ", 1, 1751, 10, false, 27, {1751, 12, 14}, {0, 0, 0}},
    EraStart{EraLine::main, "明和", "メイワ", 1, 1764, 6, false, 2, {1764, 6, 30}, {0, 0, 0}},
    EraStart{EraLine::main, "安永", "アンエイ", 1, 1772, 11, false, 16, {1772, 12, 10}, {0, 0, 0}},
    EraStart{EraLine::main, "天明", "テンメイ", 1, 1781, 4, false, 2, {1781, 4, 25}, {0, 0, 0}},
    EraStart{EraLine::main, "寛政", "カンセイ", 1, 1789, 1, false, 25, {1789, 2, 19}, {0, 0, 0}},
    EraStart{EraLine::main, "享和", "キョウワ", 1, 1801, 2, false, 5, {1801, 3, 19}, {0, 0, 0}},
    EraStart{EraLine::main, "文化", "ブンカ", 1, 1804, 2, false, 11, {1804, 3, 22}, {0, 0, 0}},
    EraStart{EraLine::main, "文政", "ブンセイ", 1, 1818, 4, false, 22, {1818, 5, 26}, {0, 0, 0}},
    EraStart{EraLine::main, "天保", "テンポウ", 1, 1830, 12, false, 10, {1831, 1, 23}, {0, 0, 0}},
    EraStart{EraLine::main, "弘化", "コウカ", 1, 1844, 12, false, 2, {1845, 1, 9}, {0, 0, 0}},
    EraStart{EraLine::main, "嘉永", "カエイ", 1, 1848, 2, false, 28, {1848, 4, 1}, {0, 0, 0}},
    EraStart{EraLine::main, "安政", "アンセイ", 1, 1854, 11, false, 27, {1855, 1, 15}, {0, 0, 0}},
    EraStart{EraLine::main, "万延", "マンエン", 1, 1860, 3, false, 18, {1860, 4, 8}, {0, 0, 0}},
    EraStart{EraLine::main, "文久", "ブンキュウ", 1, 1861, 2, false, 19, {1861, 3, 29}, {0, 0, 0}},
    EraStart{EraLine::main, "元治", "ゲンジ", 1, 1864, 2, false, 20, {1864, 3, 27}, {0, 0, 0}},
    EraStart{EraLine::main, "慶応", "ケイオウ", 1, 1865, 4, false, 7, {1865, 5, 1}, {0, 0, 0},
             "一説に4月8日"},
    EraStart{EraLine::main, "明治", "メイジ", 1, 1868, 9, false, 8, {1868, 10, 23}, {0, 0, 0},
             "改元の詔により慶応4年1月1日に遡って明治元年とする"},
    // From here the year, month and day are Gregorian; each era begins on the day of the
    // emperor's accession, and no longer at New Year.
    EraStart{EraLine::main, "大正", "タイショウ", 1, 1912, 7, false, 30, {1912, 7, 30}, {0, 0, 0}},
    EraStart{EraLine::main, "昭和", "ショウワ", 1, 1926, 12, false, 25, {1926, 12, 25}, {0, 0, 0}},
    EraStart{EraLine::main, "平成", "ヘイセイ", 1, 1989, 1, false, 8, {1989, 1, 8}, {0, 0, 0}},
    EraStart{EraLine::main, "令和", "レイワ", 1, 2019, 5, false, 1, {2019, 5, 1}, {0, 0, 0}},
};

// 明治's edict (明治元年9月8日, 23 October 1868) dated the era from New Year 1868: documents and
// the year table alike count the whole lunisolar year 1868 as 明治元年, though 慶応 was the era
// proclaimed until that day.
inline constexpr std::string_view backdatedEra = "明治";

// Pins both ends of the table while compiling, so a row put before 大化 or after 令和 stops the build
// until this line is changed with it. A new era goes last, with its Gregorian year, month and day
// given both in the lunisolar fields and in the Gregorian date, as 令和 has them. Only the end rows
// are looked at here. The order of the rows between them has to be kept by whoever edits the
// table, since finding an era depends on it.
static_assert(eraStarts.front().name == "大化" && eraStarts.back().name == "令和");
// The array takes its size from the number of rows written, so a row lost or pasted twice would
// otherwise change the size without a word. Stating the number makes such a slip fail to compile.
// Adding a row on purpose means raising the number here as well. A correction to a date or a note
// leaves the count as it is and passes, so such an edit needs its own check against the lunisolar
// and Gregorian dates of the row.
static_assert(eraStarts.size() == 256);

// Starts that another list gives on an earlier day than eraStarts does: from that day up to the
// start above, that list dates the days by the new era already, and a day's conversion says so.
struct OtherEraStart {
    // The other date concerns this line alone. 建徳 is an era of the south, so in the spring of 1370
    // only a southern date can be given two ways, while the north is in 応安 throughout. The line is
    // also needed to find the matching row in eraStarts, because some names stand there for both
    // courts.
    EraLine line;
    // Must be spelled exactly as in eraStarts, because the row found there by line and name gives
    // the end of the doubtful stretch. For 建徳 that row begins on 24 August 1370, so the stretch
    // runs from 11 March to 23 August, 166 days in all. On those days eraStarts still gives 正平 25,
    // counted as 1 + 1370 - 1346, while the other list already has 建徳 1.
    std::string_view name;  // as in eraStarts
    // There is no field for the era year at the start, as EraStart has. For 建徳 none is needed:
    // both starts fall in the lunisolar year 1370, so either way 1370 is its year 1 and 1371 its
    // year 2. Only the days before the later start are in doubt, not the numbering of the years
    // after it.
    int lunarYear;          // the other list's first day, as a lunisolar date
    int month;
    bool leap;
    int day;
    // Has to be earlier than the Gregorian date of the matching row in eraStarts, or there would
    // be no days between the two. A list that starts an era later than eraStarts does, such as the
    // one that gives 4月8日 for 慶応, is therefore mentioned in that row's note and has no entry here.
    // No Julian date is kept: in 1370 it is 8 days behind, as the 建徳 row above shows with 24 and
    // 16 August, so 11 March here is 3 March in the Julian calendar.
    CivilDate gregorian;    // and its proleptic Gregorian date
};

// clang-format off
inline constexpr std::array otherEraStarts = {
    // line            era     lunar  m  leap  d   Gregorian
    // 建徳: 正平25年2月5日とする表もある（ここでは多数の年表に従い7月24日、上の eraStarts）
    OtherEraStart{EraLine::south, "建徳", 1370, 2, false, 5, {1370, 3, 11}},
};
// clang-format on

static_assert(otherEraStarts.size() == 1 && otherEraStarts.front().name == "建徳");

}  // namespace nurukata::data
