#pragma once
// The texts of the page and the grids, character for character: the pads that line numbers up,
// the captions of the calendar grid, the cells of the chronology.

#include <QString>

#include <string_view>

namespace nurukata::ui {

inline QString qs(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// A pad: one space when the value that follows is at most `limit` (9, or 999 for a year).
inline QString pad(int value, int limit = 9) { return value <= limit ? QStringLiteral(" ") : QString(); }
// The name of cycle number n (1..60), converted once for the whole run.
const QString& cycleName(int n);

// A number with its sign place and no space after it, as grid cells hold it: " 2", " 12".
inline QString signedNumber(int n) { return (n < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + QString::number(qAbs(n)); }

// --- the calendar grid ----------------------------------------------------------------------

// "   1月" .. "  12月"; the leap month after m: " 閏 1月" .. " 閏 12月".
QString monthCaption(int month, bool leap);
// "朔日" for day 1, else "   2日" .. "  30日".
QString dayCaption(int day);
// A day: its cycle name, then the Gregorian month and day right-aligned in three characters each.
QString dayCell(const QString& cycleName, int gregorianMonth, int gregorianDay);
inline const QString blankCell = QStringLiteral(" ");

// --- the chronology -------------------------------------------------------------------------

QString emperorFirstYear(std::string_view name, bool northernCourt);  // "文武天皇", "光厳天皇（北朝）"
QString emperorLaterYear();                                           // "  〃   "
QString eraFirstYear(std::string_view name);                          // "大宝(ﾀｲﾎｳ) 元年"
QString eraLaterYear(int year);                                       // "　　 〃        2年"
QString southernEmperorFirstYear(std::string_view name);              // "後醍醐天皇（南朝）"
QString southernEmperorLaterYear();                                   // " 　 〃    "
QString southernEraLaterYear(int year);                               // " 　 〃        4年"
// The ditto mark that the later years of an entry show for its name.
inline constexpr QChar dittoMark = u'〃';
// A year of an era written out, as a copy gives it in place of 〃: "大宝(ﾀｲﾎｳ) 元年", "大宝(ﾀｲﾎｳ) 2年".
QString eraYear(std::string_view name, int year);

// --- the printout ---------------------------------------------------------------------------

// A year's printout and PDF are called by the program and the year with its era, as the
// chronology names it: "ヌルカタ 1582年 天正10年".
QString printTitle(int year, std::string_view eraYearText);
// The line above the printed page: its title and what the page shows.
QString printCaption(const QString& title, bool chronology);
// The PDF file offered for a year's printout: "nurukata-1582.pdf".
QString printFileName(int year);

}  // namespace nurukata::ui
