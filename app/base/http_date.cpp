#include "base/http_date.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <vector>

namespace orvane::base {
namespace {

std::vector<std::string_view> splitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::optional<std::int64_t> wholeNumber(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

}  // namespace

std::optional<DateTime> parseHttpDate(std::optional<std::string_view> header) {
  if (!header) return std::nullopt;
  const auto parts = splitAt(*header, ' ');
  if (parts.size() != 6 || parts[5] != "GMT") return std::nullopt;
  static constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::int64_t month = 0;
  while (month < 12 && kMonths[static_cast<std::size_t>(month)] != parts[2]) ++month;
  if (month == 12) return std::nullopt;
  const auto clock = splitAt(parts[4], ':');
  if (clock.size() != 3) return std::nullopt;
  const auto day = wholeNumber(parts[1]);
  const auto year = wholeNumber(parts[3]);
  const auto hours = wholeNumber(clock[0]);
  const auto minutes = wholeNumber(clock[1]);
  const auto seconds = wholeNumber(clock[2]);
  if (!day || !year || !hours || !minutes || !seconds) return std::nullopt;
  // Out-of-range fields would carry over into another instant.
  if (*day < 1 || *day > 31 || *hours > 23 || *minutes > 59 || *seconds > 60 || *year > 9999) return std::nullopt;
  return DateTime::utc(*year, month + 1, *day, *hours, *minutes, *seconds);
}

}  // namespace orvane::base
