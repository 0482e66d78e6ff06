#pragma once

#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/date_time.h"

namespace orvane::aerospace {

// Why a corridor analysis request failed, as the backend's answers tell.
enum class CorridorRequestErrorKind {
  pending,         // no finished analysis yet, or the backend is still computing one
  monthlyLimit,    // the backend refuses a new request for this month
  signIn,          // the request was refused for the session (backend code 209)
  serverNotReady,  // the backend lacks the class or the request function
  unavailable,     // any other outcome of the request step
  schema,          // a reply or the downloaded analysis has not the expected shape
  large,           // the archive is larger than kCorridorArchiveMaxBytes
  http,            // the query or the download answered another status than 200
};

// The kind's word: "pending", "monthly_limit", "sign_in", "server_not_ready",
// "unavailable", "schema", "large" and "http_" for http.
std::string_view corridorRequestErrorKindName(CorridorRequestErrorKind kind);
std::ostream& operator<<(std::ostream& out, CorridorRequestErrorKind kind);

// The failure a corridor analysis request raises itself. what() is
// "Corridor analysis request failed: " and the kind's text.
class CorridorRequestError : public std::runtime_error {
 public:
  // Any kind but http.
  explicit CorridorRequestError(CorridorRequestErrorKind kind, std::optional<std::string> revision = std::nullopt,
                                std::optional<base::DateTime> nextRequestAt = std::nullopt);
  // Kind http with the status that was answered.
  static CorridorRequestError httpStatus(int status);

  CorridorRequestErrorKind kind() const noexcept { return kind_; }
  // The kind's word; for http "http_" followed by the status ("http_503").
  std::string kindText() const;
  // The answered status, for kind http only.
  std::optional<int> status() const noexcept { return status_; }
  // The revision of the stored analysis that was current when the request was
  // made or found pending (kind pending only).
  const std::optional<std::string>& revision() const noexcept { return revision_; }
  // When the backend accepts the next request (kinds pending and monthlyLimit).
  const std::optional<base::DateTime>& nextRequestAt() const noexcept { return nextRequestAt_; }

 private:
  CorridorRequestError(CorridorRequestErrorKind kind, std::optional<int> status, std::optional<std::string> revision,
                       std::optional<base::DateTime> nextRequestAt);

  CorridorRequestErrorKind kind_;
  std::optional<int> status_;
  std::optional<std::string> revision_;
  std::optional<base::DateTime> nextRequestAt_;
};

}  // namespace orvane::aerospace
