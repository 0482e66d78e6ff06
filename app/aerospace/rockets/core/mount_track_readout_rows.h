#pragma once

#include <optional>
#include <string>
#include <vector>

#include "equipment/mount/core/mount_track.h"
#include "equipment/mount/core/mount_track_run.h"

namespace orvane::aerospace {

// The label of one row of the mount track table.
enum class MountReadoutAxis { altitude, azimuth, declination, rightAscension };

// One row: its label, its position and rate texts and, when the table shows
// offsets, its offset text (empty when that error is none).
struct MountReadoutRow {
  MountReadoutAxis axis = MountReadoutAxis::altitude;
  std::string position;
  std::string rate;
  std::optional<std::string> offset{};
  bool operator==(const MountReadoutRow&) const = default;
};

// What the mount track readout shows: the offset column only once both of the
// run's errors are measured; the rows second axis first, then the first axis,
// then the other frame's two; `diverged` while the run's outlier flag is set.
struct MountReadoutTable {
  bool showsOffsets = false;
  bool diverged = false;
  std::vector<MountReadoutRow> rows{};
  bool operator==(const MountReadoutTable&) const = default;
};

MountReadoutTable mountReadoutTable(const equipment::MountTrackRun& run, const equipment::TrajectoryPoint& state,
                                    const std::optional<equipment::TrajectoryPoint>& otherState, double speed);

// "123.4°": a position with one decimal.
std::string formatReadoutPosition(double degrees);
// "+0.00°/s", "-0.13°/s": a rate with its sign and two decimals.
std::string formatReadoutRate(double degreesPerSecond);
// "+1.25°": an offset with its sign and two decimals.
std::string formatReadoutOffset(double degrees);

}  // namespace orvane::aerospace
