/*
 * Turns an already parsed query result into a StationDataCache and measures how far such a row
 * lies from a given time. The fields are checked before they are read, so a malformed result gives
 * none instead of an exception.
 */
#include "aerospace/satellites/core/station_data_cache.h"

namespace orvane::aerospace {

namespace {

// An absent field, one that is not an object, and one whose url is missing, not text or empty all
// give none alike.
std::optional<std::string> fileUrl(const nlohmann::json& result, const char* key) {
  const auto field = result.find(key);
  if (field == result.end() || !field->is_object()) return std::nullopt;
  const auto url = field->find("url");
  if (url == field->end() || !url->is_string() || url->get<std::string>().empty()) return std::nullopt;
  return url->get<std::string>();
}

}  // namespace

base::Duration ageAt(const StationDataCache& row, const base::DateTime& instant) {
  // The sign is dropped, so a row stamped two hours after the instant counts as two hours away,
  // not as minus two.
  const std::int64_t micros = instant.difference(row.createdAt).inMicroseconds();
  return base::Duration::microseconds(micros < 0 ? -micros : micros);
}

std::optional<StationDataCache> stationDataCacheFromJson(const nlohmann::json& result) {
  if (!result.is_object()) return std::nullopt;
  const auto id = result.find("objectId");
  const auto created = result.find("createdAt");
  const std::optional<std::string> catalog = fileUrl(result, "active");
  if (id == result.end() || !id->is_string() || id->get<std::string>().empty() || !catalog) return std::nullopt;
  if (created == result.end() || !created->is_string()) return std::nullopt;
  const std::optional<base::DateTime> createdAt = base::DateTime::tryParse(created->get<std::string>());
  if (!createdAt) return std::nullopt;
  // Without station files the row still stands; only the id, the active file and the time are
  // required.
  return StationDataCache{id->get<std::string>(), *catalog, fileUrl(result, "issOem"), fileUrl(result, "cssOem"),
                       createdAt->toUtc()};
}

}  // namespace orvane::aerospace
