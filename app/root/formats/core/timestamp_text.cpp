#include "root/formats/core/timestamp_text.h"

#include <charconv>
#include <cstdint>

#include "base/text_trim.h"

namespace orvane::root {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "-?\d+"
bool isWholeNumber(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (text.empty()) return false;
  for (char c : text) {
    if (!isDigit(c)) return false;
  }
  return true;
}

// "[+-]\d{2}:?\d{2}$"
bool endsWithOffset(std::string_view text) {
  const auto offsetAt = [&](std::size_t length, bool colon) {
    if (text.size() < length) return false;
    const std::string_view tail = text.substr(text.size() - length);
    if (tail[0] != '+' && tail[0] != '-') return false;
    const std::string_view digits = tail.substr(1, 2);
    const std::string_view minutes = tail.substr(colon ? 4 : 3, 2);
    if (colon && tail[3] != ':') return false;
    return isDigit(digits[0]) && isDigit(digits[1]) && isDigit(minutes[0]) && isDigit(minutes[1]);
  };
  return offsetAt(6, true) || offsetAt(5, false);
}

}  // namespace

bool isZonelessDateTimeText(std::string_view text) {
  const std::string_view t = base::trimmedText(text);
  if (t.empty() || isWholeNumber(t)) return false;
  if (t.back() == 'Z') return false;
  return !endsWithOffset(t);
}

std::optional<base::DateTime> parseTimestamp(std::string_view text) {
  const std::string_view t = base::trimmedText(text);
  if (t.empty()) return std::nullopt;
  if (isWholeNumber(t)) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (error != std::errc() || end != t.data() + t.size()) return std::nullopt;
    const std::size_t digits = t.size() - (t.front() == '-' ? 1 : 0);
    std::int64_t milliseconds = value;
    if (digits <= 10) {
      // Ten digits or fewer are seconds; they always fit in milliseconds.
      milliseconds = value * 1000;
    }
    if (milliseconds > base::DateTime::kMaxMicrosecondsSinceEpoch / 1000 ||
        milliseconds < base::DateTime::kMinMicrosecondsSinceEpoch / 1000) {
      return std::nullopt;
    }
    return base::DateTime::fromMillisecondsSinceEpoch(milliseconds, false);
  }
  if (isZonelessDateTimeText(t)) return std::nullopt;
  const std::optional<base::DateTime> parsed = base::DateTime::tryParse(t);
  if (!parsed) return std::nullopt;
  return parsed->isUtc() ? parsed->toLocal() : *parsed;
}

}  // namespace orvane::root
