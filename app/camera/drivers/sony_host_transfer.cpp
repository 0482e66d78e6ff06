// The Sony driver's host-transfer path: fetching the objects a body hands
// to the host, draining held stills, and pairing a press with its JPEG.
#include <algorithm>
#include <utility>

#include "camera/drivers/sony_camera_driver.h"
#include "camera/ptp/core/ptp_bytes.h"
#include "camera/remote/shot_in_progress.h"
#include "camera/sony/core/sony_log_text.h"
#include "camera/sony/core/sony_model_rules.h"
#include "camera/sony/core/sony_value_readers.h"
#include "camera/sony/core/sony_wire_values.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::camera {

using namespace sony_code;
using std::chrono::milliseconds;

namespace {

constexpr milliseconds kObjectInfoTimeout{4000};
constexpr milliseconds kProbeInterval{20000};
constexpr milliseconds kUnansweredPressLimit{5000};
constexpr milliseconds kStillPollPause{250};
constexpr milliseconds kStillPollLimit{14000};
// Outlasts the poll limit: stillJpegPollLoop starts no new round after 14 seconds, while the watch
// in awaitStillCollection gives up after 15 seconds of pauses.
constexpr milliseconds kCollectionLimit{15000};
constexpr int kDrainRounds = 8;
constexpr std::uint32_t kAllStorages = 0xFFFFFFFF;
constexpr std::uint32_t kFirstStorage = 0x00010001;

// Replies other than 0x2001 pass too, so the caller must still check that data came and is long
// enough.
bool acceptsObjectInfo(std::uint16_t code) {
  return code == 0x2001 || code == 0x2005 || code == 0x2008 || code == 0x2013 || code == 0x2018;
}

const char* failureName(StillCollectionFailure failure) {
  switch (failure) {
    case StillCollectionFailure::notPrepared:
      return "notPrepared";
    case StillCollectionFailure::cancelled:
      return "cancelled";
    case StillCollectionFailure::timedOut:
      return "timedOut";
    case StillCollectionFailure::multipleCaptures:
      return "multipleCaptures";
    case StillCollectionFailure::multipleThumbnails:
      return "multipleThumbnails";
    case StillCollectionFailure::invalidJpeg:
      return "invalidJpeg";
  }
  return "unknown";
}

bool timedOut(const CameraError& error) { return error.kind() == CameraErrorKind::timedOut; }

}  // namespace

// Forgets what was learned about the body. A store marked unavailable may be probed again, and
// thumbnails are tried again except on the ILCE-7M3 family, which starts with whole-object reads.
void SonyCameraDriver::resetHostTransferState() {
  storeUnavailable_ = false;
  readWholeObject_ = isIlce7M3FamilyBody(modelKey());
  lastAddedHandle_.reset();
  lastProbeTime_.reset();
}

// Lets one transfer run at a time. If one is running already, the new operation is dropped, not
// queued, and the caller just waits for the running one. Errors are logged here and do not reach
// the callers, who must check the driver's state to learn the outcome.
QCoro::Task<> SonyCameraDriver::runHostTransfer(std::function<QCoro::Task<>()> operation) {
  if (!runningTransfer_) {
    auto run = std::make_shared<RunningTransfer>();
    runningTransfer_ = run;
    const auto guard = lifetime();
    // Runs on its own; whoever asked waits below.
    platform::runDetached([](SonyCameraDriver* self, std::shared_ptr<RunningTransfer> run,
                             std::function<QCoro::Task<>()> operation,
                             std::weak_ptr<const void> guard) -> QCoro::Task<> {
      try {
        co_await operation();
      } catch (const std::exception& e) {
        platform::logLine(std::string("ridizu[host]: transfer failed — ") + e.what());
      }
      // Cleared before the waiters wake, so that a woken caller can start its own transfer. The
      // comparison keeps an old run from clearing a newer one.
      if (!guard.expired() && self->runningTransfer_ == run) self->runningTransfer_.reset();
      // The list belongs to the run, not the driver, so waiters are released even when the driver
      // is gone.
      auto waiters = std::move(run->waiters);
      for (auto& waiter : waiters) {
        if (!waiter.isCompleted()) waiter.complete();
      }
    }(this, run, std::move(operation), guard));
  }
  co_await waitForHostTransfer();
}

