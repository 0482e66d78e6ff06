// The Sony driver's dial stepping, one-shot autofocus, drive-mode write and
// live view: operations that write a control and read back until the body
// moved.
#include <algorithm>
#include <cmath>

#include "camera/drivers/sony_camera_driver.h"
#include "camera/sony/core/sony_log_text.h"
#include "camera/sony/core/sony_model_rules.h"
#include "camera/sony/core/sony_still_collector.h"
#include "camera/sony/core/sony_wire_values.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::camera {

using namespace sony_code;
using std::chrono::milliseconds;

namespace {

// Each pass of a dial loop checks the value, presses and reads back. These caps end a dial that
// keeps moving without settling on its target.
constexpr int kExposureDialSteps = 64;
constexpr int kIsoDialSteps = 128;
constexpr milliseconds kReadbackPause{100};
// With a 100 ms pause this allows at most 20 readbacks per command. Only the pauses are counted,
// so slow property reads stretch the real time.
constexpr milliseconds kReadbackLimit{2000};
constexpr milliseconds kLiveViewPeriod{125};
constexpr milliseconds kLiveViewTimeout{4000};
constexpr milliseconds kAutofocusPoll{300};
constexpr milliseconds kAutofocusLimit{1200};
constexpr milliseconds kAutofocusHold{250};
constexpr int kLiveViewGiveUp = 8;

[[noreturn]] void refuse(const std::string& message) { throw CameraError(CameraErrorKind::state, message); }

// The plain comparison also covers two equal infinities, whose difference is NaN and would fail
// the tolerance test.
bool sameNumber(double a, double b) { return a == b || std::fabs(a - b) <= 1e-8; }

std::optional<std::size_t> indexOf(const std::vector<std::int64_t>& list, std::int64_t value) {
  const auto found = std::find(list.begin(), list.end(), value);
  if (found == list.end()) return std::nullopt;
  return static_cast<std::size_t>(found - list.begin());
}

}  // namespace

// Walks the dial one stop at a time. Each round compares decoded numbers, presses once towards the
// goal and waits for the raw value to change. A dial already at the goal is left alone, and every
// failure is thrown as a state error.
QCoro::Task<> SonyCameraDriver::stepSonyExposureDial(std::uint16_t code, std::int64_t target) {
  const auto guard = lifetime();
  const auto goal = sonyExposureNumber(code, target);
  if (!goal) refuse("invalid Sony exposure target");
  co_await readSonyProperties();
  requireAlive(guard);
  for (int step = 0; step < kExposureDialSteps; ++step) {
    const auto found = values_.find(code);
    const auto current =
        found == values_.end() ? std::nullopt : sonyExposureNumber(code, std::optional<std::int64_t>(found->second));
    if (current && sameNumber(*current, *goal)) co_return;
    const auto access = accessTexts_.find(code);
    // The access text must end in "/01" before anything is sent. This is tested again each round,
    // because a readback can change both the value and its access.
    if (!current || access == accessTexts_.end() || !access->second.ends_with("/01")) {
      refuse("Sony exposure control is unavailable");
    }
    // Copied out of the map, because the readbacks below may rewrite the entry that found points
    // to.
    const std::int64_t before = found->second;
    const bool up = *goal > *current;
    // A positive step moves on along the dial's stops as the candidate tables
    // list them: larger f-numbers, shorter shutter times.
    const bool forward = code == kShutterSpeed ? !up : up;
    // 0xFF is -1 as a signed byte. Going from f/4 to f/5.6 makes up true and sends 0x01. Going
    // from 1/100 s to 1/200 s makes up false, which the shutter case turns round, so it sends 0x01
    // too.
    co_await sendSonyControl(kSonySetControlDeviceB, code, {static_cast<std::uint8_t>(forward ? 0x01 : 0xFF)});
    requireAlive(guard);
    bool moved = false;
    for (milliseconds waited{0}; waited < kReadbackLimit && !moved; waited += kReadbackPause) {
      co_await clock_.wait(kReadbackPause);
      requireAlive(guard);
      co_await readSonyProperties();
      requireAlive(guard);
      const auto now = values_.find(code);
      moved = now != values_.end() && now->second != before;
    }
    if (!moved) refuse("Sony exposure dial did not move");
    const auto after = sonyExposureNumber(code, std::optional<std::int64_t>(values_.at(code)));
    // Catches a target that lies between two stops. With a goal of 5.2, a press from 5.0 to 5.6
    // passes it and is refused; without this test the loop would swing between the two stops until
    // the step limit.
    if (after && !sameNumber(*after, *goal) && (up ? *after > *goal : *after < *goal)) {
      refuse("Sony exposure target is not a supported dial stop");
    }
  }
  refuse("Sony exposure dial exceeded the step limit");
}

