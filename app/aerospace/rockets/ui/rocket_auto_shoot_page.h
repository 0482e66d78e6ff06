#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "aerospace/rockets/core/rocket_ascent_track.h"
#include "base/date_time.h"
#include "equipment/mount/core/mount_track.h"
#include "equipment/mount/core/mount_track_run.h"

class QTimer;
class QVBoxLayout;

namespace orvane::aerospace {

class MountTrackReadout;

// The page that follows a rocket's ascent with the mount: the ascent as a
// timed sky track from the observer, and the tracking table of where the
// rocket is, how fast it moves and how far the mount is off its path,
// rebuilt every second. The mount session that reads the mount's position
// and drives its axes is not part of the desktop build yet, so the run
// measures no errors and commands no rates: the table shows the track alone.
class RocketAutoShootPage : public QWidget {
 public:
  // `now` is the clock the page follows (the synced device time when empty).
  RocketAutoShootPage(QString title, std::optional<base::DateTime> net, const RocketAscentTrack& track,
                      std::function<base::DateTime()> now = {}, QWidget* parent = nullptr);

  const std::optional<equipment::MountTrack>& mountTrack() const { return track_; }
  const equipment::MountTrackRun& run() const { return run_; }
  MountTrackReadout* readout() const { return readout_; }
  // Rebuilds the table for the clock's time (the one-second tick).
  void rebuild();

 private:
  std::optional<base::DateTime> net_;
  std::optional<equipment::MountTrack> track_;
  equipment::MountTrackRun run_{};
  std::function<base::DateTime()> now_;
  QVBoxLayout* body_ = nullptr;
  MountTrackReadout* readout_ = nullptr;
  QTimer* ticker_ = nullptr;
};

// Pushes the rocket auto-shoot page on the navigator of `context` and
// completes when it is popped.
QCoro::Task<> pushRocketAutoShootPage(QWidget* context, QString title, std::optional<base::DateTime> net,
                                      RocketAscentTrack track);

}  // namespace orvane::aerospace
