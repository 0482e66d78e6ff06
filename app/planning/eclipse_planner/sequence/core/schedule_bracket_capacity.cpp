/*
 * Measures the bright-to-dark EV range of plan rows and turns a range into a bracket. Rows that
 * lack a side count as 0 in the widest-span searches, while the first-row search passes over them.
 */
#include "planning/eclipse_planner/sequence/core/schedule_bracket_capacity.h"

#include <algorithm>
#include <cmath>

#include "planning/eclipse_planner/core/eclipse_bracket_plan.h"

namespace orvane::planning {
namespace {

// The same instant, whichever zone either is read in.
bool sameInstant(const base::DateTime& a, const base::DateTime& b) { return (a <=> b) == 0; }

}  // namespace

std::optional<double> rowBracketSpan(const EclipseExposureRow& row) {
  if (!row.brightEv || !row.darkEv) return std::nullopt;
  return std::fabs(*row.brightEv - *row.darkEv);
}

BracketPlan bracketPlanFor(int fittingFrames, double span) {
  if (fittingFrames <= 1) return {};
  // The frames enclose fittingFrames - 1 gaps, so the return above also prevents a division by
  // zero. A span of 8 EV over 5 frames gives steps of 2; 12 EV over 3 frames would need 6 and is
  // held to 3, so those frames cover just 6 EV.
  return {true, fittingFrames, std::clamp(span / (fittingFrames - 1), 1.0 / 3, 3.0)};
}

BracketCapacity bracketCapacity(std::span<const EclipseExposureRow> rows, int bracketShots) {
  double span = 0;
  for (const EclipseExposureRow& row : rows) span = std::max(span, rowBracketSpan(row).value_or(0));
  return {span, chooseBracketSpec(bracketShots, span).frames};
}

std::optional<double> firstRowSpanAt(std::span<const EclipseExposureRow> rows, const base::DateTime& time) {
  for (const EclipseExposureRow& row : rows) {
    if (!sameInstant(row.time, time)) continue;
    // A matching row without both sides does not end the search, since a later row at the same
    // instant may still supply the span.
    if (const auto span = rowBracketSpan(row)) return span;
  }
  return std::nullopt;
}

double widestRowSpanAt(std::span<const EclipseExposureRow> rows, const base::DateTime& time) {
  double widest = 0;
  for (const EclipseExposureRow& row : rows) {
    if (sameInstant(row.time, time)) widest = std::max(widest, rowBracketSpan(row).value_or(0));
  }
  return widest;
}

}  // namespace orvane::planning
