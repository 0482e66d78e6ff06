#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/duration.h"
#include "platform/core/listenable.h"
#include "platform/core/listener_handle.h"
#include "platform/core/stream.h"
#include "user_data/tracks/core/place_fix.h"
#include "user_data/tracks/core/track.h"
#include "user_data/tracks/recording/record_activity.h"
#include "user_data/tracks/recording/recording_snapshot.h"

namespace orvane::platform {
class Preferences;
}
namespace orvane::platform::services {
class DeviceLocation;
struct DevicePosition;
}  // namespace orvane::platform::services

namespace orvane::user_data {

class TrackIndex;

// The preference that holds the running recording after each kept sample.
inline constexpr const char* kTrackRecordingInProgressKey = "track_recording_in_progress";

// A recording that a process left behind in the in-progress record.
struct InterruptedRecording {
  RecordActivity activity = RecordActivity::walk;
  int sampleCount = 0;
  base::DateTime startedAt{};
  friend bool operator==(const InterruptedRecording&, const InterruptedRecording&) = default;
};

// What the recorder reaches outside itself; each empty member takes the
// application's own (the device location, the system clock, a timer, the
// track index, the preference store).
struct TrackRecorderServices {
  std::function<platform::services::DeviceLocation&()> location;
  std::function<base::DateTime()> utcNow;
  // Resumes after the duration (the pause between permission queries).
  std::function<QCoro::Task<>(base::Duration)> wait;
  std::function<TrackIndex&()> index;
  std::function<platform::Preferences&()> preferences;
};

// The one recorder of a track from the device location. At most one
// recording runs; listeners are called synchronously after each change. It
// never resumes a recording by itself: one cut off by the end of the process
// stays in the in-progress record until it is recovered or discarded. UI loop
// only.
class TrackRecorder : public platform::Listenable {
 public:
  explicit TrackRecorder(TrackRecorderServices services = {});
  ~TrackRecorder() override;
  TrackRecorder(const TrackRecorder&) = delete;
  TrackRecorder& operator=(const TrackRecorder&) = delete;

  platform::ListenerHandle addListener(std::function<void()> listener) override;

  // Begins a recording; false when one runs already or location access is
  // missing (denied, or undecided 30 s after asking).
  QCoro::Task<bool> start(RecordActivity activity);
  // Ignored while no recording runs or when unchanged.
  void setPaused(bool paused);
  // Ends the recording and stores it as a track ("Recorded"); none without a
  // recording or with fewer than 2 samples.
  QCoro::Task<std::optional<Track>> stopAndSave();
  // Ends a findCenter or findAverage recording with its measured place; none
  // (and the recording goes on) for any other activity.
  QCoro::Task<std::optional<PlaceFixResult>> finishMeasurement();
  // Ends any recording without keeping anything, and removes the stored record.
  QCoro::Task<> discard();

  bool isRecording() const { return activity_.has_value(); }
  std::optional<RecordActivity> activity() const { return activity_; }
  // None while no recording runs.
  std::optional<RecordingSnapshot> snapshot() const;
  std::vector<KmlPoint> samplesSnapshot() const { return samples_; }

  // The record a process left behind; none while a recording runs, without a
  // readable record or with fewer than 2 samples.
  QCoro::Task<std::optional<InterruptedRecording>> peekInterruptedRecording();
  // Stores the left-behind record as a track and removes it.
  QCoro::Task<std::optional<Track>> recoverInterruptedRecording();

  // "Walk 3/5 07:05": the English word, day/month and the local 24-hour time.
  static std::string recordingTitle(RecordActivity activity, const base::DateTime& startedAt);

 private:
  void onPositionFix(const platform::services::DevicePosition& fix);
  void persistInProgress();
  QCoro::Task<bool> ensureLocationPermission();
  // Ends the recording and answers its samples.
  QCoro::Task<std::vector<KmlPoint>> endRecording();
  QCoro::Task<std::optional<Track>> storeTrack(RecordActivity activity, const base::DateTime& startedAt,
                                               std::vector<KmlPoint> samples, std::string subtitle);
  void notify();

  TrackRecorderServices services_;
  platform::ListenerList<> listeners_;

  std::optional<RecordActivity> activity_;
  std::optional<base::DateTime> startedAt_;
  std::vector<KmlPoint> samples_;
  std::optional<base::DateTime> lastSampleAt_;
  std::optional<base::DateTime> lastFixAt_;
  std::optional<double> lastAccuracyMeters_;
  double distanceMeters_ = 0;
  bool paused_ = false;
  std::optional<platform::Subscription> positionSubscription_;
  bool holdsLocationUpdates_ = false;
};

// The application's recorder, created on first use.
TrackRecorder& trackRecorder();

}  // namespace orvane::user_data
