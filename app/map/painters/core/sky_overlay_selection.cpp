/*
 * Builds the overlay markers for the selected star, constellation, deep-sky object and asteroid at
 * one instant and place. The first three are given by equatorial coordinates and pass through
 * markerAt, which converts them and yields nothing below the horizon. The asteroid arrives already
 * as azimuth and altitude, so it skips that step but meets the same horizon rule. A missing
 * selection adds no marker, and the results keep a fixed order.
 */
#include "map/painters/core/sky_overlay_selection.h"

#include <string>

#include "astronomy/engine/horizontal_frame.h"

namespace orvane::map {
namespace {

// The marker at the J2000 place while it is up.
std::optional<SkyMarker> markerAt(std::string id, const base::ZonedDateTime& at, double latitude, double longitude,
                                  double raDegrees, double declination) {
  const auto [azimuth, altitude] = astro::horizontalFromEquatorial(at, declination, latitude, longitude, raDegrees);
  // A body exactly on the horizon is kept, while a NaN altitude is dropped.
  if (!(altitude >= 0)) return std::nullopt;
  SkyMarker marker;
  marker.id = std::move(id);
  marker.azimuth = azimuth;
  marker.altitude = altitude;
  return marker;
}

}  // namespace

std::vector<SkyMarker> selectedStarAndConstellation(const std::optional<SelectedStar>& star,
                                                    const std::optional<SelectedConstellationLabel>& constellation,
                                                    const base::ZonedDateTime& at, double latitude, double longitude,
                                                    std::uint32_t accent) {
  std::vector<SkyMarker> markers;
  if (star) {
    // Right ascension is in hours here and markerAt takes degrees, at 15 per hour: 6.5 h becomes
    // 97.5.
    if (auto marker = markerAt("star:selected", at, latitude, longitude, star->raHours * 15, star->declination)) {
      marker->colour = star->colour;
      marker->starKind = SkyStarKind::star;
      markers.push_back(std::move(*marker));
    }
  }
  if (constellation) {
    if (auto marker = markerAt("constellation:selected", at, latitude, longitude, constellation->raHours * 15,
                               constellation->declination)) {
      // Unlike the star, which brings its own colour, the constellation takes the caller's accent.
      marker->colour = accent;
      marker->starKind = SkyStarKind::constellation;
      markers.push_back(std::move(*marker));
    }
  }
  return markers;
}

std::vector<SkyMarker> selectedDeepSkyAndAsteroid(const std::optional<SelectedDeepSky>& deepSky,
                                                  const std::optional<std::pair<double, double>>& asteroid,
                                                  const base::ZonedDateTime& at, double latitude, double longitude) {
  std::vector<SkyMarker> markers;
  if (deepSky) {
    // This right ascension is already in degrees, so it must not be multiplied by 15.
    if (auto marker = markerAt("deepSky:selected", at, latitude, longitude, deepSky->raDegrees, deepSky->declination)) {
      markers.push_back(std::move(*marker));
    }
  }
  // The pair holds azimuth first, then altitude; swapping them would test the wrong value against
  // the horizon.
  if (asteroid && asteroid->second >= 0) {
    SkyMarker marker;
    marker.id = "asteroid:selected";
    marker.azimuth = asteroid->first;
    marker.altitude = asteroid->second;
    marker.isAsteroid = true;
    markers.push_back(std::move(marker));
  }
  return markers;
}

}  // namespace orvane::map
