#pragma once

#include <optional>
#include <string_view>

#include "common/geo/geoid_grid.h"

namespace orvane::common::inline terrain {

// Resource path of the EGM96 geoid grid compiled into the application.
inline constexpr std::string_view kGeoidGridResource = ":/geoid/ww15mgh.bin";

// Reads the geoid grid from `resourcePath`; none (with a log line) when it
// cannot be read or is not exactly GeoidGrid::kByteCount bytes long, which is
// checked before anything is read.
std::optional<GeoidGrid> loadGeoidGrid(std::string_view resourcePath = kGeoidGridResource);

}  // namespace orvane::common::terrain
