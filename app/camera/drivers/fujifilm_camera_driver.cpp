/*
 * Drives a Fujifilm body over one PTP transport shared by a status poll, property writes and a
 * live-view loop. Connecting opens the session, switches the body to computer control, reads the
 * status once and only then starts the poll timer. Two members keep the traffic apart:
 * frameFetchRunning_ marks a frame under way, which status reads and property sets wait out, and
 * inFlight_ counts those reads and sets, during which live-view ticks return at once. Coroutines
 * hold a weak lifetime token across waits, because the driver can be destroyed while one is
 * suspended.
 */
#include "camera/drivers/fujifilm_camera_driver.h"

#include <algorithm>
#include <utility>

#include "camera/drivers/connect_or_close.h"
#include "camera/drivers/core/fujifilm_property_rules.h"
#include "camera/drivers/vendor_wifi_opener.h"
#include "camera/ptp/core/ptp_device_info.h"
#include "camera/ptp/core/ptp_vocabulary.h"
#include "camera/ptp/ptp_device_info_memory.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::camera {

namespace {

using std::chrono::milliseconds;

// A property that answers its descriptor request with this is not asked again until the next
// connect.
constexpr std::uint16_t kPtpDevicePropNotSupported = 0x200A;
constexpr milliseconds kPollInterval{1200};
// The tick only looks whether a frame can be fetched; the pause before
// each frame sets the pace.
constexpr milliseconds kLiveViewTick{10};
constexpr milliseconds kFetchPoll{2};
constexpr int kOpenCaptureAttempts = 5;
// One pause per GetObjectInfo attempt, 155 ms in all. The attempt loop in fujifilmLiveViewTick
// runs to a literal 5 and indexes this array, so the two must change together.
constexpr milliseconds kNotReadyPauses[] = {milliseconds(5), milliseconds(10), milliseconds(20), milliseconds(40),
                                            milliseconds(80)};
constexpr int kGetObjectAttempts = 5;
constexpr milliseconds kGetObjectTimeout{4000};
// Measured from before the first send of a write, so time spent on slow answers counts too.
constexpr milliseconds kBusyWindow{3000};
constexpr int kBusyRetries = 4;
// Doubles with each retry: 20, 40, 80 and 160 ms, so a write is sent at most five times with 300
// ms of pauses between.
constexpr milliseconds kBusyBasePause{20};
constexpr std::uint32_t kPcModeOn = 1;
constexpr std::uint32_t kUsbPriority = 2;

void log(const std::string& line) { platform::logLine(line); }

void logRejected(std::uint16_t code, std::uint16_t response) {
  log("ridizu[fuji]: GetDevicePropDesc " + ptpHex(code) + " rejected " + ptpHex(response));
}

void logEmpty(std::uint16_t code) { log("ridizu[fuji]: GetDevicePropDesc " + ptpHex(code) + " OK but empty data phase"); }

void logError(const std::string& prefix, const std::exception& error) { log(prefix + error.what()); }

[[noreturn]] void failSet(std::uint16_t code, std::uint16_t response) {
  log("ridizu[fuji]: set " + ptpHex(code) + " failed " + ptpHex(response));
  throw CameraError(CameraErrorKind::state, "set failed: " + ptpHex(response));
}

std::string answerReason(const char* what, std::uint16_t response) { return std::string(what) + ptpHex(response); }

std::vector<std::uint32_t> one(std::uint32_t parameter) { return {parameter}; }

}  // namespace

FujifilmCameraDriver::FujifilmCameraDriver(PtpTransportOpener openTransport, CameraClock& clock)
    : openTransport_(std::move(openTransport)), clock_(clock) {}

FujifilmCameraDriver::~FujifilmCameraDriver() = default;

PtpTransportOpener FujifilmCameraDriver::wifiTransportOpener(std::string host, std::uint16_t port) {
  return vendorWifiOpener(std::move(host), "fuji", port);
}

// modelName_ is not cleared by close(), so a body once identified keeps its name while
// disconnected.
std::string FujifilmCameraDriver::cameraName() const {
  if (!modelName_.empty()) return modelName_;
  if (transport_ && !transport_->modelText().empty()) return transport_->modelText();
  return "Fujifilm";
}

