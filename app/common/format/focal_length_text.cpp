#include "common/format/focal_length_text.h"

#include <algorithm>
#include <cmath>

#include "base/text_trim.h"
#include "base/unicode_text.h"

namespace orvane::common::inline format {

std::string focalLengthText(double millimetres) {
  if (!std::isfinite(millimetres) || millimetres <= 0) return {};
  const double whole = std::round(millimetres);
  // Digits by hand: the process locale may use a decimal comma.
  if (std::abs(millimetres - whole) >= 0.05) {
    const long long tenths = std::llround(millimetres * 10);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "mm";
  }
  return std::to_string(static_cast<long long>(whole)) + "mm";
}

void addDescriptionPart(std::vector<std::string>& parts, std::string_view text) {
  const std::string_view trimmed = base::trimmedText(text);
  if (trimmed.empty()) return;
  const std::string lowered = base::lowerCaseText(trimmed);
  const bool known = std::any_of(parts.begin(), parts.end(),
                                 [&](const std::string& part) { return base::lowerCaseText(part) == lowered; });
  if (!known) parts.emplace_back(trimmed);
}

}  // namespace orvane::common::format
