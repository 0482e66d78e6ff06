/*
 * Turns the text of KML numbers, colours and coordinates into checked values, and point lists into
 * closed rings. Coordinate text passes through feed, which holds back non-ASCII bytes until it is
 * clear whether they sit at an end of the text, then take, which decides character by character
 * where a tuple stops, then emit, which hands the tuple to the callback. finish must come last,
 * since no character follows the final tuple to release it. parseKmlTuple reads one such tuple and
 * rejects positions that are not on the globe.
 */
#include "map/regions/core/kml_coordinates.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "base/text_trim.h"

namespace orvane::map {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::vector<std::string_view> splitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The number parser lets NaN and infinity through, so the finite checks are needed here. The
// limits are inclusive: 180 and -90 pass.
bool usableCoordinate(std::optional<double> longitude, std::optional<double> latitude) {
  return longitude && latitude && std::isfinite(*longitude) && std::isfinite(*latitude) &&
         std::abs(*longitude) <= 180 && std::abs(*latitude) <= 90;
}

}  // namespace

std::optional<double> parseKmlNumber(std::string_view text) {
  text = base::trimmedText(text);
  if (text.empty()) return std::nullopt;
  bool negative = false;
  std::string_view body = text;
  if (body.front() == '+' || body.front() == '-') {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  if (body == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (body == "Infinity") return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  // from_chars would also take "inf", "nan" and hexadecimal spellings, which
  // no KML writer produces: only digits, '.', and an exponent get through.
  if (body.empty() || !(std::isdigit(static_cast<unsigned char>(body.front())) || body.front() == '.')) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Too large reads as infinity (callers reject it), too small as zero.
    const std::size_t exponent = body.find_first_of("eE");
    // from_chars reports overflow and underflow with the same error, so the exponent's sign tells
    // them apart: "1e-400" gives 0 and "1e400" gives infinity.
    const bool tiny = exponent != std::string_view::npos && exponent + 1 < body.size() && body[exponent + 1] == '-';
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
  } else if (error != std::errc{}) {
    return std::nullopt;
  }
  // The whole text must be used up, so "12.5m" gives none, not 12.5.
  if (end != body.data() + body.size()) return std::nullopt;
  return negative ? -value : value;
}

std::uint32_t parseKmlColor(std::optional<std::string_view> text, std::uint32_t fallback) {
  if (!text) return fallback;
  const std::string_view trimmed = base::trimmedText(*text);
  if (trimmed.size() != 8) return fallback;
  for (char c : trimmed) {
    if (!isHexDigit(c)) return fallback;
  }
  std::uint32_t value = 0;
  std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value, 16);
  // Red and blue change places: "7f0000ff" has alpha 7f and red ff, and comes out as 0x7FFF0000.
  const std::uint32_t alpha = (value >> 24) & 0xFFu;
  const std::uint32_t blue = (value >> 16) & 0xFFu;
  const std::uint32_t green = (value >> 8) & 0xFFu;
  const std::uint32_t red = value & 0xFFu;
  return (alpha << 24) | (red << 16) | (green << 8) | blue;
}

std::vector<std::string> splitKmlCoordinates(std::optional<std::string_view> text) {
  std::vector<std::string> tuples;
  KmlTupleSplitter splitter([&](std::string_view tuple) { tuples.emplace_back(tuple); });
  splitter.feed(text.value_or(std::string_view{}));
  splitter.finish();
  return tuples;
}

KmlTupleSplitter::KmlTupleSplitter(std::function<void(std::string_view)> onTuple) : onTuple_(std::move(onTuple)) {}

void KmlTupleSplitter::feed(std::string_view piece) {
  for (char c : piece) {
    const bool plain = static_cast<unsigned char>(c) < 0x80 && !isBlank(c);
    // An ASCII blank on its own goes straight to take, but once a non-ASCII byte is held the
    // blanks after it are held too, so the run keeps its order and can be trimmed as one.
    if (!plain && (held_.empty() ? static_cast<unsigned char>(c) >= 0x80 : true)) {
      held_ += c;
      continue;
    }
    if (!held_.empty()) {
      // Followed by a plain character, so not the text's end: only its start
      // is trimmed.
      std::string held = std::move(held_);
      held_.clear();
      // The 'x' shields the end of the held run from trimming and is cut off again before the
      // bytes are passed on.
      held += 'x';
      std::string_view kept = leading_ ? base::trimmedText(held) : std::string_view(held);
      kept.remove_suffix(1);
      for (char k : kept) take(k);
    }
    take(c);
  }
}

