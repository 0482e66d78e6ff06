#pragma once

#include <optional>

#include "aerospace/corridors/core/corridor_records.h"

namespace orvane::aerospace {

// One end of a corridor as seen from a point: the initial bearing to its
// centre (degrees, 0..360) and the section there.
struct CorridorEndDirection {
  double bearingDegrees = 0;
  CorridorSection section{};
};

struct CorridorEndDirections {
  CorridorEndDirection first{};
  CorridorEndDirection last{};
};

// Sections nearer the point than this (km) give no direction.
inline constexpr double kCorridorDirectionMinKm = 0.1;

// The first and the last end of the corridor's first effective path, leaving
// out the sections within 0.1 km of (latitude, longitude); none with fewer
// than two sections left.
std::optional<CorridorEndDirections> corridorEndDirections(const CorridorResult& corridor, double latitude,
                                                           double longitude);

}  // namespace orvane::aerospace
