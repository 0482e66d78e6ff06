/*
 * Reads launch hazard zones and their automatic snapshots from JSON and answers questions about
 * stored snapshots at a given time. Parsing is all or nothing: a snapshot with one unacceptable
 * zone, date or parameter yields none. The current time is passed in by the caller, and a snapshot
 * counts as expired from the exact instant of its expiry in each function that checks it. Snapshot
 * parameters serve as a fallback that the merge places under the server's record.
 */
#include "aerospace/rockets/core/notam_zones.h"

#include <cmath>

#include "base/text_trim.h"
#include "common/backend/core/backend_date.h"

namespace orvane::aerospace {
namespace {

using nlohmann::json;

// Treats a JSON null like an absent key. The pointer refers into the object, so it must not
// outlive it. The object must really be a JSON object, which the parsers check first.
const json* memberOf(const json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return nullptr;
  return &*found;
}

// Numbers stored as text are refused, not converted.
std::optional<double> finite(const json& value) {
  if (!value.is_number()) return std::nullopt;
  const double number = value.get<double>();
  if (!std::isfinite(number)) return std::nullopt;
  return number;
}

std::optional<base::DateTime> dateMember(const json& object, const char* key) {
  const json* value = memberOf(object, key);
  return value == nullptr ? std::nullopt : common::parseBackendDate(*value);
}

// Seconds from a to b; in doubles, since the span of two instants near the
// ends of their range does not fit a 64-bit count of microseconds.
double secondsBetween(const base::DateTime& a, const base::DateTime& b) {
  return (static_cast<double>(b.microsecondsSinceEpoch()) - static_cast<double>(a.microsecondsSinceEpoch())) / 1e6;
}

}  // namespace

std::optional<RocketNotamZone> parseNotamZone(const json& object) {
  if (!object.is_object()) return std::nullopt;
  const json* ring = memberOf(object, "ring");
  // Three points are the fewest that enclose an area; the count is taken as given, so a repeated
  // closing point counts too.
  if (ring == nullptr || !ring->is_array() || ring->size() < 3) return std::nullopt;
  RocketNotamZone zone;
  for (const json& point : *ring) {
    // Values after the first two of a point are ignored.
    if (!point.is_array() || point.size() < 2) return std::nullopt;
    const auto lat = finite(point[0]);
    const auto lng = finite(point[1]);
    // One bad point rejects the whole zone, because dropping it would change the outline. The
    // limits themselves, 90 and 180 degrees, are allowed.
    if (!lat || !lng || std::fabs(*lat) > 90 || std::fabs(*lng) > 180) return std::nullopt;
    zone.ring.emplace_back(*lat, *lng);
  }
  if (const json* id = memberOf(object, "notamId"); id != nullptr && id->is_string()) {
    const std::string_view trimmed = base::trimmedText(id->get_ref<const std::string&>());
    // The trimmed view points into the JSON string, so it is copied into the zone. A blank id
    // stays none, which a snapshot later rejects.
    if (!trimmed.empty()) zone.notamId = std::string(trimmed);
  }
  if (const json* kind = memberOf(object, "kind"); kind != nullptr && kind->is_string()) {
    zone.kind = kind->get<std::string>();
  }
  // A missing or null date does not reject the zone here; only the snapshot parser insists on
  // both.
  zone.from = dateMember(object, "from");
  zone.to = dateMember(object, "to");
  return zone;
}

std::optional<RocketNotamAutoSnapshot> parseNotamAutoSnapshot(const json& object, const base::DateTime& now) {
  if (!object.is_object()) return std::nullopt;
  const json* source = memberOf(object, "source");
  if (source == nullptr || *source != json("FAA-NMS-production")) return std::nullopt;
  const auto generated = dateMember(object, "generatedAt");
  const auto expires = dateMember(object, "expiresAt");
  if (!generated || !expires) return std::nullopt;
  // Positive when the snapshot was generated after now, so a sender's clock may run up to 300 s
  // ahead; 301 s ahead is refused.
  if (secondsBetween(now, *generated) > 300) return std::nullopt;
  if (!expires->isAfter(now)) return std::nullopt;
  // The lifetime must be positive and at most 86400 s: noon to noon the next day passes, one
  // second more does not.
  if (!expires->isAfter(*generated) || secondsBetween(*generated, *expires) > 86400) return std::nullopt;
  const json* params = memberOf(object, "params");
  const json* zones = memberOf(object, "zones");
  if (params == nullptr || !params->is_object() || zones == nullptr || !zones->is_array() || zones->empty())
    return std::nullopt;
  // An unexpected key rejects the snapshot, so it cannot bring in launch parameters other than
  // these two.
  for (const auto& [key, value] : params->items()) {
    if (key != "az" && key != "boosterDownrangeKm") return std::nullopt;
  }
  const auto az = params->contains("az") ? finite((*params)["az"]) : std::nullopt;
  const auto downrange = params->contains("boosterDownrangeKm") ? finite((*params)["boosterDownrangeKm"]) : std::nullopt;
  // Both values are required, and the ends of each range are allowed.
  if (!az || *az < 0 || *az > 360 || !downrange || *downrange < 0 || *downrange > 3500) return std::nullopt;
  RocketNotamAutoSnapshot snapshot;
  for (const json& item : *zones) {
    auto zone = parseNotamZone(item);
    // Stricter than the zone parser: an id and both dates are needed too. Equal start and end
    // times pass, as only an end before the start is refused.
    if (!zone || !zone->notamId || !zone->from || !zone->to || zone->to->isBefore(*zone->from)) return std::nullopt;
    snapshot.zones.push_back(std::move(*zone));
  }
  snapshot.params = parseRocketLaunchParams(*params).value_or(RocketLaunchParams{});
  snapshot.expiresAt = *expires;
  return snapshot;
}

const RocketNotamAutoSnapshot* activeNotamSnapshot(const NotamSnapshotTable& snapshots, const std::string& launchId,
                                                   const base::DateTime& now) {
  const auto found = snapshots.find(launchId);
  // The pointer refers into the table and stays valid only while that entry remains there.
  if (found == snapshots.end() || !found->second.expiresAt.isAfter(now)) return nullptr;
  return &found->second;
}

std::optional<RocketLaunchParams> mergeLaunchParams(const RocketLaunchParams* server,
                                                    const RocketLaunchParams* snapshot) {
  if (server == nullptr && snapshot == nullptr) return std::nullopt;
  if (snapshot == nullptr) return *server;
  if (server == nullptr) return *snapshot;
  RocketLaunchParams merged = *server;
  // A server track already fixes the direction of flight, so the snapshot's azimuth is not mixed
  // with it and the merged azimuth stays none.
  if (!server->az) merged.az = server->track ? std::nullopt : snapshot->az;
  if (!server->boosterDownrangeKm) {
    // Any of these server values describes the flight's shape, and a downrange distance from
    // another source might not fit it. A server record with only an azimuth, for example, still
    // takes the snapshot's distance.
    const bool shaped = server->track || server->boosterTrack || server->sepS || server->insertionKm ||
                        server->ascentMidS || server->ascentWidthS || server->climbKm || server->flightS ||
                        server->flightSequence || server->flightSequencePresent;
    merged.boosterDownrangeKm = shaped ? std::nullopt : snapshot->boosterDownrangeKm;
  }
  return merged;
}

bool zoneTablesEqual(const NotamZoneTable& a, const NotamZoneTable& b) {
  // With equal sizes and unique keys, finding each id of one table in the other proves that
  // neither has extra ids.
  if (a.size() != b.size()) return false;
  for (const auto& [id, zones] : a) {
    const auto found = b.find(id);
    if (found == b.end() || found->second != zones) return false;
  }
  return true;
}

std::optional<base::DateTime> nextNotamExpiry(const NotamSnapshotTable& snapshots, const base::DateTime& now) {
  std::optional<base::DateTime> earliest;
  for (const auto& [id, snapshot] : snapshots) {
    // Expired entries are skipped, otherwise a past time could hide the next real expiry.
    if (snapshot.expiresAt.isAfter(now) && (!earliest || snapshot.expiresAt.isBefore(*earliest)))
      earliest = snapshot.expiresAt;
  }
  return earliest;
}

NotamSnapshotTable withoutExpiredSnapshots(const NotamSnapshotTable& snapshots, const base::DateTime& now) {
  NotamSnapshotTable kept;
  for (const auto& [id, snapshot] : snapshots) {
    if (snapshot.expiresAt.isAfter(now)) kept.emplace(id, snapshot);
  }
  return kept;
}

}  // namespace orvane::aerospace
