#include "user_data/coordinates/core/prefixed_decimal_pair.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "user_data/coordinates/core/coordinate_number.h"
#include "user_data/coordinates/core/coordinate_text_helpers.h"

namespace orvane::user_data {
namespace {

bool isHemisphere(char c) { return c == 'N' || c == 'S' || c == 'E' || c == 'W'; }

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

std::vector<std::string> splitPair(std::string body) {
  std::size_t commas = static_cast<std::size_t>(std::count(body.begin(), body.end(), ','));
  if (commas == 3 && body.find(", ") != std::string::npos) {
    // Decimal commas: "48,8584, 2,2945" -> "48.8584, 2.2945".
    replaceAll(body, ", ", "|");
    replaceAll(body, ",", ".");
    replaceAll(body, "|", ", ");
    commas = 1;
  }
  if (commas == 1) {
    const std::size_t comma = body.find(',');
    return {body.substr(0, comma), body.substr(comma + 1)};
  }
  std::vector<std::string> tokens;
  std::size_t i = 0;
  while (i < body.size()) {
    while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
    const std::size_t start = i;
    while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
    if (i > start) tokens.push_back(body.substr(start, i - start));
  }
  if (tokens.size() != 2) return {};
  return tokens;
}

}  // namespace

std::optional<CoordinateComponent> parseCoordinateComponent(std::string_view text) {
  std::string part(trimCoordinateEdges(text));
  for (char& c : part) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  char leading = 0;
  char trailing = 0;
  if (!part.empty() && isHemisphere(part.front())) {
    leading = part.front();
    part.erase(0, 1);
  }
  if (!part.empty() && isHemisphere(part.back())) {
    trailing = part.back();
    part.pop_back();
  }
  if (leading != 0 && trailing != 0 && leading != trailing) return std::nullopt;
  static const std::regex kDecimal(R"(^[+-]?\d+(\.\d*)?$)");
  std::smatch match;
  if (!std::regex_match(part, match, kDecimal)) return std::nullopt;
  const std::string_view digits = part.front() == '+' ? std::string_view(part).substr(1) : std::string_view(part);
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value)) return std::nullopt;
  CoordinateComponent component;
  component.letter = leading != 0 ? leading : trailing;
  component.value = component.letter == 'S' || component.letter == 'W' ? -std::abs(value) : value;
  component.decimals = match[1].matched ? static_cast<int>(match[1].length()) - 1 : 0;
  return component;
}

std::optional<ParsedCoordinate> parsePrefixedDecimalPair(std::string_view text) {
  const DatumPrefixMatch prefix = readDatumPrefix(text);
  const auto parts = splitPair(std::string(text.substr(prefix.length)));
  if (parts.size() != 2) return std::nullopt;
  const auto first = parseCoordinateComponent(parts[0]);
  const auto second = parseCoordinateComponent(parts[1]);
  if (!first || !second) return std::nullopt;
  bool longitudeFirst = false;
  if (first->letter == 'E' || first->letter == 'W' || second->letter == 'N' || second->letter == 'S') {
    longitudeFirst = true;
  } else if (first->letter == 0 && second->letter == 0) {
    longitudeFirst = std::abs(first->value) > 90 && std::abs(second->value) <= 90;
  }
  const CoordinateComponent& latitude = longitudeFirst ? *second : *first;
  const CoordinateComponent& longitude = longitudeFirst ? *first : *second;
  if (latitude.value < -90 || latitude.value > 90 || longitude.value < -180 || longitude.value > 180) {
    return std::nullopt;
  }
  ParsedCoordinate point = applyTextDatum(prefix.datum, latitude.value, longitude.value);
  if (prefix.datum == CoordinateDatumPrefix::none || prefix.datum == CoordinateDatumPrefix::wgs84) {
    point.latitudeDecimals = latitude.decimals;
    point.longitudeDecimals = longitude.decimals;
  }
  return point;
}

}  // namespace orvane::user_data
