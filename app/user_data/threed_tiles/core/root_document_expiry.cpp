/*
 * Works out until when a root document may be reused, from its HTTP caching fields, and checks
 * whether a body has the outer shape of a tileset. The expiry is none as soon as a directive or
 * vary forbids reuse, or unless exactly one max-age can be read. Age and delay are then taken off
 * that lifetime, the result is capped, and a safety margin comes off last. Cache-control is
 * lowered and split once, and the later checks rely on that form.
 */
#include "user_data/threed_tiles/core/root_document_expiry.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

#include "base/http_date.h"
#include "base/json_parse.h"
#include "base/text_trim.h"

namespace orvane::user_data {
namespace {

using Clock = std::chrono::system_clock;

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Empty parts are kept, so an empty text gives one empty part. Commas inside quotes split as well.
std::vector<std::string> trimmedParts(std::string_view text) {
  std::vector<std::string> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(',', start);
    parts.emplace_back(base::trimmedText(text.substr(start, end == std::string_view::npos ? end : end - start)));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The digits of a directive of the form max-age = "digits" (quotes
// optional, each on its own), or none.
std::optional<std::string_view> maxAgeDigits(std::string_view directive) {
  constexpr std::string_view kName = "max-age";
  // Expects a directive already lowered and trimmed; "Max-Age=60" or a leading space would not
  // match.
  if (!directive.starts_with(kName)) return std::nullopt;
  std::size_t i = kName.size();
  while (i < directive.size() && isSpace(directive[i])) ++i;
  // Also turns away longer names that merely begin with max-age, such as "max-age-x=5".
  if (i == directive.size() || directive[i] != '=') return std::nullopt;
  ++i;
  while (i < directive.size() && isSpace(directive[i])) ++i;
  if (i < directive.size() && directive[i] == '"') ++i;
  const std::size_t digitsStart = i;
  while (i < directive.size() && directive[i] >= '0' && directive[i] <= '9') ++i;
  if (i == digitsStart) return std::nullopt;
  const std::string_view digits = directive.substr(digitsStart, i - digitsStart);
  if (i < directive.size() && directive[i] == '"') ++i;
  // Anything left over voids the directive, so "max-age=60s" gives none rather than 60.
  if (i != directive.size()) return std::nullopt;
  return digits;
}

std::optional<std::int64_t> integerOf(std::string_view text) {
  text = base::trimmedText(text);
  // std::from_chars does not accept a leading "+".
  if (text.starts_with('+')) text.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for 64 bits sets error, and text after the digits leaves end short of the
  // last character; both give none.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::int64_t wholeSecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration_cast<std::chrono::seconds>(to - from).count();  // truncates toward zero
}

}  // namespace

std::optional<Clock::time_point> rootDocumentExpiry(const RootDocumentFreshness& freshness, Clock::time_point start,
                                                    Clock::time_point now) {
  const std::vector<std::string> directives = trimmedParts(lowered(freshness.cacheControl.value_or("")));
  for (const std::string& directive : directives) {
    // Only the name before "=" is compared, so no-cache="set-cookie" forbids reuse just like a
    // bare no-cache.
    const std::string name(base::trimmedText(std::string_view(directive).substr(0, directive.find('='))));
    if (name == "no-store" || name == "no-cache") return std::nullopt;
  }
  for (const std::string& part : trimmedParts(freshness.vary.value_or(""))) {
    if (part == "*") return std::nullopt;
  }
  // A view into the strings of directives, which must stay alive and unchanged until it is read
  // below.
  std::optional<std::string_view> digits;
  int matches = 0;
  for (const std::string& directive : directives) {
    if (const auto found = maxAgeDigits(directive)) {
      digits = found;
      ++matches;
    }
  }
  // Two readable max-age directives give none, even when they agree.
  if (matches != 1) return std::nullopt;
  const auto maxAge = integerOf(*digits);
  if (!maxAge) return std::nullopt;
  // Far beyond any real lifetime, and small enough that the sums below never overflow.
  constexpr std::int64_t kLongest = 1'000'000'000'000'000;

  // A missing, unreadable or negative age counts as 0.
  std::int64_t age = std::clamp<std::int64_t>(freshness.age ? integerOf(*freshness.age).value_or(0) : 0, 0, kLongest);
  if (const auto date = base::parseHttpDate(freshness.date)) {
    const Clock::time_point sent{std::chrono::milliseconds(date->millisecondsSinceEpoch())};
    // The larger of the two ages is used. A date in the future gives a negative difference, which
    // the age of at least 0 outweighs.
    age = std::max(age, wholeSecondsBetween(sent, now));
  }
  // If the clock was set back between start and now, the delay is 0 instead of extending the
  // lifetime.
  const std::int64_t delay = std::clamp<std::int64_t>(wholeSecondsBetween(start, now), 0, kLongest);
  // A max-age of 3600 with age 100 and delay 2 leaves 3498 seconds.
  const std::int64_t remaining = std::min(*maxAge, kLongest) - (age + delay);
  // The cap counts from start while the result counts from now, so the delay comes off here too.
  const std::int64_t cap = kRootDocumentFreshnessCap - delay;
  const std::int64_t lifetime = std::min(remaining, cap) - kRootDocumentSafetyMargin;
  if (lifetime <= 0) return std::nullopt;
  return now + std::chrono::seconds(lifetime);
}

// Looks only for "root" and "asset" as objects and not at what they hold; a body such as
// {"error":{}} is refused.
bool isTilesetRootDocument(std::string_view body) {
  const nlohmann::json value = base::parseJsonOrDiscarded(body);
  if (value.is_discarded() || !value.is_object()) return false;
  const auto root = value.find("root");
  const auto asset = value.find("asset");
  return root != value.end() && root->is_object() && asset != value.end() && asset->is_object();
}

}  // namespace orvane::user_data
