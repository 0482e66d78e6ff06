/*
 * Turns loosely typed JSON values into integers, flags, text lists and ratings, with none, false,
 * an empty list or 0 standing for what cannot be read. Numbers, texts and lists each take their
 * own branch, and the texts are trimmed by one shared helper, except for flags. readMarkerRating
 * only finds the value; readLooseInt then interprets it.
 */
#include "common/markers/core/marker_loose_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace orvane::common::inline markers {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The result is a view into the caller's text, which has to outlive it.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A text comes without its JSON quotes; any other value as its JSON form, so 3 gives "3" and true
// gives "true".
template <class Json>
std::string textForm(const Json& value) {
  return value.is_string() ? value.template get<std::string>() : value.dump();
}

// A double truncated toward zero into the integer range; none when it does not fit.
std::optional<std::int64_t> truncated(double value) {
  // NaN and the infinities have no integer form.
  if (!std::isfinite(value)) return std::nullopt;
  const double whole = std::trunc(value);
  // Converting a double outside the integer range is undefined, so the limit sits slightly inside
  // the true one of about 9.223e18.
  if (whole < -9.2e18 || whole > 9.2e18) return std::nullopt;
  return static_cast<std::int64_t>(whole);
}

}  // namespace

template <class Json>
std::optional<std::int64_t> readLooseInt(const Json& value) {
  if (value.is_number_integer()) {
    // Unsigned values count as integers too, and one above the signed maximum would turn negative
    // in the cast, so it gives none.
    if (value.is_number_unsigned()) {
      const auto unsignedValue = value.template get<std::uint64_t>();
      if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
      return static_cast<std::int64_t>(unsignedValue);
    }
    return value.template get<std::int64_t>();
  }
  if (value.is_number()) return truncated(value.template get<double>());
  if (!value.is_string()) return std::nullopt;
  std::string_view text = trimmed(value.template get_ref<const std::string&>());
  // std::from_chars accepts a leading minus but no plus.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t parsed = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // The whole text has to be used up: " +42 " gives 42, while "42 m" and "4.5" give none, as does
  // a number too large for 64 bits.
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  return parsed;
}

template <class Json>
bool readLooseFlag(const Json& value) {
  if (value.is_boolean()) return value.template get<bool>();
  if (value.is_number()) return value.template get<double>() != 0;
  if (!value.is_string()) return false;
  std::string text = value.template get<std::string>();
  if (text == "1") return true;
  // Folds only ASCII letters, independent of the C locale, so "TRUE" counts as true.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return text == "true";
}

template <class Json>
std::vector<std::string> parseStringList(const Json& value) {
  std::vector<std::string> out;
  if (value.is_array()) {
    for (const Json& entry : value) {
      // Without this a null entry would be listed as the text "null".
      if (entry.is_null()) continue;
      const std::string text = textForm(entry);
      // The view points into `text`, which therefore has to be a named local and not a temporary.
      const std::string_view piece = trimmed(text);
      if (!piece.empty()) out.emplace_back(piece);
    }
    return out;
  }
  if (!value.is_string()) return out;
  const std::string& text = value.template get_ref<const std::string&>();
  std::size_t start = 0;
  // After a trailing separator start equals the size; that is still a valid substr position and
  // gives an empty piece. "a, b;;c;" gives a, b and c.
  while (start <= text.size()) {
    const std::size_t end = text.find_first_of("\n,;", start);
    const std::string_view piece =
        trimmed(std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (!piece.empty()) out.emplace_back(piece);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

template <class Json>
int readMarkerRating(const Json& data, int position) {
  // The position is checked before it is used as an array index below.
  if (!data.is_object() || position < 0 || position >= static_cast<int>(kMarkerRatingAttributes.size())) return 0;
  const Json* value = nullptr;
  static const Json kMissing;
  // A key that is present decides even when its value is unreadable: {"scenic": null, "r1": 4}
  // gives 0 for position 0.
  if (const auto found = data.find(std::string(kMarkerRatingAttributes[static_cast<std::size_t>(position)]));
      found != data.end()) {
    value = &*found;
  } else if (const auto ratings = data.find("ratings");
             ratings != data.end() && ratings->is_array() && ratings->size() > static_cast<std::size_t>(position)) {
    value = &(*ratings)[static_cast<std::size_t>(position)];
  } else {
    // For position 2 the order is "r3", "rating2", "rating3", and the first key present ends the
    // search.
    for (const std::string& key : {"r" + std::to_string(position + 1), "rating" + std::to_string(position),
                                   "rating" + std::to_string(position + 1)}) {
      if (const auto found = data.find(key); found != data.end()) {
        value = &*found;
        break;
      }
    }
  }
  const std::optional<std::int64_t> rating = readLooseInt(value ? *value : kMissing);
  // A value beyond the range of int becomes 0 and is not cut down to its low bits.
  if (!rating || *rating < std::numeric_limits<int>::min() || *rating > std::numeric_limits<int>::max()) return 0;
  return static_cast<int>(*rating);
}

// The templates are defined in this source file, so a further JSON type needs its own
// instantiations here, or its callers fail to link.
template std::optional<std::int64_t> readLooseInt(const nlohmann::json&);
template std::optional<std::int64_t> readLooseInt(const nlohmann::ordered_json&);
template bool readLooseFlag(const nlohmann::json&);
template bool readLooseFlag(const nlohmann::ordered_json&);
template std::vector<std::string> parseStringList(const nlohmann::json&);
template std::vector<std::string> parseStringList(const nlohmann::ordered_json&);
template int readMarkerRating(const nlohmann::json&, int);
template int readMarkerRating(const nlohmann::ordered_json&, int);

}  // namespace orvane::common::markers