// Returns at once when nothing is running. The local copy keeps the run and its waiters alive
// after the driver lets go of it.
QCoro::Task<> SonyCameraDriver::waitForHostTransfer() {
  const auto run = runningTransfer_;
  if (!run) co_return;
  platform::Completer<void> waiter;
  run->waiters.push_back(waiter);
  co_await waiter;
}

QCoro::Task<> SonyCameraDriver::startHostDrain() {
  return runHostTransfer([this] { return drainHeldStills(); });
}

QCoro::Task<> SonyCameraDriver::transferAddedStill(std::uint32_t handle) {
  return runHostTransfer([this, handle] { return transferOneStill(handle); });
}

// True means only that a JPEG was handed to the collector. Whether it settles the current capture
// is shown by stillCollector_.completed().
bool SonyCameraDriver::collectFetchedObject(std::uint32_t handle, const SonyFetchedObject& object) {
  const auto jpeg = object.bytes.empty() ? std::nullopt : extractJpeg(object.bytes);
  if (!jpeg) {
    stillCollector_.noteInvalidStill();
    return false;
  }
  stillCollector_.addStillCandidate(handle, *jpeg, object.captureDate, object.fileName, object.format);
  return true;
}

// Shares transferRunning_ with drainHeldStills, so the two never fetch at the same time; a call
// that finds it set does nothing.
QCoro::Task<> SonyCameraDriver::transferOneStill(std::uint32_t handle) {
  if (transferRunning_) co_return;
  const auto guard = lifetime();
  const int session = sessionGeneration_;
  transferRunning_ = true;
  stillCollector_.beginStillTransfer();
  try {
    const auto object = co_await fetchSonyObject(handle);
    if (alive(guard)) {
      platform::logLine("ridizu[still]: ObjectAdded handle " + sonyHex(handle) + " collected " +
                        std::to_string(object ? object->bytes.size() : 0) + " bytes");
      // A session closed during the fetch has raised the generation, so its late bytes are
      // dropped. A fetch without a result is passed on as an empty object, which the collector
      // notes as an invalid still.
      if (session == sessionGeneration_) collectFetchedObject(handle, object.value_or(SonyFetchedObject{}));
    }
  } catch (const std::exception& e) {
    platform::logLine(std::string("ridizu[still]: ObjectAdded fetch failed — ") + e.what());
  }
  if (!alive(guard)) co_return;
  transferRunning_ = false;
  stillCollector_.endStillTransfer();
}

