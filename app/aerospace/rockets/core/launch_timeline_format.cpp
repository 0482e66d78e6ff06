/*
 * Formats times relative to liftoff as clock text and sorts out which launch events a timeline
 * shows or stresses. The event tests accept either a numeric type or an abbreviation folded to one
 * case, so a match on one of the two is enough. No state is kept, and the liftoff filter returns
 * copies, so the caller's list stays as it was.
 */
#include "aerospace/rockets/core/launch_timeline_format.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace orvane::aerospace {

namespace {

// Changes ASCII letters alone, whatever the locale; other bytes, such as UTF-8 sequences, pass
// through untouched.
std::string asciiUpper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

std::string asciiLower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

}  // namespace

std::string formatTimelineOffset(double seconds) {
  // Beyond about 290 million years the rounding no longer fits; such a time
  // is no flight time, so it is clamped rather than overflowing.
  const double clamped = std::isfinite(seconds) ? std::fmax(-9.0e15, std::fmin(9.0e15, seconds)) : 0.0;
  // Rounding comes before the sign and the split: -0.4 becomes 0 and reads "T+0:00", and 59.6
  // becomes 60 and reads "T+1:00".
  std::int64_t s = static_cast<std::int64_t>(std::round(clamped));
  const char* sign = s < 0 ? "\u2212" : "+";
  if (s < 0) s = -s;
  const std::int64_t h = s / 3600, m = (s % 3600) / 60, r = s % 60;
  char buffer[64];
  if (h == 0) {
    std::snprintf(buffer, sizeof buffer, "T%s%lld:%02lld", sign, static_cast<long long>(m), static_cast<long long>(r));
  } else {
    std::snprintf(buffer, sizeof buffer, "T%s%lld:%02lld:%02lld", sign, static_cast<long long>(h),
                  static_cast<long long>(m), static_cast<long long>(r));
  }
  return buffer;
}

bool isMecoEvent(const LaunchTimelineEvent& event) {
  return event.typeId == 12 || asciiUpper(event.abbrev) == "MECO";
}

bool isStage2SeparationEvent(const LaunchTimelineEvent& event) {
  return event.typeId == 13 || asciiLower(event.abbrev) == "stage 2 separation";
}

bool isHighlightedTimelineEvent(const LaunchTimelineEvent& event) {
  return isMecoEvent(event) || isStage2SeparationEvent(event) || event.typeId == 10 || event.typeId == 15;
}

std::vector<LaunchTimelineEvent> timelineEventsFromLiftoff(const std::vector<LaunchTimelineEvent>& events) {
  std::vector<LaunchTimelineEvent> shown;
  for (const LaunchTimelineEvent& event : events) {
    if (event.relativeTimeS >= 0) shown.push_back(event);  // NaN fails the comparison
  }
  return shown;
}

}  // namespace orvane::aerospace
