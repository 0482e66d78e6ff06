#include "user_data/coordinates/core/coordinate_number.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace orvane::user_data {

namespace {

bool isBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The sign a hemisphere letter gives, 0 for any other character.
int hemisphereSign(char c) {
  switch (c) {
    case 'N': case 'n': case 'E': case 'e': return 1;
    case 'S': case 's': case 'W': case 'w': return -1;
    default: return 0;
  }
}

// Marks and separators between degrees, minutes and seconds; the multi-byte
// ones are UTF-8.
constexpr std::array<std::string_view, 12> kDmsSeparators = {
    "\xC2\xB0",      // °
    "'",
    "\xE2\x80\xB2",  // ′
    "\xE2\x80\xB3",  // ″
    "\xE2\x80\x99",  // ’
    "\xE2\x80\x9D",  // ”
    "\"", " ", "_", ":", ",", ";"};

// The length of the separator at the start of `text`, 0 when none is there.
std::size_t separatorAt(std::string_view text) {
  for (const auto separator : kDmsSeparators) {
    if (text.starts_with(separator)) return separator.size();
  }
  return 0;
}

double parseReal(std::string_view text) {
  const std::string_view original = text;
  if (text.starts_with('+')) text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan", which are no coordinates.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    throw CoordinateFormatError("not a number: " + std::string(original));
  }
  return value;
}

double parseDegreesMinutesSeconds(std::string_view text) {
  std::vector<std::string> pieces;
  std::string current;
  for (std::size_t i = 0; i < text.size();) {
    if (const auto length = separatorAt(text.substr(i))) {
      if (!current.empty()) pieces.push_back(std::move(current));
      current.clear();
      i += length;
    } else {
      current.push_back(text[i++]);
    }
  }
  if (!current.empty()) pieces.push_back(std::move(current));
  if (pieces.empty()) throw CoordinateFormatError("empty DMS");
  const double degrees = parseReal(pieces[0]);
  const double minutes = pieces.size() > 1 ? parseReal(pieces[1]) : 0.0;
  // Whatever follows the minutes is the seconds, spaces dropped.
  std::string secondsText;
  for (std::size_t i = 2; i < pieces.size(); ++i) secondsText += pieces[i];
  const double seconds = secondsText.empty() ? 0.0 : parseReal(secondsText);
  const double magnitude = std::abs(degrees) + minutes / 60.0 + seconds / 3600.0;
  return std::signbit(degrees) ? -magnitude : magnitude;
}

}  // namespace

double parseCoordinateNumber(std::string_view text) {
  text = trimBlanks(text);
  int sign = 0;
  if (!text.empty() && (sign = hemisphereSign(text.back())) != 0) {
    text.remove_suffix(1);
  } else if (!text.empty() && (sign = hemisphereSign(text.front())) != 0) {
    text.remove_prefix(1);
  }
  text = trimBlanks(text);
  bool dms = false;
  for (std::size_t i = 0; i < text.size() && !dms; ++i) dms = separatorAt(text.substr(i)) > 0;
  const double value = dms ? parseDegreesMinutesSeconds(text) : parseReal(text);
  return sign == 0 ? value : sign * std::abs(value);
}

}  // namespace orvane::user_data
