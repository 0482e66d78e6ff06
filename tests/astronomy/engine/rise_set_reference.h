#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "astronomy/engine/observer.h"
#include "base/date_time.h"

// The rise, set and twilight times of the direct search on seeded place-days
// (generated/rise_set_reference.csv, written by tools/astronomy/make_rise_set_reference.cpp).
namespace orvane::astro::testing {

// The event columns, in the file's order.
enum ReferenceColumn {
  kSunrise,
  kSunset,
  kCivilDawn,
  kCivilDusk,
  kNauticalDawn,
  kNauticalDusk,
  kAstronomicalDawn,
  kAstronomicalDusk,
  kMoonrise,
  kMoonset,
  kReferenceColumns
};

// An event: seconds after the start, or none and the side of the target the body stayed on.
struct ReferenceEvent {
  std::optional<double> seconds;
  bool staysAbove = false;
};

// A place-day: the search starts at 00:00 of the date at UTC+zoneHours and looks one day ahead.
struct ReferenceDay {
  Observer observer;
  int year = 0;
  int month = 0;
  int day = 0;
  int zoneHours = 0;
  double startUt = 0.0;
  std::array<ReferenceEvent, kReferenceColumns> events;
};

inline std::vector<ReferenceDay> readRiseSetReference(const std::string& directory) {
  const std::string path = directory + "/rise_set_reference.csv";
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::vector<ReferenceDay> days;
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("latitude,", 0) == 0) continue;
    std::istringstream fields(line);
    std::string text;
    const auto next = [&] {
      if (!std::getline(fields, text, ',')) throw std::runtime_error("short row in " + path + ": " + line);
      return text;
    };
    ReferenceDay d;
    d.observer.latitude = std::stod(next());
    d.observer.longitude = std::stod(next());
    d.observer.height = std::stod(next());
    const std::string date = next();
    d.year = std::stoi(date.substr(0, 4));
    d.month = std::stoi(date.substr(5, 2));
    d.day = std::stoi(date.substr(8, 2));
    d.zoneHours = std::stoi(next());
    const std::int64_t startMillis =
        base::DateTime::utc(d.year, d.month, d.day).millisecondsSinceEpoch() - d.zoneHours * 3'600'000LL;
    d.startUt = static_cast<double>(startMillis - 946'728'000'000LL) / 86'400'000.0;
    for (ReferenceEvent& event : d.events) {
      next();
      if (text == "+" || text == "-") {
        event.staysAbove = text == "+";
      } else {
        event.seconds = std::stod(text);
      }
    }
    days.push_back(d);
  }
  return days;
}

}  // namespace orvane::astro::testing
