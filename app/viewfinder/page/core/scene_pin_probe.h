#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/geo/geo_point.h"

namespace orvane::viewfinder {

// The ground probe of the scene pin: when the pin moves while no ground
// elevation is set for it, the page looks the ground up once per position.

// The probe waits this long for the elevation grid before asking the
// elevation providers.
inline constexpr int kScenePinGridProbeLimitMs = 8000;

// The pin's key: latitude and longitude with 7 decimals, joined by ",".
std::string scenePinKeyOf(const common::GeoPoint& pin);

// Whether a pin change starts a probe: with a pin and no ground elevation
// set, and a key other than the page's.
bool scenePinProbeWanted(const std::optional<common::GeoPoint>& pin, bool groundElevationSet,
                         const std::string& pageKey);

// What the page and the pin look like when a probe's answer is in.
struct ScenePinProbeCheck {
  bool pageShown = false;
  std::int64_t probeGeneration = 0;
  std::int64_t pageGeneration = 0;
  bool groundElevationSet = false;  // an override came meanwhile
  std::optional<double> elevation;  // the answer
  std::string probeKey;
  std::string pageKey;
};

enum class ScenePinProbeOutcome {
  drop,    // the page went, the pin moved again, an override came, or no answer for another key
  forget,  // no answer: the key is cleared so that the next change probes again
  store,   // the answer becomes the pin's ground elevation, not set by the user
};
ScenePinProbeOutcome scenePinProbeOutcome(const ScenePinProbeCheck& check);

}  // namespace orvane::viewfinder
