/*
 * Walks the vertices of a terrain mesh once and gathers boxes and nearest distances for two nested
 * sets: the vertices in the viewing cone and, among those, the ones that land on or just beside
 * the screen. The same pass finds how far away the ground in the middle of the picture is, with
 * the vertex closest to the line of sight held as a substitute. After the walk, an empty screen
 * set borrows the cone's values, and a narrow view of distant ground gets a sector box from
 * focusSectorBox as its focus; other views focus on the screen box.
 */
#include "viewfinder/scene_loading/core/visible_terrain_region.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "viewfinder/scene/core/scene_projection.h"

namespace orvane::viewfinder {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kMetresPerDegreeLatitude = 111320;
// Past this sum of |pitch| and the half field of view the bearing cone no
// longer describes what the frame shows.
constexpr double kSteepViewAngle = 1.1;
constexpr double kConeMargin = 0.3;
constexpr double kTelephotoFieldOfView = 0.7;
constexpr double kTelephotoMinCentreDistance = 120;

// Starts inverted so that the first point sets every bound.
common::GeoBox emptyBox() { return {.south = 90, .west = 180, .north = -90, .east = -180}; }

void extend(common::GeoBox& box, double latitude, double longitude) {
  box.south = std::min(box.south, latitude);
  box.north = std::max(box.north, latitude);
  box.west = std::min(box.west, longitude);
  box.east = std::max(box.east, longitude);
}

// `angle` brought into (-pi, pi].
double wrapSigned(double angle) {
  // fmod keeps the sign of its first argument and stays within one turn, so a single correction is
  // enough: 6.0 becomes 6.0 - 6.283 = -0.283.
  double d = std::fmod(angle, kTwoPi);
  if (d <= -std::numbers::pi) d += kTwoPi;
  if (d > std::numbers::pi) d -= kTwoPi;
  return d;
}

}  // namespace

