#include "user_data/coordinates/core/coordinate_text.h"

#include <cmath>
#include <string>

#include "user_data/coordinates/core/coordinate_number.h"

namespace orvane::user_data {
namespace {

bool isBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view withoutEnclosingBrackets(std::string_view text) {
  text = trimBlanks(text);
  if (text.size() >= 2 && ((text.front() == '(' && text.back() == ')') || (text.front() == '[' && text.back() == ']'))) {
    text = trimBlanks(text.substr(1, text.size() - 2));
  }
  return text;
}

bool isLatitudeLetter(char c) { return c == 'N' || c == 'n' || c == 'S' || c == 's'; }

// Where the longitude starts: after the first comma or semicolon; without
// one, after a hemisphere letter of the latitude that ends a word inside the
// text ("35.5N 139E"). npos when the text names one value only.
std::size_t splitPosition(std::string_view text, std::size_t& separatorLength) {
  const std::size_t separator = text.find_first_of(",;");
  if (separator != std::string_view::npos) {
    separatorLength = 1;
    return separator;
  }
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    if (!isBlank(text[i - 1]) && isLatitudeLetter(text[i]) && isBlank(text[i + 1])) {
      separatorLength = 0;
      return i + 1;
    }
  }
  return std::string_view::npos;
}

std::optional<double> readValue(std::string_view text, double fallback, double limit) {
  text = trimBlanks(text);
  double value = fallback;
  if (!text.empty()) {
    try {
      value = parseCoordinateNumber(text);
    } catch (const CoordinateFormatError&) {
      return std::nullopt;
    }
  }
  if (!std::isfinite(value) || std::fabs(value) > limit) return std::nullopt;
  return value;
}

}  // namespace

std::optional<common::GeoPoint> parseCoordinateText(std::string_view text, double defaultLatitude,
                                                    double defaultLongitude) {
  text = withoutEnclosingBrackets(text);
  if (text.empty()) return std::nullopt;
  std::size_t separatorLength = 0;
  const std::size_t split = splitPosition(text, separatorLength);
  if (split == std::string_view::npos) return std::nullopt;
  const auto latitude = readValue(text.substr(0, split), defaultLatitude, 90);
  const auto longitude = readValue(text.substr(split + separatorLength), defaultLongitude, 180);
  if (!latitude || !longitude) return std::nullopt;
  return common::GeoPoint{*latitude, *longitude};
}

std::optional<common::GeoPoint> parseCoordinateFields(std::string_view latitudeText, std::string_view longitudeText,
                                                      const common::GeoPoint& initial) {
  latitudeText = trimBlanks(latitudeText);
  longitudeText = trimBlanks(longitudeText);
  if (latitudeText.empty() || longitudeText.empty()) return std::nullopt;
  const std::string latitudeFirst = std::string(latitudeText) + ", " + std::string(longitudeText);
  if (auto point = parseCoordinateText(latitudeFirst, initial.latitude, initial.longitude)) return point;
  const std::string longitudeFirst = std::string(longitudeText) + ", " + std::string(latitudeText);
  return parseCoordinateText(longitudeFirst, initial.latitude, initial.longitude);
}

}  // namespace orvane::user_data