QCoro::Task<> FujifilmCameraDriver::connect() {
  return connectOrClose(
      lifetime(), [this] { return connectSteps(); }, [this] { return close(); });
}

QCoro::Task<> FujifilmCameraDriver::connectSteps() {
  const std::weak_ptr<const void> alive = lifetime();
  std::shared_ptr<PtpTransport> transport = co_await openTransport_();
  if (alive.expired()) co_return;
  transport_ = transport;
  // Refusals are remembered for one connection only, since this one may reach a different body.
  memory_.forgetUnsupported();
  priorityModeLogged_ = false;
  log("ridizu[fuji]: transport ready (" + transport->label() + ")");
  co_await transport->openSession();
  if (alive.expired()) co_return;
  log("ridizu[fuji]: session open");
  const PtpContainer reply = co_await transport->send(kPtpGetDeviceInfo);
  if (alive.expired()) co_return;
  std::optional<PtpDeviceInfo> info;
  // A refused or unreadable DeviceInfo does not end the connect: info stays empty, and the control
  // switch below then tries both writes unfiltered.
  if (reply.ok() && reply.data) info = parsePtpDeviceInfo(*reply.data);
  if (info) {
    rememberDeviceInfo(*this, *info);
    if (!info->model.empty()) {
      modelName_ = info->model;
      log("ridizu[fuji]: camera model " + modelName_);
    }
  }
  co_await switchToComputerControl(info);
  if (alive.expired()) co_return;
  co_await readStatus();
  if (alive.expired()) co_return;
  // Started last, so no poll tick overlaps the control writes or the first status read.
  pollTimer_ = clock_.start(kPollInterval, true, [this] { platform::runDetached(pollFujifilmGuarded()); });
  log("ridizu[fuji]: connect complete");
}

QCoro::Task<> FujifilmCameraDriver::switchToComputerControl(const std::optional<PtpDeviceInfo>& info) {
  // With no data type remembered for these codes the encoder uses two bytes, so priority 2 goes
  // out as 02 00.
  const std::pair<std::uint16_t, std::uint32_t> steps[] = {{kFujifilmPcMode, kPcModeOn},
                                                           {kFujifilmPriorityMode, kUsbPriority}};
  for (const auto& [code, value] : steps) {
    const std::string step = ptpHex(code) + "=" + std::to_string(value);
    if (info && std::find(info->deviceProperties.begin(), info->deviceProperties.end(), code) ==
                    info->deviceProperties.end()) {
      log("ridizu[fuji]: " + step + " skipped (the body does not offer it)");
      continue;
    }
    try {
      co_await writeFujifilmProperty(code, value);
      // Also reached for the non-OK codes that isAcceptedFujifilmWrite takes, so this line alone
      // does not prove that the body changed its mode.
      log("ridizu[fuji]: " + step + " set");
    } catch (const std::exception& error) {
      logError("ridizu[fuji]: " + step + " failed (non-fatal): ", error);
    }
  }
}

QCoro::Task<> FujifilmCameraDriver::close() {
  // The timers go first, so that they start no new frame fetch while the running one is waited
  // out.
  pollTimer_.reset();
  liveViewTimer_.reset();
  const std::weak_ptr<const void> alive = lifetime();
  co_await waitForFrameFetch();
  if (alive.expired()) co_return;
  liveViewWorked_ = false;
  captureOpen_ = false;
  // Emptied before the link is closed, so connected() is already false and new requests find no
  // transport during that wait.
  std::shared_ptr<PtpTransport> transport = std::exchange(transport_, nullptr);
  if (transport) co_await transport->close();
}

void FujifilmCameraDriver::dispose() {
  pollTimer_.reset();
  liveViewTimer_.reset();
  CameraDriver::dispose();
}

QCoro::Task<> FujifilmCameraDriver::waitForFrameFetch() {
  const std::weak_ptr<const void> alive = lifetime();
  while (!alive.expired() && frameFetchRunning_) co_await clock_.wait(kFetchPoll);
}