// Unlike the exposure dial, this sends the whole distance in one command, counted in positions of
// the enumerated list and not in ISO numbers. Further rounds make up whatever the body did not
// cover.
QCoro::Task<> SonyCameraDriver::stepSonyIsoDial(std::int64_t target) {
  const auto guard = lifetime();
  co_await readSonyProperties();
  requireAlive(guard);
  for (int step = 0; step < kIsoDialSteps; ++step) {
    const auto found = values_.find(kIso);
    if (found != values_.end() && found->second == target) co_return;
    const auto access = accessTexts_.find(kIso);
    if (found == values_.end() || access == accessTexts_.end() || !access->second.ends_with("/01")) {
      refuse("Sony ISO control is unavailable");
    }
    // A copy, so that the landing check below uses the same positions the distance was computed
    // from, even if a readback replaces the choices.
    const std::vector<std::int64_t> stops = choices_.contains(kIso) ? choices_.at(kIso) : std::vector<std::int64_t>{};
    const auto from = indexOf(stops, found->second);
    const auto to = indexOf(stops, target);
    if (!from || !to) refuse("Sony ISO target or current value is not enumerated");
    // The distance has to fit one signed byte. From position 3 to 10 it is 7; from 10 to 3 it is
    // -7, sent as 0xF9. A longer way is cut to 127 and finished in later rounds.
    const long difference = std::clamp(static_cast<long>(*to) - static_cast<long>(*from), -127L, 127L);
    const std::int64_t before = found->second;
    co_await sendSonyControl(kSonySetControlDeviceB, kIso, {static_cast<std::uint8_t>(static_cast<std::int8_t>(difference))});
    requireAlive(guard);
    bool moved = false;
    bool read = false;
    for (milliseconds waited{0}; waited < kReadbackLimit && !moved; waited += kReadbackPause) {
      co_await clock_.wait(kReadbackPause);
      requireAlive(guard);
      co_await readSonyProperties();
      requireAlive(guard);
      const auto now = values_.find(kIso);
      read = now != values_.end();
      moved = read && now->second != before;
    }
    // Tells a value that was missing from the last readback apart from one that was present but
    // unchanged.
    if (!read) refuse("Sony ISO readback failed");
    if (!moved) refuse("Sony ISO dial did not move");
    const auto landed = indexOf(stops, values_.at(kIso));
    // Stopping short is accepted, passing the target or moving backwards is not. From 3 towards
    // 10, landing on 8 leaves 2 for the next round, while landing on 11 or 2 is refused.
    const bool beyond = landed && (difference > 0 ? (*landed > *to || *landed < *from) : (*landed < *to || *landed > *from));
    if (!landed || beyond) refuse("Sony ISO dial moved outside the requested stops");
  }
  refuse("Sony ISO dial exceeded the step limit");
}

