#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "planning/deep_sky/core/sky_target_ref.h"

namespace orvane::planning {

// What counts as a visible moment in a year-visibility request: the target at
// least `minAltitude` high (degrees) while the Sun is below `sunAltitude`;
// `planet` targets count moonlit time too and are refracted.
struct NightLimits {
  double minAltitude = 20;
  double sunAltitude = -18;
  bool planet = false;

  bool operator==(const NightLimits&) const = default;
};

// "20.0|-18.0|e": both limits in their shortest round-trip form, then "p" for
// a planet and "e" otherwise.
std::string nightLimitsKey(const NightLimits& rules);

// One night of the year, from 12:00 local time to 12:00 the next day.
struct NightTargetDay {
  std::int64_t startTimeMs = 0;  // epoch milliseconds
  int darkMinutes = 0;           // the Sun below the rules' altitude
  int moonlessMinutes = 0;       // dark, the target above its horizon, the Moon down
  int moonlitMinutes = 0;        // the same with the Moon up
  std::optional<double> peakInDarkness;  // degrees; none without darkness
  double moonFraction = 0;               // the Moon's illuminated fraction 12 hours after the start
  std::optional<std::int64_t> bestTimeMs;  // the highest moonless visible moment, else moonlit

  bool operator==(const NightTargetDay&) const = default;
};

// Seven nights from `firstNight`.
struct NightTargetWeek {
  int firstNight = 0;
  int bestNight = 0;
  double minutesPerNight = 0;
  double peak = -90;  // the highest peakInDarkness of its nights, −90 when none has one

  bool operator==(const NightTargetWeek&) const = default;
};

inline constexpr int kYearVisibilitySlots = 288;  // five-minute slots of a night
inline constexpr std::int64_t kYearVisibilitySlotMs = 300'000;

// A target's visibility night by night over one calendar year. The grids hold
// nights × 288 entries (index night × 288 + slot) in hundredths of a degree:
// the target's altitude above its effective horizon, the rules' Sun altitude
// minus the Sun's (positive when dark enough), and the Moon's refracted altitude.
struct NightTargetYear {
  int year = 0;
  NightLimits rules;
  std::vector<NightTargetDay> nights;
  std::vector<std::int16_t> targetGrid;
  std::vector<std::int16_t> sunGrid;
  std::vector<std::int16_t> moonGrid;
  int firstSlot = 0;  // the slots worth drawing, on whole hours
  int endSlot = kYearVisibilitySlots;
  std::vector<NightTargetWeek> bestWeeks;   // at most 3, best first
  std::vector<int> newMoonNights;    // nights where the Moon's fraction is at a local minimum
  std::vector<int> bestMonths;       // three consecutive months (1..12, may wrap), or none
  std::optional<double> peakInDarkness;
  int peakStart = -1;  // the run of nights around the peak; start > end when it wraps
  int peakEnd = -1;

  bool operator==(const NightTargetYear&) const = default;
};

// The minutes of a night that count: moonless ones, and moonlit ones for planets.
int nightScore(const NightTargetDay& night, bool planet);

// A candidate week: its first night and its seven-night sum of counted minutes.
struct WeekSum {
  int firstNight = 0;
  int sum = 0;
};

// Larger sums first, equal sums by the earlier first night.
bool compareWeekSums(const WeekSum& a, const WeekSum& b);

// A candidate starting less than 14 nights from a picked week is skipped.
bool weekIsNear(int pickedFirstNight, int candidateFirstNight);

// The year's highest peakInDarkness and the run of nights around it (walked
// cyclically while a neighbour's peak is within 1 degree): {peak, start, end},
// {none, −1, −1} when no night has darkness.
struct BestStretch {
  std::optional<double> peak;
  int start = -1;
  int end = -1;
};
BestStretch bestStretch(const std::vector<NightTargetDay>& nights);

// The night covering an instant: night j from its start (inclusive) up to the
// next night's start, the last night for 24 hours; none before the first or
// after the last night, or without nights.
std::optional<int> nightIndexAt(const NightTargetYear& visibility, std::int64_t instantMs);

// The cache key of a request: id, right ascension and declination (shortest
// round-trip form), body name or empty, year, latitude and longitude with 4
// decimals, the rules' key and the display zone's revision, joined with "|".
std::string yearVisibilityKeyFor(const SkyTargetRef& target, int year, double latitude, double longitude,
                                 const NightLimits& rules, std::int64_t displayZoneRevision);

}  // namespace orvane::planning
