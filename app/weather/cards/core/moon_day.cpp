/*
 * Computes what a calendar card shows about the Moon, one local day at a time. computeMoonDays
 * walks a date range and stores each computeMoonDay result under its day key; withCrescentZone can
 * add the crescent zone to a copy afterwards. Phase, distance, illumination, age and constellation
 * hold for local noon, while the quarter check spans the whole day and the picture's angle belongs
 * to the Moon's transit. The remaining functions turn such values into text keys, numbers and
 * names.
 */
#include "weather/cards/core/moon_day.h"

#include <array>
#include <cmath>
#include <exception>
#include <utility>

#include "astronomy/engine/constellation.h"
#include "astronomy/engine/illumination.h"
#include "astronomy/engine/moon_phase_search.h"
#include "astronomy/engine/moon_sky_state.h"
#include "astronomy/engine/observer.h"
#include "astronomy/engine/rise_set_search.h"
#include "astronomy/sky/moon_quarter_day.h"
#include "base/date_time.h"
#include "weather/bodies/core/sky_position_functions.h"

namespace orvane::weather {

namespace {

constexpr double kAuKm = 149597870.7;
constexpr double kSynodicMonthDays = 29.530588853;

std::int64_t localMs(const base::CalendarDate& date, int hour) {
  return base::DateTime::local(date.year, date.month, date.day, hour).millisecondsSinceEpoch();
}

double brightLimbAt(const astro::AstroTime& time, const astro::Observer& observer) {
  const auto sun = astro::horizontalCoordinatesAt(astro::Body::Sun, time, observer, astro::Refraction::Normal);
  const auto moon = astro::horizontalCoordinatesAt(astro::Body::Moon, time, observer, astro::Refraction::Normal);
  return astro::brightLimbAngleFromAltAz(sun.altitude, sun.azimuth, moon.altitude, moon.azimuth);
}

}  // namespace

MoonDayData computeMoonDay(const base::CalendarDate& date, double latitude, double longitude) {
  using astro::Body;
  const astro::Observer observer{.latitude = latitude, .longitude = longitude, .height = 0};
  const std::int64_t noonMs = localMs(date, 12);
  const std::int64_t midnightMs = localMs(date, 0);
  const astro::AstroTime noon = astro::astroTimeFromEpochMillis(noonMs);

  MoonDayData day;
  day.phaseAngle = longitudeFromSun(Body::Moon, noon);
  // The day ends at the next date's midnight and not 24 hours on, so days of 23 or 25 hours at a
  // clock change are covered whole.
  day.principalPhaseDay = astro::sky::hasMoonQuarterOn(midnightMs, localMs(date.addDays(1), 0));
  // Topocentric, corrected for light time; J2000 for the constellation boundaries.
  const astro::EquatorialCoordinates moon = astro::computeEquatorial(Body::Moon, noon, observer, astro::EquatorEpoch::J2000);
  day.distanceKm = moon.dist * kAuKm;
  day.illumination = astro::computeIllumination(Body::Moon, noon).phaseFraction;
  // The last new moon before noon: the first one found forward from 30 days
  // back would be a month too early when a new moon falls in the last half
  // day before noon.
  const auto newMoon = astro::searchMoonPhase(noon, 0, -31);
  // If the search finds nothing, the age is estimated from the phase: 90 degrees gives 90 / 360 ·
  // 29.53, about 7.4 days.
  day.ageDays = newMoon ? (noon.ut() - newMoon->ut()) : day.phaseAngle / 360 * kSynodicMonthDays;
  const astro::ConstellationInfo constellation = astro::constellationAt(moon.ra, moon.dec);
  day.constellationAbbreviation = constellation.symbol;
  day.constellationName = constellation.name;
  // The picture is turned as the Moon stands at its upper transit that day.
  try {
    // Searches forward from local midnight for hour angle 0. The Moon crosses the meridian about
    // 50 minutes later each day, so the transit can fall after the next midnight.
    const astro::HourAngleEvent transit =
        astro::searchHourAngle(Body::Moon, observer, astro::astroTimeFromEpochMillis(midnightMs), 0);
    day.brightLimbAngle = brightLimbAt(transit.time, observer);
    if (!std::isfinite(day.brightLimbAngle)) day.brightLimbAngle = brightLimbAt(noon, observer);
  } catch (const std::exception&) {
    day.brightLimbAngle = brightLimbAt(noon, observer);
  }
  return day;
}

DayCardDataMap computeMoonDays(const DayCardRangeRequest& request) {
  DayCardDataMap days;
  for (base::CalendarDate date = request.firstDay; date <= request.lastDay; date = date.addDays(1)) {
    days.emplace(date.dayKey(),
                 std::make_shared<MoonDayData>(computeMoonDay(date, request.latitude, request.longitude)));
  }
  return days;
}

MoonDayData withCrescentZone(const MoonDayData& day, std::optional<astro::sky::YallopZone> zone) {
  MoonDayData copy = day;
  copy.crescentZone = zone;
  copy.meanDistanceKm = kMeanMoonDistanceKm;
  return copy;
}

std::string_view moonPhaseNameKey(double phaseAngle) {
  // fmod keeps the sign of its input, so 360 is added and the remainder taken again: -10 becomes
  // 350.
  const double a = std::fmod(std::fmod(phaseAngle, 360.0) + 360.0, 360.0);
  // The principal phases are tested first, each within 8 degrees: 85 is a first quarter, 82 still
  // a waxing crescent. New moon needs two tests because its range crosses 0.
  if (a < 8 || a > 352) return "text_new_moon";
  if (std::abs(a - 90) < 8) return "text_first_quarter";
  if (std::abs(a - 180) < 8) return "text_full_moon";
  if (std::abs(a - 270) < 8) return "text_last_quarter";
  if (a < 90) return "text_waxing_crescent";
  if (a < 180) return "text_waxing_gibbous";
  if (a < 270) return "text_waning_gibbous";
  return "text_waning_crescent";
}

int apparentSizePercent(double distanceKm) {
  // At 356,500 km the ratio is about 1.08, so the result is 8; a Moon farther than average gives a
  // negative number. The distance must not be 0.
  return static_cast<int>(std::round((kMeanMoonDistanceKm / distanceKm - 1) * 100));
}

std::string formatGroupedInteger(long long value) {
  // Negating in unsigned arithmetic also works for the smallest long long, whose magnitude does
  // not fit the signed type.
  const unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  const std::string digits = std::to_string(magnitude);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where a multiple of three digits remains: 1234567 gets one with 6 and one
    // with 3 left, giving 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return value < 0 ? "-" + text : text;
}

std::optional<std::string_view> chineseConstellationName(std::string_view abbreviation) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kNames{{
      {"Ari", "白羊座"}, {"Tau", "金牛座"}, {"Gem", "双子座"}, {"Cnc", "巨蟹座"},
      {"Leo", "狮子座"}, {"Vir", "室女座"}, {"Lib", "天秤座"}, {"Oph", "蛇夫座"},
      {"Cap", "摩羯座"}, {"Aqr", "宝瓶座"}, {"Psc", "双鱼座"}, {"Cet", "鲸鱼座"},
      {"Ori", "猎户座"}, {"Sex", "六分仪座"}, {"Sco", "天蝎座"}, {"Sgr", "人马座"},
  }};
  for (const auto& [symbol, name] : kNames) {
    // The match is exact, case included; the returned view points at a string literal and stays
    // valid after the call.
    if (symbol == abbreviation) return name;
  }
  return std::nullopt;
}

}  // namespace orvane::weather