QCoro::Task<CameraStatus> FujifilmCameraDriver::readStatus() {
  // Without a connection the last known status is answered instead of an error.
  if (!transport_) co_return CameraStatus(latestStatus());
  const std::weak_ptr<const void> alive = lifetime();
  // Counted before the wait: a tick that fires once the current frame ends sees inFlight_ above 0
  // and does not start another. It is a counter, not a flag, because a poll can overlap a slow
  // read or a property set.
  ++inFlight_;
  std::map<std::uint16_t, PtpPropDesc> descriptors;
  try {
    co_await waitForFrameFetch();
    for (const std::uint16_t code : kFujifilmStatusProperties) {
      // A refused or unreadable property yields none and is left out of the map, so the others
      // still reach the status. An exception abandons the whole round and publishes nothing.
      std::optional<PtpPropDesc> descriptor = co_await getFujifilmPropDesc(code);
      if (alive.expired()) throw CameraError(CameraErrorKind::notConnected, "not connected");
      if (descriptor) descriptors.emplace(code, std::move(*descriptor));
    }
  } catch (...) {
    // The counter must come down on failure too, or live-view ticks would keep returning early;
    // once the driver is gone there is no counter left to touch.
    if (!alive.expired()) --inFlight_;
    throw;
  }
  --inFlight_;
  const FujifilmStatusRead read = memory_.buildStatus(descriptors);
  if (read.programLine) log(*read.programLine);
  publishStatus(read.status);
  co_return CameraStatus(latestStatus());
}

QCoro::Task<std::optional<PtpPropDesc>> FujifilmCameraDriver::getFujifilmPropDesc(std::uint16_t code) {
  const std::shared_ptr<PtpTransport> transport = transport_;
  if (!transport || memory_.isUnsupported(code)) co_return std::nullopt;
  const std::weak_ptr<const void> alive = lifetime();
  const PtpContainer reply = co_await transport->send(kPtpGetDevicePropDesc, one(code));
  if (alive.expired()) co_return std::nullopt;
  // Marked before the general refusal test below, which logs and returns; later calls then stop at
  // the check above without sending anything.
  if (reply.code == kPtpDevicePropNotSupported) memory_.markUnsupported(code);
  if (!reply.ok()) {
    logRejected(code, reply.code);
    co_return std::nullopt;
  }
  if (!reply.data || reply.data->empty()) {
    logEmpty(code);
    co_return std::nullopt;
  }
  std::optional<PtpPropDesc> descriptor = parsePtpPropDesc(*reply.data);
  if (!descriptor) {
    log(fujifilmUnreadableDescriptorLine(code, *reply.data));
    co_return std::nullopt;
  }
  // writeFujifilmProperty takes its byte width from this type, so the descriptor should be read
  // before a property that is not 16 bits wide is written.
  memory_.rememberDataType(code, descriptor->dataType);
  co_return descriptor;
}

// Catching the error here leaves the timer running, so the next tick simply reads again.
QCoro::Task<> FujifilmCameraDriver::pollFujifilmGuarded() {
  try {
    co_await readStatus();
  } catch (const std::exception& error) {
    logError("ridizu[fuji]: poll failed: ", error);
  }
}

QCoro::Task<> FujifilmCameraDriver::setFujifilmProperty(std::uint16_t code, std::int64_t value) {
  if (!transport_) throw CameraError(CameraErrorKind::state, "camera not connected");
  const std::weak_ptr<const void> alive = lifetime();
  // A frame under way still needs the open capture, so it is left to finish before the capture is
  // closed below.
  co_await waitForFrameFetch();
  if (alive.expired()) co_return;
  ++inFlight_;
  try {
    // The capture is closed here but not reopened: closeLiveViewCapture clears captureOpen_, and
    // if live view is running, a later tick opens a new one.
    if (captureOpen_) {
      try {
        co_await closeLiveViewCapture();
      } catch (const std::exception&) {
        throw CameraError(CameraErrorKind::state, "could not close Fuji live view before setting");
      }
    }
    co_await writeFujifilmProperty(code, value);
  } catch (...) {
    if (!alive.expired()) --inFlight_;
    throw;
  }
  if (alive.expired()) co_return;
  // Released before the read because readStatus counts itself. An error from that read reaches the
  // caller even though the value was accepted.
  --inFlight_;
  co_await readStatus();
}

