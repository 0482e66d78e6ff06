/*
 * Records one track at a time from the device location and keeps it recoverable after the process
 * ends. start() obtains permission, resets the state and subscribes; each position then goes
 * through the filters in onPositionFix, and a kept one is appended, written to the preferences and
 * announced to the listeners. stopAndSave, finishMeasurement and discard all end through
 * endRecording, which hands over the samples and returns the recorder to idle. A record left by an
 * earlier process has to be recovered before a new recording keeps its first sample, because both
 * use the same preference key.
 */
#include "user_data/tracks/recording/track_recorder.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <utility>

#include "common/context/live_location_updates.h"
#include "common/geo/geodesy.h"
#include "platform/core/async.h"
#include "platform/core/log.h"
#include "platform/core/preferences.h"
#include "platform/core/uncaught_error.h"
#include "platform/services/device_location.h"
#include "user_data/tracks/core/in_progress_recording.h"
#include "user_data/tracks/core/track_import.h"
#include "user_data/tracks/track_index.h"

namespace orvane::user_data {

namespace {

using platform::services::LocationPermission;

constexpr std::int64_t kPermissionWaitMicroseconds = 30'000'000;

// Each default is a function that fetches its service when called, so constructing a recorder
// reaches none of them, and a caller can replace one member and keep the rest.
TrackRecorderServices withDefaults(TrackRecorderServices services) {
  if (!services.location) services.location = []() -> platform::services::DeviceLocation& {
    return platform::services::deviceLocation();
  };
  if (!services.utcNow) services.utcNow = [] { return base::DateTime::now().toUtc(); };
  if (!services.wait) {
    services.wait = [](base::Duration duration) {
      return platform::delay(std::chrono::milliseconds(duration.inMilliseconds()));
    };
  }
  if (!services.index) services.index = []() -> TrackIndex& { return trackIndex(); };
  if (!services.preferences) services.preferences = []() -> platform::Preferences& {
    return platform::Preferences::instance();
  };
  return services;
}

// The stored activity; an unknown or missing name is a walk.
RecordActivity activityOf(const InProgressRecordingText& record) {
  return (record.activityName ? recordActivityNamed(*record.activityName) : std::nullopt)
      .value_or(RecordActivity::walk);
}

}  // namespace

TrackRecorder::TrackRecorder(TrackRecorderServices services) : services_(withDefaults(std::move(services))) {}

// Gives the location updates back only if a recording still holds them. endRecording clears the
// flag when it releases, so one retain is never released twice.
TrackRecorder::~TrackRecorder() {
  if (holdsLocationUpdates_) common::releaseLocationUpdates();
}

platform::ListenerHandle TrackRecorder::addListener(std::function<void()> listener) {
  return listeners_.add([listener = std::move(listener)] { platform::invokeReportingErrors(listener); });
}

void TrackRecorder::notify() { listeners_.notify(); }

// Asks once, then queries about once a second until the user has decided. A status other than
// notDetermined ends the wait at once; without a decision, no query starts later than 30 s after
// asking.
QCoro::Task<bool> TrackRecorder::ensureLocationPermission() {
  auto& location = services_.location();
  if (co_await location.permissionStatus() == LocationPermission::authorised) co_return true;
  co_await location.requestPermission();
  const base::DateTime askedAt = services_.utcNow();
  while (services_.utcNow().difference(askedAt).inMicroseconds() <= kPermissionWaitMicroseconds) {
    const auto state = co_await location.permissionStatus();
    if (state == LocationPermission::authorised) co_return true;
    if (state != LocationPermission::notDetermined) break;
    co_await services_.wait(base::Duration::seconds(1));
  }
  co_return false;
}

QCoro::Task<bool> TrackRecorder::start(RecordActivity activity) {
  if (activity_) co_return false;
  if (!co_await ensureLocationPermission()) co_return false;
  // A second start may have won while the permission was being asked for.
  if (activity_) co_return false;
  // Nothing suspends between the check above and this assignment, so of two overlapping starts
  // only the first to get here records.
  activity_ = activity;
  startedAt_ = services_.utcNow();
  samples_.clear();
  lastSampleAt_.reset();
  lastFixAt_.reset();
  lastAccuracyMeters_.reset();
  distanceMeters_ = 0;
  paused_ = false;
  common::retainLocationUpdates();
  holdsLocationUpdates_ = true;
  try {
    positionSubscription_ = services_.location().positionUpdates().listen(
        [this](const platform::services::DevicePosition& fix) { onPositionFix(fix); },
        [](std::exception_ptr) {});
  } catch (const std::exception& error) {
    // The recording stays open and receives nothing, which the display shows as waiting for GPS.
    platform::logLine(std::string("Track recording gets no positions: ") + error.what());
  }
  // Comes after the whole state is set, since listeners run synchronously and may ask for a
  // snapshot at once.
  notify();
  co_return true;
}

void TrackRecorder::setPaused(bool paused) {
  if (!activity_ || paused_ == paused) return;
  // The position subscription stays open during a pause; onPositionFix ignores what arrives, so
  // lastFixAt_ stands still too.
  paused_ = paused;
  notify();
}

// Tests a fix for accuracy, then for the time and the distance since the last kept sample. The
// first sample has only the accuracy test to pass. A dropped fix does not notify the listeners.
void TrackRecorder::onPositionFix(const platform::services::DevicePosition& fix) {
  if (!activity_ || paused_) return;
  const auto& rules = recordActivityRules(*activity_);
  const base::DateTime now = services_.utcNow();
  // Set ahead of the filters, so that a snapshot shows positions arriving even while none is kept.
  // The time is the recorder's clock on arrival.
  lastFixAt_ = now;
  if (fix.accuracy > 0) {
    lastAccuracyMeters_ = fix.accuracy;
  } else {
    lastAccuracyMeters_.reset();
  }
  // An accuracy of 0 or less counts as unknown and does not drop the fix. On a walk, with its
  // limit of 25 m, a fix of 25 m passes and one of 26 m is dropped.
  if (fix.accuracy > 0 && fix.accuracy > rules.accuracyLimitMeters) return;
  if (!samples_.empty()) {
    // Compared in microseconds because intervals can be fractions of a second: for a drive 0.5 s
    // becomes 500000, so a fix 400 ms after the last sample is dropped.
    if (lastSampleAt_ &&
        now.difference(*lastSampleAt_).inMicroseconds() < static_cast<std::int64_t>(rules.shortestIntervalSeconds * 1e6)) {
      return;
    }
    const KmlPoint& last = samples_.back();
    const double d = common::haversineDistanceMeters({last.latitude, last.longitude}, {fix.latitude, fix.longitude});
    // The distance runs from the last kept sample, not the last fix, so slow movement adds up: on
    // a walk (5 m) a fix 3 m away is dropped, and the next one 6 m away is kept and adds 6 m.
    // findAverage has a limit of 0, so standing still passes.
    if (d < rules.shortestDistanceMeters) return;
    distanceMeters_ += d;
  }
  KmlPoint sample;
  sample.latitude = fix.latitude;
  sample.longitude = fix.longitude;
  sample.altitudeMode = rules.altitudeMode;
  sample.altitude = fix.altitude;
  sample.time = now.millisecondsSinceEpoch();
  // From m/s to km/h: 2.5 becomes 9. A speed of 0 or less is left unset.
  if (fix.speed > 0) sample.spd = fix.speed * 3.6;
  samples_.push_back(sample);
  lastSampleAt_ = now;
  persistInProgress();
  notify();
}

// Encodes all samples anew after each kept one, so the single stored record is complete by itself.
// A failed write is only logged: the recording goes on in memory, and the next kept sample writes
// everything again.
void TrackRecorder::persistInProgress() {
  if (!activity_ || !startedAt_) return;
  const std::string record =
      encodeInProgressRecording(recordActivityRules(*activity_).memberName, *startedAt_, samples_);
  try {
    auto& preferences = services_.preferences();
    preferences.setString(kTrackRecordingInProgressKey, record);
    // Written at once: the record is what survives a process that ends mid-recording.
    preferences.flush();
  } catch (const std::exception& error) {
    platform::logLine(std::string("The running recording could not be stored: ") + error.what());
  }
}

std::optional<RecordingSnapshot> TrackRecorder::snapshot() const {
  if (!activity_ || !startedAt_) return std::nullopt;
  RecordingSnapshot snapshot;
  snapshot.activity = *activity_;
  snapshot.startedAt = *startedAt_;
  snapshot.sampleCount = static_cast<int>(samples_.size());
  snapshot.distanceMeters = distanceMeters_;
  snapshot.lastSampleAt = lastSampleAt_;
  snapshot.lastFixAt = lastFixAt_;
  snapshot.lastAccuracyMeters = lastAccuracyMeters_;
  if (!samples_.empty()) snapshot.currentSpeedKmh = samples_.back().spd;
  snapshot.paused = paused_;
  return snapshot;
}

// Also works on an idle recorder: it then yields no samples but still removes the stored record,
// which is how discard() drops one left by an earlier process. The state is reset before notify(),
// so listeners already see isRecording() false.
QCoro::Task<std::vector<KmlPoint>> TrackRecorder::endRecording() {
  if (positionSubscription_) {
    positionSubscription_->remove();
    positionSubscription_.reset();
  }
  if (holdsLocationUpdates_) {
    holdsLocationUpdates_ = false;
    common::releaseLocationUpdates();
  }
  // Taken out before the reset; the clear() further down makes sure that the moved-from vector is
  // empty.
  std::vector<KmlPoint> samples = std::move(samples_);
  activity_.reset();
  startedAt_.reset();
  lastSampleAt_.reset();
  lastFixAt_.reset();
  lastAccuracyMeters_.reset();
  samples_.clear();
  distanceMeters_ = 0;
  auto& preferences = services_.preferences();
  preferences.remove(kTrackRecordingInProgressKey);
  preferences.flush();
  notify();
  co_return samples;
}

QCoro::Task<std::optional<Track>> TrackRecorder::storeTrack(RecordActivity activity, const base::DateTime& startedAt,
                                                            std::vector<KmlPoint> samples, std::string subtitle) {
  const auto& rules = recordActivityRules(activity);
  ParsedTrack parsed;
  parsed.title = recordingTitle(activity, startedAt);
  parsed.samples = fillMissingHeadings(samples);
  // Only fly is saved as a flight. The measure activities have no saved kind and become a trail
  // when stored.
  parsed.kind = rules.savedKind.value_or(TrackKind::trail);
  parsed.timeMode = TrackTimeMode::absolute;
  parsed.subtitle = std::move(subtitle);
  auto& index = services_.index();
  const std::string id =
      co_await index.addTrack(std::move(parsed), services_.utcNow().millisecondsSinceEpoch(), "Recorded");
  co_return index.findTrack(id);
}

QCoro::Task<std::optional<Track>> TrackRecorder::stopAndSave() {
  if (!activity_ || !startedAt_) co_return std::nullopt;
  // Copied first, because endRecording resets both members.
  const RecordActivity activity = *activity_;
  const base::DateTime startedAt = *startedAt_;
  std::vector<KmlPoint> samples = co_await endRecording();
  if (samples.size() < 2) co_return std::nullopt;
  co_return co_await storeTrack(activity, startedAt, std::move(samples),
                                std::string(recordActivityRules(activity).englishWord));
}

QCoro::Task<std::optional<PlaceFixResult>> TrackRecorder::finishMeasurement() {
  if (!activity_ || !isMeasureActivity(*activity_)) co_return std::nullopt;
  const RecordActivity activity = *activity_;
  const std::vector<KmlPoint> samples = co_await endRecording();
  // isMeasureActivity lets only two activities through, so the second branch means findAverage; a
  // further measure activity would need its own case here.
  co_return activity == RecordActivity::findCenter ? findWalkedCentre(samples) : findAveragedPosition(samples);
}

QCoro::Task<> TrackRecorder::discard() { co_await endRecording(); }

QCoro::Task<std::optional<InterruptedRecording>> TrackRecorder::peekInterruptedRecording() {
  if (activity_) co_return std::nullopt;
  const auto text = services_.preferences().getString(kTrackRecordingInProgressKey);
  if (!text) co_return std::nullopt;
  const auto record = decodeInProgressRecording(*text);
  // Only reads: the record stays in the preferences for recoverInterruptedRecording or discard.
  if (!record || !record->startedAt || record->entryCount < 2) co_return std::nullopt;
  co_return InterruptedRecording{activityOf(*record), static_cast<int>(record->entryCount), *record->startedAt};
}

QCoro::Task<std::optional<Track>> TrackRecorder::recoverInterruptedRecording() {
  auto& preferences = services_.preferences();
  const auto text = preferences.getString(kTrackRecordingInProgressKey);
  if (!text) co_return std::nullopt;
  auto record = decodeInProgressRecording(*text);
  const auto forget = [&preferences] {
    preferences.remove(kTrackRecordingInProgressKey);
    preferences.flush();
  };
  // An unreadable record is removed, as it would fail again at each later attempt.
  if (!record || !record->startedAt) {
    platform::logLine("The interrupted recording could not be read and was removed");
    forget();
    co_return std::nullopt;
  }
  if (record->samples.size() < 2) {
    forget();
    co_return std::nullopt;
  }
  const RecordActivity activity = activityOf(*record);
  std::optional<Track> track;
  try {
    track = co_await storeTrack(activity, *record->startedAt, std::move(record->samples),
                                std::string(recordActivityRules(activity).englishWord) + " · recovered");
  } catch (const std::exception& error) {
    // The record stays, so that the recording is not lost with a failed write.
    platform::logLine(std::string("The interrupted recording could not be stored: ") + error.what());
    co_return std::nullopt;
  }
  // Removed only after the track is stored: if the process ends in between, the record is still
  // there to recover.
  forget();
  co_return track;
}

std::string TrackRecorder::recordingTitle(RecordActivity activity, const base::DateTime& startedAt) {
  // The start is kept in UTC, so it is converted before its parts are read. Only the clock is
  // padded: a run begun on 12 November at 9:04 local time gives "Run 12/11 09:04".
  const base::DateTime local = startedAt.toLocal();
  char clock[8];
  std::snprintf(clock, sizeof clock, "%02d:%02d", local.hour(), local.minute());
  return std::string(recordActivityRules(activity).englishWord) + " " + std::to_string(local.day()) + "/" +
         std::to_string(local.month()) + " " + clock;
}

TrackRecorder& trackRecorder() {
  static TrackRecorder recorder;
  return recorder;
}

}  // namespace orvane::user_data
