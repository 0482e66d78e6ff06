#pragma once

#include <optional>
#include <vector>

#include "aerospace/corridors/core/corridor_draw_request.h"
#include "aerospace/corridors/core/corridor_path_measure.h"
#include "common/geo/geo_point.h"

namespace orvane::aerospace {

// The labels of the draw paths placed again for an observer (the camera pin).
struct CorridorLabelRequest {
  std::vector<CorridorDrawPath> drawPaths{};
  common::GeoPoint observer{};
};

// How clear a label stands of the other corridors: km to the nearest other
// label and km to the nearest other band (both +infinity without another
// labelled corridor).
struct CorridorLabelClearance {
  double toLabel = 0;
  double toBand = 0;
};

// A label this far (km) from every other label and every other band stays
// where it is.
inline constexpr double kCorridorLabelSpacingKm = 2;
inline constexpr double kCorridorLabelBandClearanceKm = 0.15;

// The clearance of `label`, as corridor `index`'s label, from every other
// corridor that has a label now.
CorridorLabelClearance labelClearance(std::size_t index, const CorridorSection& label,
                                      const std::vector<CorridorPathMeasure>& measures,
                                      const std::vector<std::optional<CorridorSection>>& labels);

// One label per draw path (none for a path without segments): at the anchor
// (half the first run, or nearest the observer), moved along its corridor
// when it sits near another label or on another band. Corridors are placed in
// order, each judged against the labels already moved.
std::vector<std::optional<CorridorSection>> placeCorridorLabels(const std::vector<CorridorDrawPath>& drawPaths,
                                                                const std::optional<common::GeoPoint>& observer);
std::vector<std::optional<CorridorSection>> placeCorridorLabels(const CorridorLabelRequest& request);

}  // namespace orvane::aerospace
