#include "camera/drivers/canon_camera_driver.h"

#include <utility>

#include "camera/drivers/connect_or_close.h"
#include "camera/drivers/core/canon_live_view_blocks.h"
#include "camera/drivers/vendor_wifi_opener.h"
#include "camera/ptp/core/ptp_dataset.h"
#include "camera/ptp/core/ptp_device_info.h"
#include "camera/ptp/core/ptp_vocabulary.h"
#include "camera/ptp/ptp_device_info_memory.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::camera {

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kPollInterval{1200};
constexpr milliseconds kLiveViewInterval{125};
constexpr milliseconds kFetchPoll{2};
constexpr milliseconds kConnectPollPause{150};
constexpr int kConnectPolls = 5;
constexpr milliseconds kBusyRetryPause{350};
constexpr int kBusyAttempts = 4;
constexpr milliseconds kDriveModeBusyBudget{12000};
constexpr milliseconds kViewFinderTimeout{4000};
constexpr std::uint32_t kViewFinderParameter = 0x200000;
constexpr std::uint32_t kHalfPress = 1;
constexpr std::uint32_t kFullPress = 2;
constexpr std::uint16_t kUint32ValueLength = 12;

// Lines are built outside the coroutines (GCC 12 keeps no string literal
// temporaries in a coroutine frame).
void logTransportReady(const PtpTransport& transport) {
  platform::logLine("ridizu[canon]: transport ready (" + transport.label() + ")");
}

void logConnectStep(const char* line) { platform::logLine(line); }

std::string dataLengthOrNull(const PtpContainer& reply) {
  return reply.data ? std::to_string(reply.data->size()) : std::string("null");
}

void logRefusedPoll(const PtpContainer& reply) {
  platform::logLine("ridizu[canon]: GetEvent -> " + ptpHex(reply.code) + " data=" + dataLengthOrNull(reply));
}

void logRearmStep(std::uint16_t operation, std::uint16_t response) {
  platform::logLine("ridizu[canon]: re-arm " + ptpHex(operation) + " -> " + ptpHex(response));
}

void logError(const std::string& prefix, const std::exception& error) { platform::logLine(prefix + error.what()); }

void logBusyRetry(std::uint32_t code, int attempt) {
  platform::logLine("ridizu[canon]: set " + ptpHex(code) + " busy, retry " + std::to_string(attempt));
}

[[noreturn]] void failSet(std::uint32_t code, std::uint16_t response) {
  platform::logLine("ridizu[canon]: set " + ptpHex(code) + " failed " + ptpHex(response));
  throw CameraError(CameraErrorKind::state, "set failed: " + ptpHex(response));
}

[[noreturn]] void failNotConnected() { throw CameraError(CameraErrorKind::state, "camera not connected"); }

void logModel(const std::string& model) { platform::logLine("ridizu[canon]: camera model " + model); }

void logBlocks(const std::vector<std::uint8_t>& data) {
  for (const CanonLiveViewBlock& block : listCanonLiveViewBlocks(data)) {
    if (isRoutineCanonLiveViewBlock(block.type)) continue;
    platform::logLine("ridizu[canon]: lv block " + ptpHex(block.type) + " " + std::to_string(block.length) + "B " +
                      hexBytes(block.head));
  }
}

std::string refusedFrameReason(const PtpContainer& reply) {
  return "GetViewFinderData -> " + ptpHex(reply.code) + " data=" + dataLengthOrNull(reply);
}

std::string noJpegReason(const std::vector<std::uint8_t>& data) {
  return "no JPEG in " + std::to_string(data.size()) + "B frame";
}

std::vector<std::uint8_t> uint32Value(std::uint32_t code, std::uint32_t value) {
  std::vector<std::uint8_t> bytes;
  for (const std::uint32_t word : {std::uint32_t{kUint32ValueLength}, code, value}) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(word >> shift));
  }
  return bytes;
}

}  // namespace

