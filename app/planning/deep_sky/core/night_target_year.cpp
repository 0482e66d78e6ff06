/*
 * Holds the small rules behind a year of nights: the text keys that identify a request, the order
 * and spacing of candidate weeks, the run of nights around the yearly peak and the lookup of a
 * night by instant. The week rules work as a set, since compareWeekSums fixes the order in which
 * weekIsNear then rejects neighbours. The functions only read their arguments.
 */
#include "planning/deep_sky/core/night_target_year.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace orvane::planning {

namespace {

// The shortest text that reads back as the same double, with ".0" on whole numbers.
std::string roundTripText(double value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, error == std::errc{} ? end : buffer);
  // 20 prints as "20" and becomes "20.0", while exponent forms such as "1e+20" and the non-finite
  // texts stay as they are.
  if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

std::string fixed4(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4f", value);
  return buffer;
}

}  // namespace

std::string nightLimitsKey(const NightLimits& rules) {
  return roundTripText(rules.minAltitude) + "|" + roundTripText(rules.sunAltitude) + "|" + (rules.planet ? "p" : "e");
}

int nightScore(const NightTargetDay& night, bool planet) {
  return planet ? night.moonlessMinutes + night.moonlitMinutes : night.moonlessMinutes;
}

// Candidate weeks have distinct first nights, so the tie-break leaves no equal pairs and an
// unstable sort still gives one fixed order.
bool compareWeekSums(const WeekSum& a, const WeekSum& b) {
  if (a.sum != b.sum) return a.sum > b.sum;
  return a.firstNight < b.firstNight;
}

// Starts 14 nights apart leave seven free nights between two weeks. The distance does not wrap, so
// nights 0 and 358 count as far apart.
bool weekIsNear(int pickedFirstNight, int candidateFirstNight) {
  return std::abs(pickedFirstNight - candidateFirstNight) < 14;
}

BestStretch bestStretch(const std::vector<NightTargetDay>& nights) {
  const int n = static_cast<int>(nights.size());
  int peakNight = -1;
  for (int i = 0; i < n; ++i) {
    if (!nights[i].peakInDarkness) continue;
    // The strict comparison keeps the earliest of equal peaks.
    if (peakNight < 0 || *nights[i].peakInDarkness > *nights[peakNight].peakInDarkness) peakNight = i;
  }
  if (peakNight < 0) return {};
  const double peak = *nights[peakNight].peakInDarkness;
  const double threshold = peak - 1.0;
  const auto near = [&](int i) { return nights[i].peakInDarkness && *nights[i].peakInDarkness >= threshold; };
  // Both walks share this count; its limit of n − 1 stops them from circling the ring or
  // overlapping when every night is near. With peaks 50, 40, 49.5 and 50.2 the threshold is 49.2
  // and the run goes from night 2 through 3 to 0.
  int steps = 0;
  int start = peakNight;
  while (steps < n - 1 && near((start - 1 + n) % n)) {
    start = (start - 1 + n) % n;
    ++steps;
  }
  int end = peakNight;
  while (steps < n - 1 && near((end + 1) % n)) {
    end = (end + 1) % n;
    ++steps;
  }
  return {peak, start, end};
}

std::optional<int> nightIndexAt(const NightTargetYear& visibility, std::int64_t instantMs) {
  const auto& nights = visibility.nights;
  if (nights.empty() || instantMs < nights.front().startTimeMs) return std::nullopt;
  for (std::size_t j = 0; j < nights.size(); ++j) {
    // Using the next start as the end keeps nights of 23 or 25 hours exact where the clocks
    // change.
    const std::int64_t end = j + 1 < nights.size() ? nights[j + 1].startTimeMs : nights[j].startTimeMs + 86'400'000;
    if (instantMs >= nights[j].startTimeMs && instantMs < end) return static_cast<int>(j);
  }
  return std::nullopt;
}

std::string yearVisibilityKeyFor(const SkyTargetRef& target, int year, double latitude, double longitude,
                                 const NightLimits& rules, std::int64_t displayZoneRevision) {
  std::string key = target.id;
  key += "|" + roundTripText(target.raDegrees);
  key += "|" + roundTripText(target.decDegrees);
  key += "|";
  // Without a body the field stays empty but its separator remains, so the later fields keep their
  // places.
  if (target.body) key += astro::bodyName(*target.body);
  key += "|" + std::to_string(year);
  key += "|" + fixed4(latitude);
  key += "|" + fixed4(longitude);
  key += "|" + nightLimitsKey(rules);
  key += "|" + std::to_string(displayZoneRevision);
  return key;
}

}  // namespace orvane::planning
