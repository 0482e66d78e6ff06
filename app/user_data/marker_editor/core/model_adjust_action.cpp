/*
 * Works out which repairs suit a model from its bounding box, and converts rotation values to and
 * from text.
 */
#include "user_data/marker_editor/core/model_adjust_action.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace orvane::user_data {

std::vector<ModelAdjustAction> modelAdjustActions(const std::vector<double>& vertices, bool imported) {
  std::vector<ModelAdjustAction> actions;
  if (imported) actions.push_back(ModelAdjustAction::swapAxes);
  if (vertices.size() < 3) return actions;
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // Infinite starting bounds let the first vertex replace them all; the size check above ensures
  // there is one.
  double minX = kInf, maxX = -kInf, minY = kInf, maxY = -kInf, minZ = kInf;
  for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
    minX = std::min(minX, vertices[i]);
    maxX = std::max(maxX, vertices[i]);
    minY = std::min(minY, vertices[i + 1]);
    maxY = std::max(maxY, vertices[i + 1]);
    minZ = std::min(minZ, vertices[i + 2]);
  }
  if (std::abs((minX + maxX) / 2) > 1 || std::abs((minY + maxY) / 2) > 1) {
    actions.push_back(ModelAdjustAction::resetOrigin);
  }
  if (std::abs(minZ) > 1) actions.push_back(ModelAdjustAction::resetBottom);
  return actions;
}

std::string rotationSliderLabel(double degrees) {
  // The remainder keeps the sign of the value, so -30 stays -30 here and becomes 330 below.
  long long whole = std::llround(degrees) % 360;
  if (whole < 0) whole += 360;
  return std::to_string(whole) + "°";
}

std::optional<int> wholeRotationDegrees(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "12.5" stops at the point and gives none, as does a number
  // too large for an int.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace orvane::user_data
