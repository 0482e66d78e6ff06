/*
 * Prepares numbers for display; both functions round first and split or trim afterwards.
 */
#include "planning/sequencer/core/sequence_interval_text.h"

#include <cmath>
#include <cstdio>

namespace orvane::planning {

// Rounding before choosing the form keeps 60 out of the parts: 59.999 minutes becomes 3600 s, so 1
// h 0 min. From an hour on, leftover seconds are dropped: 3725 s gives 1 h 2 min.
IntervalParts intervalParts(double minutes) {
  const long long s = std::llround(minutes * 60);
  if (s < 60) return {.seconds = s};
  if (s >= 3600) return {.hours = s / 3600, .minutes = (s % 3600) / 60};
  return {.minutes = s / 60, .seconds = s % 60};
}

std::string formatTrimmedNumber(double value) {
  const double d = std::round(value * 100) / 100;
  if (std::abs(d - std::round(d)) < 0.005) return std::to_string(std::llround(d));
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", d);
  std::string text(buffer);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace orvane::planning
