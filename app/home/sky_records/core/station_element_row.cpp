/*
 * Picks one station element record out of a parsed backend reply, and decides whether a record
 * lies near enough to a given time. A missing or mistyped required field rejects the whole row,
 * whereas the two optional file addresses just stay empty.
 */
#include "home/sky_records/core/station_element_row.h"

#include <cstdlib>

namespace orvane::home {
namespace {

std::optional<std::string> textField(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// The "url" of a file pointer field; none when the field is not an object.
std::optional<std::string> fileUrl(const nlohmann::json& row, const char* key) {
  const auto found = row.find(key);
  if (found == row.end() || !found->is_object()) return std::nullopt;
  return textField(*found, "url");
}

}  // namespace

std::optional<StationElementRow> readStationElementRow(const nlohmann::json& reply) {
  if (!reply.is_object()) return std::nullopt;
  const auto results = reply.find("results");
  // The empty check has to come before front(), which is undefined on an empty array.
  if (results == reply.end() || !results->is_array() || results->empty()) return std::nullopt;
  const nlohmann::json& row = results->front();
  if (!row.is_object()) return std::nullopt;
  const std::optional<std::string> objectId = textField(row, "objectId");
  const std::optional<std::string> active = fileUrl(row, "active");
  const std::optional<std::string> created = textField(row, "createdAt");
  if (!objectId || !active || !created) return std::nullopt;
  const std::optional<base::DateTime> createdAt = base::DateTime::tryParse(*created);
  if (!createdAt) return std::nullopt;
  return StationElementRow{.objectId = *objectId,
                           .activeUrl = *active,
                           .issOemUrl = fileUrl(row, "issOem"),
                           .cssOemUrl = fileUrl(row, "cssOem"),
                           .createdAt = createdAt->toUtc()};
}

bool stationElementRowReaches(const StationElementRow& row, const base::DateTime& time) {
  // The distance is absolute, so the reach runs both ways and includes its ends: a row created on
  // day 10 reaches from day 3 to day 17. The limit, 604,800,000,000 microseconds, needs the
  // constant's 64-bit type.
  const std::int64_t apart = std::llabs(time.microsecondsSinceEpoch() - row.createdAt.microsecondsSinceEpoch());
  return apart <= kStationElementRowReachSeconds * 1'000'000;
}

}  // namespace orvane::home
