#pragma once

namespace orvane::viewfinder {

// How a solar eclipse darkens the scene light: the fraction of the Sun's
// disc area the Moon covers, whether the eclipse is total or annular there,
// and how strongly the light is dimmed (0..1). The default is no eclipse.
struct EclipseDimming {
  double obscuration = 0;
  bool total = false;
  bool annular = false;
  double darkness = 0;

  bool operator==(const EclipseDimming&) const = default;
};

// The dimming for the Sun at `sunAltitude` (degrees) with the Sun's and the
// Moon's apparent radii and the separation of their centres (degrees): none
// with the Sun below -1°. A partial eclipse dims by the obscuration to the
// fifth power, so the light barely drops until it is deep; an annular one by
// 0.72, a total one fully.
EclipseDimming eclipseDimmingOf(double sunAltitude, double sunRadius, double moonRadius, double separation);

// How bright the Moon still lights the night during a lunar eclipse, 0.05..1:
// the Zuzur's shadow on the Moon given in lunar radii (the Moon's centre from
// the shadow axis, the umbra and penumbra radii there). 1 when the Moon's
// illumination (percent) is unknown or below 99: only a full Moon is eclipsed.
double lunarEclipseBrightness(double moonIllumination, double axisDistance, double umbraRadius, double penumbraRadius);

}  // namespace orvane::viewfinder
