#include "common/format/hemisphere_coordinates.h"

#include <cmath>

#include "base/number_text.h"

namespace orvane::common::inline format {
namespace {

std::string letter(std::string_view positive, std::string_view negative, double value) {
  return std::string(value >= 0 ? positive : negative);
}

}  // namespace

std::string formatDecimalHemisphere(std::string_view positive, std::string_view negative, int decimals, double value) {
  return base::fixedTextTiesAway(std::fabs(value), decimals) + "°" + letter(positive, negative, value);
}

std::string formatDdm(std::string_view positive, std::string_view negative, double value) {
  if (!std::isfinite(value)) return "—";
  const double magnitude = std::fabs(value);
  const double degrees = std::floor(magnitude);
  std::string minutes = base::fixedTextTiesAway((magnitude - degrees) * 60, 3);
  if (minutes.size() < 6) minutes.insert(0, 6 - minutes.size(), '0');
  return base::roundedText(degrees) + "°" + minutes + "′" + letter(positive, negative, value);
}

std::string formatDms(std::string_view positive, std::string_view negative, double value) {
  if (!std::isfinite(value)) return "—";
  // Rounding the whole angle to seconds first keeps 59.9999" from showing as 60".
  const double totalSeconds = std::round(std::fabs(value) * 3600);
  const double degrees = std::floor(totalSeconds / 3600);
  const double rest = totalSeconds - degrees * 3600;
  const auto minutes = static_cast<long long>(rest / 60);
  const auto seconds = static_cast<long long>(rest) % 60;
  return base::roundedText(degrees) + "°" + base::zeroPadded(minutes, 2) + "'" + base::zeroPadded(seconds, 2) + "\"" +
         letter(positive, negative, value);
}

}  // namespace orvane::common::format
