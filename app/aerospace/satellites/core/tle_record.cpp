#include "aerospace/satellites/core/tle_record.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "aerospace/satellites/core/tle_text.h"
#include "base/text_trim.h"

namespace orvane::aerospace {
namespace {

// A decimal number with optional sign, point and exponent; surrounding white
// space is ignored. Non-finite values are refused: they would only poison the
// propagator.
double readNumber(std::string_view field) {
  std::string_view text = base::trimmedText(field);
  std::string_view digits = text;
  if (digits.starts_with('+')) digits.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (digits.empty() || digits.starts_with('+') || error != std::errc() || end != digits.data() + digits.size() ||
      !std::isfinite(value)) {
    throw TleFormatError("Invalid number \"" + std::string(text) + "\"");
  }
  return value;
}

// Characters `first` to `last` (1-based, inclusive) of `line`; a line too
// short for them throws std::out_of_range.
std::string_view column(std::string_view line, std::size_t first, std::size_t last) {
  if (line.size() < last) {
    throw std::out_of_range("TLE line of " + std::to_string(line.size()) + " characters has no column " +
                            std::to_string(first) + "-" + std::to_string(last));
  }
  return line.substr(first - 1, last - first + 1);
}

// The exponent field: sign, five mantissa digits with an implied leading
// point, and a two-character signed power of ten.
double readExponentField(std::string_view field) {
  std::string text;
  text += field[0];
  text += "0.";
  text += field.substr(1, 5);
  text += 'e';
  text += base::trimmedText(field.substr(6, 2));
  return readNumber(text);
}

// The epoch field, YYDDD.DDDDDDDD: a two-digit year and a day of that year.
// A field outside that form is refused, since it would put every instant
// centuries or more from the epoch, which the deep-space integration walks
// step by step.
double readEpochField(std::string_view field) {
  const double epoch = readNumber(field);
  if (epoch < 0 || epoch >= 100000 || epoch - 1000 * std::floor(epoch / 1000) >= 367) {
    throw TleFormatError("Invalid epoch \"" + std::string(base::trimmedText(field)) + "\"");
  }
  return epoch;
}

}  // namespace

TleElements readTleElements(std::string_view text) {
  const std::vector<std::string> lines = prepareTleLines(text);
  if (lines.size() != 2 && lines.size() != 3) {
    throw TleFormatError("Invalid TLE file (found " + std::to_string(lines.size()) + " lines)");
  }
  const std::string_view line1 = lines[lines.size() - 2];
  const std::string_view line2 = lines[lines.size() - 1];
  TleElements elements;
  elements.epoch = readEpochField(column(line1, 19, 32));
  elements.bstar = readExponentField(column(line1, 54, 61));
  elements.inclination = readNumber(column(line2, 9, 16));
  elements.rightAscensionOfAscendingNode = readNumber(column(line2, 18, 25));
  elements.eccentricity = readNumber("0." + std::string(base::trimmedText(column(line2, 27, 33))));
  elements.argumentOfPerigee = readNumber(column(line2, 35, 42));
  elements.meanAnomaly = readNumber(column(line2, 44, 51));
  elements.meanMotion = readNumber(column(line2, 53, 63));
  return elements;
}

std::int64_t tleCatalogNumber(const TleRecord& record) {
  const std::string_view field = base::trimmedText(column(record.line1, 3, 7));
  std::string_view digits = field;
  if (digits.starts_with('+')) digits.remove_prefix(1);
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (digits.empty() || digits.starts_with('+') || error != std::errc() || end != digits.data() + digits.size()) {
    throw TleFormatError("Invalid catalogue number \"" + std::string(field) + "\"");
  }
  return number;
}

nlohmann::ordered_json customTleToJson(const CustomTle& custom) {
  nlohmann::ordered_json json;
  json["name"] = custom.tle.name;
  json["line1"] = custom.tle.line1;
  json["line2"] = custom.tle.line2;
  return json;
}

}  // namespace orvane::aerospace