// Reads the object info, then prefers the thumbnail and falls back to the whole object. Unusable
// info is not fatal: name and date stay unset and the size stays 0. An empty result means no
// transport or a refused object read.
QCoro::Task<std::optional<SonyFetchedObject>> SonyCameraDriver::fetchSonyObject(std::uint32_t handle) {
  const auto transport = transport_;
  if (!transport) co_return std::nullopt;
  const auto guard = lifetime();
  SonyFetchedObject object;
  std::uint32_t size = 0;
  const PtpContainer info = co_await transport->send(kPtpGetObjectInfo, {handle}, kObjectInfoTimeout);
  requireAlive(guard);
  // Twelve bytes cover the format at offset 4 and the four-byte size at offset 8.
  if (acceptsObjectInfo(info.code) && info.data && info.data->size() >= 12) {
    const std::vector<std::uint8_t>& d = *info.data;
    object.format = ptpU16At(d, 4);
    size = ptpU32At(d, 8);
    if (const auto name = readObjectInfoString(d, 52)) {
      object.fileName = name->text;
      // The date has no fixed place, since it follows a name of varying length. Without a readable
      // name it is not looked for.
      if (const auto date = readObjectInfoString(d, name->offsetAfter)) object.captureDate = date->text;
    }
  }
  if (!readWholeObject_) {
    std::optional<std::string> fallback;
    try {
      const PtpContainer thumb = co_await transport->send(kPtpGetThumb, {handle}, kObjectInfoTimeout);
      requireAlive(guard);
      if (thumb.ok() && thumb.data && !thumb.data->empty()) {
        object.bytes = *thumb.data;
        co_return object;
      }
      fallback = "ridizu[host]: GetThumb(" + sonyHex(handle) + ") -> " + sonyHex(thumb.code) +
                 "; reading the object instead";
    } catch (const CameraError& e) {
      // Only a timeout leads to the fallback; other errors go to the caller.
      if (!timedOut(e)) throw;
      fallback = "ridizu[host]: GetThumb(" + sonyHex(handle) + ") timed out; reading the object instead";
    }
    requireAlive(guard);
    platform::logLine(*fallback);
    // Stays set for later stills until resetHostTransferState, so a body without thumbnails
    // doesn't cost a failed request each time.
    readWholeObject_ = true;
  }
  // Allows 6 seconds plus one for each full MiB. A 25 MiB object gets 31 seconds; an unknown size
  // of 0 gets just the 6.
  const milliseconds limit = milliseconds(6000) + milliseconds(1000) * static_cast<int>(size / (1024 * 1024));
  const PtpContainer whole = co_await transport->send(kPtpGetObject, {handle}, limit);
  if (!whole.ok() || !whole.data) co_return std::nullopt;
  object.bytes = *whole.data;
  co_return object;
}

