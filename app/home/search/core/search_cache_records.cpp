/*
 * Holds cached search results in an insertion-ordered map and converts that map to and from JSON
 * text. Decoding passes each member through readEntry and readResult, which either skip a
 * malformed piece or throw to end the reading. Decoding does not check age; freshness is judged by
 * isFreshSearchEntry, and prune applies it together with the size limit. put does not enforce the
 * limit, so the map can exceed it until prune is called.
 */
#include "home/search/core/search_cache_records.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "base/json_parse.h"
#include "base/text_trim.h"
#include "base/unicode_text.h"

namespace orvane::home {
namespace {

using Json = nlohmann::ordered_json;

// A member that is present but of the wrong type stops the whole reading.
class CacheTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A missing member and an explicit null both mean no value; any other type throws and so ends the
// whole decoding, not just this result.
std::optional<std::string> optionalText(const Json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end() || found->is_null()) return std::nullopt;
  if (!found->is_string()) throw CacheTypeError(std::string("\"") + name + "\" is not text");
  return found->get<std::string>();
}

std::optional<double> optionalNumber(const Json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end() || found->is_null()) return std::nullopt;
  if (!found->is_number()) throw CacheTypeError(std::string("\"") + name + "\" is not a number");
  return found->get<double>();
}

std::optional<PlaceResult> readResult(const Json& element) {
  if (!element.is_object()) return std::nullopt;
  // These reads come before the title check, so a mistyped optional member throws even when the
  // result would be skipped anyway. A missing coordinate, or a missing or mistyped title, only
  // skips this result.
  const std::optional<double> latitude = optionalNumber(element, "lat");
  const std::optional<double> longitude = optionalNumber(element, "lng");
  std::optional<std::string> subtitle = optionalText(element, "subtitle");
  std::optional<std::string> countryCode = optionalText(element, "cc");
  const auto title = element.find("title");
  if (title == element.end() || !title->is_string() || !latitude || !longitude) return std::nullopt;
  return PlaceResult{.title = title->get<std::string>(),
                     .subtitle = std::move(subtitle),
                     .countryCode = std::move(countryCode),
                     .point = {*latitude, *longitude}};
}

// Milliseconds that a DateTime can hold.
constexpr std::int64_t kMaxMs = std::numeric_limits<std::int64_t>::max() / 1000;

std::optional<SearchCacheEntry> readEntry(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  const auto storedAt = value.find("t");
  const auto results = value.find("r");
  if (storedAt == value.end() || !storedAt->is_number_integer() || results == value.end() || !results->is_array()) {
    return std::nullopt;
  }
  // An unsigned value beyond the signed range would turn negative in the conversion below and
  // could slip past the range check, so it is refused first.
  if (storedAt->is_number_unsigned() && storedAt->get<std::uint64_t>() > static_cast<std::uint64_t>(kMaxMs)) {
    return std::nullopt;
  }
  const std::int64_t ms = storedAt->get<std::int64_t>();
  // The bound is the 64-bit maximum divided by 1000, so multiplying by 1000 to get microseconds
  // cannot overflow in either direction.
  if (ms > kMaxMs || ms < -kMaxMs) return std::nullopt;
  SearchCacheEntry entry{.storedAt = base::DateTime::fromMillisecondsSinceEpoch(ms), .results = {}};
  for (const Json& element : *results) {
    if (std::optional<PlaceResult> result = readResult(element)) entry.results.push_back(std::move(*result));
  }
  // Keeps the rule that a cached list is never empty, also when every element was skipped.
  if (entry.results.empty()) return std::nullopt;
  return entry;
}

}  // namespace

// The returned pointer refers into the vector, so it must not be used after put, remove or prune.
const SearchCacheEntry* SearchCacheMap::find(std::string_view key) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const auto& item) { return item.first == key; });
  return found == entries_.end() ? nullptr : &found->second;
}

void SearchCacheMap::put(std::string key, SearchCacheEntry entry) {
  const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const auto& item) { return item.first == key; });
  if (found != entries_.end()) {
    found->second = std::move(entry);
  } else {
    entries_.emplace_back(std::move(key), std::move(entry));
  }
}

void SearchCacheMap::remove(std::string_view key) {
  std::erase_if(entries_, [&](const auto& item) { return item.first == key; });
}

void SearchCacheMap::prune(const base::DateTime& now) {
  // Stale entries go first, so they do not count towards the limit and push out fresh ones.
  std::erase_if(entries_, [&](const auto& item) { return !isFreshSearchEntry(item.second, now); });
  if (entries_.size() <= kMaxEntries) return;
  // The cut-off time of the (size - 200) oldest; ties go in map order.
  std::vector<std::size_t> byAge(entries_.size());
  for (std::size_t i = 0; i < byAge.size(); ++i) byAge[i] = i;
  // Indices are sorted, not the entries, because the map must keep its insertion order. Stability
  // makes the earlier inserted of two equally old entries go first.
  std::stable_sort(byAge.begin(), byAge.end(), [&](std::size_t a, std::size_t b) {
    return entries_[a].second.storedAt.microsecondsSinceEpoch() < entries_[b].second.storedAt.microsecondsSinceEpoch();
  });
  std::vector<bool> drop(entries_.size(), false);
  // With 203 fresh entries, the first 3 indices in `byAge` are marked.
  for (std::size_t i = 0; i < entries_.size() - kMaxEntries; ++i) drop[byAge[i]] = true;
  std::size_t index = 0;
  // `index` matches each element to its mark, which relies on one visit per element in order; it
  // is captured by reference so that copies of the predicate share it.
  std::erase_if(entries_, [&](const auto&) { return drop[index++]; });
}

bool isFreshSearchEntry(const SearchCacheEntry& entry, const base::DateTime& now) {
  // An entry stamped later than `now` gives a negative difference and counts as fresh.
  return now.microsecondsSinceEpoch() - entry.storedAt.microsecondsSinceEpoch() <= SearchCacheMap::kFreshForMicros;
}

std::string searchCacheKey(std::string_view providerId, std::string_view query) {
  std::string key = "pill\x01";
  key += providerId;
  // The separator keeps pairs apart that would otherwise run together, such as "ab" with "c" and
  // "a" with "bc".
  key += '\x01';
  key += base::lowerCaseText(base::trimmedText(query));
  return key;
}

SearchCacheMap decodeSearchCache(std::string_view text) {
  SearchCacheMap map;
  if (text.empty()) return map;
  try {
    const Json stored = base::parseJson<Json>(text);
    if (!stored.is_object()) return map;
    for (const auto& [key, value] : stored.items()) {
      // Entries are stored one at a time, so those read before an exception survive it.
      if (std::optional<SearchCacheEntry> entry = readEntry(value)) map.put(key, std::move(*entry));
    }
  } catch (const std::exception&) {
    // Unreadable stored text only costs the cached lists after it.
  }
  return map;
}

std::string encodeSearchCache(const SearchCacheMap& map) {
  Json stored = Json::object();
  for (const auto& [key, entry] : map.entries()) {
    Json results = Json::array();
    for (const PlaceResult& result : entry.results) results.push_back(placeResultToJson(result));
    stored[key] = Json{{"t", entry.storedAt.millisecondsSinceEpoch()}, {"r", std::move(results)}};
  }
  return stored.dump();
}

}  // namespace orvane::home