void KmlTupleSplitter::finish() {
  if (!held_.empty()) {
    // The text's end: Unicode spaces there are trimmed, as they are at its start.
    std::string held = (leading_ ? std::string() : std::string("x")) + held_;
    held_.clear();
    std::string_view kept = base::trimmedText(held);
    // Once the tuple text has begun, the 'x' put in front kept spaces at the start of the held run
    // from being trimmed; it must not reach the tuple itself.
    if (!leading_) kept.remove_prefix(1);
    for (char k : kept) take(k);
  }
  emit();
}

// For "1,2 3 , 4" the blank after 2 is only noted, and the 3 then emits "1,2". The comma cancels
// the blank noted after 3, and the blank after the comma is ignored, which gives "3,4".
void KmlTupleSplitter::take(char c) {
  if (isBlank(c)) {
    // Blanks next to a comma belong to the tuple ("10.0 , 45.0"), not between tuples.
    if (!afterComma_) blankPending_ = true;
    return;
  }
  leading_ = false;
  if (c == ',') {
    blankPending_ = false;
    afterComma_ = true;
    tuple_ += c;
    return;
  }
  if (blankPending_) emit();
  blankPending_ = false;
  afterComma_ = false;
  tuple_ += c;
}

void KmlTupleSplitter::emit() {
  // The view points into tuple_, which is cleared next, so a callback that keeps the tuple must
  // copy it, as splitKmlCoordinates does.
  if (!tuple_.empty()) onTuple_(tuple_);
  tuple_.clear();
}

std::optional<KmlTuple> parseKmlTuple(std::string_view tuple) {
  const auto parts = splitAt(tuple, ',');
  if (parts.size() < 2) return std::nullopt;
  const auto longitude = parseKmlNumber(parts[0]);
  const auto latitude = parseKmlNumber(parts[1]);
  if (!usableCoordinate(longitude, latitude)) return std::nullopt;
  KmlTuple read{{*latitude, *longitude}, parts.size() >= 3, std::nullopt};
  // An unreadable third part still counts as written: "10,45,x" gives hasAltitude true and no
  // altitude. Further parts are ignored.
  if (read.hasAltitude) {
    const auto altitude = parseKmlNumber(parts[2]);
    if (altitude && std::isfinite(*altitude)) read.altitude = altitude;
  }
  return read;
}

std::vector<common::GeoPoint> closedKmlRing(std::vector<common::GeoPoint> ring, bool clockwise) {
  std::vector<std::pair<double, double>> distinct;
  for (const auto& point : ring) distinct.emplace_back(point.latitude, point.longitude);
  std::sort(distinct.begin(), distinct.end());
  // This also catches an empty ring, so front() and back() below are valid. Only the copy is
  // sorted; ring keeps its file order.
  if (std::unique(distinct.begin(), distinct.end()) - distinct.begin() < 3) return {};
  if (!(ring.back() == ring.front())) ring.push_back(ring.front());
  double sum = 0;
  for (std::size_t i = 1; i < ring.size(); ++i) {
    // The shoelace sum, twice the signed area with longitude as x: the (longitude, latitude)
    // points (0,0), (1,0), (1,1) give 1, positive for counter-clockwise. The ring must be closed
    // before this, or its last edge would be left out.
    sum += ring[i - 1].longitude * ring[i].latitude - ring[i].longitude * ring[i - 1].latitude;
  }
  const bool isClockwise = sum < 0;  // a NaN sum compares false: counter-clockwise
  if (isClockwise != clockwise) std::reverse(ring.begin(), ring.end());
  return ring;
}

}  // namespace orvane::map
