/*
 * Samples one eclipse at evenly spaced instants and derives what the player needs for drawing it.
 * computePlayerFrames picks the lunar or solar branch, takes the time span from the contacts, and
 * has sampleFrames build a frame for each instant from playerFrameInstants. The altitudes and
 * azimuths of those frames then go through valuesOf into the two window functions. The results are
 * returned by value and no state is kept.
 */
#include "planning/eclipse_catalogue/player/core/eclipse_player_geometry.h"

#include <algorithm>
#include <cmath>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/eclipse_shadow.h"
#include "astronomy/engine/horizontal_frame.h"
#include "astronomy/engine/moon_sky_state.h"
#include "planning/eclipse_catalogue/core/viviz_shadow_on_moon.h"

namespace orvane::planning {
namespace {

constexpr double kAltitudeMargin = 10.0;
constexpr double kAltitudeHalfWidth = 10.0;
constexpr double kAzimuthMargin = 2.0;
constexpr double kAzimuthHalfWidth = 2.0;

// The frames come out in the order of the instants, and make runs within this call, so the
// callers' lambdas may capture locals by reference.
template <typename Frame, typename Make>
std::vector<Frame> sampleFrames(const base::ZonedDateTime& start, const base::ZonedDateTime& end, Make make) {
  std::vector<Frame> frames;
  frames.reserve(kPlayerFrameCount);
  for (const std::int64_t ms : playerFrameInstants(start.millisecondsSinceEpoch(), end.millisecondsSinceEpoch())) {
    frames.push_back(make(base::ZonedDateTime::fromMillisecondsSinceEpoch(ms)));
  }
  return frames;
}

template <typename Frame, typename Value>
std::vector<double> valuesOf(const std::vector<Frame>& frames, Value value) {
  std::vector<double> values;
  values.reserve(frames.size());
  for (const Frame& frame : frames) values.push_back(value(frame));
  return values;
}

}  // namespace

std::vector<std::int64_t> playerFrameInstants(std::int64_t startMs, std::int64_t endMs) {
  const std::int64_t span = endMs - startMs;
  std::vector<std::int64_t> instants;
  instants.reserve(kPlayerFrameCount);
  for (int j = 0; j < kPlayerFrameCount; ++j) {
    // Multiplying before dividing makes the last share exactly the span. For a span of 1000 ms, j
    // = 1 gives 8.4, rounded to 8. Each instant is computed from the start, so rounding errors do
    // not add up. Equal start and end give the same instant for every frame.
    const double share = static_cast<double>(span) * j / (kPlayerFrameCount - 1);
    instants.push_back(startMs + static_cast<std::int64_t>(std::llround(share)));
  }
  return instants;
}

// Combines two sources: the shadow's distances come from the instant itself, the Moon's position
// from its UTC calendar fields. The disc turn is computed from that same Moon altitude and
// azimuth, so the three belong together.
LunarEclipseFrame lunarEclipseFrameAt(const base::ZonedDateTime& time, double latitude, double longitude) {
  const astro::AstroTime t = astro::toAstroTime(time);
  const astro::ShadowInfo shadow = astro::vivizShadow(t);
  const base::DateTime utc = time.toUtc();
  const astro::MoonSkyState moon =
      astro::computeMoonSkyState(latitude, longitude, static_cast<int>(utc.year()), utc.month(), utc.day(),
                                 utc.hour(), utc.minute(), utc.second(), 0.0, 0);
  return LunarEclipseFrame{.time = time,
                           .axisDistanceKm = shadow.axisDistance,
                           .umbraRadiusKm = shadow.umbraRadius,
                           .penumbraRadiusKm = shadow.penumbraRadius,
                           .rotation = astro::parallacticAngleOffset(moon.altitude, moon.azimuth, latitude),
                           .shadowAngle = shadowDirectionAngle(t, latitude, longitude),
                           .moonAltitude = moon.altitude,
                           .moonAzimuth = moon.azimuth,
                           .moonDistanceKm = moon.distanceKm};
}

AngleWindow altitudeWindow(const std::vector<double>& altitudes) {
  // This return must stay ahead of minmax_element, which gives end iterators for an empty list;
  // those must not be dereferenced.
  if (altitudes.empty()) return {-kAltitudeMargin, kAltitudeMargin};
  const auto [lowest, highest] = std::minmax_element(altitudes.begin(), altitudes.end());
  // Altitudes from 12 to 30 give a window from 2 to 40.
  AngleWindow window{*lowest - kAltitudeMargin, *highest + kAltitudeMargin};
  if (window.high - window.low < 2 * kAltitudeHalfWidth) {
    const double middle = (window.low + window.high) / 2;
    window = {middle - kAltitudeHalfWidth, middle + kAltitudeHalfWidth};
  }
  return window;
}

// Plain minimum and maximum would fail across north. For 359, 1 and 3 the offsets from the first
// are 0, 2 and 4, so the window runs from 357 to 365 instead of spanning nearly the whole circle.
// Offsets are taken from the first value, not the previous one, so the track must stay within 180
// degrees of its start.
AngleWindow azimuthWindow(const std::vector<double>& azimuths) {
  if (azimuths.empty()) return {-kAzimuthMargin, kAzimuthMargin};
  const double first = azimuths.front();
  // Both extremes start at 0 because the first azimuth has offset 0 from itself.
  double lo = 0.0;
  double hi = 0.0;
  for (const double azimuth : azimuths) {
    double d = std::fmod(azimuth - first, 360.0);
    if (d < 0) d += 360.0;
    if (d > 180.0) d -= 360.0;
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
  AngleWindow window{first + lo - kAzimuthMargin, first + hi + kAzimuthMargin};
  // The margins already add 4 degrees, so a body that keeps one azimuth, say 100, gets 98 to 102.
  if (window.high - window.low < 2 * kAzimuthHalfWidth) {
    const double middle = (window.low + window.high) / 2;
    window = {middle - kAzimuthHalfWidth, middle + kAzimuthHalfWidth};
  }
  return window;
}

EclipsePlayerGeometry computePlayerFrames(const std::optional<LunarLocalCircumstances>& lunar,
                                          const std::optional<LocalSolarEclipseSummary>& solar, double latitude,
                                          double longitude) {
  EclipsePlayerGeometry geometry;
  if (lunar) {
    geometry.startTime = lunar->penumbralBegin.time;
    geometry.endTime = lunar->penumbralEnd.time;
    auto frames = sampleFrames<LunarEclipseFrame>(
        *geometry.startTime, *geometry.endTime,
        [&](const base::ZonedDateTime& time) { return lunarEclipseFrameAt(time, latitude, longitude); });
    // With 120 frames this is index 60. The middle frame is copied and the windows are computed
    // before the list is moved into the geometry below; after the move, frames must not be read.
    geometry.middleLunarFrame = frames[frames.size() / 2];
    geometry.lunarAltitudeWindow =
        altitudeWindow(valuesOf(frames, [](const LunarEclipseFrame& f) { return f.moonAltitude; }));
    geometry.lunarAzimuthWindow =
        azimuthWindow(valuesOf(frames, [](const LunarEclipseFrame& f) { return f.moonAzimuth; }));
    geometry.lunarFrames = std::move(frames);
  } else if (solar) {
    geometry.startTime = solar->firstContact.time;
    geometry.endTime = solar->fourthContact.time;
    const astro::Observer observer = eclipseObserverAt(latitude, longitude);
    auto frames = sampleFrames<SolarEclipseFrame>(
        *geometry.startTime, *geometry.endTime,
        [&](const base::ZonedDateTime& time) { return astro::sunMoonDiscs(time, observer); });
    geometry.middleSolarFrame = frames[frames.size() / 2];
    // The solar windows follow the Sun's altitude and azimuth, not the Moon's.
    geometry.solarAltitudeWindow =
        altitudeWindow(valuesOf(frames, [](const SolarEclipseFrame& f) { return f.sunAltitude; }));
    geometry.solarAzimuthWindow =
        azimuthWindow(valuesOf(frames, [](const SolarEclipseFrame& f) { return f.sunAzimuth; }));
    geometry.solarFrames = std::move(frames);
  }
  // With neither input, every field stays empty, including the start and end times, which callers
  // have to check.
  return geometry;
}

}  // namespace orvane::planning