CanonCameraDriver::CanonCameraDriver(PtpTransportOpener openTransport, CameraClock& clock,
                                     std::function<bool()> shotInProgress)
    : openTransport_(std::move(openTransport)), clock_(clock), shotInProgress_(std::move(shotInProgress)) {}

CanonCameraDriver::~CanonCameraDriver() = default;

PtpTransportOpener CanonCameraDriver::wifiTransportOpener(std::string host, std::uint16_t port) {
  return vendorWifiOpener(std::move(host), "canon", port);
}

std::string CanonCameraDriver::cameraName() const {
  if (!modelName_.empty()) return modelName_;
  if (transport_ && !transport_->modelText().empty()) return transport_->modelText();
  return "Canon";
}

QCoro::Task<> CanonCameraDriver::connect() {
  return connectOrClose(
      lifetime(), [this] { return connectSteps(); }, [this] { return close(); });
}

QCoro::Task<> CanonCameraDriver::connectSteps() {
  const std::weak_ptr<const void> alive = lifetime();
  std::shared_ptr<PtpTransport> transport = co_await openTransport_();
  if (alive.expired()) co_return;
  transport_ = transport;
  logTransportReady(*transport);
  co_await transport->openSession();
  const PtpContainer deviceInfo = co_await transport->send(kPtpGetDeviceInfo);
  std::vector<PtpScriptStep> setup{{kCanonSetRemoteMode, {1}}, {kCanonSetEventMode, {1}},
                                   {kCanonEventStreamSetup, {0x1FFF}}};
  co_await transport->runScript(std::move(setup));
  if (alive.expired()) co_return;
  logConnectStep("ridizu[canon]: session open, draining events…");
  if (deviceInfo.ok() && deviceInfo.data) {
    if (const std::optional<PtpDeviceInfo> info = parsePtpDeviceInfo(*deviceInfo.data)) {
      rememberDeviceInfo(*this, *info);
      if (!info->model.empty()) {
        modelName_ = info->model;
        logModel(modelName_);
      }
    }
  }
  for (int poll = 0; poll < kConnectPolls && properties_.values().empty(); ++poll) {
    if (poll > 0) co_await clock_.wait(kConnectPollPause);
    if (alive.expired()) co_return;
    co_await readStatus();
    if (alive.expired()) co_return;
  }
  pollTimer_ = clock_.start(kPollInterval, true, [this] { platform::runDetached(pollCanonEventsGuarded()); });
  logConnectStep("ridizu[canon]: connect complete");
}

QCoro::Task<> CanonCameraDriver::close() {
  pollTimer_.reset();
  liveViewTimer_.reset();
  // A frame under way ends before its link goes.
  const std::weak_ptr<const void> alive = lifetime();
  while (!alive.expired() && frameFetchRunning_) co_await clock_.wait(kFetchPoll);
  if (alive.expired()) co_return;
  liveViewWorked_ = false;
  releasePending_ = false;
  std::shared_ptr<PtpTransport> transport = std::exchange(transport_, nullptr);
  if (transport) co_await transport->close();
}

void CanonCameraDriver::dispose() {
  pollTimer_.reset();
  liveViewTimer_.reset();
  CameraDriver::dispose();
}

QCoro::Task<CameraStatus> CanonCameraDriver::readStatus() {
  const std::shared_ptr<PtpTransport> transport = transport_;
  if (!transport) co_return CameraStatus(latestStatus());
  const std::weak_ptr<const void> alive = lifetime();
  const PtpContainer reply = co_await transport->send(kCanonGetEvent);
  if (alive.expired()) throw CameraError(CameraErrorKind::notConnected, "not connected");
  if (!reply.ok() || !reply.data) {
    logRefusedPoll(reply);
    co_return CameraStatus(latestStatus());
  }
  if (const std::optional<CanonEventBatch> batch = parseCanonEventBatch(*reply.data)) applyBatch(*batch);
  co_return CameraStatus(latestStatus());
}

