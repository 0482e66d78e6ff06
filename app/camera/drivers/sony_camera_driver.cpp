/*
 * Runs the session of a Sony body over PTP: opens it, turns all-properties reads into driver state
 * and a published status, and sends control writes. connect() opens the transport, listens for
 * events, runs the handshake script and makes the first read; later reads come from readStatus()
 * or from property-changed events once they fall quiet. An accepted read passes through
 * applySonyProperties(), which compares it with the previous values before replacing them, and
 * those stored values then steer the setters. Coroutines take a lifetime guard before suspending
 * and check it before touching members again, because the driver may be destroyed while they wait.
 */
#include "camera/drivers/sony_camera_driver.h"

#include <algorithm>
#include <utility>

#include "camera/ptp/core/ptp_device_info.h"
#include "camera/ptp/ptp_device_info_memory.h"
#include "camera/remote/shot_in_progress.h"
#include "camera/sony/core/sony_all_properties.h"
#include "camera/sony/core/sony_log_text.h"
#include "camera/sony/core/sony_model_rules.h"
#include "camera/sony/core/sony_status.h"
#include "camera/sony/core/sony_wire_values.h"
#include "platform/core/async.h"
#include "platform/core/log.h"

namespace orvane::camera {

using namespace sony_code;
using std::chrono::milliseconds;

namespace {

// Retries come on top of the first send, so a body that stays busy gets four sends with three
// pauses between them, 1050 ms in all.
constexpr int kBusyRetries = 3;
constexpr milliseconds kBusyRetryDelay{350};
// A property-changed event leads to a read only if no further one arrives within this time.
constexpr milliseconds kPropChangedQuiet{250};
constexpr int kWifiSessionAttempts = 4;

// These answers become CameraError refused rather than failed, and sendSonyControl() does not
// retry them.
bool isRefusal(std::uint16_t response) {
  return response == 0x2005 || response == 0x2008 || response == 0x2013 || response == 0x2018;
}

// Kept out of coroutines: GCC 12 cannot keep string literals in a coroutine
// frame here.
[[noreturn]] void refuse(std::uint16_t code, std::uint16_t response) {
  platform::logLine("ridizu: set " + sonyHex(code) + " answered " + sonyHex(response) + " — treating as refused");
  throw CameraError(CameraErrorKind::refused, "set refused: " + sonyHex(response));
}

[[noreturn]] void fail(std::uint16_t code, std::uint16_t response) {
  platform::logLine("ridizu: set " + sonyHex(code) + " failed " + sonyHex(response));
  throw CameraError(CameraErrorKind::failed, "set failed: " + sonyHex(response));
}

[[noreturn]] void notConnected() { throw CameraError(CameraErrorKind::notConnected, "camera not connected"); }

// A failure the next attempt may not meet: the link dropped or timed out.
bool isTransientSessionError(const std::exception_ptr& error) {
  // An exception_ptr cannot be inspected directly, so the error is thrown again here and sorted by
  // the handler that catches it.
  try {
    std::rethrow_exception(error);
  } catch (const CameraError& e) {
    return e.kind() == CameraErrorKind::notConnected || e.kind() == CameraErrorKind::timedOut;
  } catch (...) {
    // Anything that is not a CameraError counts as lasting, so connect() gives up at once on it.
    return false;
  }
}

std::string listText(const std::vector<std::int64_t>& list) {
  std::string text = "[";
  for (std::size_t i = 0; i < list.size(); ++i) text += (i ? ", " : "") + std::to_string(list[i]);
  return text + "]";
}

std::string valueText(const std::optional<std::int64_t>& value) {
  return value ? std::to_string(*value) : std::string("null");
}

}  // namespace

// Static and fed only the weak guard, so it can be called after a suspension without reading a
// member of a driver that may be gone.
void SonyCameraDriver::requireAlive(const std::weak_ptr<const void>& guard) {
  if (guard.expired()) throw CameraError(CameraErrorKind::notConnected, "camera driver closed");
}

SonyDriverClock loopSonyDriverClock() {
  return {[](milliseconds pause) { return platform::delay(pause); }, [] { return std::chrono::steady_clock::now(); }};
}

SonyCameraDriver::SonyCameraDriver(PtpTransportOpener transportOpener, bool overWifi, SonyDriverClock clock)
    : transportOpener_(std::move(transportOpener)), overWifi_(overWifi), clock_(std::move(clock)) {
  // The listener holds a bare this, which is why the destructor takes it off again.
  stillCollector_.setDecisionListener([this](int completion) {
    // The decision is stored under its completion number before anyone is woken, so a woken waiter
    // can look it up.
    if (stillCollector_.result()) decisions_[completion] = *stillCollector_.result();
    // The list is moved out and its entry erased before the first waiter completes; code run by a
    // completion may then register a new waiter without changing the list being walked.
    auto waiters = std::move(collectionWaiters_[completion]);
    collectionWaiters_.erase(completion);
    for (auto& waiter : waiters) {
      if (!waiter.isCompleted()) waiter.complete();
    }
  });
}

SonyCameraDriver::~SonyCameraDriver() { stillCollector_.setDecisionListener({}); }

std::string SonyCameraDriver::cameraName() const {
  const std::string model = transport_ ? transport_->modelText() : std::string();
  return model.empty() ? std::string("Sony camera") : model;
}

std::string SonyCameraDriver::sonyModelName() const { return transport_ ? transport_->modelText() : "?"; }

std::string SonyCameraDriver::modelKey() const { return sonyModelKey(sonyModelName()); }

// An ILCE-1M2 answers false whatever its status says, matching setSonyMagnifier(), which throws
// for that body. An unreported availability also counts as false.
bool SonyCameraDriver::sonyMagnifierAvailable() const {
  return !isIlce1M2Body(modelKey()) && latestStatus().magnifierAvailable.value_or(false);
}

CameraMagnifierReadings SonyCameraDriver::magnifierReadings() const {
  const CameraStatus& status = latestStatus();
  CameraMagnifierReadings readings;
  readings.level = status.magnification;
  // A position needs both coordinates; with only one reported it stays empty.
  if (status.magnifierX && status.magnifierY) readings.position = {{*status.magnifierX, *status.magnifierY}};
  readings.settable = sonyMagnifierAvailable();
  return readings;
}

bool SonyCameraDriver::sonyDriveSettable() const { return !isIlce1M2Body(modelKey()) && driveSettable_; }

// The transport is checked as well because dispose() drops it without clearing values_, so the
// last destination read can outlive the connection.
bool SonyCameraDriver::savesToHostAndCard() const {
  const auto found = values_.find(kSaveDestination);
  return transport_ && found != values_.end() && found->second == kSaveDestinationHostAndCamera;
}

// The event list in the remembered DeviceInfo decides. Without one, every model but the ILCE-7RM3
// is taken to report the event. handleSonyEvent() relies on this answer to choose which event
// counts a capture.
bool SonyCameraDriver::bodyReportsCapturedEvent() const {
  if (const auto info = rememberedDeviceInfo(*this)) return info->supportsEvent(kSonyCapturedEvent);
  return !isIlce7RM3Body(modelKey());
}

// USB gets one attempt, Wi-Fi up to four. A lasting error ends the loop early, and the caller
// receives the error of the last attempt made.
QCoro::Task<> SonyCameraDriver::connect() {
  const auto guard = lifetime();
  const int attempts = overWifi_ ? kWifiSessionAttempts : 1;
  std::exception_ptr last;
  for (int attempt = 1; attempt <= attempts; ++attempt) {
    if (overWifi_) {
      platform::logLine("ridizu[sony-wifi]: session connect attempt " + std::to_string(attempt) + "/" +
                        std::to_string(kWifiSessionAttempts));
    }
    // The error is carried out of the handler because co_await is not allowed inside a catch
    // block, and the cleanup below has to await.
    std::exception_ptr failure;
    try {
      co_await openSonySession();
      co_return;
    } catch (...) {
      failure = std::current_exception();
    }
    // With the driver gone, the error is passed on before overWifi_ or any other member is read.
    if (!alive(guard)) std::rethrow_exception(failure);
    last = failure;
    if (!overWifi_ || !isTransientSessionError(failure) || attempt == attempts) break;
    // The half-open session is taken down before the next attempt, which opens a transport of its
    // own. The listener goes first, so the closing transport can no longer deliver events here.
    eventSubscription_.remove();
    if (auto open = std::exchange(transport_, nullptr)) co_await open->close();
    // The pause grows with the attempt: 1500, 3000 and 4500 ms after the first, second and third
    // failures.
    co_await clock_.wait(milliseconds(1500 * attempt));
  }
  if (last) std::rethrow_exception(last);
  throw CameraError(CameraErrorKind::state, "Sony Wi-Fi session connect failed");
}

// Throws on failure and leaves retrying to connect(). The opened transport is stored only once the
// driver is known to be alive.
QCoro::Task<> SonyCameraDriver::openSonySession() {
  const auto guard = lifetime();
  auto transport = co_await transportOpener_();
  requireAlive(guard);
  transport_ = transport;
  resetHostTransferState();
  platform::logLine("ridizu: transport ready (" + transport->label() + ")");
  // Listening starts before the script runs, so events the body raises during the handshake are
  // handled too.
  eventSubscription_ = transport->events().listen([this](const PtpEvent& event) { handleSonyEvent(event); });
  // The order matters: the connect phases 1, 2 and 3 build on each other, and GetDeviceInfo must
  // stay first because its answer is taken from the front of the list below.
  const std::vector<PtpContainer> answers = co_await transport->runScript({
      {kPtpGetDeviceInfo, {}},
      {kPtpGetStorageIds, {}},
      {kSonySdioConnect, {1, 0, 0}},
      {kSonySdioConnect, {2, 0, 0}},
      {kSonySdioGetExtDeviceInfo, {300}},
      {kSonySdioConnect, {3, 0, 0}},
      {kSonySdioGetExtDeviceInfo, {300}},
  });
  requireAlive(guard);
  platform::logLine("ridizu: session open, reading properties…");
  // DeviceInfo is optional: if the answer is missing, failed or cannot be parsed, the connection
  // goes on without updating the remembered info.
  if (!answers.empty() && answers.front().ok() && answers.front().data) {
    if (const auto info = parsePtpDeviceInfo(*answers.front().data)) rememberDeviceInfo(*this, *info);
  }
  // A read the body rejects, or one that is dropped, does not fail the connection, since this call
  // then answers the latest status; an exception does.
  co_await readSonyProperties();
  platform::logLine("ridizu: connect complete");
}

// Events are cut off first and the generation is raised, so a property read still waiting for its
// quiet finds itself outdated. The transport stays set while the session is disposed of, and is
// cleared before its own close is awaited, so connected() is already false during that wait.
QCoro::Task<> SonyCameraDriver::close() {
  stopSonyLiveView();
  eventSubscription_.remove();
  ++propChangedGeneration_;
  co_await disposeSonySession();
  if (auto open = std::exchange(transport_, nullptr)) co_await open->close();
}

// The synchronous way out: nothing is awaited, and the driver only lets go of its reference to the
// transport instead of closing it.
void SonyCameraDriver::dispose() {
  stopSonyLiveView();
  eventSubscription_.remove();
  ++sessionGeneration_;
  stillCollector_.cancelStillCollection();
  transport_.reset();
  CameraDriver::dispose();
}

QCoro::Task<CameraStatus> SonyCameraDriver::readStatus() {
  if (!transport_) notConnected();
  co_return co_await readSonyProperties();
}

// A read is applied whole or not at all. A failed reply, unparsable data and a truncated set each
// leave the driver's property state as it was and answer the latest status.
QCoro::Task<CameraStatus> SonyCameraDriver::readSonyProperties() {
  // The local pointer keeps the transport alive across the await even if close() or dispose()
  // clears the member meanwhile.
  const auto transport = transport_;
  if (!transport) co_return CameraStatus(latestStatus());
  const auto guard = lifetime();
  const PtpContainer reply = co_await transport->send(kSonyGetAllDevicePropData);
  requireAlive(guard);
  if (!reply.ok()) {
    platform::logLine("ridizu: prop read failed code=" + sonyHex(reply.code) +
                      " data=" + (reply.data ? std::to_string(reply.data->size()) : std::string("null")));
    co_return CameraStatus(latestStatus());
  }
  const std::vector<std::uint8_t> data = reply.data.value_or(std::vector<std::uint8_t>{});
  const auto set = parseSonyAllProperties(data, [](const std::string& line) { platform::logLine(line); });
  if (!set) {
    platform::logLine("ridizu: prop parse FAILED (" + std::to_string(data.size()) + " bytes) head=" +
                      hexHead(data, 48));
    co_return CameraStatus(latestStatus());
  }
  const std::size_t count = set->currentValues.size();
  // The highest count is raised before the test, so the first read passes whatever its size. With
  // a highest count of 300, a read of 149 values is dropped (298 < 300) and one of 150 is kept.
  mostValuesRead_ = std::max(mostValuesRead_, count);
  if (count * 2 < mostValuesRead_) {
    platform::logLine("ridizu: discarding truncated property read (" + std::to_string(count) + " of " +
                      std::to_string(mostValuesRead_) + ")");
    co_return CameraStatus(latestStatus());
  }
  ++acceptedReads_;
  // Rebuilt on each accepted read: a code the body describes by a range is set by turning its
  // dial, others by a direct write.
  rangeCodes_.clear();
  for (const auto& [code, range] : set->ranges) rangeCodes_.insert(code);
  if (set->propertyValue(kSaveDestination)) ++destinationReports_;
  platform::logLine("ridizu: parsed " + std::to_string(count) + " values, " +
                    std::to_string(set->enumerations.size()) + " enums, " + std::to_string(set->ranges.size()) +
                    " ranges (read " + std::to_string(acceptedReads_) + ")");
  platform::logLine("ridizu: iso=" + valueText(set->propertyValue(kIso)) +
                    " shutter=" + valueText(set->propertyValue(kShutterSpeed)) +
                    " aperture=" + valueText(set->propertyValue(kFNumber)) +
                    " ev=" + valueText(set->propertyValue(kExposureCompensation)) +
                    " batt=" + valueText(set->propertyValue(kBattery)));
  applySonyProperties(*set);
  afStatus_ = set->propertyValue(kAutofocusState);
  const CameraStatus status = buildSonyStatus(*set, modelKey());
  // Published only when something differs, so repeated identical reads do not notify listeners
  // again.
  if (status != latestStatus()) {
    platform::logLine("ridizu: choices iso=" + describeChoiceList(status.isoChoices) +
                      " aperture=" + describeChoiceList(status.apertureChoices) +
                      " shutter=" + describeChoiceList(status.shutterChoices));
    publishStatus(status);
  }
  co_return CameraStatus(latestStatus());
}

// Takes over one accepted read. The numbered steps compare old with new, so values_ and
// accessBytes_ may be replaced only after the steps that still need their former contents.
void SonyCameraDriver::applySonyProperties(const SonyPropertySet& set) {
  const std::map<std::uint16_t, std::int64_t> previous = values_;
  const auto previousValue = [&](std::uint16_t code) -> std::optional<std::int64_t> {
    const auto found = previous.find(code);
    if (found == previous.end()) return std::nullopt;
    return found->second;
  };
  // 1. A new save destination starts the host transfers afresh.
  if (const auto destination = set.propertyValue(kSaveDestination);
      destination && destination != previousValue(kSaveDestination)) {
    // An unreported destination does not count as a change, but the first reported one does, since
    // there is no previous value.
    resetHostTransferState();
  }
  // 2. The change log, or the full dump of the first read.
  if (fullDumpDone_) {
    std::string changes;
    // Only codes present in this read are walked, so a property that disappeared is not logged. A
    // new code shows "null" as its old value.
    for (const auto& [code, value] : set.currentValues) {
      const auto old = previousValue(code);
      if (old == value) continue;
      if (!changes.empty()) changes += " | ";
      changes += sonyHex(code) + ": " + valueText(old) + " -> " + std::to_string(value);
    }
    if (!changes.empty()) platform::logLine("ridizu[props]: changed " + changes);
  } else {
    fullDumpDone_ = true;
    platform::logLine("ridizu[props]: full dump, " + std::to_string(set.currentValues.size()) + " properties");
    std::string line;
    int inLine = 0;
    for (const auto& [code, value] : set.currentValues) {
      std::string entry = sonyHex(code) + "=" + std::to_string(value);
      // The number in brackets is how many choices the body offers for the property, not the
      // choices themselves.
      if (const auto list = set.propertyChoices(code); list && !list->empty()) {
        entry += "[" + std::to_string(list->size()) + "]";
      }
      line += (inLine ? "  " : "") + entry;
      if (++inLine == 8) {
        platform::logLine("ridizu[props]   " + line);
        line.clear();
        inLine = 0;
      }
    }
    if (inLine) platform::logLine("ridizu[props]   " + line);
  }
  // 3. Autofocus state.
  if (previous.contains(kAutofocusState) && set.propertyValue(kAutofocusState) != previousValue(kAutofocusState)) {
    // Needs an earlier reported state, so the first report is no change; a state that is no longer
    // reported is one.
    afStatusChanged_ = true;
  }
  // 4. Drive mode.
  driveMode_ = set.propertyValue(kDriveMode);
  driveSettable_ = !isIlce1M2Body(modelKey()) && set.isPropertySettable(kDriveMode) == true;
  if (const auto drives = set.propertyChoices(kDriveMode); drives && !drives->empty()) {
    // A missing or empty list keeps the earlier drive choices, unlike the focus and exposure
    // program lists at the end, which become empty.
    driveChoices_ = *drives;
    if (!driveChoicesLogged_) {
      driveChoicesLogged_ = true;
      platform::logLine("ridizu: drive choices " + describeChoiceList(driveChoices_));
    }
  }
  // 5. Exposure settability.
  const std::optional<bool> settable = set.exposureSettable();
  // Settability has three states. Settable clears the lock time, locked records the time of the
  // first such read and keeps it through later ones, and unreported leaves the time alone.
  if (settable) exposureSettableKnown_ = true;
  exposureControlsSettable_ = settable;
  if (settable == true) {
    exposureLockedSince_.reset();
  } else if (settable == false && !exposureLockedSince_) {
    exposureLockedSince_ = clock_.now();
  }
  // 6., 7. Host destination and held stills.
  imagesToHost_ = set.savesToHost();
  heldStills_ = set.heldStillCount();
  const auto destination = set.propertyValue(kSaveDestination);
  platform::logLine("ridizu[host]: saveDestination=" + (destination ? std::to_string(*destination) : "unreported") +
                    " access=" + set.accessText(kSaveDestination) + " enum=" +
                    listText(set.propertyChoices(kSaveDestination).value_or(std::vector<std::int64_t>{})) +
                    " storeUnavailable=" + (storeUnavailable_ ? "true" : "false"));
  // 8. Stills held for the host are drained, unless a capture holds the body.
  if (heldStills_.value_or(0) > 0 && !scheduledCapture_ && !shotInProgress()) {
    platform::logLine("ridizu[host]: " + std::to_string(*heldStills_) + " held for the host (draining=" +
                      (transferRunning_ ? "true" : "false") + " transport=" + (transport_ ? "true" : "false") + ")");
    // Detached, so the property read does not wait for the stills to be transferred.
    platform::runDetached(startHostDrain());
  }
  // 9. - 12. The state of this read.
  values_ = set.currentValues;
  std::string accessChanges;
  for (const auto& [code, bytes] : set.accessBytes) {
    const auto old = accessBytes_.find(code);
    // Codes without earlier access bytes are skipped, which keeps the first read from logging
    // every property as changed.
    if (old == accessBytes_.end() || old->second == bytes) continue;
    if (!accessChanges.empty()) accessChanges += " | ";
    accessChanges += sonyHex(code) + " " + std::to_string(old->second.access) + "/" +
                     std::to_string(old->second.enabled) + "->" + std::to_string(bytes.access) + "/" +
                     std::to_string(bytes.enabled);
  }
  if (!accessChanges.empty()) platform::logLine("ridizu[access]: " + accessChanges);
  accessBytes_ = set.accessBytes;
  // Emptied first, so codes missing from this read do not linger with an old text.
  accessTexts_.clear();
  for (const auto& [code, bytes] : set.accessBytes) accessTexts_[code] = set.accessText(code);
  choices_ = set.enumerations;
  stringValues_ = set.stringValues;
  focusModeChoices_ = set.propertyChoices(kFocusMode).value_or(std::vector<std::int64_t>{});
  exposureProgramChoices_ = set.propertyChoices(kExposureProgram).value_or(std::vector<std::int64_t>{});
  focusAreaChoices_ = set.propertyChoices(kFocusArea).value_or(std::vector<std::int64_t>{});
}

// Runs synchronously; the work that has to wait, reads and transfers, is started detached.
void SonyCameraDriver::handleSonyEvent(const PtpEvent& event) {
  switch (event.code) {
    case kSonyDevicePropChanged:
      // Every event starts its own delayed read and raises the generation. Of three events in
      // quick succession, all three wait but only the last still holds the current generation and
      // reads.
      ++pendingPropertyReads_;
      platform::runDetached(debouncedPropertyRead(++propChangedGeneration_));
      break;
    case kSonyCapturedEvent:
      awaitingCapture_ = false;
      ++captureCount_;
      stillCollector_.noteStillCaptured(captureCount_);
      break;
    case kSonyObjectAdded: {
      const auto handle = parseObjectAddedHandle(event.bytes);
      platform::logLine("ridizu[still]: ObjectAdded handle=" + (handle ? sonyHex(*handle) : "unreported"));
      unansweredPressTime_.reset();
      // Stands in for the captured event on bodies that do not report it. Clearing the flag makes
      // only the first object added after a press count, so a second file of the same shot does
      // not raise the count again.
      if (awaitingCapture_ && !bodyReportsCapturedEvent()) {
        awaitingCapture_ = false;
        ++captureCount_;
        stillCollector_.noteStillCaptured(captureCount_);
      }
      if (handle) {
        lastAddedHandle_ = handle;
        ++addedObjects_;
        // During a scheduled capture the handle is only noted and counted; no transfer is started
        // here.
        if (!scheduledCapture_) platform::runDetached(transferAddedStill(*handle));
      }
      break;
    }
    default:
      break;
  }
}

QCoro::Task<> SonyCameraDriver::debouncedPropertyRead(int generation) {
  const auto guard = lifetime();
  co_await clock_.wait(kPropChangedQuiet);
  if (!alive(guard)) co_return;
  // Lowered before the generation check, so outdated reads also leave the pending count; otherwise
  // propertyReadPending() would stay true.
  --pendingPropertyReads_;
  if (generation != propChangedGeneration_) co_return;
  // During a shot or a scheduled capture the read is dropped, not postponed; a later event or
  // readStatus() brings the values up to date.
  if (shotInProgress() || scheduledCapture_) co_return;
  try {
    co_await readSonyProperties();
  } catch (const std::exception& e) {
    platform::logLine(std::string("ridizu[sony]: property re-read failed ") + e.what());
  }
}

QCoro::Task<> SonyCameraDriver::sendSonyControl(std::uint16_t operation, std::uint16_t code,
                                                std::vector<std::uint8_t> data) {
  const auto guard = lifetime();
  // The two shutter buttons skip this wait, so a press or release is not held up by a running
  // transfer.
  if (code != kHalfPressButton && code != kFullPressButton) co_await waitForHostTransfer();
  for (int attempt = 0;; ++attempt) {
    requireAlive(guard);
    // Looked up at every attempt: a disconnect while waiting ends the write.
    const std::shared_ptr<PtpTransport> transport = transport_;
    if (!transport) notConnected();
    // The data is copied into each send, not moved, so that a retry still has the same bytes.
    const std::uint16_t response = (co_await transport->sendData(operation, {code}, data)).code;
    if (response == kPtpOk) co_return;
    if (isRefusal(response)) refuse(code, response);
    // Only DeviceBusy is retried. Attempts count from 0, so the fourth busy answer, at attempt 3,
    // fails.
    if (response != kPtpDeviceBusy || attempt >= kBusyRetries) fail(code, response);
    platform::logLine("ridizu: set " + sonyHex(code) + " busy, retry " + std::to_string(attempt + 1));
    co_await clock_.wait(kBusyRetryDelay);
  }
}

QCoro::Task<> SonyCameraDriver::setSonyFocusMode(std::int64_t value) {
  return sendSonyControl(kSonySetControlDeviceA, kFocusMode, u16Le(static_cast<std::uint64_t>(value)));
}

QCoro::Task<> SonyCameraDriver::setSonyExposureProgram(std::int64_t value) {
  return sendSonyControl(kSonySetControlDeviceA, kExposureProgram, u16Le(static_cast<std::uint64_t>(value)));
}

QCoro::Task<> SonyCameraDriver::setSonyAperture(std::int64_t value) {
  // The last accepted read decides the route. Before any read rangeCodes_ is empty and the value
  // is written directly.
  if (rangeCodes_.contains(kFNumber)) return stepSonyExposureDial(kFNumber, value);
  return sendSonyControl(kSonySetControlDeviceA, kFNumber, u16Le(static_cast<std::uint64_t>(value)));
}

QCoro::Task<> SonyCameraDriver::setSonyShutterSpeed(std::int64_t value) {
  if (rangeCodes_.contains(kShutterSpeed)) return stepSonyExposureDial(kShutterSpeed, value);
  // The shutter value is sent as 32 bits, where the aperture, focus mode and exposure program take
  // 16.
  return sendSonyControl(kSonySetControlDeviceA, kShutterSpeed, u32Le(static_cast<std::uint64_t>(value)));
}

// Level and point travel in one value, so a call that changes only the level has to send a point
// too: the one given, else the last one read, else (320, 240).
QCoro::Task<> SonyCameraDriver::setSonyMagnifier(std::int64_t ratioTenths, std::optional<std::int64_t> x,
                                                 std::optional<std::int64_t> y) {
  if (isIlce1M2Body(modelKey())) {
    throw CameraError(CameraErrorKind::unsupported,
                      "focus magnification is controlled on the Sony ILCE-1M2 camera body");
  }
  std::int64_t currentX = 320;
  std::int64_t currentY = 240;
  if (const auto found = values_.find(kMagnifier); found != values_.end()) {
    // The property value holds x in bits 16 to 31 and y in bits 0 to 15, the same places they are
    // written to below.
    currentX = (found->second >> 16) & 0xFFFF;
    currentY = found->second & 0xFFFF;
  }
  const std::int64_t px = x.value_or(currentX);
  const std::int64_t py = y.value_or(currentY);
  // The ratio sits above the point from bit 32 on. A ratio of 59 at (320, 240) gives 0x3B, 0x0140
  // and 0x00F0, together 0x3B014000F0. The masks keep each part from spilling into its neighbour.
  const std::uint64_t value = (static_cast<std::uint64_t>(ratioTenths & 0xFFFF) << 32) |
                              (static_cast<std::uint64_t>(px & 0xFFFF) << 16) | static_cast<std::uint64_t>(py & 0xFFFF);
  const double ratio = static_cast<double>(ratioTenths) / 10.0;
  std::string ratioText = std::to_string(ratio);
  // Trims the six decimals of to_string for the log: "5.900000" becomes "5.9", and "10.000000"
  // becomes "10.", which then gets its zero back as "10.0".
  ratioText.erase(ratioText.find_last_not_of('0') + 1);
  if (ratioText.back() == '.') ratioText += '0';
  platform::logLine("ridizu[magnifier]: writing " + ratioText + "x at " + std::to_string(px) + "," +
                    std::to_string(py) + " (" + sonyHex(value) + ")");
  co_await sendSonyControl(kSonySetControlDeviceA, kMagnifier, u64Le(value));
}

std::map<std::uint32_t, std::int64_t> SonyCameraDriver::propertyValues() const {
  // Builds a new map because the interface uses 32-bit codes and the driver stores 16-bit ones;
  // the caller gets a snapshot that later reads do not change.
  return {values_.begin(), values_.end()};
}

std::map<std::uint32_t, std::string> SonyCameraDriver::propertyAccess() const {
  return {accessTexts_.begin(), accessTexts_.end()};
}

std::map<std::uint32_t, std::vector<std::int64_t>> SonyCameraDriver::propertyChoices() const {
  return {choices_.begin(), choices_.end()};
}

std::map<std::uint32_t, std::string> SonyCameraDriver::stringProperties() const {
  return {stringValues_.begin(), stringValues_.end()};
}

}  // namespace orvane::camera
