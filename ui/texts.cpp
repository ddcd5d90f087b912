/*
 * Builds the strings of the calendar grid, the chronology and the printout from numbers and UTF-8
 * names, keeping no state but the table of cycle names. Numbers are lined up by `pad` and
 * `signedNumber` together, so a change to either shifts the captions and the day cells alike.
 */
#include "texts.h"

#include <QStringBuilder>

#include <array>

#include "data/etomei.h"

namespace nurukata::ui {

const QString& cycleName(int n) {
    static const auto names = [] {
        std::array<QString, data::cycleLength + 1> converted;
        // Filling starts at 1, so entry 0 stays a null string; `n` is not checked against the
        // table's bounds.
        for (std::size_t i = 1; i < converted.size(); ++i) converted[i] = qs(data::builtinEtomei[i]);
        return converted;
    }();
    return names[static_cast<std::size_t>(n)];
}

QString monthCaption(int month, bool leap) {
    // No `pad` here, so a leap caption is one character longer for months 10 to 12.
    if (leap) return QStringLiteral(" 閏") + signedNumber(month) + QStringLiteral("月");
    return QStringLiteral(" ") + pad(month) + signedNumber(month) + QStringLiteral("月");
}

QString dayCaption(int day) {
    if (day == 1) return QStringLiteral("朔日");
    return QStringLiteral(" ") + pad(day) + signedNumber(day) + QStringLiteral("日");
}

QString dayCell(const QString& cycleName, int gregorianMonth, int gregorianDay) {
    // June 21 gives "  6 21" after the name: pad and sign place before 6, sign place alone before
    // 21.
    return cycleName % pad(gregorianMonth) % signedNumber(gregorianMonth) % pad(gregorianDay) % signedNumber(gregorianDay);
}

QString emperorFirstYear(std::string_view name, bool northernCourt) {
    return qs(name) + (northernCourt ? QStringLiteral("天皇（北朝）") : QStringLiteral("天皇"));
}

QString emperorLaterYear() { return QStringLiteral("  〃   "); }

QString eraFirstYear(std::string_view name) { return qs(name) + QStringLiteral(" 元年"); }

QString eraLaterYear(int year) { return u"　　 〃        " % QString::number(year) % u"年"; }

QString southernEmperorFirstYear(std::string_view name) { return qs(name) + QStringLiteral("天皇（南朝）"); }

QString southernEmperorLaterYear() { return QStringLiteral(" 　 〃    "); }

QString southernEraLaterYear(int year) { return u" 　 〃        " % QString::number(year) % u"年"; }

QString eraYear(std::string_view name, int year) {
    // Year 1 is written 元年, never as a digit.
    return year == 1 ? eraFirstYear(name) : qs(name) % u' ' % QString::number(year) % u"年";
}

QString printTitle(int year, std::string_view eraYearText) {
    return u"ヌルカタ " % QString::number(year) % u"年 " % qs(eraYearText);
}

QString printCaption(const QString& title, bool chronology) {
    return title % (chronology ? u"　月の一覧と年表" : u"　日ごとの暦");
}

QString printFileName(int year) { return QStringLiteral("nurukata-%1.pdf").arg(year); }

}  // namespace nurukata::ui
