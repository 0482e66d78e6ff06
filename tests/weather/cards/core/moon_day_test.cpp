/*
 * Tests the data behind a day's Moon card, from phase names and number formatting to rise and set
 * times and whole date ranges. The rise and set search takes its sky as callbacks, so it runs
 * first against a small invented table and later against the real day-fraction search. Computed
 * days are compared with independent values derived from ERFA positions by the helpers here. Tests
 * that compute real days fix the local time zone first, since a day's noon and midnight depend on
 * it.
 */
#include "weather/cards/core/moon_day.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/erfa_reference.h"
#include "astronomy/sky/day_fraction_search.h"
#include "base/date_time.h"
#include "support/scoped_time_zone.h"

namespace orvane::weather {
namespace {

using astro::sky::YallopZone;
// Turns the reference's distances into kilometres.
constexpr double kAuKm = 149597870.7;
constexpr double kRad = M_PI / 180;

// The four principal names are centred on 0, 90, 180 and 270 degrees with open ends: 82 is still a
// crescent, 82.01 is the first quarter. Angles outside one turn are wrapped first, so -10 reads as
// 350 and 810 as 90.
TEST(MoonPhaseName, PrincipalPhasesHoldStrictlyWithinEightDegrees) {
  const std::pair<double, std::string_view> cases[] = {
      {0, "text_new_moon"},           {7.99, "text_new_moon"},          {8, "text_waxing_crescent"},
      {82, "text_waxing_crescent"},   {82.01, "text_first_quarter"},    {97.99, "text_first_quarter"},
      {98, "text_waxing_gibbous"},    {172, "text_waxing_gibbous"},     {172.01, "text_full_moon"},
      {187.99, "text_full_moon"},     {188, "text_waning_gibbous"},     {262, "text_waning_gibbous"},
      {262.01, "text_last_quarter"},  {277.99, "text_last_quarter"},    {278, "text_waning_crescent"},
      {352, "text_waning_crescent"},  {352.01, "text_new_moon"},        {-10, "text_waning_crescent"},
      {720 + 90, "text_first_quarter"},
  };
  for (const auto& [angle, key] : cases) {
    SCOPED_TRACE(angle);
    EXPECT_EQ(moonPhaseNameKey(angle), key);
  }
}

// The sign follows apparent size: a Moon nearer than the mean gives a positive percentage, a
// farther one a negative. Results are whole numbers.
TEST(MoonApparentSize, AgainstTheMeanDistance) {
  EXPECT_EQ(apparentSizePercent(kMeanMoonDistanceKm), 0);
  EXPECT_EQ(apparentSizePercent(kMeanMoonDistanceKm * 0.94), 6);
  EXPECT_EQ(apparentSizePercent(kMeanMoonDistanceKm * 1.05), -5);
}

// Groups are counted from the right and the minus sign is not a digit, so -1234 becomes -1,234.
TEST(FormatGroupedInteger, CommasBetweenGroupsOfThree) {
  const std::pair<long long, const char*> cases[] = {
      {0, "0"}, {999, "999"}, {1000, "1,000"}, {384400, "384,400"}, {1234567, "1,234,567"}, {-1234, "-1,234"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(formatGroupedInteger(value), text);
}

TEST(ChineseConstellationName, TheSixteenBuiltInNames) {
  const std::map<std::string_view, std::string_view> table{
      {"Ari", "白羊座"}, {"Tau", "金牛座"}, {"Gem", "双子座"}, {"Cnc", "巨蟹座"}, {"Leo", "狮子座"},   {"Vir", "室女座"},
      {"Lib", "天秤座"}, {"Oph", "蛇夫座"}, {"Cap", "摩羯座"}, {"Aqr", "宝瓶座"}, {"Psc", "双鱼座"},   {"Cet", "鲸鱼座"},
      {"Ori", "猎户座"}, {"Sex", "六分仪座"}, {"Sco", "天蝎座"}, {"Sgr", "人马座"},
  };
  for (const auto& [symbol, name] : table) EXPECT_EQ(chineseConstellationName(symbol), name) << symbol;
  // A symbol outside the table gives no value, and the lookup is case-sensitive.
  EXPECT_FALSE(chineseConstellationName("And").has_value());
  EXPECT_FALSE(chineseConstellationName("ari").has_value());
}

// Rise and set fractions by day offset from 2024-03-10; days not listed have
// neither (-1).
struct FakeSky {
  std::map<int, double> rises;
  std::map<int, double> sets;
  // Affects the card's own day alone; other days still answer from the tables.
  bool belowAllDay = false;
};

// Runs the search on the invented sky. The card day's midnight is time 0, so expected results are
// plain hours from it, negative for earlier days.
MoonRiseAndSet riseAndSet(const FakeSky& sky) {
  const base::CalendarDate card{2024, 3, 10};
  auto offset = [&](const base::CalendarDate& d) { return static_cast<int>(d.daysSinceEpoch() - card.daysSinceEpoch()); };
  auto fraction = [&](const base::CalendarDate& d, bool rise) {
    // -2 is distinct from the -1 for a day without an event: -1 lets the search go on to other
    // days, while -2 on the card's day ends it with neither time.
    if (sky.belowAllDay && offset(d) == 0) return -2.0;
    const auto& table = rise ? sky.rises : sky.sets;
    const auto found = table.find(offset(d));
    return found == table.end() ? -1.0 : found->second;
  };
  auto midnight = [&](const base::CalendarDate& d) { return offset(d) * 86400000LL; };
  return findMoonRiseAndSet(card, fraction, midnight);
}

TEST(FindMoonRiseAndSet, TakesEarlierRisesAndLaterSets) {
  const std::int64_t h = 3600000;
  {  // both on the day, in order
    const auto r = riseAndSet({{{0, 0.25}}, {{0, 0.75}}});
    EXPECT_EQ(r.rise, 6 * h);
    EXPECT_EQ(r.set, 18 * h);
  }
  {  // no rise on the day: the rise of three days before
    // Day -3 at fraction 0.5 is -72 + 12 = -60 hours.
    const auto r = riseAndSet({{{-3, 0.5}}, {{0, 0.25}}});
    EXPECT_EQ(r.rise, -3 * 24 * h + 12 * h);
    EXPECT_EQ(r.set, 6 * h);
  }
  {  // no rise within 20 days: the day's set alone
    const auto r = riseAndSet({{{-21, 0.5}}, {{0, 0.25}}});
    EXPECT_FALSE(r.rise);
    EXPECT_EQ(r.set, 6 * h);
  }
  {  // the set before the rise: the next day's set
    // The set at 6 h precedes the rise at 18 h and can't close the pass, so the next day's set is
    // taken: 24 + 12 = 36 h.
    const auto r = riseAndSet({{{0, 0.75}}, {{0, 0.25}, {1, 0.5}}});
    EXPECT_EQ(r.rise, 18 * h);
    EXPECT_EQ(r.set, 36 * h);
  }
  {  // no later set: the rise alone
    const auto r = riseAndSet({{{0, 0.75}}, {{0, 0.25}}});
    EXPECT_EQ(r.rise, 18 * h);
    EXPECT_FALSE(r.set);
  }
  {  // below the horizon all day: neither
    // Neighbouring days have a rise and a set, yet neither may be borrowed.
    const auto r = riseAndSet({{{-1, 0.5}}, {{1, 0.5}}, true});
    EXPECT_FALSE(r.rise);
    EXPECT_FALSE(r.set);
  }
}

TEST(AddCrescentZones, OnlyCrescentsLitAtMostTenPercent) {
  auto moon = [](double illumination) {
    auto day = std::make_shared<MoonDayData>();
    day->illumination = illumination;
    // Zero differs from the real mean distance, so the check below can tell that the zoned entry
    // had it filled in.
    day->meanDistanceKm = 0;
    return day;
  };
  DayCardDataMap days{{20240311, moon(0.10)}, {20240312, moon(0.11)}, {20240313, moon(0.02)},
                      {20240314, std::make_shared<NightDarknessData>()}};
  std::vector<std::int64_t> asked;
  // The callback records the dates it is asked for, which proves that the 11 percent Moon and the
  // night entry are skipped. The 13th is asked but answers nothing and so stays without a zone.
  const DayCardDataMap zoned = addCrescentZones(days, [&](const base::CalendarDate& date) {
    asked.push_back(date.dayKey());
    if (date.day == 13) return std::optional<astro::sky::CrescentVisibility>{};
    return std::optional(astro::sky::CrescentVisibility{YallopZone::c, -0.1, 0, true});
  });
  EXPECT_EQ(asked, (std::vector<std::int64_t>{20240311, 20240313}));
  const auto& tenth = dynamic_cast<const MoonDayData&>(*zoned.at(20240311));
  EXPECT_EQ(tenth.crescentZone, YallopZone::c);
  EXPECT_EQ(tenth.meanDistanceKm, kMeanMoonDistanceKm);
  EXPECT_FALSE(dynamic_cast<const MoonDayData&>(*zoned.at(20240312)).crescentZone);
  // Compares pointers: an entry that isn't asked about is passed on as the same object, not a
  // copy.
  EXPECT_EQ(zoned.at(20240312), days.at(20240312));
  EXPECT_FALSE(dynamic_cast<const MoonDayData&>(*zoned.at(20240313)).crescentZone);
  EXPECT_EQ(zoned.at(20240314), days.at(20240314));
}

// The lit fraction from ERFA's geocentric Sun and Moon.
double erfaIllumination(double ut) {
  // The reference positions are asked for in terrestrial time, while callers pass universal time.
  const double tt = astro::terrestrialTime(ut);
  const auto sun = astro::testing::erfaApparentGeocentric(astro::Body::Sun, tt);
  const auto moon = astro::testing::erfaGeometricMoon(tt);
  auto norm = [](const astro::testing::Vec3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); };
  const double cosElongation = (sun[0] * moon[0] + sun[1] * moon[1] + sun[2] * moon[2]) / (norm(sun) * norm(moon));
  const double elongation = std::acos(cosElongation);
  // The angle at the Moon between Sun and Earth. At elongation 0 the second argument is negative,
  // giving pi and a lit fraction of 0; at 180 degrees it is positive, giving 0 and a fraction of
  // 1.
  const double phase = std::atan2(norm(sun) * std::sin(elongation), norm(moon) - norm(sun) * cosElongation);
  return (1 + std::cos(phase)) / 2;
}

// When ERFA's topocentric Moon's upper limb crosses the refracted horizon
// (34 arcminutes), found by bisection within the hour bracket.
std::optional<std::int64_t> erfaMoonCrossing(std::int64_t fromMs, bool rising, const astro::Observer& observer) {
  // At 384400 km the semi-diameter is about 0.26 degrees, so the Moon counts as up once its centre
  // is above roughly -0.83 degrees.
  auto above = [&](std::int64_t ms) {
    const double ut = (ms - 946728000000.0) / 86400000.0;
    const auto moon = astro::testing::erfaHorizon(astro::Body::Moon, ut, observer);
    const double semiDiameter = std::asin(1737.4 / (moon.distance * kAuKm)) / kRad;
    return moon.altitude + semiDiameter + 34.0 / 60 > 0;
  };
  // Walks 24 hours in ten-minute steps and stops at the first crossing in the wanted direction;
  // opposite crossings are passed over.
  for (std::int64_t t = fromMs; t < fromMs + 86400000; t += 600000) {
    if (above(t) == above(t + 600000) || above(t + 600000) != rising) continue;
    std::int64_t lo = t, hi = t + 600000;
    // `hi` stays where the wanted state already holds and `lo` just before it, until they are at
    // most a second apart.
    while (hi - lo > 1000) {
      const std::int64_t mid = (lo + hi) / 2;
      (above(mid) == rising ? hi : lo) = mid;
    }
    return lo;
  }
  return std::nullopt;
}

TEST(ComputeMoonDay, AgreesWithErfaAndPublishedPhases) {
  // Makes the local day equal the UTC day, so the noon used for the reference below is the card's
  // noon.
  const testing::ScopedTimeZone tz("UTC");
  const astro::Observer observer{.latitude = 48.85, .longitude = 2.35, .height = 0};
  struct Case {
    base::CalendarDate date;
    // Ages are taken at noon: three hours after the new moon is 0.125 day.
    double ageDays;  // from the published new moon of 2024-03-10 09:00 UTC (USNO)
    bool principal;
  };
  const Case cases[] = {{{2024, 3, 10}, 0.125, true}, {{2024, 3, 11}, 1.125, false}, {{2024, 3, 15}, 5.125, false},
                        {{2024, 3, 17}, 7.125, true}, {{2024, 3, 25}, 15.125, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.date.isoText());
    const MoonDayData day = computeMoonDay(c.date, observer.latitude, observer.longitude);
    const std::int64_t noonMs = base::DateTime::utc(c.date.year, c.date.month, c.date.day, 12).millisecondsSinceEpoch();
    const double ut = (noonMs - 946728000000.0) / 86400000.0;
    // Published new moon to the minute: age within 0.01 day.
    EXPECT_NEAR(day.ageDays, c.ageDays, 0.01);
    EXPECT_EQ(day.principalPhaseDay, c.principal);
    // Topocentric distance within 50 km, lit fraction within 0.3 percent of ERFA.
    EXPECT_NEAR(day.distanceKm, astro::testing::erfaHorizon(astro::Body::Moon, ut, observer).distance * kAuKm, 50);
    EXPECT_NEAR(day.illumination, erfaIllumination(ut), 0.003);
    EXPECT_EQ(day.constellationAbbreviation.size(), 3u);
    EXPECT_FALSE(day.constellationName.empty());
    // The phase angle is kept within one turn, 360 excluded.
    EXPECT_GE(day.phaseAngle, 0);
    EXPECT_LT(day.phaseAngle, 360);
    EXPECT_EQ(day.meanDistanceKm, kMeanMoonDistanceKm);
  }
}

TEST(ComputeMoonDay, RiseAndSetAgreeWithErfaWithinTwoMinutes) {
  const testing::ScopedTimeZone tz("UTC");
  const astro::Observer observer{.latitude = 48.85, .longitude = 2.35, .height = 0};
  const base::CalendarDate date{2024, 3, 15};
  auto fraction = [&](const base::CalendarDate& d, bool rise) {
    return astro::sky::moonRiseSetDayFraction(static_cast<int>(d.year), d.month, d.day, rise, observer.latitude,
                                              observer.longitude, 0);
  };
  auto midnight = [](const base::CalendarDate& d) { return d.daysSinceEpoch() * 86400000; };
  const MoonRiseAndSet r = findMoonRiseAndSet(date, fraction, midnight);
  // The times are dereferenced below, so a missing one must stop the test here.
  ASSERT_TRUE(r.rise && r.set);
  const auto rise = erfaMoonCrossing(midnight(date), true, observer);
  // Starts from the rise rather than midnight, so the reference finds the set that ends this pass,
  // even if it falls on the next day.
  const auto set = erfaMoonCrossing(*r.rise, false, observer);
  ASSERT_TRUE(rise && set);
  EXPECT_NEAR(static_cast<double>(*r.rise), static_cast<double>(*rise), 120000);
  EXPECT_NEAR(static_cast<double>(*r.set), static_cast<double>(*set), 120000);
}

TEST(ComputeMoonDays, OneEntryPerLocalDayAcrossTheMonthEnd) {
  const testing::ScopedTimeZone tz("Asia/Tokyo");
  // Both ends of the range are included, and the leap day gets its own entry.
  const DayCardDataMap days = computeMoonDays({{2024, 2, 28}, {2024, 3, 2}, 35.68, 139.69});
  std::vector<std::int64_t> keys;
  for (const auto& [key, data] : days) {
    keys.push_back(key);
    EXPECT_NE(dynamic_cast<const MoonDayData*>(data.get()), nullptr);
  }
  EXPECT_EQ(keys, (std::vector<std::int64_t>{20240228, 20240229, 20240301, 20240302}));
  // A range whose end precedes its start gives an empty map.
  EXPECT_TRUE(computeMoonDays({{2024, 3, 2}, {2024, 3, 1}, 0, 0}).empty());
}

}  // namespace
}  // namespace orvane::weather
