#include "host/ptp_camera_bridge.h"

#include <QCoreApplication>
#include <QTimer>
#include <exception>
#include <utility>

#include "host/core/ptp_container.h"
#include "platform/core/async.h"
#include "platform/core/channel_registry.h"
#include "platform/core/host_channel_names.h"
#include "platform/core/log.h"
#include "platform/core/platform_error.h"

namespace orvane::host {

using nlohmann::json;

namespace {

constexpr std::chrono::milliseconds kFirstListWait{1500};
constexpr std::chrono::milliseconds kCloseWait{3000};

void log(const std::string& text) { platform::logLine("ridizu[mac-native]: " + text); }

std::string nameOrQuestionMark(const PtpCameraDevice& camera) {
  const std::string name = camera.name();
  return name.empty() ? "?" : name;
}

std::string errorText(const std::optional<std::string>& error) { return error ? *error : "nil"; }

// The text argument `key` of a map; none when missing or of another type.
std::optional<std::string> textArgument(const json& args, const char* key) {
  if (!args.is_object()) return std::nullopt;
  const auto it = args.find(key);
  if (it == args.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// The byte argument `key` of a map; none when missing or of another type.
std::optional<PtpBytes> bytesArgument(const json& args, const char* key) {
  if (!args.is_object()) return std::nullopt;
  const auto it = args.find(key);
  if (it == args.end() || !it->is_binary()) return std::nullopt;
  const json::binary_t& bytes = it->get_binary();
  return PtpBytes(bytes.begin(), bytes.end());
}

std::exception_ptr failure(const char* code, std::string message) {
  return std::make_exception_ptr(platform::PlatformError(code, std::move(message)));
}

std::exception_ptr removedFailure() { return failure("removed", "camera disconnected"); }

// Answers every reply of `replies`; they are taken out of the maps first, so
// a resumed caller that calls again finds the state already settled.
void answerAll(std::vector<platform::Completer<json>> replies, const json& value) {
  for (const auto& reply : replies) reply.complete(value);
}

void failAll(std::vector<platform::Completer<json>> replies, const std::exception_ptr& error) {
  for (const auto& reply : replies) reply.completeError(error);
}

// Takes the replies waiting under `id` out of `waiting`.
std::vector<platform::Completer<json>> takeWaiting(std::map<std::string, std::vector<platform::Completer<json>>>& waiting,
                                                   const std::string& id) {
  const auto it = waiting.find(id);
  if (it == waiting.end()) return {};
  std::vector<platform::Completer<json>> replies = std::move(it->second);
  waiting.erase(it);
  return replies;
}

}  // namespace

PtpCameraBridge::DelayedTaskScheduler PtpCameraBridge::mainLoopScheduler() {
  return [](std::chrono::milliseconds delay, std::function<void()> task) {
    QTimer::singleShot(delay, QCoreApplication::instance(), std::move(task));
  };
}

PtpCameraBridge::PtpCameraBridge(std::shared_ptr<PtpDeviceService> service, DelayedTaskScheduler schedule)
    : browser(std::move(service)), schedule_(std::move(schedule)) {}

std::shared_ptr<PtpCameraBridge> PtpCameraBridge::attach(std::shared_ptr<PtpDeviceService> service,
                                                         DelayedTaskScheduler schedule) {
  auto bridge = std::make_shared<PtpCameraBridge>(std::move(service), std::move(schedule));
  bridge->browser->setDelegate(bridge);
  bridge->channel = platform::kPtpCameraChannel;
  platform::ChannelRegistry::instance().setMethodHandler(
      platform::kPtpCameraChannel,
      [bridge](const std::string& method, const json& args) { return bridge->handle(method, args); });
  return bridge;
}

std::string PtpCameraBridge::idFor(const PtpCameraDevice& camera) {
  std::string uuid = camera.uuidString();
  if (!uuid.empty()) return uuid;
  return "obj-" + std::to_string(std::hash<const PtpCameraDevice*>{}(&camera));
}

QCoro::Task<json> PtpCameraBridge::handle(std::string method, json args) {
  // A call that waits keeps the bridge, so its reply still comes.
  const std::shared_ptr<PtpCameraBridge> self = shared_from_this();
  if (method == "listDevices") co_return co_await listDevices();
  if (method == "open") co_return co_await openSession(args);
  if (method == "close") co_return co_await closeSession(args);
  if (method == "sendCommand") co_return co_await sendCommand(args);
  throw platform::NotImplemented();
}

json PtpCameraBridge::deviceEntries() const {
  json entries = json::array();
  for (const auto& [id, camera] : devices) {
    const std::string name = camera->name();
    entries.push_back({{"id", id}, {"name", name.empty() ? "Camera" : name}});
  }
  return entries;
}

QCoro::Task<json> PtpCameraBridge::listDevices() {
  if (browser->isBrowsing()) {
    log("listDevices — already browsing, " + std::to_string(devices.size()) + " known");
    co_return deviceEntries();
  }
  // The first list still waits and the service does not report browsing
  // yet: this one answers with what is known, so the waiting one keeps its
  // own reply.
  if (pendingListDevices) co_return deviceEntries();
  log("listDevices — starting browser, first call");
  const Reply reply;
  pendingListDevices = reply;
  browser->start();
  later(kFirstListWait, [](PtpCameraBridge& bridge) {
    if (!bridge.pendingListDevices) return;
    const Reply waiting = *std::exchange(bridge.pendingListDevices, std::nullopt);
    waiting.complete(bridge.deviceEntries());
  });
  co_return co_await reply;
}

QCoro::Task<json> PtpCameraBridge::openSession(const json& args) {
  const std::optional<std::string> id = textArgument(args, "id");
  if (!id) throw platform::PlatformError("bad_args", "missing id");
  const auto it = devices.find(*id);
  if (it == devices.end()) {
    log("openSession(" + *id + ") — not found among " + std::to_string(devices.size()) + " known device(s)");
    throw platform::PlatformError("not_found", "camera not found");
  }
  const std::shared_ptr<PtpCameraDevice> camera = it->second;
  log("openSession(" + *id + ") name=" + nameOrQuestionMark(*camera));
  const Reply reply;
  std::vector<Reply>& waiting = openSessionResults[*id];
  waiting.push_back(reply);
  if (waiting.size() == 1) {
    camera->setDelegate(weak_from_this());
    camera->requestOpenSession();
  }
  co_return co_await reply;
}

QCoro::Task<json> PtpCameraBridge::closeSession(const json& args) {
  const std::optional<std::string> id = textArgument(args, "id");
  if (!id) throw platform::PlatformError("bad_args", "missing id");
  const auto it = devices.find(*id);
  if (it == devices.end()) {
    log("closeSession(" + *id + ") — already gone, nothing to close");
    co_return true;
  }
  const std::shared_ptr<PtpCameraDevice> camera = it->second;
  log("closeSession(" + *id + ")");
  const Reply reply;
  std::vector<Reply>& waiting = closeSessionResults[*id];
  waiting.push_back(reply);
  if (waiting.size() == 1) {
    camera->requestCloseSession();
    later(kCloseWait, [id = *id](PtpCameraBridge& bridge) {
      std::vector<Reply> replies = takeWaiting(bridge.closeSessionResults, id);
      if (replies.empty()) return;
      log("closeSession(" + id + ") — timed out waiting for confirmation");
      answerAll(std::move(replies), true);
    });
  }
  co_return co_await reply;
}

QCoro::Task<json> PtpCameraBridge::sendCommand(const json& args) {
  const std::optional<std::string> id = textArgument(args, "id");
  std::optional<PtpBytes> command = bytesArgument(args, "command");
  if (!id || !command) throw platform::PlatformError("bad_args", "missing id/command");
  std::optional<PtpBytes> outData = bytesArgument(args, "outData");
  const auto it = devices.find(*id);
  if (it == devices.end()) {
    log("sendCommand(" + *id + ") — not found");
    throw platform::PlatformError("not_found", "camera not found");
  }
  const std::shared_ptr<PtpCameraDevice> camera = it->second;
  const std::int64_t request = ++nextCommandRequestId;
  log("sendCommand(" + *id + ") req=" + std::to_string(request) + " " + std::to_string(command->size()) +
      "B opcode=" + ptpOpcodeText(*command) + " outData=" + std::to_string(outData ? outData->size() : 0) + "B");
  const Reply reply;
  pendingCommandResults.emplace(request, reply);
  pendingCommandDeviceIds.emplace(request, *id);
  camera->requestSendPtpCommand(std::move(*command), std::move(outData), weak_from_this(), request);
  co_return co_await reply;
}

void PtpCameraBridge::didSendPtpCommand(PtpCameraDevice&, PtpBytes, std::optional<PtpBytes> inData,
                                        std::optional<PtpBytes> response, std::optional<std::string> error,
                                        std::optional<std::int64_t> context) {
  const auto it = context ? pendingCommandResults.find(*context) : pendingCommandResults.end();
  if (it == pendingCommandResults.end()) {
    log("didSendPTPCommand fired for req=" + (context ? std::to_string(*context) : std::string("nil")) +
        " — nothing pending, dropped");
    return;
  }
  const Reply reply = it->second;
  pendingCommandResults.erase(it);
  pendingCommandDeviceIds.erase(*context);
  log("didSendPTPCommand req=" + std::to_string(*context) + " response=" +
      std::to_string(response ? response->size() : 0) + "B inData=" + std::to_string(inData ? inData->size() : 0) +
      "B error=" + errorText(error));
  if (error) {
    reply.completeError(failure("ptp_error", *error));
    return;
  }
  reply.complete({{"response", json::binary(response ? std::move(*response) : PtpBytes{})},
                  {"inData", json::binary(inData ? std::move(*inData) : PtpBytes{})}});
}

void PtpCameraBridge::didAddDevice(std::shared_ptr<PtpCameraDevice> camera, bool moreComing) {
  const std::string id = idFor(*camera);
  log("didAdd " + id + " (" + nameOrQuestionMark(*camera) + ")");
  devices[id] = std::move(camera);
  if (!moreComing) sendEvent("devicesChanged");
}

void PtpCameraBridge::didRemoveDevice(std::shared_ptr<PtpCameraDevice> camera, bool moreGoing) {
  const std::string id = idFor(*camera);
  log("didRemove " + id + " (" + nameOrQuestionMark(*camera) + ")");
  devices.erase(id);
  failAll(takeWaiting(openSessionResults, id), removedFailure());
  std::vector<Reply> commands;
  for (auto it = pendingCommandDeviceIds.begin(); it != pendingCommandDeviceIds.end();) {
    if (it->second != id) {
      ++it;
      continue;
    }
    const auto reply = pendingCommandResults.find(it->first);
    if (reply != pendingCommandResults.end()) {
      commands.push_back(reply->second);
      pendingCommandResults.erase(reply);
    }
    it = pendingCommandDeviceIds.erase(it);
  }
  failAll(std::move(commands), removedFailure());
  answerAll(takeWaiting(closeSessionResults, id), true);
  if (!moreGoing) sendEvent("devicesChanged");
}

void PtpCameraBridge::didOpenSession(PtpCameraDevice& camera, std::optional<std::string> error) {
  const std::string id = idFor(camera);
  log("didOpenSessionWithError(" + id + ") error=" + errorText(error));
  std::vector<Reply> replies = takeWaiting(openSessionResults, id);
  if (error) {
    failAll(std::move(replies), failure("open_failed", *error));
  } else {
    answerAll(std::move(replies), true);
  }
}

void PtpCameraBridge::didCloseSession(PtpCameraDevice& camera, std::optional<std::string> error) {
  const std::string id = idFor(camera);
  log("didCloseSessionWithError(" + id + ") error=" + errorText(error));
  answerAll(takeWaiting(closeSessionResults, id), true);
}

void PtpCameraBridge::didRemoveDevice(PtpCameraDevice& camera) { devices.erase(idFor(camera)); }

void PtpCameraBridge::didReceivePtpEvent(PtpCameraDevice& camera, PtpBytes event) {
  const std::string id = idFor(camera);
  log("didReceivePTPEvent(" + id + ") " + std::to_string(event.size()) + "B");
  sendEvent("ptpEvent", {{"id", id}, {"data", json::binary(std::move(event))}});
}

void PtpCameraBridge::sendEvent(std::string method, json args) const {
  if (!channel) return;
  platform::runDetached([](std::string channelName, std::string name, json arguments) -> QCoro::Task<> {
    try {
      co_await platform::ChannelRegistry::instance().invokeOnApp(channelName, name, std::move(arguments));
    } catch (const std::exception& error) {
      // Nothing waits for an event; a lost one is only worth a line.
      log(name + " not delivered: " + error.what());
    }
  }(*channel, std::move(method), std::move(args)));
}

void PtpCameraBridge::later(std::chrono::milliseconds delay, std::function<void(PtpCameraBridge&)> task) {
  schedule_(delay, [bridge = weak_from_this(), task = std::move(task)] {
    if (const auto self = bridge.lock()) task(*self);
  });
}

}  // namespace orvane::host
