#pragma once

#include <optional>

#include "common/models/core/mesh_model.h"

namespace orvane::viewfinder {

// The colour of a marker's stand-in box (ARGB, half transparent stone).
inline constexpr std::uint32_t kFallbackBoxColour = 0x80BEB9AEu;

// The stand-in of a marker without a model: an upright rectangle W wide and
// H high (a marker's width and height in millimetres; 10000 for a value
// not above 0) across x through the anchor, as two faces (0, 1, 2) and
// (0, 2, 3) over the corners (−W/2, 0, 0), (W/2, 0, 0), (W/2, 0, H),
// (−W/2, 0, H) in kFallbackBoxColour, without lines; none when neither the
// width nor the height is above 0.
std::optional<common::MeshModel> fallbackModelBox(double widthMillimetres, double heightMillimetres);

}  // namespace orvane::viewfinder
