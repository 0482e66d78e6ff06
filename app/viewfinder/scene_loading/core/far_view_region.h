#pragma once

#include <optional>
#include <string>

#include "viewfinder/page/core/viewfinder_setting_rules.h"
#include "viewfinder/sky/core/view_projection.h"

namespace orvane::viewfinder {

// What the far-view rules read of the page and its terrain scene.
struct FarViewInputs {
  // "vf_showTerrain" and "vf_showFarTerrain".
  bool showTerrain = true;
  bool showFarTerrain = true;
  bool syntheticBackground = true;
  bool skyOnly = false;
  ViewfinderProjection projection = ViewfinderProjection::rectilinear;
  // The pose: vertical field of view, its scale (the zoom), yaw and pitch
  // (radians; the yaw as the pose has it, not normalised).
  double fieldOfView = 0;
  double fieldOfViewScale = 1;
  double yaw = 0;
  double pitch = 0;
  ViewportSize viewport{};
  // The terrain scene's origin (degrees) and eye altitude (m).
  double originLatitude = 0;
  double originLongitude = 0;
  double eyeAltitude = 0;
  // Horizontal distance (m) from the eye to the scene pin; none without a pin.
  std::optional<double> scenePinDistance;
};

// The wedge of distant terrain added to a narrow view of the horizon.
struct FarViewRegion {
  std::string key;
  // Degrees, latitudes within -85..85 and longitudes within -180..180.
  double south = 0;
  double north = 0;
  double west = 0;
  double east = 0;
  int nearDistance = 30000;  // m
  double farDistance = 0;    // m
  double yaw = 0;            // rad, the pose's
  double halfAngle = 0;      // rad, 0.035..0.2

  friend bool operator==(const FarViewRegion&, const FarViewRegion&) = default;
};

// Every far-view patch key begins with this.
inline constexpr char kFarViewKeyPrefix[] = "view:";
// The near edge of every far view (m).
inline constexpr int kFarViewNearDistance = 30000;
// The smallest far-view radius; a view reaching no further has no far view.
inline constexpr double kFarViewMinRadius = 40000;
inline constexpr double kFarViewMaxRadius = 120000;

// Terrain or far terrain off, another background, the sky-only page or a
// projection other than the rectilinear one.
bool farTerrainBlocked(const FarViewInputs& in);

// Half the horizontal view widened for the pitch (rad); 0.2 while the
// viewport has no height.
double farViewHalfAngle(const FarViewInputs& in);

// The far distance (m): the nearer of the horizon and the field-of-view
// distances, reaching past a distant scene pin, quantised to 40000 x 1.25^k
// up to 120000.
double farViewRadius(const FarViewInputs& in);

// "view:" + latitude x 100 + ":" + longitude x 100 + ":" + yaw / 2 + ":" +
// pitch / 2 + ":" + radius / 10000, each rounded half away from zero; angles
// in degrees, the yaw taken into 0..360 first.
std::string farViewKey(double originLatitude, double originLongitude, double yaw, double pitch, double farDistance);

// The wedge, or none when blocked, too wide (half-angle above 0.2 rad), too
// pitched (above 0.18 rad) or reaching no further than 40000 m.
std::optional<FarViewRegion> farViewRegion(const FarViewInputs& in);

}  // namespace orvane::viewfinder
