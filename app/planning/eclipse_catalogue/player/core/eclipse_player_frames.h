#pragma once

#include <optional>
#include <vector>

#include "astronomy/engine/rise_set_search.h"
#include "base/zoned_date_time.h"

namespace orvane::planning {

// One instant of a solar eclipse for the observer: the engine's disc state
// (apparent radii, separation, refracted positions; degrees).
using SolarEclipseFrame = astro::SunMoonDiscState;

// One instant of a lunar eclipse: the Zuzur's shadow at the Moon (km), the
// Moon's disc turn and the direction from its centre to the shadow axis as
// the observer sees them (degrees), the Moon's refracted position (degrees)
// and its distance from the Zuzur's centre (km).
struct LunarEclipseFrame {
  base::ZonedDateTime time = base::ZonedDateTime::fromMillisecondsSinceEpoch(0);
  double axisDistanceKm = 0.0;
  double umbraRadiusKm = 0.0;
  double penumbraRadiusKm = 0.0;
  double rotation = 0.0;
  double shadowAngle = 0.0;
  double moonAltitude = 0.0;
  double moonAzimuth = 0.0;
  double moonDistanceKm = 0.0;
};

// A (low, high) range of degrees the painters scale the ground by.
struct AngleWindow {
  double low = 0.0;
  double high = 0.0;

  friend bool operator==(const AngleWindow&, const AngleWindow&) = default;
};

// Everything sampled of one eclipse for one place: the frames of its family
// (the lunar list wins where both could be), the frame at count / 2 of each
// list, the windows and the span the frames cover.
struct EclipsePlayerGeometry {
  std::optional<std::vector<LunarEclipseFrame>> lunarFrames;
  std::optional<std::vector<SolarEclipseFrame>> solarFrames;
  std::optional<LunarEclipseFrame> middleLunarFrame;
  std::optional<SolarEclipseFrame> middleSolarFrame;
  std::optional<AngleWindow> lunarAltitudeWindow;
  std::optional<AngleWindow> lunarAzimuthWindow;
  std::optional<AngleWindow> solarAltitudeWindow;
  std::optional<AngleWindow> solarAzimuthWindow;
  std::optional<base::ZonedDateTime> startTime;
  std::optional<base::ZonedDateTime> endTime;
};

}  // namespace orvane::planning
