#pragma once
// Running text with each date found in it followed by its other calendar's date in 〔〕, and
// nothing else changed, byte for byte:
//   天正十年六月二日〔1582年7月1日〕     a Japanese day: its Gregorian date (or Europe's, see Reckoning,
//                                    "〔ユリウス暦1582年6月21日〕": a date in 〔〕 that is Julian says so)
//   天正十年六月〔1582年6月20日–7月19日〕  a Japanese month: its first and last days
//   天正十年〔1582年〕                 a Japanese year: the Western year in which it begins
//   1868年10月23日〔明治元年9月8日〕      a Western day: its date as a document of that day gives it
//   1582年〔天正10年〕                 a Western year: the lunisolar year that begins in it
//   （1860年3月25日）〔正: 1860年3月24日〕  a date whose equivalent in brackets is wrong: the right one
// A date that carries its right equivalent already, and one that names no day (an error), get
// nothing.

#include <span>
#include <string>
#include <string_view>

#include "model/scan.h"

namespace nurukata::model {

// The Western calendar that a Japanese date's other date is given in.
enum class Reckoning {
    gregorian,  // the Gregorian calendar, proleptic before 1582
    european,   // as Europe reckoned the day: Julian up to 4 October 1582, Gregorian from the 15th
};

// What is inserted after a date found: "〔1582年7月1日〕", "〔正: 1860年3月24日〕", or nothing.
std::string annotationOf(const FoundDate& date, Reckoning reckoning);

// Appends `line` with the annotation of each of its dates, `found` (as LineScanner found them in
// it), after the date.
void appendAnnotated(std::string& out, std::string_view line, std::span<const FoundDate> found, Reckoning reckoning);

}  // namespace nurukata::model
