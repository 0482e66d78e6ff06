// Writes tests/astronomy/engine/generated/rise_set_reference.csv: the Sun's
// rise, set and twilight limits and the Moon's rise and set on 2,000 seeded
// place-days, found by the direct search (the full altitude function at every
// sample). The engine's searches are checked against it.
//
// Usage: make_rise_set_reference OUTPUT_FILE
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include "astronomy/engine/rise_set_search.h"
#include "base/date_time.h"

namespace {

using orvane::astro::AstroTime;
using orvane::astro::Body;
using orvane::astro::Direction;
using orvane::astro::Observer;

constexpr int kPlaceDays = 2000;
constexpr std::uint64_t kSeed = 14;
constexpr std::int64_t kJ2000EpochMillis = 946'728'000'000;

struct Event {
  Body body;
  Direction direction;
  double radiusAu;
  double targetAltitude;  // NaN: the refracted horizon of the observer's height
};

std::string eventText(const Event& event, const Observer& observer, const AstroTime& start) {
  const double target = std::isnan(event.targetAltitude)
                            ? -0.5666666666666667 * orvane::astro::relativeAirDensity(observer.height)
                            : event.targetAltitude;
  const orvane::astro::TimeFunction f =
      orvane::astro::altitudeSearchFunction(event.body, observer, event.direction, event.radiusAu, target);
  const std::optional<AstroTime> time = orvane::astro::searchAltitudeFunction(
      f, orvane::astro::maxAltitudeSlope(event.body, observer.latitude), start, 1.0);
  if (!time) {
    // Which way the day stays: above the target at the start ("+") or below ("-").
    const double above = event.direction == Direction::Rise ? f(start) : -f(start);
    return above >= 0.0 ? "+" : "-";
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", (time->ut() - start.ut()) * 86400.0);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_rise_set_reference OUTPUT_FILE\n";
    return 2;
  }
  std::ofstream out(argv[1]);
  if (!out) {
    std::cerr << "cannot write " << argv[1] << "\n";
    return 1;
  }
  const double nan = std::nan("");
  const Event events[] = {
      {Body::Sun, Direction::Rise, orvane::astro::kSunRadiusAu, nan},
      {Body::Sun, Direction::Set, orvane::astro::kSunRadiusAu, nan},
      {Body::Sun, Direction::Rise, 0.0, -6.0},
      {Body::Sun, Direction::Set, 0.0, -6.0},
      {Body::Sun, Direction::Rise, 0.0, -12.0},
      {Body::Sun, Direction::Set, 0.0, -12.0},
      {Body::Sun, Direction::Rise, 0.0, -18.0},
      {Body::Sun, Direction::Set, 0.0, -18.0},
      {Body::Moon, Direction::Rise, orvane::astro::kMoonRadiusAu, nan},
      {Body::Moon, Direction::Set, orvane::astro::kMoonRadiusAu, nan},
  };
  out << "# Written by tools/astronomy/make_rise_set_reference.cpp (seed " << kSeed << ").\n"
      << "# The search starts at 00:00 of the date at UTC+zone_h and looks one day ahead. Times are\n"
      << "# seconds after that start; no event: \"+\" the body stayed at or above the target, \"-\" below.\n"
      << "# Rise and set: upper limb against the horizon refraction of the height; dawn and dusk: the\n"
      << "# Sun's centre at -6, -12 and -18 degrees.\n"
      << "latitude,longitude,height_m,date,zone_h,sunrise,sunset,civil_dawn,civil_dusk,nautical_dawn,"
         "nautical_dusk,astronomical_dawn,astronomical_dusk,moonrise,moonset\n";

  std::mt19937_64 random(kSeed);
  const auto uniform = [&random] { return static_cast<double>(random() >> 11) * 0x1.0p-53; };
  const auto hundredths = [](double value) { return std::round(value * 100.0) / 100.0; };
  const std::int64_t firstDay = orvane::base::DateTime::utc(2000, 1, 1).millisecondsSinceEpoch() / 86'400'000;
  const std::int64_t dayCount =
      orvane::base::DateTime::utc(2051, 1, 1).millisecondsSinceEpoch() / 86'400'000 - firstDay;
  for (int row = 0; row < kPlaceDays; ++row) {
    // A quarter of the places lie poleward of 60 degrees, where polar days,
    // polar nights and grazing days are.
    double latitude = uniform() < 0.25 ? (uniform() < 0.5 ? -1.0 : 1.0) * (60.0 + 29.5 * uniform())
                                       : -89.5 + 179.0 * uniform();
    latitude = hundredths(latitude);
    const double longitude = hundredths(-180.0 + 360.0 * uniform());
    const double height = uniform() < 0.5 ? 0.0 : std::floor(4000.0 * uniform());
    const auto day = static_cast<std::int64_t>(std::floor(uniform() * static_cast<double>(dayCount)));
    const int zoneHours = static_cast<int>(std::lround(longitude / 15.0));
    const orvane::base::DateTime date = orvane::base::DateTime::utc(2000, 1, 1 + day);
    const std::int64_t startMillis = date.millisecondsSinceEpoch() - zoneHours * 3'600'000LL;
    const AstroTime start(static_cast<double>(startMillis - kJ2000EpochMillis) / 86'400'000.0);
    const Observer observer{latitude, longitude, height};

    char fields[96];
    std::snprintf(fields, sizeof fields, "%.2f,%.2f,%.0f,%04d-%02d-%02d,%d", latitude, longitude, height,
                  static_cast<int>(date.year()), date.month(), date.day(), zoneHours);
    out << fields;
    for (const Event& event : events) out << ',' << eventText(event, observer, start);
    out << '\n';
  }
  return out ? 0 : 1;
}
