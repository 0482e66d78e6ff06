#pragma once

#include <qcoro/qcorotask.h>

#include <exception>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "common/backend/backend_error.h"
#include "common/l10n/app_localizations.h"

namespace orvane::common::inline markers {

// Why a backend call of markers or models failed.
enum class MarkerPublishErrorKind {
  signInToPublish,       // publishing without a signed-in user
  signInToApprove,       // a staff-only change without a signed-in user
  adminOnlyApprove,      // a staff-only change by a user who is not staff
  signInToCorrect,       // a correction without a signed-in user
  missingMarkerId,       // the marker's backend object id is empty
  addVerificationNotes,  // a correction without notes
  attachPhotoOrPlan,     // a correction without any photo or plan file
  modelTooLarge,         // the model text is too large to publish
  modelRequired,         // a resubmission of a model review without a model
  modelTooManyFaces,     // the model has more faces than allowed
  serverNoObjectId,      // a create or upload reply without the expected id or URL
  serverRequestFailed,   // an error reply without an "error" text
  serverMessage,         // an error reply with an "error" text
};

// The kind's name as written above, for log lines and tests.
std::string_view markerPublishErrorKindName(MarkerPublishErrorKind kind);
std::ostream& operator<<(std::ostream& out, MarkerPublishErrorKind kind);

// The error of backend marker and model calls: a kind and an optional detail
// (the server's message, the status code as text, or the name of the class
// whose creation returned no id).
class MarkerPublishError : public std::runtime_error {
 public:
  explicit MarkerPublishError(MarkerPublishErrorKind kind, std::optional<std::string> detail = std::nullopt);

  MarkerPublishErrorKind kind() const noexcept { return kind_; }
  const std::optional<std::string>& detail() const noexcept { return detail_; }

 private:
  MarkerPublishErrorKind kind_;
  std::optional<std::string> detail_;
};

// The text the user is shown for a marker error: none for an error that is
// not a MarkerPublishError; else the message of its kind from `messages`
// (the application's own catalogue), the server's own text for
// serverMessage, "?" standing in for a missing status of serverRequestFailed.
std::optional<std::string> markerPublishErrorMessage(const AppLocalizations& messages, std::exception_ptr error);

// The backend's error reply as the marker error of the same kind and detail.
MarkerPublishError markerPublishErrorFrom(const BackendError& error);

// Awaits a marker or model operation and raises the backend's error replies as
// MarkerPublishError; other failures pass through unchanged.
template <typename T>
QCoro::Task<T> withMarkerPublishErrors(QCoro::Task<T> operation) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await operation;
    } else {
      co_return co_await operation;
    }
  } catch (const BackendError& error) {
    throw markerPublishErrorFrom(error);
  }
}

}  // namespace orvane::common::markers
