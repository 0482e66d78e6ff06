/*
 * Builds the what() texts of the two channel errors and keeps their parts for callers that need
 * them separately.
 */
#include "platform/core/platform_error.h"

#include <utility>

namespace orvane::platform {
namespace {

std::string describePlatformError(const std::string& code, const std::string& message,
                                  const nlohmann::json& details) {
  std::string text = "PlatformError(" + code + ", " + message;
  // Replacing bad UTF-8 keeps a description from throwing on odd device text.
  if (!details.is_null()) text += ", " + details.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return text + ")";
}

}  // namespace

// The base class is initialised first, so the description reads the arguments before they are
// moved into the members. Details {"a":1} with code x and message y give "PlatformError(x, y,
// {"a":1})".
PlatformError::PlatformError(std::string code, std::string message, nlohmann::json details)
    : std::runtime_error(describePlatformError(code, message, details)),
      code_(std::move(code)),
      message_(std::move(message)),
      details_(std::move(details)) {}

MissingPluginError::MissingPluginError(std::string method, std::string channel)
    : std::runtime_error("No implementation found for method " + method + " on channel " + channel),
      method_(std::move(method)),
      channel_(std::move(channel)) {}

}  // namespace orvane::platform
