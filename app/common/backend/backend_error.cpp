#include "common/backend/backend_error.h"

#include <ostream>
#include <utility>

namespace orvane::common::inline backend {

std::string_view backendErrorKindName(BackendErrorKind kind) {
  switch (kind) {
    case BackendErrorKind::serverMessage: return "serverMessage";
    case BackendErrorKind::serverRequestFailed: return "serverRequestFailed";
    case BackendErrorKind::serverNoObjectId: return "serverNoObjectId";
  }
  return "unknown";
}

std::ostream& operator<<(std::ostream& out, BackendErrorKind kind) { return out << backendErrorKindName(kind); }

BackendError::BackendError(BackendErrorKind kind, std::string detail)
    : std::runtime_error(std::string(backendErrorKindName(kind)) + ": " + detail),
      kind_(kind),
      detail_(std::move(detail)) {}

}  // namespace orvane::common::backend