// Fetches held stills in up to eight rounds through lastAddedHandle_, probing the store for a
// handle if there is none. The same handle is read each round, and different bytes count as
// another still.
QCoro::Task<> SonyCameraDriver::drainHeldStills() {
  if (transferRunning_) co_return;
  // After a press on a body that doesn't report captures, draining holds off until five seconds
  // have passed or the press time has been cleared.
  if (unansweredPressTime_ && clock_.now() - *unansweredPressTime_ < kUnansweredPressLimit) {
    platform::logLine("ridizu[host]: drain held — press not yet answered by ObjectAdded");
    co_return;
  }
  const auto guard = lifetime();
  const int session = sessionGeneration_;
  transferRunning_ = true;
  stillCollector_.beginStillTransfer();
  try {
    const auto transport = transport_;
    bool ended = !transport;
    if (!transport) platform::logLine("ridizu[host]: no transport to drain through");
    // Probes only when no handle is known and the store hasn't been marked unavailable, and not
    // within 20 seconds of the last probe unless its time was cleared.
    if (!ended && !lastAddedHandle_ && !storeUnavailable_ &&
        (!lastProbeTime_ || clock_.now() - *lastProbeTime_ > kProbeInterval)) {
      lastProbeTime_ = clock_.now();
      try {
        for (std::uint32_t storage : {kAllStorages, kFirstStorage}) {
          const PtpContainer reply = co_await transport->send(kPtpGetObjectHandles, {storage, 0, 0}, milliseconds(4000));
          if (!reply.ok()) {
            platform::logLine("ridizu[host]: GetObjectHandles(" + sonyHex(storage) + ") -> " + sonyHex(reply.code));
            if (reply.code == 0x2013 || reply.code == 0x2005) {
              // Stops later probes, but the loop still goes on to the second storage id.
              storeUnavailable_ = true;
              platform::logLine(
                  "ridizu[host]: this body will not expose its store — the queue can only be stopped at the camera");
            }
            continue;
          }
          const std::vector<std::uint8_t> data = reply.data.value_or(std::vector<std::uint8_t>{});
          // The claimed count is capped by what the data can hold: a claim of 10 in a 24-byte
          // reply gives (24 - 4) / 4 = 5. This keeps the handle reads below inside the buffer.
          const std::size_t count = data.size() >= 4 ? std::min<std::size_t>(ptpU32At(data, 0), (data.size() - 4) / 4) : 0;
          if (count == 0) continue;
          std::string listed;
          for (std::size_t i = 0; i < std::min<std::size_t>(count, 8); ++i) {
            listed += (i ? " " : "") + sonyHex(ptpU32At(data, 4 + 4 * i));
          }
          platform::logLine("ridizu[host]: storage " + sonyHex(storage) + " has " + std::to_string(count) +
                            " handle(s): " + listed);
          // Kept even if the fetch below doesn't settle the capture, so that the drain rounds can
          // go on with it.
          lastAddedHandle_ = ptpU32At(data, 4);
          const auto object = co_await fetchSonyObject(*lastAddedHandle_);
          if (alive(guard) && object && session == sessionGeneration_ &&
              collectFetchedObject(*lastAddedHandle_, *object) && stillCollector_.completed()) {
            ended = true;
          }
          break;
        }
      } catch (const std::exception& e) {
        platform::logLine(std::string("ridizu[host]: probe failed — ") + e.what());
      }
    }
    if (!ended && alive(guard) && !lastAddedHandle_) {
      platform::logLine("ridizu[host]: no usable object handle — nothing to drain");
      ended = true;
    }
    std::vector<std::uint8_t> previous;
    for (int round = 0; !ended && round < kDrainRounds && alive(guard); ++round) {
      if (session != sessionGeneration_) break;
      const auto object = co_await fetchSonyObject(*lastAddedHandle_);
      if (!alive(guard)) co_return;
      if (!object) {
        platform::logLine("ridizu: host-image drain stopped — nothing collected");
        break;
      }
      // Identical bytes twice running mean that the body has not moved on to another still, so
      // more rounds would gain nothing.
      if (round > 0 && object->bytes == previous) {
        platform::logLine("ridizu[host]: same held object repeated; stop drain");
        break;
      }
      previous = object->bytes;
      // Without a fired collector the still is fetched only to empty the queue, and its bytes go
      // no further than the repeat check.
      const bool collecting = stillCollector_.active() && stillCollector_.fired();
      if (collecting) collectFetchedObject(*lastAddedHandle_, *object);
      platform::logLine("ridizu: collected a held still (" + std::to_string(object->bytes.size()) + " bytes)");
      if (collecting && stillCollector_.completed()) break;
      // While collecting, the held count is not consulted; the loop ends on a decision, a repeat,
      // a failed fetch or the round cap.
      if (!collecting) {
        co_await readSonyProperties();
        if (!alive(guard) || heldStills_.value_or(0) == 0) break;
      }
    }
  } catch (const std::exception& e) {
    platform::logLine(std::string("ridizu: host-image drain failed — ") + e.what());
  }
  if (!alive(guard)) co_return;
  transferRunning_ = false;
  stillCollector_.endStillTransfer();
}

// Empties the held stills before arming the collector, so that an old still can't be paired with
// the next press. On false the collector has not been armed.
QCoro::Task<bool> SonyCameraDriver::prepareSonyStillJpeg() {
  if (!transport_) co_return false;
  if (!savesToHostAndCard()) co_return false;
  co_await waitForHostTransfer();
  co_await readSonyProperties();
  if (heldStills_.value_or(0) > 0) {
    co_await runHostTransfer([this] { return drainHeldStills(); });
    co_await readSonyProperties();
  }
  // The save destination is tested again because the property reads above may have changed it.
  if (heldStills_.value_or(0) > 0 || !savesToHostAndCard()) co_return false;
  // Forgetting the old handle makes the next one count as new, and clearing the probe time lets a
  // drain probe without waiting out the interval.
  lastAddedHandle_.reset();
  lastProbeTime_.reset();
  stillCollector_.beginStillCollection();
  co_return true;
}

QCoro::Task<> SonyCameraDriver::releaseCaptureFetch() {
  stillCollector_.cancelStillCollection();
  co_return;
}

