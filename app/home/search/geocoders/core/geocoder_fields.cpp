/*
 * Reads loosely typed JSON fields and does the small text work that the place answer parsers
 * share. The field readers look a member up through memberOf, which turns a non-map or a missing
 * key into a null pointer, and then convert what they found, so callers can read nested fields
 * without checking each level first. Numbers sent as text pass through trimmedValueText into
 * parseDecimal. Apart from one constant empty map the functions keep no state.
 */
#include "home/search/geocoders/core/geocoder_fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "base/number_text.h"
#include "base/text_trim.h"
#include "base/unicode_text.h"

namespace orvane::home {
namespace {

// mapField returns a reference, so its fallback has to outlive the call; one static map serves all
// callers.
const nlohmann::json& emptyMap() {
  static const nlohmann::json value = nlohmann::json::object();
  return value;
}

// The pointer leads into `object` and holds only as long as that value lives unchanged.
const nlohmann::json* memberOf(const nlohmann::json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

// A decimal number as the services write it: optional sign, digits with an
// optional fraction and exponent; also the words NaN and Infinity.
std::optional<double> parseDecimal(std::string_view text) {
  text = base::trimmedText(text);
  if (text.empty()) return std::nullopt;
  std::string_view body = text;
  bool negative = false;
  // The sign is taken off by hand because from_chars does not accept a leading plus.
  if (body.front() == '+' || body.front() == '-') {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  if (body == "Infinity") {
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  if (body == "NaN") return std::numeric_limits<double>::quiet_NaN();
  // from_chars does accept a minus, so without this test "+-5" would read as -5. A lone sign
  // leaves an empty body and gives none.
  if (body.empty() || body.front() == '+' || body.front() == '-') return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
  // The whole text must be used up: "12.5 km" stops at the space and gives none, and so does
  // "1e999", which is out of range for a double.
  if (error != std::errc() || end != body.data() + body.size()) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace

std::string trimmedValueText(const nlohmann::json& value) {
  std::string text;
  if (value.is_string()) {
    // Taken directly, since dump() would put quotes around the text and escape characters in it.
    text = value.get_ref<const std::string&>();
  } else if (value.is_number_integer()) {
    text = value.dump();
  } else if (value.is_number_float()) {
    text = base::shortestDoubleText(value.get<double>());
  } else if (value.is_null()) {
    return {};
  } else {
    text = value.dump();
  }
  return std::string(base::trimmedText(text));
}

std::string trimmedField(const nlohmann::json& object, std::string_view key) {
  const nlohmann::json* member = memberOf(object, key);
  return member ? trimmedValueText(*member) : std::string();
}

std::optional<double> numberOfValue(const nlohmann::json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_null()) return std::nullopt;
  // The text " 39.9 " gives 39.9, while a truth value becomes "true" and reads as no number. NaN
  // and infinity can come out of here, so a caller that needs a finite number has to check.
  return parseDecimal(trimmedValueText(value));
}

std::optional<double> numberField(const nlohmann::json& object, std::string_view key) {
  const nlohmann::json* member = memberOf(object, key);
  return member ? numberOfValue(*member) : std::nullopt;
}

std::optional<std::string> nonEmptyTextField(const nlohmann::json& object, std::string_view key) {
  const nlohmann::json* member = memberOf(object, key);
  if (!member || !member->is_string()) return std::nullopt;
  std::string text(base::trimmedText(member->get_ref<const std::string&>()));
  if (text.empty()) return std::nullopt;
  return text;
}

const nlohmann::json& mapField(const nlohmann::json& object, std::string_view key) {
  const nlohmann::json* member = memberOf(object, key);
  return member && member->is_object() ? *member : emptyMap();
}

bool containsChineseCharacter(std::string_view text, bool compatibilityIdeographs) {
  // The ranges are code points, so the UTF-8 bytes are decoded first. Ideographs above U+FFFF,
  // such as U+20000, do not count.
  for (const char32_t c : base::decodeUtf8(text)) {
    if ((c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF)) return true;
    if (compatibilityIdeographs && c >= 0xF900 && c <= 0xFAFF) return true;
  }
  return false;
}

std::string joinDistinctParts(const std::vector<std::optional<std::string>>& parts) {
  std::vector<std::string> seen;
  std::string joined;
  for (const auto& part : parts) {
    if (!part || part->empty()) continue;
    // Compares with all earlier parts, not just the last one: "A", "B", "A" gives "AB".
    if (std::find(seen.begin(), seen.end(), *part) != seen.end()) continue;
    seen.push_back(*part);
    joined += *part;
  }
  return joined;
}

std::optional<std::string> regionAddressSubtitle(const std::string& region, const std::optional<std::string>& address,
                                                 bool dropAddressEqualToRegion) {
  std::string subtitle = region;
  // With region and address both "北京市" the flag gives "北京市"; without it the line is "北京市 · 北京市".
  if (address && !(dropAddressEqualToRegion && *address == region)) {
    if (!subtitle.empty()) subtitle += " · ";
    subtitle += *address;
  }
  if (subtitle.empty()) return std::nullopt;
  return subtitle;
}

std::vector<std::string> splitTrimmed(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  // `start` may equal the size, which happens after a trailing separator: for "a," the second
  // round takes an empty piece, drops it and moves `start` to 3, ending the loop.
  while (start <= text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view piece = base::trimmedText(text.substr(start, end - start));
    if (!piece.empty()) pieces.emplace_back(piece);
    start = end + 1;
  }
  return pieces;
}

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Bytes of multi-byte UTF-8 characters lie outside A to Z, so Chinese text passes through
    // unchanged.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string asciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace orvane::home
