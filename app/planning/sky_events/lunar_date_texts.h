#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane::planning {

// The texts of the date headers in a Chinese interface: the Chinese lunar
// date where the table covers the date, else the month and day as the "zh"
// locale writes them ("3月14日").
std::string lunarOrMonthDayText(std::int64_t year, int month, int day);

// The date's weekday name in the interface locale ("Friday", "星期五").
std::string weekdayName(std::string_view interfaceLocale, std::int64_t year, int month, int day);

// True when the interface locale's language is Chinese, in any script or
// region, after deprecated language codes are replaced by their current ones.
bool isChineseUi(std::string_view interfaceLocale);

}  // namespace orvane::planning
