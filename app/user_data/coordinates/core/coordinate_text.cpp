/*
 * Turns typed or pasted text into a point, by two separate routes. parseCoordinateText normalises
 * the text and offers it to one notation reader after another; parseCoordinatePoint is the same
 * without the form. parseCoordinateEntryText splits a pair into two values itself, fills empty
 * ones from defaults and checks their ranges, and parseCoordinateFields builds on it by joining
 * two fields and trying both orders. Text that does not read comes back as an empty optional.
 */
#include "user_data/coordinates/core/coordinate_text.h"

#include <cmath>
#include <string>

#include "base/text_trim.h"
#include "user_data/coordinates/core/coordinate_number.h"
#include "user_data/coordinates/core/grid_reference_text.h"
#include "user_data/coordinates/core/hemisphere_coordinate_parser.h"
#include "user_data/coordinates/core/plus_code_text.h"
#include "user_data/coordinates/core/prefixed_decimal_pair.h"

namespace orvane::user_data {
namespace {

// Counts the control characters as blank too. The unsigned cast is needed because UTF-8 bytes can
// be negative as char and would otherwise be trimmed away as blanks.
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
  // A comma or semicolon is looked for first. A blank alone does not split, since it also parts
  // degrees from minutes within one value.
  const std::size_t separator = text.find_first_of(",;");
  if (separator != std::string_view::npos) {
    separatorLength = 1;
    return separator;
  }
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    // The letter must touch its number and have a blank behind it. In "35.5N 139E" the N at 4
    // gives position 5 with separator length 0, so it stays with the latitude and still sets its
    // sign.
    if (!isBlank(text[i - 1]) && isLatitudeLetter(text[i]) && isBlank(text[i + 1])) {
      separatorLength = 0;
      return i + 1;
    }
  }
  return std::string_view::npos;
}

// An empty text takes the fallback, which must then pass the same range test as a typed value. The
// number reader reports bad text by throwing; that is turned into an empty answer here.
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
  // The finite test is needed beside the limit: a NaN compares false with everything and would
  // pass `> limit`.
  if (!std::isfinite(value) || std::fabs(value) > limit) return std::nullopt;
  return value;
}

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, or the loop would not end.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

}  // namespace

std::optional<common::GeoPoint> parseCoordinateEntryText(std::string_view text, double defaultLatitude,
                                                    double defaultLongitude) {
  text = withoutEnclosingBrackets(text);
  if (text.empty()) return std::nullopt;
  std::size_t separatorLength = 0;
  const std::size_t split = splitPosition(text, separatorLength);
  if (split == std::string_view::npos) return std::nullopt;
  // One side may be missing: ", 139.7" splits at 0, so the latitude takes its default and the
  // longitude reads as 139.7. A wholly empty text was already refused above.
  const auto latitude = readValue(text.substr(0, split), defaultLatitude, 90);
  const auto longitude = readValue(text.substr(split + separatorLength), defaultLongitude, 180);
  if (!latitude || !longitude) return std::nullopt;
  return common::GeoPoint{*latitude, *longitude};
}

std::optional<ParsedCoordinate> parseCoordinateText(std::string_view text, std::optional<double> referenceLatitude,
                                                    std::optional<double> referenceLongitude) {
  text = base::trimmedText(text);
  if (text.size() >= 2) {
    const char first = text.front();
    const char last = text.back();
    if ((first == '(' && last == ')') || (first == '[' && last == ']') || (first == '{' && last == '}')) {
      text = text.substr(1, text.size() - 2);
    }
  }
  // A copy is needed because the replacements change lengths. `body` is a view into it, so
  // `normal` must stay alive and unchanged while the readers run.
  std::string normal(text);
  replaceAll(normal, "\xC2\xA0", " ");      // no-break space
  replaceAll(normal, "\xE2\x80\x87", " ");  // figure space
  replaceAll(normal, "\xE2\x80\xAF", " ");  // narrow no-break space
  replaceAll(normal, "\xEF\xBC\x8C", ",");  // full-width comma
  replaceAll(normal, "\xE2\x88\x92", "-");  // minus sign
  // Trimmed a second time, since special spaces at the ends or just inside the brackets have only
  // now become plain ones.
  const std::string_view body = base::trimmedText(normal);
  if (body.empty()) return std::nullopt;
  if (auto point = parsePrefixedDecimalPair(body)) return point;
  if (auto point = readPlusCode(body, referenceLatitude, referenceLongitude)) return point;
  if (auto point = readMaidenhead(body)) return point;
  // readMgrs gives only a position, so the form label is added here.
  if (const auto mgrs = readMgrs(body)) {
    ParsedCoordinate point;
    point.latitude = mgrs->latitude;
    point.longitude = mgrs->longitude;
    point.form = "MGRS";
    return point;
  }
  if (auto point = readUtm(body)) return point;
  if (auto point = readKCode(body)) return point;
  auto point = parseHemisphereCoordinate(body);
  if (point && (point->form == "GCJ-02" || point->form == "BD-09")) {
    // The plain pair reader answers in GCJ-02 (BD-09 converted to it); the
    // result is WGS-84 like every other form's.
    const auto form = point->form;
    // The GCJ-02 shift is used for both forms, because a BD-09 pair has already been brought to
    // GCJ-02 by its reader.
    const auto wgs = applyTextDatum(CoordinateDatumPrefix::gcj02, point->latitude, point->longitude);
    point->latitude = wgs.latitude;
    point->longitude = wgs.longitude;
    point->form = form;
  }
  return point;
}

std::optional<common::GeoPoint> parseCoordinatePoint(std::string_view text) {
  const auto point = parseCoordinateText(text);
  if (!point) return std::nullopt;
  return common::GeoPoint{point->latitude, point->longitude};
}

std::optional<common::GeoPoint> parseCoordinateFields(std::string_view latitudeText, std::string_view longitudeText,
                                                      const common::GeoPoint& initial) {
  latitudeText = trimBlanks(latitudeText);
  longitudeText = trimBlanks(longitudeText);
  if (latitudeText.empty() || longitudeText.empty()) return std::nullopt;
  const std::string latitudeFirst = std::string(latitudeText) + ", " + std::string(longitudeText);
  // The typed order wins whenever it reads. "139.7" and "35.5" fail as latitude first because
  // 139.7 is above 90, and then read swapped; "80" and "35" keep latitude 80, since both orders
  // would fit.
  if (auto point = parseCoordinateEntryText(latitudeFirst, initial.latitude, initial.longitude)) return point;
  const std::string longitudeFirst = std::string(longitudeText) + ", " + std::string(latitudeText);
  return parseCoordinateEntryText(longitudeFirst, initial.latitude, initial.longitude);
}

}  // namespace orvane::user_data
