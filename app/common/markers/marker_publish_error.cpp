#include "common/markers/marker_publish_error.h"

#include <ostream>
#include <stdexcept>
#include <utility>

namespace orvane::common::inline markers {
namespace {

std::string describe(MarkerPublishErrorKind kind, const std::optional<std::string>& detail) {
  std::string text(markerPublishErrorKindName(kind));
  if (detail) text += ": " + *detail;
  return text;
}

MarkerPublishErrorKind markerKindOf(BackendErrorKind kind) {
  switch (kind) {
    case BackendErrorKind::serverMessage: return MarkerPublishErrorKind::serverMessage;
    case BackendErrorKind::serverRequestFailed: return MarkerPublishErrorKind::serverRequestFailed;
    case BackendErrorKind::serverNoObjectId: return MarkerPublishErrorKind::serverNoObjectId;
  }
  throw std::logic_error("unknown backend error kind " + std::to_string(static_cast<int>(kind)));
}

}  // namespace

std::string_view markerPublishErrorKindName(MarkerPublishErrorKind kind) {
  using Kind = MarkerPublishErrorKind;
  switch (kind) {
    case Kind::signInToPublish: return "signInToPublish";
    case Kind::signInToApprove: return "signInToApprove";
    case Kind::adminOnlyApprove: return "adminOnlyApprove";
    case Kind::signInToCorrect: return "signInToCorrect";
    case Kind::missingMarkerId: return "missingMarkerId";
    case Kind::addVerificationNotes: return "addVerificationNotes";
    case Kind::attachPhotoOrPlan: return "attachPhotoOrPlan";
    case Kind::modelTooLarge: return "modelTooLarge";
    case Kind::modelTooManyFaces: return "modelTooManyFaces";
    case Kind::serverNoObjectId: return "serverNoObjectId";
    case Kind::serverRequestFailed: return "serverRequestFailed";
    case Kind::serverMessage: return "serverMessage";
  }
  return "unknown";
}

std::ostream& operator<<(std::ostream& out, MarkerPublishErrorKind kind) {
  return out << markerPublishErrorKindName(kind);
}

MarkerPublishError markerPublishErrorFrom(const BackendError& error) {
  return MarkerPublishError(markerKindOf(error.kind()), error.detail());
}

MarkerPublishError::MarkerPublishError(MarkerPublishErrorKind kind, std::optional<std::string> detail)
    : std::runtime_error(describe(kind, detail)), kind_(kind), detail_(std::move(detail)) {}

}  // namespace orvane::common::markers