QCoro::Task<> FujifilmCameraDriver::writeFujifilmProperty(std::uint16_t code, std::int64_t value) {
  const std::shared_ptr<PtpTransport> transport = transport_;
  if (!transport) throw CameraError(CameraErrorKind::state, "camera not connected");
  const std::weak_ptr<const void> alive = lifetime();
  const std::vector<std::uint8_t> bytes = encodeFujifilmValue(memory_.dataType(code), value);
  const std::int64_t firstAttempt = clock_.nowMicros();
  for (int attempt = 0;; ++attempt) {
    const PtpContainer reply = co_await transport->sendData(kPtpSetDevicePropValue, one(code), bytes);
    if (alive.expired() || isAcceptedFujifilmWrite(reply.code)) co_return;
    const bool withinWindow = clock_.nowMicros() - firstAttempt < kBusyWindow.count() * 1000;
    // attempt starts at 0, so the fifth busy answer fails, as does a busy answer that arrives 3 s
    // or more after the first send began. Any other code that is not accepted fails at once.
    if (reply.code != kPtpDeviceBusy || !withinWindow || attempt >= kBusyRetries) failSet(code, reply.code);
    if (attempt == 0) {
      log("ridizu[fuji]: set " + ptpHex(code) + " busy; waiting for the camera");
      if (!priorityModeLogged_) co_await logPriorityMode();
      if (alive.expired()) co_return;
    }
    co_await clock_.wait(kBusyBasePause * (1 << attempt));
    if (alive.expired()) co_return;
  }
}

// A busy body is often one that the camera's own controls hold; its
// priority mode tells which side has the say.
QCoro::Task<> FujifilmCameraDriver::logPriorityMode() {
  const std::shared_ptr<PtpTransport> transport = transport_;
  if (!transport) co_return;
  // Set before the request, so that overlapping writes, or a request that throws, do not lead to a
  // second query on this connection.
  priorityModeLogged_ = true;
  const PtpContainer reply = co_await transport->send(kPtpGetDevicePropValue, one(kFujifilmPriorityMode));
  if (reply.ok() && reply.data && !reply.data->empty()) {
    std::int64_t mode = 0;
    // Little-endian and at most four bytes: 02 00 reads as 2, and bytes past the fourth are
    // ignored.
    for (std::size_t i = 0; i < std::min<std::size_t>(4, reply.data->size()); ++i) {
      mode |= static_cast<std::int64_t>((*reply.data)[i]) << (8 * i);
    }
    log("ridizu[fuji]: priority mode " + ptpHex(static_cast<std::uint64_t>(mode)));
  } else {
    log("ridizu[fuji]: priority mode unreadable " + ptpHex(reply.code));
  }
}

QCoro::Task<> FujifilmCameraDriver::setShutterSpeed(std::int64_t code) {
  co_await setFujifilmProperty(kFujifilmExposureTime, code);
}

QCoro::Task<> FujifilmCameraDriver::setAperture(std::int64_t code) { co_await setFujifilmProperty(kFujifilmFNumber, code); }

QCoro::Task<> FujifilmCameraDriver::setIso(std::int64_t code) { co_await setFujifilmProperty(kFujifilmExposureIndex, code); }

QCoro::Task<> FujifilmCameraDriver::pressShutter(bool pressed, bool) {
  const std::shared_ptr<PtpTransport> transport = transport_;
  if (!transport) throw CameraError(CameraErrorKind::state, "camera not connected");
  // Tested after the transport, so a release without a connection throws as well.
  if (!pressed) co_return;
  std::vector<std::uint32_t> parameters{0, 0};
  const PtpContainer reply = co_await transport->send(kPtpInitiateCapture, std::move(parameters));
  if (!reply.ok()) throw CameraError(CameraErrorKind::refused, "InitiateCapture -> " + ptpHex(reply.code));
}

