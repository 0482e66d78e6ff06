#include "user_data/coordinates/core/plus_code_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "common/geo/plus_code_encoding.h"

namespace orvane::user_data {
namespace {

constexpr std::string_view kDigits = "23456789CFGHJMPQRVWX";
constexpr std::size_t kSeparatorIndex = 8;

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

int digitValue(char c) {
  const std::size_t at = kDigits.find(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

bool inRange(double latitude, double longitude) {
  return std::isfinite(latitude) && std::isfinite(longitude) && latitude >= -90 && latitude <= 90 &&
         longitude >= -180 && longitude <= 180;
}

}  // namespace

bool isPlusCodeValid(std::string_view code) {
  const std::size_t separator = code.find('+');
  if (separator == std::string_view::npos || code.find('+', separator + 1) != std::string_view::npos) return false;
  if (separator > kSeparatorIndex || separator % 2 == 1) return false;
  if (code.size() == 1 || code.size() - separator - 1 == 1) return false;
  const std::size_t padding = code.find('0');
  if (padding != std::string_view::npos) {
    if (separator != kSeparatorIndex || padding == 0 || padding % 2 == 1) return false;
    const std::size_t paddingEnd = code.find_first_not_of('0', padding);
    if (paddingEnd != separator || (separator - padding) % 2 == 1 || code.size() != separator + 1) return false;
  }
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (i == separator || (padding != std::string_view::npos && i >= padding && i < separator)) continue;
    if (digitValue(code[i]) < 0) return false;
  }
  return true;
}

bool isShortPlusCode(std::string_view code) {
  return isPlusCodeValid(code) && code.find('+') < kSeparatorIndex;
}

bool isFullPlusCode(std::string_view code) {
  return isPlusCodeValid(code) && code.find('+') == kSeparatorIndex && digitValue(code[0]) < 9 &&
         digitValue(code[1]) < 18;
}

std::optional<common::LatLng> decodePlusCode(std::string_view code) {
  if (!isFullPlusCode(code)) return std::nullopt;
  std::string digits;
  for (char c : code) {
    if (c != '+' && c != '0') digits.push_back(c);
  }
  if (digits.size() > 15) digits.resize(15);
  double latitude = -90;
  double longitude = -180;
  double latitudeResolution = 400;
  double longitudeResolution = 400;
  std::size_t i = 0;
  for (; i < digits.size() && i < 10; i += 2) {
    latitudeResolution /= 20;
    longitudeResolution /= 20;
    latitude += digitValue(digits[i]) * latitudeResolution;
    if (i + 1 < digits.size()) longitude += digitValue(digits[i + 1]) * longitudeResolution;
  }
  // Beyond ten digits each one refines a grid of 5 rows and 4 columns.
  for (; i < digits.size(); ++i) {
    const int value = digitValue(digits[i]);
    latitudeResolution /= 5;
    longitudeResolution /= 4;
    latitude += (value / 4) * latitudeResolution;
    longitude += (value % 4) * longitudeResolution;
  }
  return common::LatLng{latitude + latitudeResolution / 2, longitude + longitudeResolution / 2};
}

std::optional<common::LatLng> recoverPlusCode(std::string_view code, double referenceLatitude,
                                              double referenceLongitude) {
  if (isFullPlusCode(code)) return decodePlusCode(code);
  if (!isShortPlusCode(code) || !std::isfinite(referenceLatitude) || !std::isfinite(referenceLongitude)) {
    return std::nullopt;
  }
  const std::size_t padding = kSeparatorIndex - code.find('+');
  const double resolution = std::pow(20.0, 2.0 - static_cast<double>(padding / 2));
  const double clampedLatitude = std::clamp(referenceLatitude, -90.0, 90.0);
  const std::string prefix = common::encodePlusCode(clampedLatitude, referenceLongitude).substr(0, padding);
  auto centre = decodePlusCode(prefix + upper(code));
  if (!centre) return std::nullopt;
  // The comparisons use the reference as given, the latitude unclamped.
  if (referenceLatitude + resolution / 2 < centre->latitude && centre->latitude - resolution >= -90) {
    centre->latitude -= resolution;
  } else if (referenceLatitude - resolution / 2 > centre->latitude && centre->latitude + resolution <= 90) {
    centre->latitude += resolution;
  }
  if (referenceLongitude + resolution / 2 < centre->longitude) {
    centre->longitude -= resolution;
  } else if (referenceLongitude - resolution / 2 > centre->longitude) {
    centre->longitude += resolution;
  }
  return centre;
}

std::optional<ParsedCoordinate> readPlusCode(std::string_view text, std::optional<double> referenceLatitude,
                                             std::optional<double> referenceLongitude) {
  if (text.find('+') == std::string_view::npos) return std::nullopt;
  const std::size_t blank = text.find(' ');
  const std::string_view code = text.substr(0, blank);
  std::optional<common::LatLng> point;
  if (isFullPlusCode(code)) {
    point = decodePlusCode(code);
  } else if (isShortPlusCode(code) && blank == std::string_view::npos && referenceLatitude && referenceLongitude) {
    point = recoverPlusCode(code, *referenceLatitude, *referenceLongitude);
  }
  if (!point || !inRange(point->latitude, point->longitude)) return std::nullopt;
  ParsedCoordinate parsed;
  parsed.latitude = point->latitude;
  parsed.longitude = point->longitude;
  parsed.form = "Plus code";
  return parsed;
}

}  // namespace orvane::user_data
