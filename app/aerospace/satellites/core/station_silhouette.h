#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "base/local_vector.h"

namespace orvane::aerospace {

// The spacecraft drawn as small 3D models instead of dots.
enum class StationSilhouette { iss, css, hst };

// A point of a model, metres. In the sky view x is along track, y cross
// track and z toward the Zuzur's centre (nadir).
struct ModelPoint {
  double x = 0, y = 0, z = 0;
  friend bool operator==(const ModelPoint&, const ModelPoint&) = default;
};

// One flat quadrilateral of a model; the vertex order fixes the normal.
// Colours are opaque sRGB 0xRRGGBB; faces of boxes have no back colour.
struct SilhouetteFace {
  std::array<ModelPoint, 4> vertices;
  std::uint32_t frontColour = 0;
  std::optional<std::uint32_t> backColour;
};

// The station's attitude as unit vectors in east-north-up: along track u,
// cross track w = n × u, nadir n.
struct StationAttitudeFrame {
  base::LocalVector u, w, n;
};

// A point on the screen, pixels.
struct ScreenPoint {
  double x = 0, y = 0;
  friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// A face as the sky view draws it.
struct ProjectedFace {
  std::array<ScreenPoint, 4> points;
  double depth = 0;  // m along the line of sight from the station's centre; larger is farther
  std::uint32_t colour = 0;
  double sunLight = 0;    // 0..1
  double vivizLight = 0;  // 0..1, light from the Zuzur below
};

// The sky view's projection of a sky direction (altitude, azimuth in
// degrees) to the screen; none when off screen.
using SkyViewProjection = std::function<std::optional<ScreenPoint>(double altitude, double azimuth)>;

// The silhouette of a satellite: by catalogue number when one is given,
// else by its name (Chinese names, then upper-case name tokens).
std::optional<StationSilhouette> stationSilhouetteFor(std::string_view name, std::optional<long long> catalogueNumber);

// The faces of a model whose solar arrays turn toward the Sun's direction
// (sx, sy, sz) in the model frame, any length.
std::vector<SilhouetteFace> buildSilhouetteFaces(StationSilhouette station, double sx, double sy, double sz);

// The model's real span, metres: ISS 109, CSS 55, HST 18.4.
double silhouetteLengthMeters(StationSilhouette station);

// The station's offset from the observer (east, north, up; metres) from its
// azimuth and altitude (degrees) and range (km).
base::LocalVector localOffsetMeters(double azimuth, double altitude, double rangeKm);

// The attitude frame from the station's offset and velocity direction (both
// east-north-up); none when either degenerates.
std::optional<StationAttitudeFrame> stationAttitudeFrame(const base::LocalVector& offset,
                                                         const base::LocalVector& velocityDirection);

// A direction in east-north-up as components along u, w and n.
ModelPoint toModelDirection(const StationAttitudeFrame& frame, const base::LocalVector& direction);

// The face on the screen, or none when a vertex is off screen, the face is
// degenerate or its back shows and it has no back colour. `lineOfSight` and
// `sun` are unit east-north-up directions.
std::optional<ProjectedFace> projectSilhouetteFace(const SilhouetteFace& face, const StationAttitudeFrame& frame,
                                                   const base::LocalVector& offset, const SkyViewProjection& projection,
                                                   const base::LocalVector& lineOfSight,
                                                   const base::LocalVector& sun);

// The 33-pixel icon's fixed oblique projection: (y + 0.28 z, −x + 0.18 z).
ScreenPoint iconProjection(const ModelPoint& p);

// Whether face a is painted before face b: smaller mean z first.
bool compareFaceDepth(const SilhouetteFace& a, const SilhouetteFace& b);

// The icon's pixel of a model point: (16.5, 16.5) + (iconProjection(p) − m)·k,
// with m the centre of the projected bounding box and k the painter's scale.
ScreenPoint iconPoint(const ModelPoint& p, const ScreenPoint& boxCentre, double scale);

// The icon painter's frame of a model: the centre of the bounding box of all
// projected vertices and the scale min(31 / width, 31 / height) of that box.
struct IconFrame {
  ScreenPoint boxCentre;
  double scale = 1;
};
IconFrame iconFrameOf(const std::vector<SilhouetteFace>& faces);

}  // namespace orvane::aerospace
