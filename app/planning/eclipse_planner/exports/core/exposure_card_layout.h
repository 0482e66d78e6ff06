#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "planning/eclipse_planner/core/eclipse_exposure_row.h"
#include "planning/eclipse_planner/core/eclipse_exposure_table_rows.h"

namespace orvane::planning {

// One row of an exposure card. `bracket` and `bracketReference` are set only
// when the row is drawn as a bracket (more than one frame, a positive step
// and a reference exposure).
struct ExposureCardRow {
  std::int64_t instantMs = 0;
  bool belowHorizon = false;
  double altitude = 0;
  std::string label;
  double ev = 0;
  ExposureTriple exposure;
  std::optional<EclipseBracketSpec> bracket;
  std::optional<ExposureTriple> bracketReference;
  std::optional<double> longestShutter;
  RowChangeFlags changes;
};

// The height of a table row or card row: 84 without a bracket, else 82 and
// 22 per frame.
double eclipseRowHeight(const std::optional<EclipseBracketSpec>& bracket);

// The total height of a card page's rows.
inline constexpr double kExposureCardRowsHeight = 1742;

// The card rows of the table rows (altitudes and changes by row; a missing
// altitude counts as above the horizon, missing changes as none). A label
// and its note are joined with " · ".
std::vector<ExposureCardRow> exposureCardRows(std::span<const EclipseExposureRow> rows,
                                              std::span<const double> altitudes,
                                              std::span<const RowChangeFlags> changes, bool bracketsOn,
                                              int bracketShots);

// The rows split into pages: rows go on in order while a page's heights add
// up to at most kExposureCardRowsHeight; every page takes at least one row.
std::vector<std::vector<ExposureCardRow>> paginateExposureCards(std::vector<ExposureCardRow> rows);

// A card's bracket frame offset: "0 EV", else "+" or "−" (U+2212) and
// |offset| with one decimal and " EV".
std::string cardBracketOffsetText(double offset);

}  // namespace orvane::planning
