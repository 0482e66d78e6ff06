/*
 * Writes focal lengths and angles as short text and reads positive numbers from typed text.
 */
#include "viewfinder/page/lens_field_formats.h"

#include <cmath>

#include "base/number_text.h"
#include "base/text_trim.h"
#include "common/format/value_readers.h"

namespace orvane::viewfinder {

std::string formatFocalLength(double millimetres) {
  const double rounded = std::round(millimetres);
  // Within 0.05 of a whole number the decimal is dropped: 49.97 gives "50", while 85.1 keeps its
  // decimal.
  if (std::abs(millimetres - rounded) < 0.05) return base::roundedText(rounded);
  return base::fixedTextTiesAway(millimetres, 1);
}

std::optional<double> parsePositiveNumber(std::string_view text) {
  const auto value = common::parseDecimalText(base::trimmedText(text));
  // NaN fails the comparison, so it is refused with 0 and the negatives.
  if (!value || !(*value > 0)) return std::nullopt;
  return value;
}

std::string formatAngle(double degrees) {
  // Smaller angles get more decimals: 12.345 is cut to one, 0.1234 to three.
  const int decimals = degrees >= 10 ? 1 : degrees >= 1 ? 2 : 3;
  std::string text = base::fixedTextTiesAway(degrees, decimals);
  // Only zeros after a point may be stripped; "100" would otherwise shrink to "1".
  if (text.find('.') == std::string::npos) return text;
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace orvane::viewfinder
