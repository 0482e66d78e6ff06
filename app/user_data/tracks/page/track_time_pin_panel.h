#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "base/date_time.h"
#include "platform/core/listener_handle.h"
#include "user_data/tracks/core/track.h"
#include "user_data/tracks/core/track_time_pinning.h"

namespace orvane::user_data {

// The pinning behind a track's time row and scrubber: while an edge is
// pinned, every planning-time change moves the track so that edge stays at
// the planning time. Applications are debounced (at most one per 160 ms,
// always with the latest time), never interrupted, and dropped when they
// belong to an earlier track or a disposed panel. UI loop only.
class TrackTimePinPanel : public QObject {
  Q_OBJECT

 public:
  static constexpr int kDebounceMs = 160;

  explicit TrackTimePinPanel(std::string trackId, QObject* parent = nullptr);
  ~TrackTimePinPanel() override;

  const std::string& trackId() const { return trackId_; }
  // Shows another track: pending work is forgotten and pinning ends.
  void setTrackId(std::string trackId);

  // The shown track, none when the index has no such id.
  std::optional<Track> track() const;
  std::optional<TrackTimePinEdge> pinEdge() const { return pinEdge_; }
  // "Set start time" / "Set end time" while pinning, else empty.
  std::string hintKey() const;
  // The track's span (ms since the epoch) the scrubber moves along; none
  // without a resolved start and end.
  std::optional<std::pair<std::int64_t, std::int64_t>> span() const;

  // The time row's actions.
  void pinStart();
  void finishPinning();
  QCoro::Task<> resetTime();
  void selectEdge(TrackTimePinEdge edge);
  // The scrubber's action: the planning time at fraction f of the span, in
  // the next frame.
  void seekFraction(double f);

  // How many applications have started (tests).
  int applicationsStarted() const { return applicationsStarted_; }
  bool applying() const { return applying_; }
  // Whether an application waits (pending values or a running debounce).
  bool hasPendingWork() const { return pending_.has_value() || debounce_.isActive(); }

 signals:
  // The panel's state or the track changed: views rebuild.
  void changed();

 private:
  struct Pending {
    TrackTimePinEdge edge;
    std::int64_t timeMs;
    std::string id;
  };

  void forgetPendingWork();
  void scheduleApplication(bool immediate);
  void apply();
  QCoro::Task<> applyPending(Pending pending, int generation);
  QCoro::Task<> applicationProper(Pending pending, int generation);

  std::string trackId_;
  std::optional<TrackTimePinEdge> pinEdge_;
  std::optional<Pending> pending_;
  QTimer debounce_;
  bool applying_ = false;
  bool applyNow_ = false;
  int generation_ = 0;
  std::optional<std::pair<TrackTimePinEdge, std::int64_t>> lastApplied_;
  int applicationsStarted_ = 0;
  platform::ListenerHandle indexListener_;
  platform::ListenerHandle clockListener_;
};

}  // namespace orvane::user_data
