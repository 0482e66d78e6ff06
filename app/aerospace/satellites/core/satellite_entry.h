#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "aerospace/satellites/core/tle_record.h"
#include "aerospace/satellites/core/train_dispersion.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// One satellite in a catalogue listing.
struct SatelliteEntry {
  std::string name;
  // NORAD number; a Starlink train representative carries a synthetic negative id.
  std::int64_t catalogueId = 0;
  // A catalogue group key, "custom", "stations" or "starlink-trains".
  std::string source;
  TleRecord tle;
  // When the element set was fetched (UTC); for user sets, when the listing was made.
  base::DateTime fetchedAt;
  std::optional<std::string> trainLabel;            // Starlink train entries only
  std::optional<TrainDispersion> trainDispersion;   // individual train members only
  bool isTrainRepresentative = false;
};

// The entry with a station's short name ("ISS", "CSS") in place of a longer
// station name, or the entry unchanged.
SatelliteEntry withStationShortName(const SatelliteEntry& entry);

}  // namespace orvane::aerospace
