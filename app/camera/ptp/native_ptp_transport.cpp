/*
 * Carries PTP transactions to a camera through the host's method channel. openUsbTransport asks
 * the host to open the device and then builds the transport; exchange packs a request into USB
 * containers, sends them as one "sendCommand" call and unpacks the answer. Events take another
 * path, from the shared host stream through the listener set up in the constructor to this
 * transport's own events_. The open_ flag governs both paths: once close has cleared it, new
 * exchanges throw and events are ignored. A malformed container in a reply becomes a protocol
 * CameraError, while one in an event is just noted in the wire log.
 */
#include "camera/ptp/native_ptp_transport.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "camera/camera_error.h"
#include "camera/ptp/core/ptp_usb_container.h"
#include "camera/ptp/core/ptp_wire_log.h"
#include "platform/core/async.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/log.h"
#include "platform/core/method_channel.h"
#include "platform/core/platform_error.h"
#include "platform/core/uncaught_error.h"

namespace orvane::camera {

using nlohmann::json;

namespace {

// A byte vector given to json directly would become an array of numbers; json::binary keeps it as
// one binary value.
json bytesJson(std::vector<std::uint8_t> bytes) { return json::binary(std::move(bytes)); }

// A binary field of the host's answer; empty when it is missing.
std::vector<std::uint8_t> binaryField(const json& answer, const char* key, const std::string& source) {
  if (!answer.is_object()) {
    throw CameraError(CameraErrorKind::protocol, source + ": sendCommand answered " + answer.type_name() +
                                                     ", not a map");
  }
  const auto found = answer.find(key);
  if (found == answer.end() || found->is_null()) return {};
  if (!found->is_binary()) {
    throw CameraError(CameraErrorKind::protocol,
                      source + ": \"" + key + "\" is " + found->type_name() + ", not bytes");
  }
  const json::binary_t& bytes = found->get_binary();
  return {bytes.begin(), bytes.end()};
}

// A failure of the host channel as this transport reports it.
[[noreturn]] void rethrowChannelFailure(const std::exception_ptr& error, const std::string& source,
                                        std::chrono::milliseconds limit, std::uint16_t operation) {
  try {
    // Throws the stored exception again so that the handlers can sort it by type. A type without a
    // handler here leaves the function unchanged.
    std::rethrow_exception(error);
  } catch (const platform::TimeoutError&) {
    throw CameraError(CameraErrorKind::timedOut, source + ": no answer to " + ptpHex(operation) + " within " +
                                                     std::to_string(limit.count()) + " ms");
  } catch (const platform::MissingPluginError&) {
    throw CameraError(CameraErrorKind::notConnected, source + ": the host offers no camera channel");
  } catch (const platform::PlatformError& failure) {
    throw CameraError(CameraErrorKind::notConnected, source + ": " + failure.code() + " — " + failure.what());
  }
}

}  // namespace

NativePtpTransport::NativePtpTransport(NativePtpConnection connection) : connection_(std::move(connection)) {
  // The transport may be created without any earlier listing, so it makes sure itself that host
  // events reach the stream.
  listenToHostCameraChannel();
  eventSubscription_ = hostPtpEvents().listen([this](const HostPtpEvent& event) {
    // The stream carries the events of every host camera, so those with another id are skipped.
    if (!open_ || event.cameraId != connection_.id) return;
    // Holds a strong reference while the event is delivered, so a listener that gives up the last
    // other reference cannot destroy this object in the middle of the call.
    const std::shared_ptr<PtpTransport> keep = weak_from_this().lock();
    try {
      const PtpUsbCodeParams read = readPtpUsbEvent(event.data, label() + " event");
      std::string text = "event " + ptpHex(read.code) + " params ";
      // Code 0xC201 with parameters 1 and 42 is logged as "event 0xc201 params 0x1,0x2a".
      for (std::size_t i = 0; i < read.parameters.size(); ++i) text += (i > 0 ? "," : "") + ptpHex(read.parameters[i]);
      logWireEntry("evt", text, event.data);
      // Comes after the log entry, so whatever listeners log in response stands below the event
      // that caused it.
      events_.add(PtpEvent{read.code, read.parameters, event.data});
    } catch (const PtpUsbContainerError& error) {
      logWireEntry("note", std::string(error.what()) + "; event dropped");
    }
  });
}

NativePtpTransport::~NativePtpTransport() = default;

std::string NativePtpTransport::label() const { return "USB " + connection_.name + " (" + connection_.id + ")"; }

QCoro::Task<PtpContainer> NativePtpTransport::exchange(Request request) {
  // Checked at the start only; a close during the await below does not by itself end an exchange
  // already under way.
  if (!open_) throw CameraError(CameraErrorKind::notConnected, label() + ": transport closed");
  const std::string source = label();
  json args = {{"id", connection_.id},
               {"command", bytesJson(ptpUsbCommand(request.operation, request.transactionId, request.parameters))}};
  // The data container repeats the operation and transaction id of the command. The key is left
  // out when the request has no data to send.
  if (request.dataOut) args["outData"] = bytesJson(ptpUsbData(request.operation, request.transactionId, *request.dataOut));
  json answer;
  std::exception_ptr error;
  try {
    answer = co_await platform::withTimeout(
        platform::MethodChannel(platform::kPtpCameraChannel).invokeMethod("sendCommand", std::move(args)),
        request.timeout);
  } catch (...) {
    error = std::current_exception();
  }
  // This call does not return, so from here on the answer is one that the host really gave.
  if (error) rethrowChannelFailure(error, source, request.timeout, request.operation);
  PtpContainer reply;
  try {
    const PtpUsbCodeParams response = readPtpUsbResponse(binaryField(answer, "response", source), source + " response");
    // Refuses an answer that belongs to another transaction: with request 8 pending, a response
    // for 7 throws, so its code is not taken as the result of 8.
    if (response.transactionId != request.transactionId) {
      throw CameraError(CameraErrorKind::protocol, source + ": response of txid " +
                                                       std::to_string(response.transactionId) + " to txid " +
                                                       std::to_string(request.transactionId));
    }
    // A code other than OK is not an error at this level; a reply of 0x2019, for instance, is
    // returned and the caller has to look at it.
    reply.code = response.code;
    reply.parameters = response.parameters;
    const std::vector<std::uint8_t> inData = binaryField(answer, "inData", source);
    // Missing or empty data is normal for operations that return none. Otherwise the container
    // header is stripped and the payload kept.
    if (!inData.empty()) reply.data = readPtpUsbDataPayload(inData, source + " data");
  } catch (const PtpUsbContainerError& failure) {
    throw CameraError(CameraErrorKind::protocol, failure.what());
  }
  co_return reply;
}

QCoro::Task<> NativePtpTransport::close() {
  if (!open_) co_return;
  // Cleared before the await, so a second close returns at once and an exchange begun in the
  // meantime is refused.
  open_ = false;
  eventSubscription_.remove();
  try {
    co_await platform::MethodChannel(platform::kPtpCameraChannel).invokeMethod("close", json{{"id", connection_.id}});
  } catch (const std::exception& error) {
    // A failed close is logged and not thrown; the transport counts as closed either way.
    platform::logLine("ridizu[ios]: close failed for " + connection_.name + ": " + error.what());
  }
}

namespace {

void logConnecting(const std::string& name) { platform::logLine("ridizu[ios]: connecting to " + name); }
void logOpened() { platform::logLine("ridizu[ios]: session opened"); }

[[noreturn]] void throwOpenFailure(const std::string& name, const std::exception_ptr& error) {
  throw CameraError(CameraErrorKind::notConnected, "could not open " + name + ": " + platform::describeError(error));
}

}  // namespace

// The handle is taken by value, since its name and id are used again after the await.
QCoro::Task<std::shared_ptr<NativePtpTransport>> openUsbTransport(UsbCameraHandle camera) {
  logConnecting(camera.name);
  std::exception_ptr error;
  try {
    co_await platform::MethodChannel(platform::kPtpCameraChannel).invokeMethod("open", json{{"id", camera.hostDeviceId}});
  } catch (...) {
    error = std::current_exception();
  }
  if (error) throwOpenFailure(camera.name, error);
  logOpened();
  // Shared ownership is what gives weak_from_this in the event listener something to lock. The
  // connection takes the id first and then the name; both are strings, so swapping them would
  // still compile.
  co_return std::make_shared<NativePtpTransport>(NativePtpConnection{camera.hostDeviceId, camera.name});
}

}  // namespace orvane::camera
