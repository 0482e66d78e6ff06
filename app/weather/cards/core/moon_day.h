#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "astronomy/sky/yallop_crescent_visibility.h"
#include "base/calendar_date.h"
#include "weather/cards/core/day_card_data.h"

namespace orvane::weather {

// The Moon of every local day of the request (first to last inclusive), at
// local noon in the device's zone, for an observer at height 0. Pure; runs in
// a background worker.
DayCardDataMap computeMoonDays(const DayCardRangeRequest& request);
// One day of it.
MoonDayData computeMoonDay(const base::CalendarDate& date, double latitude, double longitude);

// A copy of the day with the crescent zone set.
MoonDayData withCrescentZone(const MoonDayData& day, std::optional<astro::sky::YallopZone> zone);

// The thin-crescent days (lit at most 10 %) of a map get the zone that
// `crescentOf` gives for their date (none: no zone); other entries stay.
template <typename CrescentOf>
DayCardDataMap addCrescentZones(const DayCardDataMap& days, CrescentOf&& crescentOf);

// The message key of the phase name of a phase angle (degrees, any turn):
// the four principal phases within 8 degrees (strictly), else the crescent
// or gibbous of the quarter.
std::string_view moonPhaseNameKey(double phaseAngle);

// The apparent size against the mean distance: round((mean / distance - 1) x
// 100), positive when nearer.
int apparentSizePercent(double distanceKm);

// Digits with "," before every group of three from the right, "-" in front
// of a negative number.
std::string formatGroupedInteger(long long value);

// The built-in Chinese name of one of 16 constellations by abbreviation; none
// for the others.
std::optional<std::string_view> chineseConstellationName(std::string_view abbreviation);

// Rise and set of the Moon for a card date from day fractions of a date
// (rise true or false; -2 below the horizon all day, -1 above, else 0..1) and
// the local midnight of a date (milliseconds since the epoch).
struct MoonRiseAndSet {
  std::optional<std::int64_t> rise{};
  std::optional<std::int64_t> set{};
};
template <typename Fraction, typename Midnight>
MoonRiseAndSet findMoonRiseAndSet(const base::CalendarDate& date, Fraction&& fraction, Midnight&& midnightOf);

// ---- templates

template <typename CrescentOf>
DayCardDataMap addCrescentZones(const DayCardDataMap& days, CrescentOf&& crescentOf) {
  DayCardDataMap result;
  for (const auto& [key, data] : days) {
    const auto* moon = dynamic_cast<const MoonDayData*>(data.get());
    if (moon == nullptr || !(moon->illumination <= 0.1)) {
      result.emplace(key, data);
      continue;
    }
    const base::CalendarDate date{key / 10000, static_cast<int>(key / 100 % 100), static_cast<int>(key % 100)};
    const std::optional<astro::sky::CrescentVisibility> crescent = crescentOf(date);
    result.emplace(key, std::make_shared<MoonDayData>(
                            withCrescentZone(*moon, crescent ? std::optional(crescent->zone) : std::nullopt)));
  }
  return result;
}

template <typename Fraction, typename Midnight>
MoonRiseAndSet findMoonRiseAndSet(const base::CalendarDate& date, Fraction&& fraction, Midnight&& midnightOf) {
  // An instant of a date's fraction, none for the two "no crossing" codes.
  auto instant = [&](const base::CalendarDate& day, bool rise) -> std::optional<std::int64_t> {
    const double f = fraction(day, rise);
    if (!(f >= 0)) return std::nullopt;
    return midnightOf(day) + static_cast<std::int64_t>(std::llround(f * 86400000.0));
  };
  if (fraction(date, true) == -2) return {};
  std::optional<std::int64_t> rise = instant(date, true);
  const std::optional<std::int64_t> set = instant(date, false);
  for (int back = 1; !rise && back <= 20; ++back) rise = instant(date.addDays(-back), true);
  if (!rise) return {std::nullopt, set};
  if (set && *set > *rise) return {rise, set};
  for (int ahead = 1; ahead <= 20; ++ahead) {
    const auto later = instant(date.addDays(ahead), false);
    if (later && *later > *rise) return {rise, later};
  }
  return {rise, std::nullopt};
}

}  // namespace orvane::weather