// Looks for the still in two ways: a handle that differs from the last one seen is fetched
// directly, otherwise a held count above zero starts a drain. Errors are logged and the next round
// tries again.
QCoro::Task<> SonyCameraDriver::stillJpegPollLoop(int session) {
  const auto guard = lifetime();
  const auto started = clock_.now();
  // Identifies this collection. If the number changes, another one has taken over and the loop
  // must end.
  const int completion = stillCollector_.completion();
  std::optional<std::uint32_t> seen = lastAddedHandle_;
  while (alive(guard) && session == sessionGeneration_ && clock_.now() - started < kStillPollLimit &&
         stillCollector_.completion() == completion && !stillCollector_.completed()) {
    try {
      co_await readSonyProperties();
      if (!alive(guard)) co_return;
      co_await waitForHostTransfer();
      if (!alive(guard)) co_return;
      if (lastAddedHandle_ && lastAddedHandle_ != seen) {
        // Noted before the fetch, so a handle that fails is not fetched again by this branch; the
        // drain can still reach it.
        seen = lastAddedHandle_;
        co_await transferAddedStill(*lastAddedHandle_);
      } else if (heldStills_.value_or(0) > 0) {
        co_await startHostDrain();
      }
    } catch (const std::exception& e) {
      platform::logLine(std::string("ridizu[still]: poll failed — ") + e.what());
    }
    if (!alive(guard)) co_return;
    co_await clock_.wait(kStillPollPause);
  }
}

// Starts the poll on its own and waits for the collector's decision. The RunningTransfer here
// serves only to let disposeSonySession wait for the poll to end. Any failure is logged and
// returned as an empty result.
QCoro::Task<std::optional<std::vector<std::uint8_t>>> SonyCameraDriver::awaitSonyStillJpeg() {
  const auto guard = lifetime();
  auto poll = std::make_shared<RunningTransfer>();
  stillJpegPoll_ = poll;
  platform::runDetached([](SonyCameraDriver* self, std::shared_ptr<RunningTransfer> poll, int session,
                           std::weak_ptr<const void> guard) -> QCoro::Task<> {
    co_await self->stillJpegPollLoop(session);
    if (!guard.expired() && self->stillJpegPoll_ == poll) self->stillJpegPoll_.reset();
    auto waiters = std::move(poll->waiters);
    for (auto& waiter : waiters) {
      if (!waiter.isCompleted()) waiter.complete();
    }
  }(this, poll, sessionGeneration_, guard));
  const StillCollectionResult result = co_await awaitStillCollection();
  if (result.failure) {
    platform::logLine(std::string("ridizu[still]: JPEG association failed — ") + failureName(*result.failure));
    co_return std::nullopt;
  }
  platform::logLine("ridizu[still]: matched capture #" + std::to_string(result.captureCount) + " to handle " +
                    sonyHex(result.handle) + " (" + std::to_string(result.jpeg.size()) + " bytes)");
  co_return std::as_const(result.jpeg);
}

// Needs a prepared and fired collection, otherwise it answers notPrepared at once. If no decision
// has been made yet, it starts a time watch and waits for whichever comes first, the collector's
// decision or the watch's timeout.
QCoro::Task<StillCollectionResult> SonyCameraDriver::awaitStillCollection() {
  const int completion = stillCollector_.completion();
  if (completion == 0 || !stillCollector_.fired()) {
    StillCollectionResult none;
    none.failure = StillCollectionFailure::notPrepared;
    co_return none;
  }
  if (!stillCollector_.completed()) {
    const auto guard = lifetime();
    platform::runDetached([](SonyCameraDriver* self, int completion, std::weak_ptr<const void> guard,
                             std::function<QCoro::Task<>(milliseconds)> wait) -> QCoro::Task<> {
      // In slices, so that the watch ends soon after a decision.
      for (milliseconds waited{0}; waited < kCollectionLimit; waited += kStillPollPause) {
        co_await wait(kStillPollPause);
        if (guard.expired()) co_return;
        const SonyStillCollector& collector = self->stillCollector_;
        if (collector.completion() != completion || collector.completed()) co_return;
      }
      SonyStillCollector& collector = self->stillCollector_;
      // Checked again so that the timeout can't overwrite a decision or hit a newer collection.
      if (collector.completion() == completion && !collector.completed()) {
        StillCollectionResult late;
        late.failure = StillCollectionFailure::timedOut;
        collector.completeStillCollection(late);
      }
    }(this, completion, guard, clock_.wait));
    platform::Completer<void> decided;
    // Filed under the completion number, so that the decision on another collection doesn't wake
    // this caller.
    collectionWaiters_[completion].push_back(decided);
    co_await decided;
  }
  const auto found = decisions_.find(completion);
  if (found == decisions_.end()) {
    StillCollectionResult none;
    none.failure = StillCollectionFailure::cancelled;
    co_return none;
  }
  co_return StillCollectionResult(found->second);
}

