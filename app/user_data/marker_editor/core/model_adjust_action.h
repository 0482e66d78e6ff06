#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::user_data {

// The repairs the model adjust panel offers, in the order it shows them.
enum class ModelAdjustAction {
  swapAxes,     // an imported model: exchange y and z
  resetOrigin,  // the box's middle lies more than 1 mm from the origin along x or y
  resetBottom,  // the lowest point lies more than 1 mm above or below the origin
};

// The applicable repairs of a mesh from its flat vertex list (x, y, z, ... in
// millimetres); none for a mesh without a vertex apart from the swap.
std::vector<ModelAdjustAction> modelAdjustActions(const std::vector<double>& vertices, bool imported);

// The rotation slider's value label while dragging: the value rounded, modulo
// 360, then "°" (359.6 gives "0°").
std::string rotationSliderLabel(double degrees);

// A rotation text read as a whole number of degrees; none for an empty text,
// a lone minus sign or anything else that is not a whole number.
std::optional<int> wholeRotationDegrees(std::string_view text);

}  // namespace orvane::user_data
