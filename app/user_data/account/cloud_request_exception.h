#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace orvane::user_data {

// Error codes of the backend that the account compares.
inline constexpr int kBackendObjectNotFound = 101;     // also a failed sign-in
inline constexpr int kBackendCloudFunctionFailed = 141;
inline constexpr int kBackendInvalidSession = 209;
inline constexpr int kAccountChangedCode = 4512;      // the account changed while a session was being stored

// A refused account request: the backend's message (or the account's own)
// and the backend's code when it gave one.
class CloudRequestException : public std::runtime_error {
 public:
  explicit CloudRequestException(const std::string& message, std::optional<int> code = std::nullopt)
      : std::runtime_error(message), code_(code) {}

  std::optional<int> code() const noexcept { return code_; }

 private:
  std::optional<int> code_;
};

}  // namespace orvane::user_data