// The order matters. Raising the generation and cancelling make the poll loop stop; waiting for
// the poll first ensures that it can't start another transfer after the final wait.
QCoro::Task<> SonyCameraDriver::disposeSonySession() {
  ++sessionGeneration_;
  stillCollector_.cancelStillCollection();
  if (const auto poll = stillJpegPoll_) {
    platform::Completer<void> ended;
    poll->waiters.push_back(ended);
    co_await ended;
  }
  co_await waitForHostTransfer();
}

// Returns true when the body holds no stills. Outside a scheduled capture it only reports the last
// known count and fetches nothing.
QCoro::Task<bool> SonyCameraDriver::drainForScheduledCapture() {
  if (!scheduledCapture_) co_return heldStills_.value_or(0) == 0;
  co_await waitForHostTransfer();
  co_await readSonyProperties();
  if (heldStills_.value_or(0) > 0) {
    co_await runHostTransfer([this] { return drainHeldStills(); });
    co_await readSonyProperties();
  }
  co_return heldStills_.value_or(0) == 0;
}

// Refuses while a transfer, still poll or live view fetch is busy. Once the flag is set, live view
// ticks return without touching the transport.
void SonyCameraDriver::beginScheduledSonyCapture() {
  if (scheduledCapture_) return;
  if (runningTransfer_ || stillJpegPoll_ || liveViewFetchRunning_) {
    throw CameraError(CameraErrorKind::state, "Sony transfer in progress before scheduled capture");
  }
  scheduledCapture_ = true;
}

void SonyCameraDriver::endScheduledSonyCapture() {
  if (!scheduledCapture_) return;
  scheduledCapture_ = false;
  // Fetches stills left over from the scheduled capture, detached so that the caller doesn't wait
  // for them.
  if (heldStills_.value_or(0) > 0) platform::runDetached(startHostDrain());
}

QCoro::Task<> SonyCameraDriver::saveStillsToCardOnly() {
  return sendSonyControl(kSonySetControlDeviceA, kSaveDestination, u16Le(kSaveDestinationCameraOnly));
}

QCoro::Task<> SonyCameraDriver::pressShutter(bool pressed, bool) { return pressSonyShutter(pressed); }

// Pressing goes half then full, and releasing goes back in the reverse order. A press first waits
// for a running transfer; a release is sent without that wait.
QCoro::Task<> SonyCameraDriver::pressSonyShutter(bool pressed) {
  if (!pressed) {
    co_await sendSonyControl(kSonySetControlDeviceB, kFullPressButton, sonyButtonValue(false));
    co_await sendSonyControl(kSonySetControlDeviceB, kHalfPressButton, sonyButtonValue(false));
    co_return;
  }
  co_await waitForHostTransfer();
  // The wait, the press time and the collector are set up before the commands go out, so a capture
  // or object reported while they are still being answered finds the driver ready.
  awaitingCapture_ = true;
  if (!bodyReportsCapturedEvent()) unansweredPressTime_ = clock_.now();
  stillCollector_.fireStillCollector(captureCount_);
  try {
    co_await sendSonyControl(kSonySetControlDeviceB, kHalfPressButton, sonyButtonValue(true));
    co_await sendSonyControl(kSonySetControlDeviceB, kFullPressButton, sonyButtonValue(true));
  } catch (...) {
    // Passes the error on without leaving the driver expecting a capture from a press that failed.
    awaitingCapture_ = false;
    throw;
  }
}

}  // namespace orvane::camera
