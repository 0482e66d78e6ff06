#pragma once

#include <optional>
#include <string>

#include "base/date_time.h"
#include "planning/comets_meteors/core/comet_orbital_elements.h"

namespace orvane::planning {

// A comet as the lists and pages show it: its names, the magnitudes and dates
// the observation service reports, its elements when a table had them, and
// the magnitude model's H and K (m = H + 5 log10 Δ + K log10 r).
struct CometEntry {
  std::string shortName;
  std::string fullName;
  std::optional<double> currentMagnitude;
  std::optional<double> peakMagnitude;
  std::optional<base::DateTime> peakDate;
  std::optional<base::DateTime> perihelionDate;
  std::optional<CometOrbitalElements> elements;
  double absoluteMagnitude = 8.0;
  double slope = 10.0;

  friend bool operator==(const CometEntry&, const CometEntry&) = default;
};

}  // namespace orvane::planning
