#pragma once

#include <QWidget>
#include <optional>

#include "aerospace/rockets/core/mount_track_readout_rows.h"

class QLabel;

namespace orvane::aerospace {

// The table a mount tracking page shows while the mount follows a timed sky
// track: where the target is, how fast it moves and how far the mount is off
// the path. A pure view of the run and the target's states; it keeps no state
// of its own and is built anew on each rebuild of its page.
class MountTrackReadout : public QWidget {
 public:
  MountTrackReadout(const equipment::MountTrackRun& run, const equipment::TrajectoryPoint& state,
                    const std::optional<equipment::TrajectoryPoint>& otherState, double speed,
                    QWidget* parent = nullptr);

  const MountReadoutTable& table() const { return table_; }
  // The cell at a row (0 the header) and column (0 the labels); null for none.
  QLabel* cell(int row, int column) const;
  // The diverged message below the table, or null.
  QLabel* divergedMessage() const { return diverged_; }

 private:
  MountReadoutTable table_;
  QLabel* diverged_ = nullptr;
};

}  // namespace orvane::aerospace
