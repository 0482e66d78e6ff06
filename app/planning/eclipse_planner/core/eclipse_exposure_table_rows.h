#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "planning/eclipse_planner/core/eclipse_exposure_row.h"

namespace orvane::planning {

// The body's altitude (degrees) at a time (ms).
using AltitudeAt = std::function<double(std::int64_t)>;

// Which rows the table shows and how: the bracket mode, the umbral contacts
// of a lunar eclipse (coverage mode shows only those) and the labels of the
// Moon's rise and set.
struct VisibleRowRules {
  bool lunar = false;
  bool bracketsOn = false;
  bool coverageMode = false;  // brackets on and not the precision mode
  std::vector<std::int64_t> umbralContactsMs;
  std::string moonriseLabel;
  std::string moonsetLabel;
};

// The rows with the body above the horizon that the table shows: in
// coverage mode the labelled ones (a lunar eclipse: its umbral contacts and
// the Moon's rise and set); with brackets in precision mode all; with
// brackets off those with a label, the contacts and each exposure change.
std::vector<EclipseExposureRow> visibleExposureRows(std::span<const EclipseExposureRow> rows,
                                                    const VisibleRowRules& rules, const AltitudeAt& altitude);

// What changes against the previous row with the body up.
struct RowChangeFlags {
  bool belowHorizon = false;
  bool apertureChanged = false;
  bool isoChanged = false;
  bool shutterChanged = false;
  friend bool operator==(const RowChangeFlags&, const RowChangeFlags&) = default;
};

std::vector<RowChangeFlags> exposureRowChangeFlags(std::span<const EclipseExposureRow> rows,
                                                   const AltitudeAt& altitude);

// Whether two shutter times or f-numbers differ enough to show: by 1e-9 or
// more and by 2 % or more of the previous one; a previous 0 always counts.
bool exposureValueChanged(double previous, double current);

// The EV span a row's bracket covers: around the row's bracket centre, else
// the middle of its bright and dark ends (each the row's EV when absent),
// half the plan's span to each side (none for fewer than 2 frames or no step).
struct BracketEvRange {
  double high = 0;
  double low = 0;
};
BracketEvRange bracketEvRange(const EclipseExposureRow& row, const EclipseBracketSpec& plan);

// The index of the last row not after the time; -1 before the first row.
int currentRowIndex(std::int64_t timeMs, std::span<const EclipseExposureRow> rows);

// The longest shutter (s) without a tracker before the sky's drift of 15″/s
// blurs beyond the circle of confusion: (angle of view × coc / sensor width)
// / (1/240 °/s) / max(|cos δ|, 0.05). None for a focal length that is not a
// finite number above 0.
std::optional<double> noTrackerShutterLimitSeconds(double focalLengthMm, double sensorWidthMm,
                                                   double circleOfConfusionMm, double declinationDeg);

}  // namespace orvane::planning
