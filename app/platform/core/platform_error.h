#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace orvane::platform {

// A failure answered by the other side of a channel: a short machine-readable
// code ("bad_args", "not_found", "open_failed", "ptp_error", "removed",
// "convert_failed", "error"), a message for people and optional details.
// what() reads "PlatformError(removed, device was unplugged)".
class PlatformError : public std::runtime_error {
 public:
  PlatformError(std::string code, std::string message, nlohmann::json details = nullptr);

  const std::string& code() const noexcept { return code_; }
  const std::string& message() const noexcept { return message_; }
  // Extra data from the side that failed; null when there is none.
  const nlohmann::json& details() const noexcept { return details_; }

 private:
  std::string code_;
  std::string message_;
  nlohmann::json details_;
};

// Nothing on the other side answers this method on this channel: no handler
// is registered, or the handler does not implement the method. what() reads
// "No implementation found for method connect on channel orvane/ptp_camera_ios".
class MissingPluginError : public std::runtime_error {
 public:
  MissingPluginError(std::string method, std::string channel);

  const std::string& method() const noexcept { return method_; }
  const std::string& channel() const noexcept { return channel_; }

 private:
  std::string method_;
  std::string channel_;
};

}  // namespace orvane::platform