void CanonCameraDriver::applyBatch(const CanonEventBatch& batch) {
  const long long sinceRelease = lastReleaseEnd_ ? (clock_.nowMicros() - *lastReleaseEnd_) / 1000 : -1;
  const bool shot = shotInProgress_ && shotInProgress_();
  const CanonBatchOutcome outcome = properties_.apply(batch, shot, sinceRelease);
  for (const std::string& line : outcome.lines) platform::logLine(line);
  if (outcome.rearm) platform::runDetached(rearmCanonEventStream());
  if (outcome.rebuildStatus) publishStatus(buildCanonStatus());
}

CameraStatus CanonCameraDriver::buildCanonStatus() const {
  return canonStatusFrom(properties_, appRecording_, zoomTenths_);
}

QCoro::Task<> CanonCameraDriver::rearmCanonEventStream() {
  const std::shared_ptr<PtpTransport> transport = transport_;
  if (!transport) co_return;
  const std::pair<std::uint16_t, std::uint32_t> steps[] = {
      {kCanonSetRemoteMode, 1}, {kCanonSetEventMode, 1}, {kCanonEventStreamSetup, 0x1FFF}};
  try {
    for (const auto& [operation, parameter] : steps) {
      std::vector<std::uint32_t> parameters{parameter};
      const PtpContainer reply = co_await transport->send(operation, std::move(parameters));
      logRearmStep(operation, reply.code);
    }
  } catch (const std::exception& error) {
    logError("ridizu[canon]: re-arm failed ", error);
  }
}

QCoro::Task<> CanonCameraDriver::pollCanonEventsGuarded() {
  try {
    co_await readStatus();
  } catch (const std::exception& error) {
    logError("ridizu[canon]: event poll failed: ", error);
  }
}

QCoro::Task<> CanonCameraDriver::setCanonProperty(std::uint32_t code, std::uint32_t value,
                                                  std::optional<milliseconds> busyBudget) {
  const std::shared_ptr<PtpTransport> transport = transport_;
  if (!transport) failNotConnected();
  const std::weak_ptr<const void> alive = lifetime();
  const std::int64_t firstAttempt = clock_.nowMicros();
  for (int attempt = 1;; ++attempt) {
    std::vector<std::uint32_t> noParameters;
    const PtpContainer reply =
        co_await transport->sendData(kCanonSetDevicePropValueEx, std::move(noParameters), uint32Value(code, value));
    if (alive.expired()) co_return;
    if (reply.ok()) break;
    const bool withinBudget = busyBudget && clock_.nowMicros() - firstAttempt < busyBudget->count() * 1000;
    if (reply.code != kPtpDeviceBusy || (attempt >= kBusyAttempts && !withinBudget)) failSet(code, reply.code);
    logBusyRetry(code, attempt);
    co_await clock_.wait(kBusyRetryPause);
    if (alive.expired()) co_return;
  }
  co_await readStatus();
}

QCoro::Task<> CanonCameraDriver::setIso(std::int64_t code) {
  co_await setCanonProperty(kCanonIso, static_cast<std::uint32_t>(code));
}

QCoro::Task<> CanonCameraDriver::setShutterSpeed(std::int64_t code) {
  co_await setCanonProperty(kCanonShutterSpeed, static_cast<std::uint32_t>(code));
}

QCoro::Task<> CanonCameraDriver::setAperture(std::int64_t code) {
  co_await setCanonProperty(kCanonAperture, static_cast<std::uint32_t>(code));
}

QCoro::Task<> CanonCameraDriver::setFocusMode(std::int64_t value) {
  co_await setCanonProperty(kCanonFocusMode, static_cast<std::uint32_t>(value));
}

QCoro::Task<> CanonCameraDriver::setExposureMode(std::int64_t value) {
  co_await setCanonProperty(kCanonExposureMode, static_cast<std::uint32_t>(value));
}

QCoro::Task<> CanonCameraDriver::setDriveMode(std::int64_t value) {
  co_await setCanonProperty(kCanonDriveMode, static_cast<std::uint32_t>(value), kDriveModeBusyBudget);
}

