/*
 * Turns the host's JSON answer into typed window data without throwing on missing keys or values
 * of another type. The top-level function rejects anything but an object, then builds the result
 * through small readers that fall back to 0, false or an empty list.
 */
#include "map/surface/core/window_regions_answer.h"

namespace orvane::map {
namespace {

double numberAt(const nlohmann::json& map, const char* key) {
  const auto found = map.find(key);
  // The type is checked before get, which throws on a value that is not a number.
  return found != map.end() && found->is_number() ? found->get<double>() : 0.0;
}

// Nothing is converted: a 1 or the text "true" reads as false.
bool flagAt(const nlohmann::json& map, const char* key) {
  const auto found = map.find(key);
  return found != map.end() && found->is_boolean() && found->get<bool>();
}

std::vector<SurfaceRect> rectsAt(const nlohmann::json& map, const char* key) {
  std::vector<SurfaceRect> rects;
  const auto found = map.find(key);
  if (found == map.end() || !found->is_array()) return rects;
  for (const nlohmann::json& entry : *found) {
    if (!entry.is_object()) continue;
    rects.push_back({numberAt(entry, "left"), numberAt(entry, "top"), numberAt(entry, "right"),
                     numberAt(entry, "bottom")});
  }
  return rects;
}

}  // namespace

std::optional<WindowRegionsAnswer> readWindowRegionsAnswer(const nlohmann::json& answer) {
  if (!answer.is_object()) return std::nullopt;
  // Tested first, so an answer with this flag set yields no areas even if it also carries some.
  if (flagAt(answer, "unsupported")) return WindowRegionsUnsupported{};
  return WindowRegions{.width = numberAt(answer, "width"),
                       .height = numberAt(answer, "height"),
                       .sideControls = flagAt(answer, "sideControls"),
                       .regions = rectsAt(answer, "regions"),
                       .expanded = flagAt(answer, "expanded"),
                       .foldActive = flagAt(answer, "foldActive"),
                       .isDuo = flagAt(answer, "isDuo"),
                       .divisions = rectsAt(answer, "divisions")};
}

}  // namespace orvane::map
