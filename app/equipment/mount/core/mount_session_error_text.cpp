/*
 * Turns an exception into the text a session shows, and maps two error codes to message keys. The
 * "bluetooth_off" returned by the first function must match the one compared in the second, since
 * only the string links them.
 */
#include "equipment/mount/core/mount_session_error_text.h"

#include <string_view>

#include "base/bluetooth_off.h"
#include "equipment/mount/core/mount_errors.h"

namespace orvane::equipment {

std::string mountSessionErrorText(const std::exception& error) {
  if (dynamic_cast<const MountNoReplyError*>(&error) != nullptr) return "The mount stopped answering";
  if (base::isBluetoothOffError(error)) return "bluetooth_off";
  // Errors relayed from the platform channels carry their kind's prefix.
  constexpr std::string_view kPrefix = "Exception: ";
  std::string text = error.what();
  // The search resumes at the cut itself, so adjacent prefixes all go: "Exception: Exception: x"
  // becomes "x".
  for (std::size_t at = text.find(kPrefix); at != std::string::npos; at = text.find(kPrefix, at)) {
    text.erase(at, kPrefix.size());
  }
  return text;
}

std::optional<std::string> mountErrorMessageKey(const std::string& errorText) {
  if (errorText == "hardware_busy") return "hardware_operation_busy";
  if (errorText == "bluetooth_off") return "mount_direct_ble_off";
  return std::nullopt;
}

}  // namespace orvane::equipment
