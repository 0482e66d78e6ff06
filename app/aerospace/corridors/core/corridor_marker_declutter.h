#pragma once

#include <optional>
#include <vector>

#include "aerospace/corridors/core/corridor_records.h"
#include "common/geo/geo_point.h"

namespace orvane::aerospace {

// The label points of the displayed corridors (none where a corridor has no
// label), the map zoom and the index whose marker is placed first (the
// selected one, -1 for none).
struct CorridorDeclutterRequest {
  std::vector<std::optional<CorridorSection>> points{};
  double zoom = 0;
  int preferredIndex = -1;
};

// Markers closer than this (pixels) on the Web Mercator world of the zoom
// (2^zoom × 256 pixels) hide the later one.
inline constexpr double kCorridorMarkerSpacingPx = 52;

// Where each corridor's marker goes: its label point, unless a marker kept
// before it (the preferred index first, then ascending) lies within 52 pixels,
// measured across the ±180° meridian too; none for a dropped or missing point.
std::vector<std::optional<common::GeoPoint>> declutterCorridorMarkers(const CorridorDeclutterRequest& request);

}  // namespace orvane::aerospace
