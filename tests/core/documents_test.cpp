// Dates as documents write them, read back: every day of the calendar in each court line, in
// kanji numerals with the year's cycle name, and with the day's cycle name in place of the day;
// and the README's table of forms, each read and each a seed of the fuzz target.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/calendar.h"
#include "data/etomei.h"
#include "model/day.h"
#include "model/era.h"
#include "model/query.h"
#include "model/texts.h"

namespace {

using namespace nurukata;
using model::Court;

// 1..99 as documents write them: 十, 二十二.
std::string kanji(int n) {
    static const char* const digits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    std::string text = n >= 20 ? digits[n / 10] : "";
    if (n >= 10) text += "十";
    return text + digits[n % 10];
}

// "安政七年庚申三月" as a document of the day writes it; 元年 and 正月 where they stand.
std::string yearAndMonth(const model::DocumentDate& date, const model::DayInfo& day) {
    std::string text(date.era.name());
    text += date.era.year == 1 ? "元" : kanji(date.era.year);
    text += "年" + std::string(model::yearCycleText(day)) + (date.leap ? "閏" : "");
    return text + (date.month == 1 ? "正" : kanji(date.month)) + "月";
}

long dayRead(const std::string& text) {
    const model::DateRead read = model::readDate(text);
    const auto* day = std::get_if<model::DayRead>(&read);
    if (day == nullptr) {
        ADD_FAILURE() << text << ": " << (std::holds_alternative<model::Message>(read) ? std::get<model::Message>(read).text : "a year");
        return 0;
    }
    EXPECT_EQ(day->remark, "") << text << ": the era was in force that day";
    return day->day.days;
}

TEST(Documents, EveryDayReadBackAsDocumentsWriteIt) {
    for (long d = data::firstDay; d <= data::lastDay; ++d) {
        const model::DayInfo day = *model::dayOf(d);
        for (const Court court : {Court::main, Court::southern}) {
            if (court == Court::southern && !model::courtsDiffer(d)) continue;
            const model::DocumentDate date = *model::documentDate(d, court);
            const std::string month = yearAndMonth(date, day);
            ASSERT_EQ(dayRead(month + kanji(date.day) + "日"), d);
            ASSERT_EQ(dayRead(month + std::string(data::builtinEtomei[static_cast<std::size_t>(day.cycle)])), d);
        }
    }
}

// The forms in the first column of the README's table of what the finder reads.
std::vector<std::string> readmeForms() {
    std::ifstream readme(NURUKATA_SOURCE_DIR "/README.md");
    std::vector<std::string> forms;
    bool inTable = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with("| you type |")) inTable = true;
        else if (inTable && !line.starts_with("|")) break;
        if (!inTable || line.starts_with("|---")) continue;
        const std::string cell = line.substr(1, line.find('|', 1) - 1);
        for (auto open = cell.find('`'); open != std::string::npos; open = cell.find('`', cell.find('`', open + 1) + 1))
            forms.push_back(cell.substr(open + 1, cell.find('`', open + 1) - open - 1));
    }
    return forms;
}

TEST(Documents, TheReadmesFormsAreReadAndSeedTheFuzzTarget) {
    std::set<std::string> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(NURUKATA_SOURCE_DIR "/fuzz/corpus")) {
        std::ostringstream content;
        content << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        seeds.insert(content.str());
    }
    const std::vector<std::string> forms = readmeForms();
    EXPECT_GT(forms.size(), 30u) << "the table was found";
    for (const std::string& form : forms) {
        const model::DateRead read = model::readDate(form);
        EXPECT_FALSE(std::holds_alternative<model::Message>(read)) << form << ": " << std::get<model::Message>(read).text;
        EXPECT_TRUE(seeds.count(form)) << form << " is not in fuzz/corpus";
    }
}

}  // namespace
