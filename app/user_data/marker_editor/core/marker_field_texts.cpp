#include "user_data/marker_editor/core/marker_field_texts.h"

#include <charconv>
#include <cmath>

#include "base/number_text.h"
#include "base/text_trim.h"

namespace orvane::user_data {

std::string formatCoordinateInput(double degrees) { return base::trimmedSixDecimals(degrees); }

double normalizedModelRotation(double degrees) {
  if (!std::isfinite(degrees)) return 0.0;
  const double wrapped = std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
  // fmod of a tiny negative value plus 360 can round to 360 itself.
  return wrapped >= 360.0 ? 0.0 : wrapped;
}

std::string formatRotation(double degrees) {
  if (!std::isfinite(degrees)) return "0";
  const long long whole = static_cast<long long>(std::round(degrees));
  return std::to_string(((whole % 360) + 360) % 360);
}

std::string formatLengthInput(std::optional<double> metres, bool usFeet) {
  if (!metres || !std::isfinite(*metres)) return {};
  const double value = usFeet ? *metres * kFeetPerMetre : *metres;
  std::string text = base::fixedTextTiesAway(value, 2);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  if (text == "-0") text = "0";
  return text;
}

std::optional<double> parseLengthField(std::string_view text, bool usFeet) {
  const std::string_view trimmed = base::trimmedText(text);
  if (trimmed.empty()) return std::nullopt;
  std::string_view digits = trimmed;
  if (digits.front() == '+') digits.remove_prefix(1);
  double value = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (result.ec != std::errc{} || result.ptr != digits.data() + digits.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return usFeet ? value / kFeetPerMetre : value;
}

std::optional<std::string> syncedLengthFieldText(std::string_view current, std::optional<double> metres,
                                                 bool usFeet) {
  const std::optional<double> typed = parseLengthField(current, usFeet);
  if (typed && metres && std::fabs(*typed - *metres) < 0.01) return std::nullopt;
  std::string text = formatLengthInput(metres, usFeet);
  if (text == current) return std::nullopt;
  return text;
}

}  // namespace orvane::user_data