QCoro::Task<> FujifilmCameraDriver::startLiveView() {
  if (!transport_) throw CameraError(CameraErrorKind::state, "camera not connected");
  // Only the streak is cleared. liveViewWorked_ lasts until close(), so a body that showed a frame
  // earlier in this connection is not given up after a restart.
  liveViewFailures_.reset();
  // The call returns without waiting for a frame; a capture that cannot be opened shows up later
  // through the failure count, not as an error from here.
  liveViewTimer_ = clock_.start(kLiveViewTick, true, [this] { platform::runDetached(fujifilmLiveViewTick()); });
  co_return;
}

QCoro::Task<> FujifilmCameraDriver::stopLiveView() { co_await stopFujifilmLiveView(); }

QCoro::Task<> FujifilmCameraDriver::stopFujifilmLiveView() {
  liveViewTimer_.reset();
  const std::weak_ptr<const void> alive = lifetime();
  // The frame under way ends first, so that its capture is the one closed.
  co_await waitForFrameFetch();
  if (alive.expired()) co_return;
  if (captureOpen_) {
    try {
      co_await closeLiveViewCapture();
    } catch (const std::exception& error) {
      logError("ridizu[fuji]: terminate open capture on stop failed (non-fatal): ", error);
    }
  }
  if (!alive.expired()) log("ridizu[fuji]: live view stopped");
}

// The attempts follow one another without a pause. Five refusals count as a single failed frame in
// fujifilmLiveViewTick, and the next tick starts again with five more.
QCoro::Task<bool> FujifilmCameraDriver::openLiveViewCapture() {
  const std::shared_ptr<PtpTransport> transport = transport_;
  const std::weak_ptr<const void> alive = lifetime();
  for (int attempt = 1; attempt <= kOpenCaptureAttempts; ++attempt) {
    std::vector<std::uint32_t> parameters{0, 0};
    const PtpContainer reply = co_await transport->send(kPtpInitiateOpenCapture, std::move(parameters));
    if (alive.expired()) co_return false;
    if (reply.ok()) {
      captureOpen_ = true;
      co_return true;
    }
    log("ridizu[fuji]: InitiateOpenCapture attempt " + std::to_string(attempt) + " failed " + ptpHex(reply.code));
  }
  co_return false;
}

QCoro::Task<> FujifilmCameraDriver::closeLiveViewCapture() {
  const std::shared_ptr<PtpTransport> transport = transport_;
  // Cleared before the send, so that even after a refused or broken terminate the next tick opens
  // a fresh capture instead of relying on this one.
  captureOpen_ = false;
  if (!transport) co_return;
  const PtpContainer reply = co_await transport->send(kPtpTerminateOpenCapture, one(0));
  if (!isAcceptedFujifilmWrite(reply.code)) {
    throw CameraError(CameraErrorKind::refused, "TerminateOpenCapture -> " + ptpHex(reply.code));
  }
}

