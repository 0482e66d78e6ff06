#include "user_data/coordinates/core/hemisphere_coordinate_parser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "user_data/coordinates/core/coordinate_number.h"
#include "user_data/coordinates/core/coordinate_text_helpers.h"

namespace orvane::user_data {

namespace {

std::string upperTrimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

bool isAnyOf(char c, std::string_view letters) { return letters.find(c) != std::string_view::npos; }
bool containsAnyOf(std::string_view text, std::string_view letters) {
  return text.find_first_of(letters) != std::string_view::npos;
}
bool startsWithAnyOf(std::string_view text, std::string_view letters) {
  return !text.empty() && isAnyOf(text.front(), letters);
}
bool endsWithAnyOf(std::string_view text, std::string_view letters) {
  return !text.empty() && isAnyOf(text.back(), letters);
}

using Parts = std::pair<std::string_view, std::string_view>;

const std::regex& eastWestLetter() { return coordinatePattern("[EW]"); }
const std::regex& northSouthLetter() { return coordinatePattern("[NS]"); }

constexpr std::string_view kEastWest = "EW";
constexpr std::string_view kNorthSouth = "NS";
constexpr std::string_view kHemispheres = "NSEW";

std::optional<Parts> splitBody(std::string_view body, std::size_t commas, std::size_t spaces) {
  const bool hasEastWest = containsAnyOf(body, kEastWest);
  const bool hasNorthSouth = containsAnyOf(body, kNorthSouth);
  if (hasEastWest && endsWithAnyOf(body, kNorthSouth)) return splitAfterLetter(body, eastWestLetter());
  if (startsWithAnyOf(body, kEastWest) && hasNorthSouth) return splitBeforeLetter(body, northSouthLetter());
  if (endsWithAnyOf(body, kEastWest) && hasNorthSouth) return splitAfterLetter(body, northSouthLetter());
  if (hasEastWest && startsWithAnyOf(body, kNorthSouth)) return splitBeforeLetter(body, eastWestLetter());
  // The separator stays at the start of the second part; trimming drops it.
  if (commas == 1) return splitBeforeLetter(body, coordinatePattern(","));
  if (spaces == 1) return splitBeforeLetter(body, coordinatePattern(" "));
  return std::nullopt;
}

// True when the first part is the longitude.
bool firstIsLongitude(std::string_view first, std::string_view second, double firstValue, double secondValue) {
  if (endsWithAnyOf(first, kEastWest) && endsWithAnyOf(second, kNorthSouth)) return true;
  if (startsWithAnyOf(first, kEastWest) && startsWithAnyOf(second, kNorthSouth)) return true;
  const bool lettered = startsWithAnyOf(first, kHemispheres) || endsWithAnyOf(first, kHemispheres) ||
                        startsWithAnyOf(second, kHemispheres) || endsWithAnyOf(second, kHemispheres);
  if (lettered) return false;
  return std::abs(firstValue) > 90 && std::abs(secondValue) <= 90;
}

}  // namespace

std::optional<ParsedCoordinate> parseHemisphereCoordinate(std::string_view text) {
  const DatumPrefixMatch prefix = readDatumPrefix(text);
  std::string body = upperTrimmed(text.substr(prefix.length));
  if (body.empty()) return std::nullopt;

  auto commas = static_cast<std::size_t>(std::count(body.begin(), body.end(), ','));
  if (commas == 3 && body.find(", ") != std::string::npos) {
    // Decimal commas: "46,5, 7,25" -> "46.5, 7.25".
    replaceAll(body, ", ", "|");
    replaceAll(body, ",", ".");
    replaceAll(body, "|", ", ");
    commas = 1;
  }
  const auto spaces = static_cast<std::size_t>(std::count(body.begin(), body.end(), ' '));

  const auto parts = splitBody(body, commas, spaces);
  if (!parts) return std::nullopt;
  const std::string_view first = trimCoordinateEdges(parts->first);
  const std::string_view second = trimCoordinateEdges(parts->second);
  if (first.empty() || second.empty()) return std::nullopt;

  double firstValue = 0;
  double secondValue = 0;
  try {
    firstValue = parseCoordinateNumber(first);
    secondValue = parseCoordinateNumber(second);
  } catch (const CoordinateFormatError&) {
    return std::nullopt;
  }

  const bool swapped = firstIsLongitude(first, second, firstValue, secondValue);
  const double latitude = swapped ? secondValue : firstValue;
  const double longitude = swapped ? firstValue : secondValue;
  if (latitude < -90 || latitude > 90 || longitude < -180 || longitude > 180) return std::nullopt;

  if (prefix.datum == CoordinateDatumPrefix::gcj02 || prefix.datum == CoordinateDatumPrefix::bd09) {
    return labelParsedCoordinate(prefix.datum, latitude, longitude);
  }
  ParsedCoordinate point = labelParsedCoordinate(CoordinateDatumPrefix::none, latitude, longitude);
  const auto firstDecimals = decimalPlacesOf(first);
  const auto secondDecimals = decimalPlacesOf(second);
  if (firstDecimals && secondDecimals) {
    point.latitudeDecimals = swapped ? secondDecimals : firstDecimals;
    point.longitudeDecimals = swapped ? firstDecimals : secondDecimals;
  }
  return point;
}

}  // namespace orvane::user_data