QCoro::Task<> CanonCameraDriver::setCanonBracket(std::uint32_t value) {
  const std::weak_ptr<const void> alive = lifetime();
  properties_.setBracketChangeByApp(true);
  try {
    co_await setCanonProperty(kCanonAebBracket, value);
  } catch (...) {
    if (!alive.expired()) properties_.setBracketChangeByApp(false);
    throw;
  }
  if (!alive.expired()) properties_.setBracketChangeByApp(false);
}

QCoro::Task<> CanonCameraDriver::setMovieRecord(bool recording) {
  const std::weak_ptr<const void> alive = lifetime();
  const bool before = std::exchange(appRecording_, recording);
  try {
    co_await setCanonProperty(kCanonMovieRecord, recording ? 4 : 0);
  } catch (...) {
    if (!alive.expired()) appRecording_ = before;
    throw;
  }
  // The request stands in for the body's report, so the status changes even
  // when the body's answer carried nothing new.
  if (!alive.expired()) publishStatus(buildCanonStatus());
}

QCoro::Task<> CanonCameraDriver::sendRelease(std::uint16_t operation, std::uint32_t stage) {
  const std::shared_ptr<PtpTransport> transport = transport_;
  if (!transport) failNotConnected();
  const std::weak_ptr<const void> alive = lifetime();
  std::vector<std::uint32_t> parameters{stage};
  const PtpContainer reply = co_await transport->send(operation, std::move(parameters));
  if (!reply.ok()) {
    throw CameraError(CameraErrorKind::refused, ptpOperationName(CameraBrand::canon, operation) + " -> " +
                                                    ptpHex(reply.code));
  }
  if (operation == kCanonRemoteReleaseOff && !alive.expired()) lastReleaseEnd_ = clock_.nowMicros();
}

QCoro::Task<> CanonCameraDriver::pressShutter(bool pressed, bool halfPressFirst) {
  if (!transport_) failNotConnected();
  const std::weak_ptr<const void> alive = lifetime();
  releasePending_ = true;
  try {
    if (pressed) {
      co_await readStatus();
      if (halfPressFirst) co_await sendRelease(kCanonRemoteReleaseOn, kHalfPress);
      co_await sendRelease(kCanonRemoteReleaseOn, kFullPress);
    } else {
      co_await sendRelease(kCanonRemoteReleaseOff, kFullPress);
      if (halfPressFirst) co_await sendRelease(kCanonRemoteReleaseOff, kHalfPress);
      if (!alive.expired()) releasePending_ = false;
    }
  } catch (...) {
    if (!alive.expired()) releasePending_ = false;
    throw;
  }
}

QCoro::Task<> CanonCameraDriver::pressAutofocus(bool on) {
  co_await sendRelease(on ? kCanonRemoteReleaseOn : kCanonRemoteReleaseOff, kHalfPress);
}

QCoro::Task<> CanonCameraDriver::autofocusOnce() {
  co_await sendRelease(kCanonRemoteReleaseOn, kHalfPress);
  co_await sendRelease(kCanonRemoteReleaseOff, kHalfPress);
}

QCoro::Task<> CanonCameraDriver::setCanonZoom(int tenths) {
  if (tenths != 10 && tenths != 50 && tenths != 100) {
    throw CameraError(CameraErrorKind::refused, "zoom " + std::to_string(tenths) + " is not 10, 50 or 100 tenths");
  }
  const std::shared_ptr<PtpTransport> transport = transport_;
  if (!transport) failNotConnected();
  const std::weak_ptr<const void> alive = lifetime();
  std::vector<std::uint32_t> parameters{static_cast<std::uint32_t>(tenths / 10)};
  const PtpContainer reply = co_await transport->send(kCanonZoom, std::move(parameters));
  if (!reply.ok()) throw CameraError(CameraErrorKind::refused, "zoom -> " + ptpHex(reply.code));
  if (alive.expired()) co_return;
  zoomTenths_ = tenths;
  blockLogFrames_ = 2;
  publishStatus(buildCanonStatus());
}

