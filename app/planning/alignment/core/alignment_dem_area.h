#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/geo/geo_box.h"
#include "common/geo/geo_point.h"
#include "common/terrain/core/elevation_grid.h"

namespace orvane::planning {

// The terrain a spot search loads around its target: how near and how far
// from the target a camera spot can lie, and the box that holds them.
struct DemAreaRequest {
  common::GeoPoint target;
  double nearReach = 0;  // metres
  double farReach = 0;   // metres, at most 100 km
  common::GeoBox box;

  // The one-degree tiles the box touches.
  int tileCount() const;
  // "south,north,west,east,near,far": the box with 6 decimals, the reaches with 1.
  std::string areaKey() const;
};

// With h = `targetRise` less `eyeHeight` (metres, not below 0): both reaches
// 0 when h or `maxElevation` (degrees) is not above 0; else the near reach is
// where the top stands at the max elevation and the far one where it stands
// at 0.1 degree (at most 100 km, never nearer than the near one). The box is
// spanned by the points at the far reach due north, east, south and west.
DemAreaRequest demAreaRequest(const common::GeoPoint& target, double eyeHeight, double maxElevation,
                              double targetRise);

// Terrain that answers exactly the target's latitude and longitude with a
// known ground elevation, and every other point from `base`: a raised
// target's ground as the user or a lookup gave it, not the terrain's estimate.
class TargetGroundTerrain final : public common::ElevationGrid {
 public:
  TargetGroundTerrain(std::shared_ptr<const common::ElevationGrid> base, const common::GeoPoint& target,
                      double groundElevation);
  std::optional<double> elevationAt(double latitude, double longitude) const override;
  std::optional<double> highestElevation() const override;

 private:
  std::shared_ptr<const common::ElevationGrid> base_;
  common::GeoPoint target_;
  double ground_;
};

// The map zoom that shows hits up to `farthestDistance` metres from a target
// at `latitude` degrees in a view about 320 pixels across, held within 3..18;
// none when the distance is not above 0 (the zoom is then kept).
std::optional<double> zoomShowingDistance(double latitude, double farthestDistance);

// A place's UTC offset, hours, guessed from its longitude when its time zone
// is unknown: longitude / 15 rounded, held within -12..14.
double offsetHoursFromLongitude(double longitude);

}  // namespace orvane::planning
