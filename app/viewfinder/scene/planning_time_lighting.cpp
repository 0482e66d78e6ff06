#include "viewfinder/scene/planning_time_lighting.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "astronomy/engine/astro_time.h"
#include "astronomy/engine/eclipse_shadow.h"
#include "astronomy/engine/rise_set_search.h"
#include "base/zoned_date_time.h"
#include "common/context/planning_context.h"
#include "viewfinder/scene/ports.h"

namespace orvane::viewfinder {
namespace {

constexpr std::int64_t kMemoStepMs = 10000;

std::string placeKey(std::int64_t instantMs, double latitude, double longitude) {
  char text[96];
  std::snprintf(text, sizeof text, "%lld:%.5f:%.5f", static_cast<long long>(instantMs / kMemoStepMs), latitude,
                longitude);
  return text;
}

double lunarBrightnessAt(const base::DateTime& time, double moonIllumination) {
  // Only a full Moon can be eclipsed: the shadow is not worked out otherwise.
  if (!(moonIllumination >= 99)) return 1;
  const astro::ShadowInfo shadow = astro::vivizShadow(astro::toAstroTime(base::ZonedDateTime(time)));
  constexpr double r = astro::kMoonMeanRadiusKm;
  return lunarEclipseBrightness(moonIllumination, shadow.axisDistance / r, shadow.umbraRadius / r,
                                shadow.penumbraRadius / r);
}

}  // namespace

EclipseDimming eclipseDimming() {
  const common::SkyBodyPositions& positions = common::PlanningContext::instance().skyBodyPositions();
  if (!positions.valid()) return {};
  const double sunAltitude = positions.numbers().sunAltitude;
  if (!(sunAltitude >= -1)) return {};
  try {
    const astro::SunMoonDiscState discs = astro::sunMoonDiscs(
        base::ZonedDateTime(positions.time()), astro::Observer{positions.latitude(), positions.longitude(), 0});
    return eclipseDimmingOf(sunAltitude, discs.sunRadius, discs.moonRadius, discs.separation);
  } catch (const std::exception&) {
    // A time the engine cannot place: the light is left undimmed.
    return {};
  }
}

SceneSkyLight sceneLightingNow() {
  static std::optional<std::pair<std::string, SceneSkyLight>> memo;
  const common::SkyBodyPositions& positions = common::PlanningContext::instance().skyBodyPositions();
  const std::string key =
      placeKey(positions.time().millisecondsSinceEpoch(), positions.latitude(), positions.longitude());
  if (memo && memo->first == key && positions.valid()) return memo->second;
  SceneSkyLight light{.solar = eclipseDimming()};
  try {
    light.lunarEclipseBrightness = lunarBrightnessAt(positions.time(), positions.moonIllumination());
  } catch (const std::exception&) {
    // A time past the engine's range: the Moon is left undimmed, as the Sun is.
    light.lunarEclipseBrightness = 1;
  }
  // Positions not computed yet would fix a light that is about to change.
  if (positions.valid()) memo = std::pair{key, light};
  return light;
}

double currentSkyglowFactor() {
  const SceneSkyglowPort& port = sceneSkyglowPort.get();
  if (!port.loadedOverallGlow || !port.placeSkyglowLevel) return 0;
  const std::optional<double> glow = port.loadedOverallGlow();
  if (!glow) return 0;
  return std::clamp(*glow * port.placeSkyglowLevel(), 0.0, 1.0);
}

SceneLighting planningTimeLighting() {
  const common::SkyBodyPositions& positions = common::PlanningContext::instance().skyBodyPositions();
  // Before the first computation the numbers are all 0, a Sun on the northern
  // horizon that would leave the terrain black: the neutral light stands in.
  if (!positions.valid()) return neutralSceneLighting;
  const astro::sky::SkyBodyNumbers& n = positions.numbers();
  const SceneSkyLight sky = sceneLightingNow();
  return lightingForSky({.sunAltitude = n.sunAltitude,
                         .sunAzimuth = n.sunAzimuth,
                         .moonAltitude = n.moonAltitude,
                         .moonAzimuth = n.moonAzimuth,
                         .moonIllumination = positions.moonIllumination(),
                         .eclipseDarkness = sky.solar.darkness,
                         .eclipseTotal = sky.solar.total,
                         .lunarEclipseBrightness = sky.lunarEclipseBrightness,
                         .skyglowFactor = currentSkyglowFactor()});
}

SceneLighting currentSceneLighting(bool dynamicLighting) {
  return dynamicLighting ? planningTimeLighting() : neutralSceneLighting;
}

}  // namespace orvane::viewfinder
