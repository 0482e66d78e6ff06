/*
 * Plays the camera and the browsing service of a PTP-over-USB host in memory. Requests change the
 * camera's state at once, but their outcomes are queued on the Qt loop, so a caller hears of them
 * on a later turn. A command goes either to an installed answerer or to the built-in parser, which
 * answers from the stored objects and properties; both ways end in the target's didSendPtpCommand.
 * Queued outcomes hold the camera weakly and check plugged_ again when they run, so nothing
 * pending reaches the host while the camera is unplugged.
 */
#include "support/devices/ptp_usb/simulated_ptp_service.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <utility>

#include "platform/core/async.h"

namespace orvane::testing::devices {

namespace ptp_usb {

namespace {

void putU16(host::PtpBytes& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void putU32(host::PtpBytes& out, std::uint32_t value) {
  // Lowest byte first: 0x12345678 goes out as 78 56 34 12.
  for (int byte = 0; byte < 4; ++byte) out.push_back(static_cast<std::uint8_t>((value >> (8 * byte)) & 0xFF));
}

std::uint32_t getU32(const host::PtpBytes& bytes, std::size_t at) {
  std::uint32_t value = 0;
  // Starts at the highest byte and shifts it up, the reverse of putU32. Nothing is bounds-checked
  // here, so the caller makes sure that four bytes exist from `at`.
  for (int byte = 3; byte >= 0; --byte) value = value << 8 | bytes[at + static_cast<std::size_t>(byte)];
  return value;
}

std::uint16_t getU16(const host::PtpBytes& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// A PTP string: the count of UCS-2 characters with the terminating null
// (none at all for an empty string), then the characters.
void putString(host::PtpBytes& out, const std::string& text) {
  if (text.empty()) {
    out.push_back(0);
    return;
  }
  // The count includes the terminating null: "AB" gives 3, then 41 00 42 00 00 00. It has to fit
  // in one byte, which limits the text to 254 characters.
  out.push_back(static_cast<std::uint8_t>(text.size() + 1));
  // Going through an unsigned byte prevents sign extension where char is signed: E9 becomes 00E9,
  // not FFE9.
  for (char c : text) putU16(out, static_cast<std::uint8_t>(c));
  putU16(out, 0);
}

void putU16Array(host::PtpBytes& out, const std::vector<std::uint16_t>& values) {
  putU32(out, static_cast<std::uint32_t>(values.size()));
  for (std::uint16_t value : values) putU16(out, value);
}

}  // namespace

host::PtpBytes container(std::uint16_t type, std::uint16_t code, std::uint32_t transactionId,
                         const std::vector<std::uint32_t>& parameters) {
  host::PtpBytes out;
  // The length counts the header too, so two parameters give 12 + 8 = 20.
  putU32(out, static_cast<std::uint32_t>(12 + 4 * parameters.size()));
  putU16(out, type);
  putU16(out, code);
  putU32(out, transactionId);
  for (std::uint32_t parameter : parameters) putU32(out, parameter);
  return out;
}

host::PtpBytes dataContainer(std::uint16_t code, std::uint32_t transactionId, const host::PtpBytes& payload) {
  host::PtpBytes out;
  out.reserve(12 + payload.size());
  putU32(out, static_cast<std::uint32_t>(12 + payload.size()));
  putU16(out, kDataBlock);
  putU16(out, code);
  putU32(out, transactionId);
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

std::optional<std::uint16_t> responseCode(const host::PtpBytes& response) {
  // The size is tested first because the type at offset 4 and the code at offset 6 can only be
  // read from a full header.
  if (response.size() < 12 || getU16(response, 4) != kResponseBlock) return std::nullopt;
  return getU16(response, 6);
}

host::PtpBytes payloadOf(const host::PtpBytes& data) {
  if (data.size() < 12) return {};
  return host::PtpBytes(data.begin() + 12, data.end());
}

}  // namespace ptp_usb

using namespace ptp_usb;

namespace {

// The queued connection defers `fn` even when the caller is already on the application's thread,
// so a request never calls back into its caller before it has returned.
void post(std::function<void()> fn) {
  QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
}

}  // namespace

SimulatedPtpCamera::SimulatedPtpCamera(SimulatorClock& clock, std::string name, std::string uuid)
    : clock_(clock), name_(std::move(name)), uuid_(std::move(uuid)) {}

// The delegate is looked up when the callback runs, so one set in the meantime receives it. The
// weak self needs the camera to be owned by a shared_ptr, as makeCamera arranges; otherwise the
// callback is dropped.
void SimulatedPtpCamera::toDelegate(std::function<void(host::PtpCameraDelegate&, host::PtpCameraDevice&)> callback) {
  post([self = weak_from_this(), callback = std::move(callback)] {
    const auto camera = self.lock();
    if (!camera || !camera->plugged_) return;
    if (const auto delegate = camera->delegate_.lock()) callback(*delegate, *camera);
  });
}

void SimulatedPtpCamera::requestOpenSession() {
  // Leaves sessionOpen_ and a prepared openError_ untouched, so commands sent meanwhile still find
  // no session.
  if (withholdOpen_) return;
  // Taking the error out makes it fail this open only; the next one succeeds unless a new error is
  // set.
  std::optional<std::string> error = std::exchange(openError_, std::nullopt);
  // Set before the delegate is told, so an OpenSession command sent in between is answered with
  // kSessionAlreadyOpen.
  if (!error) sessionOpen_ = true;
  toDelegate([error](host::PtpCameraDelegate& delegate, host::PtpCameraDevice& camera) {
    delegate.didOpenSession(camera, error);
  });
}

void SimulatedPtpCamera::requestCloseSession() {
  if (withholdClose_) return;
  sessionOpen_ = false;
  toDelegate([](host::PtpCameraDelegate& delegate, host::PtpCameraDevice& camera) {
    delegate.didCloseSession(camera, std::nullopt);
  });
}

void SimulatedPtpCamera::emitEvent(std::uint16_t code, const std::vector<std::uint32_t>& parameters) {
  if (!sessionOpen_) return;
  host::PtpBytes event = container(kEventBlock, code, 0xFFFFFFFF, parameters);
  toDelegate([event](host::PtpCameraDelegate& delegate, host::PtpCameraDevice& camera) {
    delegate.didReceivePtpEvent(camera, event);
  });
}

void SimulatedPtpCamera::emitEventContainer(host::PtpBytes event) {
  if (!sessionOpen_) return;
  toDelegate([event = std::move(event)](host::PtpCameraDelegate& delegate, host::PtpCameraDevice& camera) {
    delegate.didReceivePtpEvent(camera, event);
  });
}

std::optional<host::PtpBytes> SimulatedPtpCamera::propertyValue(std::uint16_t property) const {
  const auto it = properties_.find(property);
  if (it == properties_.end()) return std::nullopt;
  return it->second;
}

void SimulatedPtpCamera::requestSendPtpCommand(host::PtpBytes command, std::optional<host::PtpBytes> outData,
                                               std::weak_ptr<host::PtpCommandTarget> target, std::int64_t context) {
  // Recorded before any check, so received() also lists commands that fail or are malformed.
  received_.push_back({command, outData});
  // completionDelay_ and sessionOpen_ play no part on this path: the answerer decides both timing
  // and answers. Events still depend on sessionOpen_, which requestOpenSession sets.
  if (answerer_ && !commandError_) {
    auto reply = [self = weak_from_this(), target, command, context](std::optional<host::PtpBytes> inData,
                                                                    std::optional<host::PtpBytes> response,
                                                                    std::optional<std::string> error) mutable {
      // Posting again keeps the completion on a later turn even if the answerer replies from
      // within its own call. The command is moved out here, so a second call of the same reply
      // would carry an empty one.
      post([self, target, command = std::move(command), inData = std::move(inData), response = std::move(response),
            error = std::move(error), context]() mutable {
        const auto camera = self.lock();
        if (!camera || !camera->plugged_) return;
        if (const auto receiver = target.lock()) {
          receiver->didSendPtpCommand(*camera, std::move(command), std::move(inData), std::move(response),
                                      std::move(error), context);
        }
      });
    };
    answerer_(command, outData, std::move(reply));
    return;
  }
  // Copied rather than taken, unlike openError_, so it goes on failing every later command.
  std::optional<std::string> error = commandError_;
  Answer result;
  if (!error) {
    // The size test comes first, so the header fields and everything answer() reads from the
    // header lie within the bytes. A block that declares 16 bytes but holds 12 is refused here and
    // never reaches answer().
    if (command.size() < 12 || getU32(command, 0) != command.size() || getU16(command, 4) != kCommandBlock) {
      error = "the command is not a PTP command block";
    } else {
      result = answer(command, outData);
    }
  }
  auto complete = [self = weak_from_this(), target, command = std::move(command), result = std::move(result), error,
                   context]() mutable {
    const auto camera = self.lock();
    if (!camera || !camera->plugged_) return;
    if (const auto receiver = target.lock()) {
      // On an error `result` was never filled, so the target gets neither data nor response, only
      // the error.
      receiver->didSendPtpCommand(*camera, std::move(command), std::move(result.inData),
                                  error ? std::nullopt : std::optional<host::PtpBytes>(std::move(result.response)),
                                  error, context);
    }
  };
  if (completionDelay_.count() == 0) {
    post(std::move(complete));
    return;
  }
  // The values are passed as parameters because those are kept in the coroutine's frame across the
  // wait. Captures would live in the temporary lambda, which is gone once this statement ends.
  // After the sleep the completion is still posted, so it runs from the Qt loop as without a
  // delay.
  platform::runDetached([](SimulatorClock& clock, std::chrono::milliseconds delay,
                           std::function<void()> fn) -> QCoro::Task<> {
    co_await clock.sleep(delay);
    post(std::move(fn));
  }(clock_, completionDelay_, std::move(complete)));
}

// Expects a command already checked to hold a full header. Each answer repeats the command's
// transaction id, which lets the host match it.
SimulatedPtpCamera::Answer SimulatedPtpCamera::answer(const host::PtpBytes& command,
                                                      const std::optional<host::PtpBytes>& outData) {
  const std::uint16_t operation = getU16(command, 6);
  const std::uint32_t transaction = getU32(command, 8);
  std::vector<std::uint32_t> parameters;
  // A 20-byte command yields two parameters, read at 12 and 16; one to three leftover bytes are
  // ignored.
  for (std::size_t at = 12; at + 4 <= command.size(); at += 4) parameters.push_back(getU32(command, at));
  auto respond = [&](std::uint16_t code) { return Answer{std::nullopt, container(kResponseBlock, code, transaction)}; };
  auto respondWithData = [&](const host::PtpBytes& payload) {
    return Answer{dataContainer(operation, transaction, payload), container(kResponseBlock, kOk, transaction)};
  };

  if (operation == kGetDeviceInfo) return respondWithData(deviceInfo());
  if (operation == kOpenSession) {
    if (sessionOpen_) return respond(kSessionAlreadyOpen);
    sessionOpen_ = true;
    return respond(kOk);
  }
  // The two operations above work without a session; from here on an unknown operation also gets
  // kSessionNotOpen until one is open.
  if (!sessionOpen_) return respond(kSessionNotOpen);
  switch (operation) {
    case kCloseSession:
      sessionOpen_ = false;
      return respond(kOk);
    case kGetObject: {
      // A missing handle is treated like an unknown one.
      const auto it = parameters.empty() ? objects_.end() : objects_.find(parameters[0]);
      if (it == objects_.end()) return respond(kInvalidObjectHandle);
      return respondWithData(it->second);
    }
    case kGetDevicePropValue: {
      // Properties are keyed by 16 bits, so the upper half of the parameter is dropped, here and
      // when setting.
      const auto it = parameters.empty() ? properties_.end() : properties_.find(static_cast<std::uint16_t>(parameters[0]));
      if (it == properties_.end()) return respond(kDevicePropNotSupported);
      return respondWithData(it->second);
    }
    case kSetDevicePropValue: {
      // The value comes in the data-out phase: a data block of the same
      // transaction.
      if (parameters.empty()) return respond(kDevicePropNotSupported);
      // The size is tested before the fields are read. A two-byte value needs a block of 14 bytes
      // that declares 14 and carries the command's transaction id.
      if (!outData || outData->size() < 12 || getU16(*outData, 4) != kDataBlock || getU32(*outData, 8) != transaction ||
          getU32(*outData, 0) != outData->size()) {
        return respond(kIncompleteTransfer);
      }
      // Stored without the header, since respondWithData puts a new one in front when the value is
      // read back.
      properties_[static_cast<std::uint16_t>(parameters[0])] = payloadOf(*outData);
      return respond(kOk);
    }
    default:
      return respond(kOperationNotSupported);
  }
}

host::PtpBytes SimulatedPtpCamera::deviceInfo() const {
  host::PtpBytes info;
  putU16(info, 100);  // standard version 1.00
  putU32(info, 0);    // no vendor extension
  putU16(info, 0);
  putString(info, "");
  putU16(info, 0);  // standard functional mode
  // Keep this list in step with the operations answer() handles.
  putU16Array(info, {kGetDeviceInfo, kOpenSession, kCloseSession, kGetObject, kGetDevicePropValue, kSetDevicePropValue});
  // An empty array still writes its four-byte zero count; without it the host would read the
  // following fields at the wrong offsets.
  putU16Array(info, {});
  putU16Array(info, {});
  putU16Array(info, {});
  putU16Array(info, {0x3801});  // EXIF/JPEG
  putString(info, "Simulated");
  putString(info, name_);
  putString(info, "1.0");
  putString(info, uuid_);
  return info;
}

void SimulatedPtpService::start() {
  browsing_ = true;
  ++startCount_;
  // Runs on every start, so a repeated start announces the plugged cameras again.
  if (!plugged_.empty()) announce(plugged_, true);
}

std::shared_ptr<SimulatedPtpCamera> SimulatedPtpService::makeCamera(std::string name, std::string uuid) {
  // Shared ownership is required: the camera's callbacks reach it through weak_from_this.
  return std::make_shared<SimulatedPtpCamera>(clock_, std::move(name), std::move(uuid));
}

void SimulatedPtpService::plugIn(const std::vector<std::shared_ptr<SimulatedPtpCamera>>& cameras) {
  for (const auto& camera : cameras) {
    camera->plugged_ = true;
    plugged_.push_back(camera);
  }
  if (browsing_) announce(cameras, true);
}

void SimulatedPtpService::unplug(const std::vector<std::shared_ptr<SimulatedPtpCamera>>& cameras) {
  for (const auto& camera : cameras) {
    std::erase(plugged_, camera);
    // The camera's own notice goes first, while it still counts as plugged.
    if (const auto delegate = camera->delegate_.lock()) {
      // Posted directly and not through toDelegate, whose plugged_ check would drop the notice, as
      // the flag is cleared below before the loop runs it. The strong captures keep both sides
      // alive until then.
      post([delegate, camera] { delegate->didRemoveDevice(static_cast<host::PtpCameraDevice&>(*camera)); });
    }
    camera->plugged_ = false;
    camera->sessionOpen_ = false;
  }
  if (browsing_) announce(cameras, false);
}

void SimulatedPtpService::announce(const std::vector<std::shared_ptr<SimulatedPtpCamera>>& cameras, bool added) {
  for (std::size_t i = 0; i < cameras.size(); ++i) {
    // For three cameras `more` is true, true, false.
    const bool more = i + 1 < cameras.size();
    std::shared_ptr<host::PtpCameraDevice> camera = cameras[i];
    // The browser delegate is fixed when the announcement is queued; one set afterwards does not
    // receive it.
    post([delegate = delegate_, camera, more, added] {
      const auto receiver = delegate.lock();
      if (!receiver) return;
      if (added) {
        receiver->didAddDevice(camera, more);
      } else {
        receiver->didRemoveDevice(camera, more);
      }
    });
  }
}

}  // namespace orvane::testing::devices
