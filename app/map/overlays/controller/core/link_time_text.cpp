/*
 * Sorts a link's time text into an instant or a zone-less wall-clock reading. Long runs of digits
 * are read directly as milliseconds; everything else goes through the date parser, whose UTC flag
 * then decides which of the two alternatives is returned.
 */
#include "map/overlays/controller/core/link_time_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "base/date_time.h"

namespace orvane::map {
namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<LinkTimeText> readLinkTimeText(std::string_view text) {
  text = trimmed(text);
  // Has to precede the digit test, since std::all_of is true for an empty range.
  if (text.empty()) return std::nullopt;
  const bool digitsOnly = std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  // Eight digits are a compact date ("20250614"), longer runs epoch milliseconds.
  if (digitsOnly && text.size() > 8) {
    std::int64_t ms = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
    // A run of digits too long for 64 bits makes from_chars report an error and is refused, not
    // cut short.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // DateTime's limit is in microseconds, hence the division by 1000; a larger value would leave
    // its range once converted.
    if (ms > base::DateTime::kMaxMicrosecondsSinceEpoch / 1000) return std::nullopt;
    return LinkTimeText{ms};
  }
  const std::optional<base::DateTime> parsed = base::DateTime::tryParse(text);
  if (!parsed) return std::nullopt;
  // DateTime::parse answers UTC exactly when the text names a zone.
  if (parsed->isUtc()) return LinkTimeText{parsed->millisecondsSinceEpoch()};
  // Without a zone the text fixes no instant, so the clock fields are handed on for the caller to
  // resolve.
  return LinkTimeText{base::WallClock::of(*parsed)};
}

}  // namespace orvane::map
