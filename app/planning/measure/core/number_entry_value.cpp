/*
 * Formats numbers for an entry field and remembers the last usable value that was reported.
 */
#include "planning/measure/core/number_entry_value.h"

#include <cmath>
#include <cstdio>

namespace orvane::planning {

std::string formatNumberTwoDecimals(double value) {
  char text[64];
  // 12.0 gives "12" and 12.5 gives "12.50"; a non-finite value takes the second branch.
  if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15) {
    std::snprintf(text, sizeof text, "%.0f", value);
  } else {
    std::snprintf(text, sizeof text, "%.2f", value);
  }
  return text;
}

void NumberEntryValue::report(std::optional<double> value) {
  if (value && *value > 0 && std::isfinite(*value)) current_ = *value;
}

}  // namespace orvane::planning