QCoro::Task<> FujifilmCameraDriver::fujifilmLiveViewTick() {
  const std::shared_ptr<PtpTransport> transport = transport_;
  // The timer fires every 10 ms while a frame may take far longer, so this keeps fetches to one at
  // a time and gives way to reads and sets. Nothing suspends between this test and raising the
  // flag, so two ticks on the UI loop cannot both pass.
  if (frameFetchRunning_ || inFlight_ > 0 || !transport) co_return;
  const std::weak_ptr<const void> alive = lifetime();
  frameFetchRunning_ = true;
  std::optional<std::string> failure;
  try {
    if (!captureOpen_) {
      const bool opened = co_await openLiveViewCapture();
      // The returns on an expired token skip clearing frameFetchRunning_, because the member went
      // away with the driver.
      if (alive.expired()) co_return;
      if (!opened) failure = "InitiateOpenCapture never succeeded";
    }
    if (!failure) {
      co_await clock_.wait(liveViewWait_);
      if (alive.expired()) co_return;
      // Taken after the pause, so the measured time covers only the requests and the not-ready
      // waits, as the pacing formula expects.
      const std::int64_t askedAt = clock_.nowMicros();
      bool ready = false;
      for (int attempt = 0; attempt < 5 && !ready && !failure; ++attempt) {
        const PtpContainer info = co_await transport->send(kPtpGetObjectInfo, one(kFujifilmLiveViewObject));
        if (alive.expired()) co_return;
        // Readiness uses the same set of codes as property writes, so some non-OK answers also
        // lead on to the fetch.
        if (isAcceptedFujifilmWrite(info.code)) {
          ready = true;
        } else if (info.code == kPtpInvalidObjectHandle) {
          // An unknown handle means that no frame is there yet. After the fifth such answer the 80
          // ms are still waited, but no further request follows.
          co_await clock_.wait(kNotReadyPauses[attempt]);
          if (alive.expired()) co_return;
        } else {
          failure = answerReason("GetObjectInfo -> ", info.code);
        }
      }
      if (!ready && !failure) failure = "frame never became ready";
      if (ready) {
        // Truncated to whole milliseconds: 33,900 µs counts as 33, which turns a pause of 0 into
        // 33 * 3 / 4 - 4 = 20. A frame that never became ready leaves the pause as it was.
        paceFujifilmLiveView(milliseconds((clock_.nowMicros() - askedAt) / 1000));
        std::optional<std::vector<std::uint8_t>> jpeg;
        // Only a busy answer is retried; an OK with an empty data phase ends the loop just as a
        // refusal does.
        for (int attempt = 1; attempt <= kGetObjectAttempts && !jpeg; ++attempt) {
          const PtpContainer frame =
              co_await transport->send(kPtpGetObject, one(kFujifilmLiveViewObject), kGetObjectTimeout);
          if (alive.expired()) co_return;
          if (frame.ok() && frame.data && !frame.data->empty()) {
            jpeg = *frame.data;
          } else if (frame.code == kPtpDeviceBusy) {
            co_await clock_.wait(milliseconds(1));
            if (alive.expired()) co_return;
          } else {
            break;
          }
        }
        // Sent whether or not a picture came, since the next frame is asked for under the same
        // handle. The answer is not checked, but an exception here makes the frame count as failed
        // and drops the fetched picture.
        std::vector<std::uint32_t> deleteParameters{kFujifilmLiveViewObject, 0};
        co_await transport->send(kPtpDeleteObject, std::move(deleteParameters));
        if (alive.expired()) co_return;
        if (jpeg) {
          // The size is taken here because publishFrame below moves the bytes out.
          if (const std::optional<std::string> recovered = liveViewFailures_.noteFrame(jpeg->size())) log(*recovered);
          liveViewWorked_ = true;
          publishFrame(std::move(*jpeg));
        } else {
          failure = "GetObject never returned a frame";
        }
      }
    }
  } catch (const std::exception& error) {
    if (alive.expired()) co_return;
    failure = error.what();
  }
  // Cleared before the failure is noted, because giving up starts a stop that waits for this flag
  // to fall.
  frameFetchRunning_ = false;
  if (failure) noteFujifilmLiveViewFailure(*failure);
}

void FujifilmCameraDriver::paceFujifilmLiveView(milliseconds readyAfter) {
  liveViewWait_ = nextFujifilmLiveViewPause(liveViewWait_, readyAfter);
}

void FujifilmCameraDriver::noteFujifilmLiveViewFailure(const std::string& reason) {
  const LiveViewFailureNote note = liveViewFailures_.noteFailure(reason, liveViewWorked_);
  for (const std::string& line : note.lines) log(line);
  if (!note.giveUp) return;
  // Runs detached because this function cannot wait; the stop ends the timer and closes a capture
  // that is still open.
  platform::runDetached(stopFujifilmLiveView());
  if (!frameStream().isClosed()) {
    frameStream().addError(std::make_exception_ptr(CameraError(CameraErrorKind::failed, note.streamError)));
  }
}

// Builds a new map, so the caller holds a snapshot that later status reads do not change.
std::map<std::uint32_t, std::int64_t> FujifilmCameraDriver::propertyValues() const {
  return std::map<std::uint32_t, std::int64_t>(memory_.values().begin(), memory_.values().end());
}

std::map<std::uint32_t, std::vector<std::int64_t>> FujifilmCameraDriver::propertyChoices() const {
  return std::map<std::uint32_t, std::vector<std::int64_t>>(memory_.lastChoices().begin(), memory_.lastChoices().end());
}

}  // namespace orvane::camera
