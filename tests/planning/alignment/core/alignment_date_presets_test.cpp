/*
 * Checks the suggested days of the alignment date choice and the calendar arithmetic beneath them.
 * Each preset test passes a selected day, the current instant, a flag for the sun and a clock that
 * converts between instants and days. With the instant and zone given, the results depend on
 * neither the machine's time nor its time zone. Tests look up days by label through byKey() and
 * use the list itself where order matters.
 */
#include "planning/alignment/core/alignment_date_presets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>

namespace orvane::planning {
namespace {

using namespace std::chrono;

// The display zone at a fixed offset from UTC.
AlignmentDateClock fixedZone(int offsetMinutes) {
  return {[offsetMinutes](std::int64_t ms) {
            // Shifts the instant by the offset and cuts it to a day: at +60 minutes, 23:30 UTC
            // already belongs to the next day. floor, unlike a truncating cast, also gives the
            // right day before 1970.
            const auto local = sys_days{} + floor<days>(milliseconds(ms + offsetMinutes * 60'000LL));
            const year_month_day ymd{floor<days>(local)};
            return CivilDay{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                            static_cast<int>(static_cast<unsigned>(ymd.day()))};
          },
          [offsetMinutes](const CivilDay& d) -> std::int64_t {
            // The way back yields local noon as a UTC instant, which is 11:00 UTC at +60 minutes.
            // Noon lies well away from both day borders, so converting it again returns the same
            // day.
            const sys_days day{year{d.year} / d.month / d.day};
            return duration_cast<milliseconds>(day.time_since_epoch()).count() + 12 * 3'600'000LL -
                   offsetMinutes * 60'000LL;
          }};
}

std::int64_t utcMs(int y, int m, int d, int h = 0) {
  return duration_cast<milliseconds>((sys_days{year{y} / m / d} + hours{h}).time_since_epoch()).count();
}

// A label can occur on several days, as the crescent runs do, so each key holds a list in the
// order of the presets. The order between different labels is lost here.
std::map<std::string_view, std::vector<CivilDay>> byKey(const std::vector<AlignmentDatePresetDay>& presets) {
  std::map<std::string_view, std::vector<CivilDay>> keyed;
  for (const auto& p : presets) keyed[p.labelKey].push_back(p.day);
  return keyed;
}

TEST(CivilDays, StepAndWeekday) {
  EXPECT_EQ(addCivilDays({2026, 12, 31}, 1), (CivilDay{2027, 1, 1}));
  EXPECT_EQ(addCivilDays({2024, 3, 1}, -1), (CivilDay{2024, 2, 29}));
  // 2026 is no leap year, so January and February add up to 31 + 28 = 59 days.
  EXPECT_EQ(civilDaysBetween({2026, 1, 1}, {2026, 3, 1}), 59);
  EXPECT_EQ(civilWeekday({2026, 12, 19}), 6);  // a Saturday
}

// 10:00 UTC is 11:00 in this zone, so today is Saturday the 19th. Next Saturday must skip today
// and land on the 26th, while next Sunday is simply tomorrow.
TEST(AlignmentDatePresets, WeekendDaysOnASaturdayLookAWeekAhead) {
  const auto presets = alignmentDatePresetDays({2026, 12, 20}, utcMs(2026, 12, 19, 10), false, fixedZone(60));
  const auto keyed = byKey(presets);
  EXPECT_EQ(presets.front().labelKey, "align_date_app_time");
  EXPECT_EQ(presets.front().day, (CivilDay{2026, 12, 20}));
  ASSERT_TRUE(presets.front().moonIlluminationPercent);
  EXPECT_GE(*presets.front().moonIlluminationPercent, 0);
  EXPECT_LE(*presets.front().moonIlluminationPercent, 100);
  EXPECT_EQ(keyed.at("text_today"), std::vector<CivilDay>{(CivilDay{2026, 12, 19})});
  EXPECT_EQ(keyed.at("text_tomorrow"), std::vector<CivilDay>{(CivilDay{2026, 12, 20})});
  EXPECT_EQ(keyed.at("align_date_next_saturday"), std::vector<CivilDay>{(CivilDay{2026, 12, 26})});
  EXPECT_EQ(keyed.at("align_date_next_sunday"), std::vector<CivilDay>{(CivilDay{2026, 12, 20})});
  EXPECT_TRUE(presets.back().pick);
  EXPECT_EQ(presets.back().labelKey, "align_date_pick");
  // Entries are told apart by address because the day alone is not enough: the 20th appears as the
  // selected day, as tomorrow and as next Sunday.
  for (const auto& p : presets) EXPECT_EQ(p.moonIlluminationPercent.has_value(), &p == &presets.front());
}

TEST(AlignmentDatePresets, SeasonsOnlyForTheSunAndWithinHalfAYear) {
  const std::int64_t now = utcMs(2026, 12, 19, 10);
  EXPECT_EQ(byKey(alignmentDatePresetDays({2026, 12, 19}, now, false, fixedZone(0))).count("align_date_june_solstice"),
            0u);
  const auto keyed = byKey(alignmentDatePresetDays({2026, 12, 19}, now, true, fixedZone(0)));
  // The solstice is 2 days ahead and the March equinox 91, both within the half year.
  EXPECT_EQ(keyed.at("align_date_december_solstice"), std::vector<CivilDay>{(CivilDay{2026, 12, 21})});
  EXPECT_EQ(keyed.at("align_date_march_equinox"), std::vector<CivilDay>{(CivilDay{2027, 3, 20})});
  // 2027-06-21 lies 184 days ahead.
  EXPECT_EQ(keyed.count("align_date_june_solstice"), 0u);
  EXPECT_EQ(keyed.count("align_date_september_equinox"), 0u);
}

TEST(AlignmentDatePresets, MoonDaysComeInOrderAroundTheNextPhases) {
  // Full Moon of 2026-12-24 about 01:28 UTC.
  const auto presets = alignmentDatePresetDays({2026, 12, 19}, utcMs(2026, 12, 19, 10), false, fixedZone(0));
  const auto keyed = byKey(presets);
  EXPECT_EQ(keyed.at("text_full_moon"), std::vector<CivilDay>{(CivilDay{2026, 12, 24})});
  // The neighbouring days are counted from the full Moon's calendar day, the 24th.
  EXPECT_EQ(keyed.at("align_date_full_moon_before"), std::vector<CivilDay>{(CivilDay{2026, 12, 23})});
  EXPECT_EQ(keyed.at("align_date_full_moon_after"), std::vector<CivilDay>{(CivilDay{2026, 12, 25})});
  ASSERT_EQ(keyed.count("text_last_quarter"), 1u);
  ASSERT_EQ(keyed.count("text_first_quarter"), 1u);
  // The waning run (after the full Moon) starts before the next waxing run.
  const auto waning = keyed.at("text_crescent_moonrise");
  const auto waxing = keyed.at("text_crescent_moonset");
  ASSERT_FALSE(waning.empty());
  ASSERT_FALSE(waxing.empty());
  EXPECT_LT(waning.front(), waxing.front());
  // The crescent days must form one unbroken run, each exactly a day after the last.
  for (std::size_t i = 1; i < waning.size(); ++i) EXPECT_EQ(civilDaysBetween(waning[i - 1], waning[i]), 1);
  const auto firstWaning = std::find_if(presets.begin(), presets.end(),
                                        [](const auto& p) { return p.labelKey == "text_crescent_moonrise"; });
  const auto firstWaxing = std::find_if(presets.begin(), presets.end(),
                                        [](const auto& p) { return p.labelKey == "text_crescent_moonset"; });
  // The earlier check compared dates; this one compares positions in the list, so the waning run
  // must also be listed first.
  EXPECT_LT(firstWaning, firstWaxing);
}

// At midnight the full Moon of about 01:28 UTC is still to come, so it is today's. The day before,
// the 23rd, is already over but must stay in the list.
TEST(AlignmentDatePresets, AFullMoonTodayPutsTheDayBeforeInThePast) {
  const auto keyed = byKey(alignmentDatePresetDays({2026, 12, 24}, utcMs(2026, 12, 24, 0), false, fixedZone(0)));
  EXPECT_EQ(keyed.at("text_full_moon"), std::vector<CivilDay>{(CivilDay{2026, 12, 24})});
  EXPECT_EQ(keyed.at("align_date_full_moon_before"), std::vector<CivilDay>{(CivilDay{2026, 12, 23})});
}

}  // namespace
}  // namespace orvane::planning
