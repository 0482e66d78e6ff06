/*
 * Builds query conditions for the aurora archive and reads its JSON replies. The two reply readers
 * share resultsOf, which separates an empty answer (no "results", or null) from a malformed one,
 * and only the latter throws. Within a well-formed list, an entry that lacks a usable image or
 * time is skipped, so one incomplete entry does not cost the rest.
 */
#include "weather/aurora/core/aurora_archive.h"

#include "base/text_trim.h"

namespace orvane::weather {
namespace {

// Returns a pointer into `reply`, valid only as long as the reply itself, or nullptr when there
// are no results.
const nlohmann::json* resultsOf(const nlohmann::json& reply) {
  if (!reply.is_object()) throw AuroraDataError("the aurora archive's reply is not a JSON object");
  const auto results = reply.find("results");
  if (results == reply.end() || results->is_null()) return nullptr;
  if (!results->is_array()) throw AuroraDataError("the aurora archive's \"results\" is not a list");
  return &*results;
}

}  // namespace

std::string_view auroraHemisphereField(bool northern) { return northern ? "north" : "south"; }

std::optional<std::string> auroraArchiveImageUrl(const nlohmann::json& entry, bool northern) {
  if (!entry.is_object()) return std::nullopt;
  const auto field = entry.find(auroraHemisphereField(northern));
  if (field == entry.end()) return std::nullopt;
  if (field->is_string()) return field->get<std::string>();
  if (!field->is_object()) return std::nullopt;
  const auto url = field->find("url");
  // The empty text is refused here, so a file object without an address counts as no image.
  if (url == field->end() || !url->is_string() || url->get_ref<const std::string&>().empty()) return std::nullopt;
  return url->get<std::string>();
}

nlohmann::json auroraArchiveWhere(const std::vector<std::pair<std::string, base::DateTime>>& conditions) {
  nlohmann::json test = nlohmann::json::object();
  for (const auto& [comparison, time] : conditions) {
    // The comparison is the key of the object, so a second condition with the same comparison
    // replaces the first; two different ones together bound a range.
    test[comparison] = {{"__type", "Date"}, {"iso", time.toUtc().toIso8601String()}};
  }
  return {{"updatedAt", std::move(test)}};
}

std::vector<AuroraFrame> parseAuroraArchiveFrames(const nlohmann::json& reply, bool northern) {
  std::vector<AuroraFrame> frames;
  const nlohmann::json* results = resultsOf(reply);
  if (!results) return frames;
  for (const nlohmann::json& result : *results) {
    if (!result.is_object()) throw AuroraDataError("the aurora archive's \"results\" holds an item that is not an object");
    std::optional<std::string> url = auroraArchiveImageUrl(result, northern);
    if (!url) continue;
    const auto updatedAt = result.find("updatedAt");
    if (updatedAt == result.end() || !updatedAt->is_string()) continue;
    const auto time = base::DateTime::tryParse(base::trimmedText(updatedAt->get_ref<const std::string&>()));
    if (!time) continue;
    frames.push_back({.time = time->toUtc(), .imageUrl = std::move(*url)});
  }
  // The order of the reply is not relied on; later steps expect the oldest frame first.
  sortAuroraFrames(frames);
  return frames;
}

std::optional<nlohmann::json> firstAuroraArchiveEntry(const nlohmann::json& reply) {
  const nlohmann::json* results = resultsOf(reply);
  if (!results || results->empty()) return std::nullopt;
  // Only the first item is checked, as the others are not used here.
  if (!results->front().is_object()) {
    throw AuroraDataError("the aurora archive's \"results\" holds an item that is not an object");
  }
  return results->front();
}

}  // namespace orvane::weather
