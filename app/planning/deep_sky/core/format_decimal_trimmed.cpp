/*
 * Rounds before trimming, so 7.96 with one decimal gives 8; 8.00 with two keeps its zeros.
 */
#include "planning/deep_sky/core/format_decimal_trimmed.h"

#include "base/number_text.h"

namespace orvane::planning {

std::string formatDecimalTrimmed(double value, int decimals) {
  std::string text = base::fixedTextTiesAway(value, decimals);
  if (text.ends_with(".0")) text.resize(text.size() - 2);
  return text;
}

}  // namespace orvane::planning
