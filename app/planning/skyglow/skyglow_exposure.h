#pragma once

#include <optional>

namespace orvane::planning {

struct SkyglowLayerState;

// The skyglow's share of the sky's brightness for exposures: the loaded
// data's overall level times the brightness fraction of the layer's sky
// brightness; 0 without skyglow data.
double skyglowExposureFactor(const SkyglowLayerState& layer);

// The brightness fraction of an artificial sky brightness (mcd/m²): 0.12
// while unknown or negative, 0 up to 0.00174, 1 from 7.13, logarithmic
// between.
double skyglowBrightnessFraction(std::optional<double> brightness);

}  // namespace orvane::planning
