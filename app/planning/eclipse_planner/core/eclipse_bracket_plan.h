#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>

#include "planning/eclipse_planner/core/eclipse_exposure_row.h"

namespace orvane::planning {

// `coverage`: one exposure and one bracket for the whole eclipse spanning its
// full range; `precision`: a bracket per row narrowed to the row's own range.
enum class EclipseBracketExposureMode { coverage, precision };

// A bracket and, in coverage mode, the EV it centres on.
struct EclipseRowBracket {
  EclipseBracketSpec shape;
  std::optional<double> centreEv;
};

// The bracket the camera makes by itself.
struct CameraBracket {
  int frames = 1;
  double step = 0;
};

// The group id of coverage mode; precision mode's are "row_" and the row's index.
inline constexpr std::string_view kCoverageBracketGroup = "coverage_all";
std::string bracketGroupId(EclipseBracketExposureMode mode, std::size_t rowIndex);

// The brackets of the rows' groups by group id: the camera's bracket when one
// is given, else chooseBracketSpec for the group's range, smoothed so that a
// group barely narrower than the one before keeps its bracket.
std::map<std::string, EclipseRowBracket> planBrackets(std::span<const EclipseExposureRow> rows, int frameLimit,
                                                      EclipseBracketExposureMode mode,
                                                      const std::optional<CameraBracket>& cameraBracket);

// The fewest frames (3, 5 or 7, within the limit) with a step of at most
// 1.5 EV that span `range` EV; else the widest that fits; else the limit's
// frames at the largest step.
EclipseBracketSpec chooseBracketSpec(int frameLimit, double range);

// The row with its bracket and the centre frame's settings: the row's
// f-number, the longest shutter that keeps the bracket's longest frame within
// `longestShutter`, and the ISO that makes up the rest.
EclipseExposureRow applyBracket(const EclipseExposureRow& row, const ExposureConstraints& constraints,
                                const std::string& groupId, const std::optional<EclipseRowBracket>& bracket,
                                double longestShutter);

// The longest ladder time from nearestShutterSpeed(centre) down whose frame
// 2^halfSpan times longer rounds to no more than longestShutter × 2^(1/6).
double longestBracketCentre(double centre, double halfSpan, double longestShutter);

// f-number² / 2^(EV + log2(ISO / 100)).
double shutterForIsoAndEv(int iso, double ev, double fNumber);

}  // namespace orvane::planning