// Moves one notch per round through driveChoices_, with the direction taken from the list
// positions of the current and wanted modes.
QCoro::Task<> SonyCameraDriver::setDriveMode(std::int64_t value) {
  const auto guard = lifetime();
  if (isIlce1M2Body(modelKey())) {
    throw CameraError(CameraErrorKind::unsupported, "drive mode is controlled on the Sony ILCE-1M2 camera body");
  }
  co_await readSonyProperties();
  requireAlive(guard);
  // The extra pass lets the loop see the result of the last press: a list of five modes needs at
  // most four presses in one direction, then one more check.
  for (std::size_t step = 0; step <= driveChoices_.size(); ++step) {
    if (driveMode_ == value) co_return;
    const auto from = driveMode_ ? indexOf(driveChoices_, *driveMode_) : std::nullopt;
    const auto to = indexOf(driveChoices_, value);
    if (!driveSettable_ || !from || !to) {
      // Set only when the body reports the control as not settable. A value absent from the
      // choices is refused without touching this flag.
      if (!driveSettable_) driveReadOnlyConfirmed_ = true;
      refuse("Sony drive mode cannot be set to this value");
    }
    const std::optional<std::int64_t> before = driveMode_;
    co_await sendSonyControl(kSonySetControlDeviceB, kDriveMode, {static_cast<std::uint8_t>(*to > *from ? 0x01 : 0xFF)});
    requireAlive(guard);
    // Any change ends the wait, even the mode becoming unset. The next round then finds no
    // starting position and refuses.
    for (milliseconds waited{0}; waited < kReadbackLimit && driveMode_ == before; waited += kReadbackPause) {
      co_await clock_.wait(kReadbackPause);
      requireAlive(guard);
      co_await readSonyProperties();
      requireAlive(guard);
    }
    if (driveMode_ == before) refuse("Sony drive mode did not move");
  }
  refuse("Sony drive mode exceeded the step limit");
}

// Half-presses, polls the focus status, holds briefly and releases. Missing the lock is logged but
// not thrown, so a caller can't tell from a normal return that focus was reached. Live view is
// paused for the duration and restarted only if it was running before.
QCoro::Task<> SonyCameraDriver::sonyAutofocusOnce() {
  const auto guard = lifetime();
  const bool hadLiveView = liveViewRunning();
  if (hadLiveView) stopSonyLiveView();
  platform::logLine("ridizu: AF press -> S1 " + sonyHex(kHalfPressButton));
  co_await sendSonyControl(kSonySetControlDeviceB, kHalfPressButton, sonyButtonValue(true));
  requireAlive(guard);
  bool locked = false;
  for (milliseconds waited{0}; waited < kAutofocusLimit && !locked; waited += kAutofocusPoll) {
    co_await clock_.wait(kAutofocusPoll);
    requireAlive(guard);
    co_await readSonyProperties();
    requireAlive(guard);
    // A status above 1 counts as a lock. An unset status reads as 0 and keeps the poll going, for
    // at most four reads.
    locked = afStatus_.value_or(0) > 1;
  }
  const auto magnifier = values_.find(kMagnifier);
  platform::logLine(std::string("ridizu: AF ") + (locked ? "locked" : "no lock") +
                    " (0xD213=" + (afStatus_ ? std::to_string(*afStatus_) : "unset") +
                    " 0xD254=" + (magnifier != values_.end() ? std::to_string(magnifier->second) : "unset") +
                    " 0xD213seen=" + (afStatusChanged_ ? "true" : "false") + ")");
  co_await clock_.wait(kAutofocusHold);
  requireAlive(guard);
  platform::logLine("ridizu: AF release -> S1 " + sonyHex(kHalfPressButton));
  co_await sendSonyControl(kSonySetControlDeviceB, kHalfPressButton, sonyButtonValue(false));
  requireAlive(guard);
  if (hadLiveView) co_await startLiveView();
}