QCoro::Task<> CanonCameraDriver::startLiveView() {
  if (!transport_) failNotConnected();
  liveViewFailures_.reset();
  liveViewTimer_ = clock_.start(kLiveViewInterval, true, [this] { platform::runDetached(canonLiveViewTick()); });
  co_return;
}

QCoro::Task<> CanonCameraDriver::stopLiveView() {
  stopCanonLiveView();
  co_return;
}

void CanonCameraDriver::stopCanonLiveView() {
  liveViewTimer_.reset();
  platform::logLine("ridizu[canon]: live view stopped");
}

QCoro::Task<> CanonCameraDriver::canonLiveViewTick() {
  const std::shared_ptr<PtpTransport> transport = transport_;
  if (frameFetchRunning_ || releasePending_ || !transport) co_return;
  const std::weak_ptr<const void> alive = lifetime();
  frameFetchRunning_ = true;
  std::optional<std::string> failure;
  try {
    std::vector<std::uint32_t> parameters{kViewFinderParameter};
    const PtpContainer reply = co_await transport->send(kCanonGetViewFinderData, std::move(parameters),
                                                        kViewFinderTimeout);
    if (alive.expired()) co_return;
    if (!reply.ok() || !reply.data || reply.data->empty()) {
      failure = refusedFrameReason(reply);
    } else {
      if (blockLogFrames_ > 0) {
        --blockLogFrames_;
        logBlocks(*reply.data);
      }
      if (std::optional<std::vector<std::uint8_t>> jpeg = findCanonLiveViewJpeg(*reply.data)) {
        if (const std::optional<std::string> recovered = liveViewFailures_.noteFrame(jpeg->size())) {
          platform::logLine(*recovered);
        }
        liveViewWorked_ = true;
        publishFrame(std::move(*jpeg));
      } else {
        failure = noJpegReason(*reply.data);
      }
    }
  } catch (const std::exception& error) {
    if (alive.expired()) co_return;
    failure = error.what();
  }
  if (failure) noteCanonLiveViewFailure(*failure);
  frameFetchRunning_ = false;
}

void CanonCameraDriver::noteCanonLiveViewFailure(const std::string& reason) {
  const LiveViewFailureNote note = liveViewFailures_.noteFailure(reason, liveViewWorked_);
  for (const std::string& line : note.lines) platform::logLine(line);
  if (!note.giveUp) return;
  stopCanonLiveView();
  if (!frameStream().isClosed()) {
    frameStream().addError(std::make_exception_ptr(CameraError(CameraErrorKind::failed, note.streamError)));
  }
}

std::optional<std::int64_t> CanonCameraDriver::driveMode() const {
  const std::optional<std::uint32_t> value = properties_.value(kCanonDriveMode);
  if (!value) return std::nullopt;
  return *value;
}

bool CanonCameraDriver::driveModeSettable() const {
  const std::vector<std::uint32_t>* choices = properties_.list(kCanonDriveMode);
  return choices && !choices->empty();
}

std::optional<double> CanonCameraDriver::ownBracketStepEv() const {
  return canonBracketStep(properties_.value(kCanonAebBracket));
}

bool CanonCameraDriver::ownBracketWritable() const {
  const std::vector<std::uint32_t>* choices = properties_.list(kCanonAebBracket);
  return choices && !choices->empty();
}

std::map<std::uint32_t, std::int64_t> CanonCameraDriver::propertyValues() const {
  return std::map<std::uint32_t, std::int64_t>(properties_.values().begin(), properties_.values().end());
}

std::map<std::uint32_t, std::vector<std::int64_t>> CanonCameraDriver::propertyChoices() const {
  std::map<std::uint32_t, std::vector<std::int64_t>> choices;
  for (const auto& [code, list] : properties_.lists()) choices[code] = std::vector<std::int64_t>(list.begin(), list.end());
  return choices;
}

}  // namespace orvane::camera
