#pragma once

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvane::common::inline backend {

// The backend's error code for a request whose session token it no longer
// knows (signed out elsewhere, expired or revoked).
inline constexpr int kBackendInvalidSessionCode = 209;

// Why the backend refused a request.
enum class BackendErrorKind {
  serverMessage,        // an error reply with an "error" text
  serverRequestFailed,  // an error reply without an "error" text
  serverNoObjectId,     // a create or upload reply without the expected id or URL
};

// The kind's name as written above, for log lines and tests.
std::string_view backendErrorKindName(BackendErrorKind kind);
std::ostream& operator<<(std::ostream& out, BackendErrorKind kind);

// The error of the backend client's error replies: a kind and its detail (the
// server's message, the status code as text, or the name of the class whose
// creation returned no id). Time-outs and network errors stay HttpError.
class BackendError : public std::runtime_error {
 public:
  BackendError(BackendErrorKind kind, std::string detail);

  BackendErrorKind kind() const noexcept { return kind_; }
  const std::string& detail() const noexcept { return detail_; }

 private:
  BackendErrorKind kind_;
  std::string detail_;
};

}  // namespace orvane::common::backend
