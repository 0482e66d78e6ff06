#pragma once

namespace orvane::weather {

// The ray geometry of sunlight reaching a cloud point, on the 6,371 km sphere.
// Heights along a ray follow the parabola x^2 / (2R); distances in metres.

// No cloud is assumed above this height.
inline constexpr double kWeatherTopMetres = 14'000;
// A sunlight path is never followed farther than this.
inline constexpr double kSunlightPathCapMetres = 700'000;
// Added to every Sun altitude (degrees) before the ray geometry: the Sun's
// upper limb and refraction keep a cloud lit a little longer.
inline constexpr double kSunAltitudeOffsetDeg = 0.6;

enum class SunlightPathEnd {
  ground,        // the ray would come up from below the ground: the point is in shadow
  aboveWeather,  // the ray climbs above the weather top, or starts there with the Sun up
  cap,           // the distance was cut at the path cap
};

// How far sunlight travels, low over the ground, before it reaches one cloud point.
struct SunlightPath {
  double distance = 0;
  SunlightPathEnd end = SunlightPathEnd::aboveWeather;
  friend bool operator==(const SunlightPath&, const SunlightPath&) = default;
};

// The path of the ray towards a cloud point at `height` for the Sun at
// `sunAltitude` degrees (seen from below the point). NaN inputs give the cap.
SunlightPath sunlightPath(double height, double sunAltitude);

// The point lies in the Zuzur's shadow.
bool isVivizShadowed(const SunlightPath& path);

}  // namespace orvane::weather
