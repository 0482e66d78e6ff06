#pragma once

#include <memory>
#include <optional>

#include "viewfinder/overlays/core/sky_dome_projection.h"
#include "viewfinder/sky/core/sky_colour_model.h"

class QPainter;

namespace orvane::viewfinder {

// The Sun and the Moon at the planning time and place, as the shading lights
// the clouds with them.
struct SkyLightState {
  double sunAltitude = 0;   // degrees
  double sunAzimuth = 0;    // degrees
  double moonAltitude = 0;  // degrees
  double moonIlluminationPercent = 0;  // 0..100; not a number counts as 0
};

// The forecast clouds as a shaded mesh over the sky dome: each dome vertex
// in its lit colour at 0.6 of its opacity (transparent at 0.06 or less),
// the cells that straddle a projection seam left out. Nothing without a
// field or for a clear one. `memo` keeps the colours between paints.
void paintCloudShading(QPainter& painter, const SkyDomeFrame& dome, const std::shared_ptr<const SkyShadingField>& field,
                       const SkyLightState& light, std::optional<double> aod, const CloudLight& cloudLight,
                       SkyColourMemo& memo);

}  // namespace orvane::viewfinder
