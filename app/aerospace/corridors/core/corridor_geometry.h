#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "aerospace/corridors/core/corridor_draw_request.h"
#include "map/overlays/core/map_shapes.h"

namespace orvane::aerospace {

// The ids of the corridor shapes start with this: "aircraft_corridors_" +
// corridor index + "_" + run number + "_band" (polygon) or "_line" (centre line).
inline constexpr const char* kCorridorShapeIdPrefix = "aircraft_corridors_";

// The drawn form of the displayed corridors: band polygons and centre lines
// per run, one label (or none) per draw path, and the draw paths themselves,
// from which the labels are placed again for an observer.
struct CorridorGeometry {
  std::vector<map::MapPolyline> polylines{};
  std::vector<map::MapPolygon> polygons{};
  std::vector<std::optional<CorridorSection>> labels{};
  std::vector<CorridorDrawPath> drawPaths{};
};

// Sections of one colour that are drawn as one band and one line.
struct CorridorRun {
  std::vector<CorridorSection> sections{};
  std::uint32_t colour = 0;  // 0xAARRGGBB
};

// The polygon and the line of one run.
struct CorridorRunShapes {
  map::MapPolygon band{};
  map::MapPolyline line{};
};

// The median altitudes (feet) at which a corridor changes colour.
inline constexpr double kCorridorBandBoundariesFeet[] = {10000, 24000, 30000};

// The pair (a, b) cut where the median altitude crosses 10,000, 24,000 and
// 30,000 ft: a, the interpolated crossings in order, b; [a, b] when the
// medians are equal.
std::vector<CorridorSection> splitAtBandBoundaries(const CorridorSection& a, const CorridorSection& b);

// The shapes of run `runNumber` of corridor `corridorIndex`, drawn more
// strongly when it is the selected one; none for a run of fewer than 2
// sections. The band spans each section's edges across its bearing.
std::optional<CorridorRunShapes> emitCorridorRun(const CorridorRun& run, int corridorIndex, int selectedIndex,
                                                 int runNumber);

// The bands, centre lines and default labels of the draw paths: a run breaks
// where a section is not shown, where two sections lie more than 8 km apart
// and where the colour of the altitude band changes; labels as
// placeCorridorLabels without an observer.
CorridorGeometry buildCorridorGeometry(const CorridorDrawRequest& request);

}  // namespace orvane::aerospace
