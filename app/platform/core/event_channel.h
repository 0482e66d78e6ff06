#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/stream.h"

namespace orvane::platform {

// The application's end of a named event channel: a stream of events from a
// native source of the host ("orvane/ptp_camera_events"). Used on the UI loop.
class EventChannel {
 public:
  // Throws std::invalid_argument for an empty name.
  explicit EventChannel(std::string name);

  const std::string& name() const { return name_; }

  // A stream fed by the host's stream handler. Its first listener makes the
  // host's onListen run with args and a sink (on a later turn of the event
  // loop, like every channel message); the sink's events, errors (as
  // PlatformError) and end arrive on the stream. When the last listener
  // cancels, the host's onCancel runs (again on a later turn). Without a
  // stream handler on the channel the listeners receive a MissingPluginError.
  Stream<nlohmann::json> receiveBroadcastStream(nlohmann::json args = nullptr) const;

 private:
  struct Connection;

  static void startSession(Connection& connection);
  static void endSession(Connection& connection);

  std::string name_;
};

}  // namespace orvane::platform
