/*
 * Connects the host's camera channel with the application in both directions. Calls from the host
 * arrive in answerHostCall, which turns them into items on two process-wide streams; in the other
 * direction, listHostCameras asks for the devices and connectionsOf turns the answer into a list.
 * findHostCamera combines that list with chooseHostCamera to find the camera a saved entry stands
 * for. Failures while listing end as an empty list, so callers see them as no camera found.
 */
#include "camera/ptp/host_camera_channel.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/core/host_channel_names.h"
#include "platform/core/log.h"
#include "platform/core/method_channel.h"
#include "platform/core/platform_error.h"

namespace orvane::camera {

using nlohmann::json;

namespace {

// One object shared by answerHostCall, which adds to it, and hostDevicesChanged, which hands it
// out as const for listening.
platform::Stream<std::monostate>& devicesChangedStream() {
  static platform::Stream<std::monostate> stream;
  return stream;
}

platform::Stream<HostPtpEvent>& ptpEventStream() {
  static platform::Stream<HostPtpEvent> stream;
  return stream;
}

QCoro::Task<json> answerHostCall(const std::string& method, const json& args) {
  if (method == "devicesChanged") {
    devicesChangedStream().add(std::monostate{});
  } else if (method == "ptpEvent" && args.is_object()) {
    const auto id = args.find("id");
    const auto data = args.find("data");
    // Both fields must have the right type, and data must be a JSON binary value, not an array of
    // numbers. Otherwise the event is dropped without a log line and the host still gets its empty
    // answer.
    if (id != args.end() && id->is_string() && data != args.end() && data->is_binary()) {
      const json::binary_t& bytes = data->get_binary();
      ptpEventStream().add(HostPtpEvent{id->get<std::string>(), std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
    }
  }
  co_return json();
}

void logListFailure(const std::string& error) { platform::logLine("ridizu[ios]: listDevices failed: " + error); }

// The entries of a "listDevices" answer; entries without a text id are
// skipped, a missing name becomes "Camera".
std::vector<NativePtpConnection> connectionsOf(const json& answer) {
  std::vector<NativePtpConnection> cameras;
  if (!answer.is_array()) {
    logListFailure("the host answered " + std::string(answer.type_name()) + ", not a list");
    return cameras;
  }
  for (const json& entry : answer) {
    if (!entry.is_object()) continue;
    const auto id = entry.find("id");
    if (id == entry.end() || !id->is_string()) continue;
    const auto name = entry.find("name");
    cameras.push_back({id->get<std::string>(),
                       name != entry.end() && name->is_string() ? name->get<std::string>() : std::string("Camera")});
  }
  return cameras;
}

}  // namespace

void listenToHostCameraChannel() {
  static bool installed = false;
  // Every listing and every new transport calls this function, so repeated calls have to do
  // nothing. The flag is a plain bool without synchronisation.
  if (installed) return;
  installed = true;
  platform::MethodChannel(platform::kPtpCameraChannel).setMethodCallHandler(answerHostCall);
}

const platform::Stream<std::monostate>& hostDevicesChanged() { return devicesChangedStream(); }

const platform::Stream<HostPtpEvent>& hostPtpEvents() { return ptpEventStream(); }

QCoro::Task<std::vector<NativePtpConnection>> listHostCameras() {
  // Installed before the request goes out, so that a "devicesChanged" call arriving while the
  // answer is awaited already has a handler.
  listenToHostCameraChannel();
  json answer;
  try {
    answer = co_await platform::MethodChannel(platform::kPtpCameraChannel).invokeMethod("listDevices");
  } catch (const platform::MissingPluginError&) {
    co_return std::vector<NativePtpConnection>{};
  } catch (const std::exception& error) {
    logListFailure(error.what());
    co_return std::vector<NativePtpConnection>{};
  }
  co_return connectionsOf(answer);
}

std::optional<UsbCameraHandle> chooseHostCamera(const std::vector<NativePtpConnection>& cameras,
                                                const HostCameraQuery& query) {
  // The USB ids stay 0, because a listed camera carries just an id and a name.
  const auto handleOf = [](const NativePtpConnection& camera) {
    return UsbCameraHandle{.name = camera.name, .hostDeviceId = camera.id};
  };
  // A remembered host id decides alone: if it is not listed the result is none, even when a camera
  // with the same model name is there.
  if (query.hostDeviceId) {
    for (const NativePtpConnection& camera : cameras) {
      if (camera.id == *query.hostDeviceId) return handleOf(camera);
    }
    return std::nullopt;
  }
  // The list has no USB ids to compare with, so a query with vendor id 0x054C and no host id gets
  // none instead of a guess by name.
  if (query.vendorId != 0 || query.productId != 0) return std::nullopt;
  for (const NativePtpConnection& camera : cameras) {
    if (camera.name == query.model) return handleOf(camera);
  }
  // Has to precede front(), which is undefined on an empty vector.
  if (cameras.empty()) return std::nullopt;
  return handleOf(cameras.front());
}

// The query is taken by value because the coroutine still needs it after the await, when a
// referenced argument could be gone.
QCoro::Task<std::optional<UsbCameraHandle>> findHostCamera(HostCameraQuery query) {
  const std::vector<NativePtpConnection> cameras = co_await listHostCameras();
  co_return chooseHostCamera(cameras, query);
}

}  // namespace orvane::camera
