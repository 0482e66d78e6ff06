/*
 * Converts Gregorian dates to Chinese lunar ones by counting days through a packed table, and
 * spells the result in Chinese. lunarDateOf takes the days since the first day of lunar 1900,
 * subtracts whole years, then whole months, and what is left is the day. lunarDateText runs that
 * and joins the three name functions, which can also be called alone. Year and month lengths are
 * read from the same bits, so the two rounds of subtraction agree.
 */
#include "astronomy/sky/chinese_lunar_date.h"

#include <array>
#include <bit>

#include "base/civil_calendar.h"

namespace orvane::astro::sky {

namespace {

// One value per lunar year from 1900: bits 0-3 the month the leap month
// follows (0 for none), bit 16 − m set when month m has 30 days, bit 16 set
// when the leap month has 30 days.
constexpr std::array<std::uint32_t, kLastLunarYear - kFirstLunarYear + 1> kLunarYears = {
    19416,  19168, 42352, 21717, 53856, 55632, 91476,  22176, 39632, 21970,   // 1900
    19168,  42422, 42192, 53840, 119381, 46400, 54944, 44450, 38320, 84343,   // 1910
    18800,  42160, 46261, 27216, 27968, 109396, 11104, 38256, 21234, 18800,   // 1920
    25958,  54432, 59984, 28309, 23248, 11104, 100067, 37600, 116951, 51536,  // 1930
    54432,  120998, 46416, 22176, 107956, 9680, 37584, 53938, 43344, 46423,   // 1940
    27808,  46416, 86869, 19872, 42448, 83315, 21200, 43432, 59728, 27296,    // 1950
    44710,  43856, 19296, 43748, 42352, 21088, 62051, 55632, 23383, 22176,    // 1960
    38608,  19925, 19152, 42192, 54484, 53840, 54616, 46400, 46752, 103846,   // 1970
    38320,  18864, 43380, 42160, 45690, 27216, 27968, 44870, 43872, 38256,    // 1980
    19189,  18800, 25776, 29859, 59984, 27480, 23232, 43872, 38613, 37600,    // 1990
    51552,  55636, 54432, 55888, 30034, 22176, 43959, 9680, 37584, 51893,     // 2000
    43344,  46240, 47780, 44368, 21977, 19360, 42416, 86390, 21168, 43312,    // 2010
    31060,  27296, 44368, 23378, 19296, 42726, 42208, 53856, 60005, 54576,    // 2020
    23200,  30371, 38608, 19415, 19152, 42192, 118966, 53840, 54560, 56645,   // 2030
    46496,  22224, 21938, 18864, 42359, 42160, 43600, 111189, 27936, 44448,   // 2040
    84835,  37744, 18936, 18800, 25776, 92326, 59984, 27424, 108228, 43744,   // 2050
    41696,  53987, 51552, 54615, 54432, 55888, 23893, 22176, 42704, 21972,    // 2060
    21200,  43448, 43344, 46240, 46758, 44368, 21920, 43940, 42416, 21168,    // 2070
    45683,  26928, 29495, 27296, 44368, 84821, 19296, 42352, 21732, 53600,    // 2080
    59752,  54560, 55968, 92838, 22224, 19168, 43476, 41680, 53584, 62034,    // 2090
    54560,                                                                    // 2100
};

constexpr const char* kMonthNames[] = {"正月", "二月", "三月", "四月", "五月", "六月",
                                       "七月", "八月", "九月", "十月", "冬月", "腊月"};
constexpr const char* kDigits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
// Stems repeat every 10 years and branches every 12, so a pair of them returns after 60.
constexpr const char* kStems[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
constexpr const char* kBranches[] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};

// There is no range check here: callers must first make sure that the year lies within
// kFirstLunarYear to kLastLunarYear.
std::uint32_t yearBits(int lunarYear) { return kLunarYears[static_cast<std::size_t>(lunarYear - kFirstLunarYear)]; }
int leapMonthOf(std::uint32_t bits) { return static_cast<int>(bits & 0xF); }
int leapMonthLength(std::uint32_t bits) {
  if (leapMonthOf(bits) == 0) return 0;
  return (bits & 0x10000) ? 30 : 29;
}
// The shift puts month 1 at bit 15 (0x8000) and month 12 at bit 4 (0x10), just above the four bits
// of the leap month's number.
int monthLength(std::uint32_t bits, int month) { return (bits & (0x10000u >> month)) ? 30 : 29; }

}  // namespace

std::optional<int> lunarYearLength(int lunarYear) {
  if (lunarYear < kFirstLunarYear || lunarYear > kLastLunarYear) return std::nullopt;
  const std::uint32_t bits = yearBits(lunarYear);
  // 348 is twelve months of 29 days, and each set bit under the mask adds one day. Seven long
  // months give 355, and a leap month of 29 days then makes 384.
  return 348 + std::popcount(bits & 0xFFF0u) + leapMonthLength(bits);
}

std::optional<LunarDate> lunarDateOf(std::int64_t year, int month, int day) {
  if (year > kLastLunarYear) return std::nullopt;
  // n counts from 0: 1 February 1900 gives n = 1, which comes out as day 2 of month 1.
  std::int64_t n = base::daysFromCivil(year, month, day) - base::daysFromCivil(1900, 1, 31);
  if (n < 0) return std::nullopt;
  int lunarYear = kFirstLunarYear;
  for (;; ++lunarYear) {
    // This check must come before the dereference below, which relies on lunarYearLength having a
    // value.
    if (lunarYear > kLastLunarYear) return std::nullopt;
    const int length = *lunarYearLength(lunarYear);
    if (n < length) break;
    n -= length;
  }
  const std::uint32_t bits = yearBits(lunarYear);
  const int leapAfter = leapMonthOf(bits);
  for (int m = 1; m <= 12; ++m) {
    const int regular = monthLength(bits, m);
    if (n < regular) return LunarDate{lunarYear, m, static_cast<int>(n) + 1, false};
    n -= regular;
    // The leap month is walked right after the month whose number it shares, so only the flag
    // tells the two apart. Without its subtraction the rest of the year would be off by a month.
    if (m == leapAfter) {
      const int leap = leapMonthLength(bits);
      if (n < leap) return LunarDate{lunarYear, m, static_cast<int>(n) + 1, true};
      n -= leap;
    }
  }
  // The year's length is the sum of its months, so the loop always returns.
  return std::nullopt;
}

std::string lunarYearName(int lunarYear) {
  // Year 4 opens a 60-year cycle. For 2020, a is 2016, so the stem is 6 (庚) and the branch 0 (子).
  // Adding the modulus keeps both indexes non-negative for years before 4.
  const int a = lunarYear - 4;
  const int stem = ((a % 10) + 10) % 10;
  const int branch = ((a % 12) + 12) % 12;
  return std::string(kStems[stem]) + kBranches[branch] + "年";
}

std::string lunarMonthName(int month) {
  if (month < 1 || month > 12) return {};
  return kMonthNames[month - 1];
}

std::string lunarDayName(int day) {
  // The round tens are handled first because they do not follow the prefix pattern below: 20 is
  // 二十, whereas 21 is 廿一.
  if (day == 10) return "初十";
  if (day == 20) return "二十";
  if (day == 30) return "三十";
  if (day >= 1 && day <= 9) return std::string("初") + kDigits[day];
  if (day >= 11 && day <= 19) return std::string("十") + kDigits[day - 10];
  if (day >= 21 && day <= 29) return std::string("廿") + kDigits[day - 20];
  return {};
}

std::optional<std::string> lunarDateText(std::int64_t year, int month, int day) {
  const std::optional<LunarDate> lunar = lunarDateOf(year, month, day);
  if (!lunar) return std::nullopt;
  return lunarYearName(lunar->year) + (lunar->leapMonth ? "闰" : "") + lunarMonthName(lunar->month) +
         lunarDayName(lunar->day);
}

}  // namespace orvane::astro::sky
