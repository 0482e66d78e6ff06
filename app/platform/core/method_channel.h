#pragma once

#include <QCoro/QCoroTask>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/channel_registry.h"

namespace orvane::platform {

// The application's end of a named method channel to the host
// ("orvane/ptp_camera_ios"). Cheap to copy; channels with the same name are
// the same channel. Used on the UI loop.
class MethodChannel {
 public:
  // Throws std::invalid_argument for an empty name.
  explicit MethodChannel(std::string name);

  const std::string& name() const { return name_; }

  // Calls a method of the host's handler with arguments (a map, a string or
  // null by the host's conventions; any JSON travels). The call reaches the
  // host on a later turn of the event loop, never inside this call, and calls
  // arrive in the order they were made. Answers the handler's result, or
  // throws MissingPluginError (no handler, or the handler does not implement
  // the method) or PlatformError (the handler's failure). An empty method
  // name throws std::invalid_argument at once, before anything is sent.
  QCoro::Task<nlohmann::json> invokeMethod(std::string method, nlohmann::json args = nullptr) const;

  // Whether the host answers this channel now. A notice that needs no answer
  // is not sent to a host without the channel, so no call waits for a loop
  // turn that may never come (the application quitting).
  bool hostAnswers() const;

  // Answers the host's calls on this channel (ChannelRegistry::invokeOnApp)
  // with the same rules for failures; an empty handler removes it.
  void setMethodCallHandler(MethodHandler handler) const;

 private:
  std::string name_;
};

}  // namespace orvane::platform
