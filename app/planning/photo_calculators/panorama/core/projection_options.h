#pragma once

#include <array>
#include <string_view>

#include "planning/photo_calculators/panorama/core/panorama_settings.h"

namespace orvane::planning {

// One choice of the projection picker under the panorama preview.
struct ProjectionOption {
  PanoramaCanvasProjection projection = PanoramaCanvasProjection::rectangular;
  std::string_view messageKey;  // the localised name
  friend bool operator==(const ProjectionOption& a, const ProjectionOption& b) { return a.projection == b.projection; }
};

// The twelve options in the order the picker shows them.
const std::array<ProjectionOption, kPanoramaCanvasProjectionCount>& projectionOptions();

// The message key of a projection's name.
std::string_view projectionMessageKey(PanoramaCanvasProjection projection);

// The thumbnail width of a tile for a canvas of `aspect`: clamp(38 aspect, 64, 72).
double projectionThumbnailWidth(double aspect);

// The tile width from the name's one-line width and its widest word: a name
// wider than 144 and than 1.4 widest words wraps at its widest word.
double projectionTileWidthFor(double oneLineWidth, double widestWordWidth, double aspect);

}  // namespace orvane::planning
