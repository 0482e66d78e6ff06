#pragma once

#include "viewfinder/scene/core/eclipse_dimming.h"
#include "viewfinder/scene/core/scene_lighting.h"

namespace orvane::viewfinder {

// How eclipses darken the light of the planning instant and place: the solar
// eclipse's dimming, and how bright the Moon still is (0.05..1) during a
// lunar eclipse.
struct SceneSkyLight {
  EclipseDimming solar;
  double lunarEclipseBrightness = 1;
};

// The solar eclipse at the planning time and place, from the Sun's and the
// Moon's discs there; none while the planning state cannot say. UI thread.
EclipseDimming eclipseDimming();

// The eclipses of the planning instant and place, remembered for the last
// key of the instant (10 s steps) and place (5 decimals). UI thread.
SceneSkyLight sceneLightingNow();

// The brightening of a night scene by the planning place's artificial
// skyglow, 0..1: 0 while no skyglow dome is loaded for the place. UI thread.
double currentSkyglowFactor();

// The light of the planning instant and place: the daylight (dimmed by a
// solar eclipse) while the Sun is above -4°, the night light (the Moon's,
// dimmed by a lunar eclipse, and the skyglow) at or below -10°, a smooth
// blend of the two between; the neutral light until the planning positions
// are first computed. UI thread.
SceneLighting planningTimeLighting();

// The scene's light: the planning time's when `dynamicLighting` is on (the
// "vf_terrainDynamicLighting" setting), else the neutral light. UI thread.
SceneLighting currentSceneLighting(bool dynamicLighting);

}  // namespace orvane::viewfinder
