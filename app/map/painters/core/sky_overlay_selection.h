#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "base/zoned_date_time.h"
#include "map/painters/core/pin_sky_items.h"

namespace orvane::map {

// The sky objects the user selected, as markers of the home map's sky dome
// for an instant and place: each while it stands at or above the horizon.
// Right ascensions and declinations are J2000; degrees unless named.

struct SelectedStar {
  double raHours = 0;
  double declination = 0;
  std::uint32_t colour = 0xFFFFFFFF;  // of its B-V index, 0xAARRGGBB
};

// Where a selected constellation's label stands.
struct SelectedConstellationLabel {
  double raHours = 0;
  double declination = 0;
};

// "star:selected" in the star's colour, then "constellation:selected" in
// `accent`, of kinds star and constellation.
std::vector<SkyMarker> selectedStarAndConstellation(const std::optional<SelectedStar>& star,
                                                    const std::optional<SelectedConstellationLabel>& constellation,
                                                    const base::ZonedDateTime& at, double latitude, double longitude,
                                                    std::uint32_t accent);

struct SelectedDeepSky {
  double raDegrees = 0;
  double declination = 0;
};

// "deepSky:selected", then "asteroid:selected" (isAsteroid) at the
// asteroid's (azimuth, altitude) for the instant and place.
std::vector<SkyMarker> selectedDeepSkyAndAsteroid(const std::optional<SelectedDeepSky>& deepSky,
                                                  const std::optional<std::pair<double, double>>& asteroid,
                                                  const base::ZonedDateTime& at, double latitude, double longitude);

}  // namespace orvane::map
