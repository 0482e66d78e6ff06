// Fuzzes the readers of the backend's rocket records (launch parameters,
// provisional profiles, hazard zones and their snapshots): any JSON is read
// without a fault or an exception, alone or as the results of a class
// answer, and what is read keeps its rules.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "aerospace/rockets/core/notam_zones.h"
#include "aerospace/rockets/core/provisional_profile.h"
#include "aerospace/rockets/core/rocket_launch_params.h"
#include "aerospace/rockets/core/server_launch_records.h"
#include "base/json_parse.h"
#include "support/finding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvane::aerospace;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto now = orvane::base::DateTime::utc(2025, 3, 1, 12);
  // The class answers as a whole body.
  readLaunchParamsResults(text);
  readNotamZoneResults(text);
  readNotamSnapshotResults(text, now);
  readProvisionalProfileResults(text);
  const nlohmann::json value = orvane::base::parseJsonOrDiscarded(text);
  if (value.is_discarded()) return 0;
  if (const auto params = parseRocketLaunchParams(value)) {
    if (params->az && (*params->az < 0 || *params->az >= 360)) orvane::fuzz::finding("an azimuth outside [0, 360)");
    if (params->padLat.has_value() != params->padLng.has_value()) orvane::fuzz::finding("half a pad position");
    if (params->flightSequence && !flightSequenceIsValid(*params->flightSequence))
      orvane::fuzz::finding("an invalid flight sequence kept");
    launchParamsJson(*params).dump();
    if (params->nativeAscent) nativeAscentSignature(*params->nativeAscent);
  }
  if (const auto profile = parseProvisionalProfile(value)) {
    if (profile->track.size() < 2 || profile->track.front()[3] != 0) orvane::fuzz::finding("a profile track out of rule");
  }
  parseNotamZone(value);
  if (const auto snapshot = parseNotamAutoSnapshot(value, now)) {
    if (snapshot->zones.empty() || !snapshot->expiresAt.isAfter(now)) orvane::fuzz::finding("a snapshot out of rule");
  }
  return 0;
}
