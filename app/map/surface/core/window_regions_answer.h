#pragma once

#include <optional>
#include <variant>

#include <nlohmann/json.hpp>

#include "map/surface/core/window_regions.h"

namespace orvane::map {

// The host's answer to "windowRegions": the window's areas, or word that the
// host will never report any.
struct WindowRegionsUnsupported {
  friend bool operator==(const WindowRegionsUnsupported&, const WindowRegionsUnsupported&) = default;
};
using WindowRegionsAnswer = std::variant<WindowRegionsUnsupported, WindowRegions>;

// Reads an answer: a map whose "unsupported" is true is unsupported; else
// "width" and "height" (numbers, else 0), the four flags (true only when
// true) and the "regions" and "divisions" lists of maps with "left", "top",
// "right" and "bottom" (entries that are no map are skipped, missing edges
// read 0). None for null or an answer that is no map.
std::optional<WindowRegionsAnswer> readWindowRegionsAnswer(const nlohmann::json& answer);

}  // namespace orvane::map
