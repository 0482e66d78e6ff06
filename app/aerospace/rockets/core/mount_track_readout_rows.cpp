/*
 * Builds the text table that shows where a mount points, how fast it moves and how far it is off
 * its track. The run's frame decides which axis names go with the main point, and an optional
 * second point adds the rows of the other frame. Numbers pass through one shared formatter, so
 * positions, rates and offsets differ only in decimals, sign and unit.
 */
#include "aerospace/rockets/core/mount_track_readout_rows.h"

#include <cstdio>

namespace orvane::aerospace {

namespace {

// The pattern must consume exactly one double; text that would not fit the buffer is cut off, not
// written past its end.
std::string formatted(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// Only the plus is added here, since printf writes the minus of a negative number itself.
std::string signedTwoDecimals(double value) { return (value >= 0 ? "+" : "") + formatted("%.2f", value); }

}  // namespace

std::string formatReadoutPosition(double degrees) { return formatted("%.1f", degrees) + "°"; }
std::string formatReadoutRate(double degreesPerSecond) { return signedTwoDecimals(degreesPerSecond) + "°/s"; }
std::string formatReadoutOffset(double degrees) { return signedTwoDecimals(degrees) + "°"; }

MountReadoutTable mountReadoutTable(const equipment::MountTrackRun& run, const equipment::TrajectoryPoint& state,
                                    const std::optional<equipment::TrajectoryPoint>& otherState, double speed) {
  const bool equatorial = run.frame == equipment::MountTrackFrame::equatorial;
  MountReadoutTable table;
  table.showsOffsets = run.lastFirstAxisErrorDeg.has_value() && run.lastSecondAxisErrorDeg.has_value();
  table.diverged = run.outlier;
  // Reads the flag through the captured table, so showsOffsets must be set before the first row is
  // built.
  auto offsetOf = [&](const std::optional<double>& error) -> std::optional<std::string> {
    if (!table.showsOffsets) return std::nullopt;
    return error ? formatReadoutOffset(*error) : std::string();
  };
  // A commanded rate is what the mount really does, so it wins over the
  // track's own rate at the run's speed.
  table.rows.push_back({equatorial ? MountReadoutAxis::declination : MountReadoutAxis::altitude,
                        formatReadoutPosition(state.secondDeg),
                        formatReadoutRate(run.lastSecondAxisRateDegPerS.value_or(state.secondRateDegPerS * speed)),
                        offsetOf(run.lastSecondAxisErrorDeg)});
  table.rows.push_back({equatorial ? MountReadoutAxis::rightAscension : MountReadoutAxis::azimuth,
                        formatReadoutPosition(state.firstDeg),
                        formatReadoutRate(run.lastFirstAxisRateDegPerS.value_or(state.firstRateDegPerS * speed)),
                        offsetOf(run.lastFirstAxisErrorDeg)});
  // These rows have no commanded rate or error to draw on, so the rate is the track's own times
  // the speed (0.05°/s at speed 2 gives "+0.10°/s") and the offset stays none.
  if (otherState) {
    table.rows.push_back({equatorial ? MountReadoutAxis::altitude : MountReadoutAxis::declination,
                          formatReadoutPosition(otherState->secondDeg),
                          formatReadoutRate(otherState->secondRateDegPerS * speed), std::nullopt});
    table.rows.push_back({equatorial ? MountReadoutAxis::azimuth : MountReadoutAxis::rightAscension,
                          formatReadoutPosition(otherState->firstDeg),
                          formatReadoutRate(otherState->firstRateDegPerS * speed), std::nullopt});
  }
  return table;
}

}  // namespace orvane::aerospace