// The timer's existence is the running state, so a second start does nothing. The failure count
// starts afresh, but liveViewDelivered_ is left as it was.
QCoro::Task<> SonyCameraDriver::startLiveView() {
  if (liveViewTimer_) co_return;
  liveViewFailures_ = 0;
  liveViewTimer_ = std::make_unique<QTimer>();
  liveViewTimer_->setInterval(kLiveViewPeriod);
  // The timer does not wait for a tick to finish. Ticks that fall due during a slow fetch return
  // at once, because liveViewFetchRunning_ is set.
  QObject::connect(liveViewTimer_.get(), &QTimer::timeout, [this] { platform::runDetached(sonyLiveViewTick()); });
  liveViewTimer_->start();
  platform::logLine("ridizu: live view started");
}

QCoro::Task<> SonyCameraDriver::stopLiveView() {
  stopSonyLiveView();
  co_return;
}

// Ends only the timer. A fetch already under way runs on and may still publish its frame.
void SonyCameraDriver::stopSonyLiveView() {
  if (!liveViewTimer_) return;
  liveViewTimer_.reset();
  platform::logLine("ridizu: live view stopped");
}

// Fetches one frame, giving way to a scheduled capture or any host transfer. Error replies, empty
// data, frames without a JPEG and exceptions all end up in failure, so each bad tick is counted
// once.
QCoro::Task<> SonyCameraDriver::sonyLiveViewTick() {
  if (liveViewFetchRunning_ || scheduledCapture_ || transferRunning_ || runningTransfer_) co_return;
  const auto transport = transport_;
  if (!transport) co_return;
  const auto guard = lifetime();
  // Set before the first suspension, so that later ticks and beginScheduledSonyCapture both see
  // the fetch.
  liveViewFetchRunning_ = true;
  std::optional<std::string> failure;
  try {
    const PtpContainer reply = co_await transport->send(kPtpGetObject, {kSonyLiveViewObject}, kLiveViewTimeout);
    // The driver is gone here, so its flag must not be touched, not even to clear it.
    if (!alive(guard)) co_return;
    const std::vector<std::uint8_t> data = reply.data.value_or(std::vector<std::uint8_t>{});
    if (!reply.ok() || data.empty()) {
      failure = "GetObject -> " + sonyHex(reply.code) +
                " data=" + (reply.data ? std::to_string(reply.data->size()) : std::string("null"));
    } else if (const auto jpeg = extractJpeg(data)) {
      if (liveViewFailures_ > 0) {
        platform::logLine("ridizu: live view recovered (" + std::to_string(jpeg->size()) + "B jpeg)");
      }
      liveViewFailures_ = 0;
      liveViewDelivered_ = true;
      publishFrame(*jpeg);
    } else {
      failure = "no JPEG in " + std::to_string(data.size()) + "B frame head=" + hexHead(data, 16);
    }
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!alive(guard)) co_return;
  if (failure) noteSonyLiveViewFailure(*failure);
  liveViewFetchRunning_ = false;
}

void SonyCameraDriver::noteSonyLiveViewFailure(const std::string& reason) {
  ++liveViewFailures_;
  // Keeps a long outage from flooding the log: failures 1, 2 and 3 are written, then 40, 80 and so
  // on.
  if (liveViewFailures_ <= 3 || liveViewFailures_ % 40 == 0) {
    platform::logLine("ridizu: live view frame failed (" + std::to_string(liveViewFailures_) + "): " + reason);
  }
  // Gives up on the eighth failure in a row, and only if liveViewDelivered_ is still unset. A body
  // that has shown a picture keeps being polled through an outage.
  if (liveViewFailures_ == kLiveViewGiveUp && !liveViewDelivered_) {
    platform::logLine("ridizu: live view unavailable on this body, polling stopped");
    stopSonyLiveView();
    if (!frameStream().isClosed()) {
      frameStream().addError(
          std::make_exception_ptr(CameraError(CameraErrorKind::state, "live view unavailable: " + reason)));
    }
  }
}

}  // namespace orvane::camera
