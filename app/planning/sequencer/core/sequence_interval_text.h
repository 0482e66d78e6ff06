#pragma once

#include <string>

namespace orvane::planning {

// An interval in whole seconds split as it is written: hours and minutes
// from an hour on, minutes and seconds from a minute on, else seconds.
// Parts that are not written are zero.
struct IntervalParts {
  long long hours = 0;
  long long minutes = 0;
  long long seconds = 0;
};

// `minutes` taken to the nearest second.
IntervalParts intervalParts(double minutes);

// A typed number as it is shown back: to two decimals, without trailing
// zeros, and a whole number without a point.
std::string formatTrimmedNumber(double value);

}  // namespace orvane::planning
