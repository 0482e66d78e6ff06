#include "user_data/offline_markers/core/photo_sphere.h"

#include <charconv>
#include <cstddef>
#include <string>

namespace orvane::user_data {
namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::size_t skipSpaces(std::string_view text, std::size_t at) {
  while (at < text.size() && isSpace(text[at])) ++at;
  return at;
}

// Where the value after a property name at `at` starts: white space, ">" or
// "=", white space, an optional quote, white space; npos when the separator
// is missing.
std::size_t valueStart(std::string_view text, std::size_t at) {
  at = skipSpaces(text, at);
  if (at >= text.size() || (text[at] != '>' && text[at] != '=')) return std::string_view::npos;
  at = skipSpaces(text, at + 1);
  if (at < text.size() && (text[at] == '"' || text[at] == '\'')) ++at;
  return skipSpaces(text, at);
}

bool hasEquirectangularProjection(std::string_view text) {
  constexpr std::string_view kName = "gpano:projectiontype";
  constexpr std::string_view kValue = "equirectangular";
  for (std::size_t found = text.find(kName); found != std::string_view::npos; found = text.find(kName, found + 1)) {
    const std::size_t value = valueStart(text, found + kName.size());
    if (value != std::string_view::npos && text.substr(value, kValue.size()) == kValue) return true;
  }
  return false;
}

std::optional<double> poseHeading(std::string_view text) {
  constexpr std::string_view kName = "gpano:poseheadingdegrees";
  for (std::size_t found = text.find(kName); found != std::string_view::npos; found = text.find(kName, found + 1)) {
    const std::size_t value = valueStart(text, found + kName.size());
    if (value == std::string_view::npos) continue;
    std::size_t end = value;
    if (end < text.size() && text[end] == '-') ++end;
    const std::size_t digits = end;
    while (end < text.size() && ((text[end] >= '0' && text[end] <= '9') || text[end] == '.')) ++end;
    if (end == digits) continue;  // no number here: the first full match may come later
    const std::string_view number = text.substr(value, end - value);
    double heading = 0;
    const auto [stop, error] = std::from_chars(number.data(), number.data() + number.size(), heading);
    if (error != std::errc() || stop != number.data() + number.size()) return std::nullopt;
    return heading;
  }
  return std::nullopt;
}

}  // namespace

PhotoSphereInfo detectPhotoSphere(std::string_view bytes) {
  // Names and values are ASCII: folding the ASCII letters is the case-blind match.
  std::string text(bytes);
  for (char& c : text) c = lowerAscii(c);
  return {.isEquirectangular = hasEquirectangularProjection(text), .poseHeadingDegrees = poseHeading(text)};
}

}  // namespace orvane::user_data