std::optional<VisibleTerrainRegion> visibleTerrainRegion(const RegionMeshVertices& mesh,
                                                         const ViewfinderCameraPose& pose, ViewportSize viewport) {
  const double w = viewport.width;
  const double h = viewport.height;
  // Before its first layout the page has no picture to see anything in.
  if (!(w > 0) || !(h > 0)) return std::nullopt;
  const double a = pose.fieldOfView / 2;
  // The pose's field of view spans the viewport's height, so the half-angle across the width goes
  // through the tangents: with tan(a) = 0.5 and a viewport twice as wide as high, hh is atan(1),
  // 45 degrees.
  const double hh = std::atan(std::tan(a) * w / h);
  const double cone = kConeMargin + hh;
  // The focus sector is only slightly wider than the picture, the cone much wider: hh = 0.2 gives
  // g = 0.244 against a cone of 0.5. The cone's width caps g for very wide views.
  const double g = std::min(cone, 1.2 * hh + 0.004);
  double yaw = std::fmod(pose.yaw, kTwoPi);
  if (yaw < 0) yaw += kTwoPi;
  const bool steep = std::abs(pose.pitch) + a >= kSteepViewAngle;
  const bool eyeMoved = pose.eyeOffsetX * pose.eyeOffsetX + pose.eyeOffsetY * pose.eyeOffsetY > 1;
  const ViewProjection projection = buildViewProjection(renderCameraPose(pose), viewport);

  common::GeoBox coneBox = emptyBox();
  common::GeoBox screenBox = emptyBox();
  bool coneVertices = false;
  bool onScreenVertices = false;
  double coneNearest = kInfinity;
  double screenNearest = kInfinity;
  double axisAngle = kInfinity;
  double axisDistance = 0;
  double centreOffset = kInfinity;
  double centreDistance = 0;

  const std::size_t count = mesh.latitudes.size();
  for (std::size_t j = 0; j < count; ++j) {
    const double x = mesh.positions[3 * j];
    const double y = mesh.positions[3 * j + 1];
    const double z = mesh.positions[3 * j + 2];
    const double stored = mesh.bearings[j];
    // atan2 takes east first, which gives a bearing clockwise from north. A vertex with an unknown
    // bearing keeps NaN even when the eye has moved.
    const double bearing =
        eyeMoved && !std::isnan(stored) ? std::atan2(x - pose.eyeOffsetX, y - pose.eyeOffsetY) : stored;
    // Stays infinite for an unknown bearing: such a vertex passes the cone test but can never
    // become the one nearest the line of sight.
    double offAxis = kInfinity;
    if (!std::isnan(bearing)) {
      const double d = wrapSigned(bearing - yaw);
      if (std::abs(d) > cone && !steep) continue;
      offAxis = std::abs(d);
    }
    std::optional<common::PlanePoint> screen;
    if (steep) {
      screen = projectWorldPoint(projection, x, y, z);
      // Steep views keep vertices up to half a viewport outside each edge, and drop those without
      // a projection.
      if (!screen || screen->x < -w / 2 || screen->x > 1.5 * w || screen->y < -h / 2 || screen->y > 1.5 * h) continue;
    }
    extend(coneBox, mesh.latitudes[j], mesh.longitudes[j]);
    coneVertices = true;
    const double r = std::sqrt(x * x + y * y);
    coneNearest = std::min(coneNearest, r);
    // In flat views the projection comes after the cone's box and distance are updated, so a
    // vertex that cannot be projected still counts for the cone.
    if (!steep) screen = projectWorldPoint(projection, x, y, z);
    if (!screen) continue;
    // The height limit admits screen positions from -h to 2h, so a vertex in the right direction
    // but far above or below the picture is passed over.
    if (offAxis < axisAngle && std::abs(screen->y - h / 2) < 1.5 * h) {
      axisAngle = offAxis;
      axisDistance = r;
    }
    const bool onScreen =
        screen->x >= -0.1 * w && screen->x <= 1.1 * w && screen->y >= -0.1 * h && screen->y <= 1.1 * h;
    if (!onScreen) continue;
    extend(screenBox, mesh.latitudes[j], mesh.longitudes[j]);
    onScreenVertices = true;
    screenNearest = std::min(screenNearest, r);
    const double offCentre = std::abs(screen->x - w / 2) + std::abs(screen->y - h / 2);
    // The strict comparison keeps the first of several vertices equally far from the centre.
    if (offCentre < centreOffset) {
      centreOffset = offCentre;
      centreDistance = r;
    }
  }

  if (!coneVertices) return std::nullopt;
  // A centre vertex at the origin itself (or none) falls back on the vertex
  // nearest the line of sight, when that lies within the focus sector.
  if (!(centreDistance > 0) && axisAngle <= std::max(g, 0.035)) centreDistance = axisDistance;

  VisibleTerrainRegion region;
  region.coneBox = coneBox;
  region.screenBox = onScreenVertices ? screenBox : coneBox;
  region.nearestDistance = onScreenVertices ? screenNearest : coneNearest;
  region.halfAngle = g;
  if (pose.fieldOfView < kTelephotoFieldOfView && centreDistance > kTelephotoMinCentreDistance) {
    region.telephoto = true;
    // A centre distance of 1000 m gives a focus from 600 m to 1450 m.
    region.focusFarDistance = 1.45 * centreDistance;
    region.focusNearDistance = 0.6 * centreDistance;
    region.focusBox = focusSectorBox(g, mesh.originLatitude, mesh.originLongitude, mesh.metresPerDegreeLongitude,
                                     region.focusFarDistance, region.focusNearDistance, region.nearestDistance, yaw);
  } else {
    region.focusBox = region.screenBox;
  }
  return region;
}

common::GeoBox focusSectorBox(double halfAngle, double originLatitude, double originLongitude,
                              double metresPerDegreeLongitude, double far, double near, double nearest, double yaw) {
  common::GeoBox box = emptyBox();
  // The nearest visible distance is sampled too, so the box also covers the ground in front of the
  // focus range.
  for (const double distance : {far, (near + far) / 2, near, nearest}) {
    for (int k = 0; k <= 8; ++k) {
      // k = 0 and k = 8 are the sector's two edges and k = 4 is the yaw itself. The bearings
      // between are needed because the box's extreme point can lie on the arc rather than at a
      // corner.
      const double angle = yaw - halfAngle + 2 * halfAngle * k / 8;
      extend(box, originLatitude + std::cos(angle) * distance / kMetresPerDegreeLatitude,
             originLongitude + std::sin(angle) * distance / metresPerDegreeLongitude);
    }
  }
  return box;
}

}  // namespace orvane::viewfinder
