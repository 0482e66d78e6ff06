/*
 * Forwards calls on a named channel to the shared ChannelRegistry, which holds the handlers; a
 * MethodChannel itself keeps only the name.
 */
#include "platform/core/method_channel.h"

#include <utility>

namespace orvane::platform {

MethodChannel::MethodChannel(std::string name) : name_(std::move(name)) {
  ChannelRegistry::requireName(name_, "channel name");
}

QCoro::Task<nlohmann::json> MethodChannel::invokeMethod(std::string method, nlohmann::json args) const {
  // This function is no coroutine, so an empty name throws at the call itself and not when the
  // task is awaited.
  ChannelRegistry::requireName(method, "method name");
  return ChannelRegistry::deliver(ChannelRegistry::Side::host, name_, std::move(method), std::move(args));
}

bool MethodChannel::hostAnswers() const {
  return static_cast<bool>(ChannelRegistry::instance().methodHandler(ChannelRegistry::Side::host, name_));
}

void MethodChannel::setMethodCallHandler(MethodHandler handler) const {
  ChannelRegistry::instance().setAppMethodHandler(name_, std::move(handler));
}

}  // namespace orvane::platform
