/*
 * Turns frames and terrain elevations into pixel geometry: a ground outline, and discs for a lunar
 * or a solar eclipse. The ground takes its vertical and horizontal scales from the altitude and
 * azimuth windows of the view. The disc scenes take theirs from a reference frame, so the scale
 * holds still while the frame shown changes. Nothing is stored between calls.
 */
#include "planning/eclipse_catalogue/player/core/eclipse_frame_scene.h"

#include <algorithm>
#include <cmath>

#include "base/angle_math.h"
#include "planning/eclipse_catalogue/core/eclipse_local_circumstances.h"

namespace orvane::planning {
namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kDefaultAltitudeHalfWidth = 20.0;
constexpr double kDefaultAzimuthHalfWidth = 2.0;
constexpr int kTerrainSteps = 180;

// Direction 0 points up and 90 to the right; the cosine is subtracted because y grows downwards.
EclipseScenePoint polarOffset(EclipseScenePoint from, double directionDegrees, double distance) {
  return {from.x + base::sinDegrees(directionDegrees) * distance,
          from.y - base::cosDegrees(directionDegrees) * distance};
}

AngleWindow altitudeWindowOf(const GroundView& view) {
  return view.altitudeWindow.value_or(
      AngleWindow{view.bodyAltitude - kDefaultAltitudeHalfWidth, view.bodyAltitude + kDefaultAltitudeHalfWidth});
}

AngleWindow azimuthWindowOf(const GroundView& view) {
  return view.azimuthWindow.value_or(
      AngleWindow{view.bodyAzimuth - kDefaultAzimuthHalfWidth, view.bodyAzimuth + kDefaultAzimuthHalfWidth});
}

// Pixels per degree of altitude. A window wider than 10 degrees counts as 10: on a 400 × 300
// canvas the default window, 40 wide, gives 0.7 × 300 / 10 = 21. The lower bound of 1 prevents
// division by zero.
double verticalScale(const GroundView& view) {
  const AngleWindow window = altitudeWindowOf(view);
  return 0.7 * std::min(view.width, view.height) / std::clamp(window.high - window.low, 1.0, 10.0);
}

double horizontalScale(const GroundView& view) {
  const AngleWindow window = azimuthWindowOf(view);
  return view.width / std::max(window.high - window.low, 1.0);
}

}  // namespace

// fmod keeps the sign of its input, so negative remainders are lifted first: −350 becomes 10, and
// 190 becomes −170.
double wrapAzimuthDelta(double x) {
  double d = std::fmod(x, 360.0);
  if (d < 0) d += 360.0;
  return d > 180.0 ? d - 360.0 : d;
}

// At 21 px per degree on a height of 300, with the body at 10 degrees, elevation 5 lands at 150 +
// 105 = 255. Elevation 0 would land at 360 and is clamped to 300.
double groundY(const GroundView& view, double elevation) {
  return std::clamp(view.height / 2 + (view.bodyAltitude - elevation) * verticalScale(view), 0.0, view.height);
}

std::vector<EclipseScenePoint> groundOutline(const GroundView& view, const std::vector<double>& horizon) {
  const double w = view.width;
  const double h = view.height;
  if (horizon.empty()) {
    const double top = groundY(view, 0.0);
    return {{0, top}, {w, top}, {w, h}, {0, h}};
  }
  const double hScale = horizontalScale(view);
  const double a = view.referenceAzimuth;
  const double span = w / hScale;
  // Moves the outline so that the body's azimuth sits at mid-width. With the reference at 180, the
  // body at 178 and 200 px per degree, the reference azimuth is drawn 400 px right of the middle.
  const double shift = wrapAzimuthDelta(a - view.bodyAzimuth);
  const auto n = static_cast<long long>(horizon.size());
  std::vector<EclipseScenePoint> outline;
  outline.reserve(kTerrainSteps + 3);
  for (int j = 0; j <= kTerrainSteps; ++j) {
    const double x = a - 1.5 * span + static_cast<double>(j) / kTerrainSteps * 3 * span;
    double normalised = std::fmod(x, 360.0);
    if (normalised < 0) normalised += 360.0;
    // The horizon values are spread evenly over the full circle and the nearest one is taken. With
    // 360 values, 359.7 rounds to 360, which the remainder turns into index 0.
    const long long index = std::llround(normalised / 360.0 * static_cast<double>(n)) % n;
    const EclipseScenePoint point{(x - a) * hScale + w / 2 + shift * hScale,
                           groundY(view, horizon[static_cast<std::size_t>(index)])};
    if (j == 0) outline.push_back({point.x, h});
    outline.push_back(point);
    if (j == kTerrainSteps) outline.push_back({point.x, h});
  }
  return outline;
}

LunarScene lunarScene(double width, double height, const LunarEclipseFrame& frame,
                      const LunarEclipseFrame& reference) {
  const EclipseScenePoint centre{width / 2, height / 2};
  const double r = std::max(0.25 * std::min(width, height), 2.5);
  const double pxPerDeg = r / (kMoonRadiusKm / reference.moonDistanceKm * kDegreesPerRadian);
  // Small-angle conversion from km at the Moon's distance to pixels. It divides by this frame's
  // distance, while pxPerDeg comes from the reference frame, so the shadow's size follows the
  // changing distance and the Moon's disc keeps radius r.
  const auto toPixels = [&](double km) { return km / frame.moonDistanceKm * kDegreesPerRadian * pxPerDeg; };
  const EclipseScenePoint shadow = polarOffset(centre, frame.shadowAngle, toPixels(frame.axisDistanceKm));
  return {.moon = {centre, r},
          .penumbra = {shadow, toPixels(frame.penumbraRadiusKm)},
          .umbra = {shadow, toPixels(frame.umbraRadiusKm)}};
}

SolarScene solarScene(double width, double height, const SolarEclipseFrame& frame,
                      const SolarEclipseFrame& reference) {
  const double g = std::max(0.25 * std::min(width, height), 3.0);
  const double discScale = g / std::max(reference.sunRadius, reference.moonRadius);
  const double deltaAzimuth = wrapAzimuthDelta(frame.moonAzimuth - frame.sunAzimuth);
  // A degree of azimuth covers less sky higher up, hence the cosine: at altitude 60, 1 degree of
  // azimuth counts as 0.5. A Moon above the Sun gets a smaller y.
  const EclipseScenePoint moon{width / 2 + deltaAzimuth * base::cosDegrees(frame.sunAltitude) * discScale,
                        height / 2 + (frame.sunAltitude - frame.moonAltitude) * discScale};
  return {.sun = {{width / 2, height / 2}, std::max(frame.sunRadius * discScale, 3.0)},
          .moon = {moon, std::max(frame.moonRadius * discScale, 3.0)}};
}

}  // namespace orvane::planning
