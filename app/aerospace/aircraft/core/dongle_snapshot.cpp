/*
 * Converts one JSON item of a dongle snapshot into a live aircraft, and separately remembers the
 * last stored list with its time. A later read gets that list back only while it is recent enough.
 */
#include "aerospace/aircraft/core/dongle_snapshot.h"

#include "aerospace/aircraft/core/feed_json_values.h"

namespace orvane::aerospace {

std::optional<LiveAircraft> liveAircraftFromSnapshotJson(const nlohmann::json& item) {
  const auto latitude = feedNumber(feedMember(item, "lat"));
  const auto longitude = feedNumber(feedMember(item, "lng"));
  if (!latitude || !longitude) return std::nullopt;
  const double groundSpeed = feedNumber(feedMember(item, "gsKt")).value_or(0);
  const auto barometric = feedNumber(feedMember(item, "altBaroFt"));
  const auto geometric = feedNumber(feedMember(item, "altGeomFt"));
  // Geometric altitude steps in only when the barometric one is missing or unreadable; a
  // barometric 0 is kept.
  const double altitude = barometric ? *barometric : geometric.value_or(0);
  // Written as a negation so that NaN, which fails every comparison, is rejected too.
  if (!(altitude > 0 || groundSpeed > 0)) return std::nullopt;

  LiveAircraft aircraft;
  aircraft.icao = feedText(feedMember(item, "hex"));
  aircraft.id = aircraft.icao;
  aircraft.latitude = *latitude;
  aircraft.longitude = *longitude;
  aircraft.groundSpeed = groundSpeed;
  aircraft.track = feedNumber(feedMember(item, "trackDeg")).value_or(0);
  aircraft.verticalRate = feedNumber(feedMember(item, "vsFtMin")).value_or(0);
  aircraft.callsign = feedText(feedMember(item, "callsign"));
  aircraft.category = feedOptionalText(feedMember(item, "category"));
  aircraft.posAgeSec = feedNumber(feedMember(item, "posAgeSec")).value_or(0);
  // Both altitudes are stored as read, not as the merged value above, so a missing one stays
  // unset.
  aircraft.geometricAltitude = geometric;
  aircraft.barometricAltitude = barometric;
  aircraft.ageIncludesDelay = false;
  return aircraft;
}

// Replaces the list as given, even with an empty one, so the caller decides which snapshots are
// worth keeping.
void DongleSnapshotMemory::store(std::vector<LiveAircraft> aircraft, const base::DateTime& at) {
  aircraft_ = std::move(aircraft);
  storedAt_ = at;
}

std::optional<std::vector<LiveAircraft>> DongleSnapshotMemory::lastDongleSnapshot(const base::DateTime& now) const {
  if (!aircraft_ || !storedAt_) return std::nullopt;
  const double ageSec =
      static_cast<double>(now.microsecondsSinceEpoch() - storedAt_->microsecondsSinceEpoch()) / 1'000'000;
  // Exactly 120 s still passes. A store time later than `now` gives a negative age, which passes
  // too.
  if (ageSec > kMaxAgeSec) return std::nullopt;
  return aircraft_;
}

}  // namespace orvane::aerospace
