#pragma once

#include <optional>
#include <vector>

#include "planning/measure/core/photo_edge_map.h"
#include "planning/measure/core/photo_edge_subject.h"

namespace orvane::planning {

// The storeys of a building found from the regular floor lines across its
// façade. Rows and columns are image fractions, y downwards.
struct StoreyEstimate {
  double storeyTop = 0;     // upper floor line of one storey near the middle
  double storeyBottom = 0;  // the floor line one period lower
  double centerX = 0;       // centre of the column band the floors were found in
  std::optional<double> vanishingPoint;  // row where upright lines meet
  double storeyCount = 0;   // box height over the period, not rounded
};

// The spacing of a repeating row profile, in rows, and how well it repeats
// (the normalised autocorrelation at the best lag).
struct PeriodEstimate {
  int period = 0;
  double score = 0;
};

// For rows firstRow .. endRow − 1: the summed |gy| of the pixels of columns
// firstColumn .. lastColumn that lie on mostly horizontal edges, less the
// mean of all rows. Pixels outside the map count as no edge.
std::vector<double> rowEdgeProfile(const PhotoEdgeMap& map, int firstColumn, int lastColumn, int firstRow, int endRow);

// The lag of strongest autocorrelation between 4 % and 20 % of the profile's
// length, replaced by a third or a half of it when that repeats nearly as
// well; none for a short, flat or irregular profile.
std::optional<PeriodEstimate> estimatePeriod(const std::vector<double>& profile);

// Rows of the strong horizontal edges, at least 55 % of a period apart (the
// stronger of two closer ones stays), as absolute rows.
std::vector<int> findFloorLines(const PhotoEdgeMap& map, int firstColumn, int lastColumn, int firstRow, int endRow,
                                int period);

// The row (image fraction) where equally spaced floors seen in perspective
// would converge, the median over consecutive floor triples; none with fewer
// than four floor lines, too few converging triples or practically parallel
// floors.
std::optional<double> vanishingPointFromFloors(const PhotoEdgeMap& map, int firstColumn, int lastColumn, int topRow,
                                               int bottomRow, int period);

// The storeys within a subject's box, from the column band whose floor lines
// repeat best; none for a small box or without a repeating pattern.
std::optional<StoreyEstimate> detectStoreys(const PhotoEdgeMap& map, const SubjectBox& region);

}  // namespace orvane::planning
