/*
 * Gives marker errors their names, their user messages and their link to the backend's errors. A
 * BackendError is turned into a marker error of the matching kind with its detail kept. That kind
 * and detail later choose the localized text, while the exception's own what() text is built from
 * the kind's name and serves logs rather than users.
 */
#include "common/markers/marker_publish_error.h"

#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <utility>

namespace orvane::common::inline markers {
namespace {

// Gives for example "serverRequestFailed: 404" with the detail "404", and the bare name without a
// detail.
std::string describe(MarkerPublishErrorKind kind, const std::optional<std::string>& detail) {
  std::string text(markerPublishErrorKindName(kind));
  if (detail) text += ": " + *detail;
  return text;
}

// There is no default label, so a compiler can point out a kind added to the enum but not handled
// here. A value outside the enum ends in the throw.
MarkerPublishErrorKind markerKindOf(BackendErrorKind kind) {
  switch (kind) {
    case BackendErrorKind::serverMessage: return MarkerPublishErrorKind::serverMessage;
    case BackendErrorKind::serverRequestFailed: return MarkerPublishErrorKind::serverRequestFailed;
    case BackendErrorKind::serverNoObjectId: return MarkerPublishErrorKind::serverNoObjectId;
  }
  throw std::logic_error("unknown backend error kind " + std::to_string(static_cast<int>(kind)));
}

}  // namespace

// A new kind needs a case here and in markerPublishErrorMessage; without one, its name is
// "unknown" and it has no message.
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
    case Kind::modelRequired: return "modelRequired";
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

// An exception_ptr can be inspected only by rethrowing it, so the handlers sort the error by type.
// A null pointer throws nothing and gives none. An exception from the message lookup itself leaves
// this function, because a handler does not catch what its neighbour throws.
std::optional<std::string> markerPublishErrorMessage(const AppLocalizations& messages, std::exception_ptr error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const MarkerPublishError& failure) {
    using Kind = MarkerPublishErrorKind;
    switch (failure.kind()) {
      case Kind::signInToPublish: return messages.message("me_publish_err_sign_in");
      case Kind::signInToApprove: return messages.message("me_publish_err_sign_in_approve");
      case Kind::adminOnlyApprove: return messages.message("me_publish_err_admin_only");
      case Kind::signInToCorrect: return messages.message("me_publish_err_sign_in_correct");
      case Kind::missingMarkerId: return messages.message("me_publish_err_missing_id");
      case Kind::addVerificationNotes: return messages.message("me_publish_err_notes");
      case Kind::attachPhotoOrPlan: return messages.message("me_publish_err_attach");
      case Kind::modelTooLarge: return messages.message("me_model_too_large");
      case Kind::modelRequired: return messages.message("mreview_missing_model");
      case Kind::modelTooManyFaces:
        // The limit shown is this constant; the error's detail is not used for it.
        return messages.formatMessage("me_model_too_many_faces", {{"limit", std::int64_t{20000}}});
      case Kind::serverNoObjectId: return messages.message("me_publish_err_no_object_id");
      case Kind::serverRequestFailed:
        return messages.formatMessage("me_publish_err_request_failed", {{"status", failure.detail().value_or("?")}});
      case Kind::serverMessage:
        // The server's text is returned as it came, untranslated. Without a detail, the text for a
        // missing object id is used instead.
        if (failure.detail()) return *failure.detail();
        return messages.message("me_publish_err_no_object_id");
    }
  } catch (...) {
    // Any other failure has no marker message; the caller shows it its own way.
  }
  return std::nullopt;
}

MarkerPublishError markerPublishErrorFrom(const BackendError& error) {
  return MarkerPublishError(markerKindOf(error.kind()), error.detail());
}

// The base class is initialized before the members, so describe() reads the detail before it is
// moved into detail_. Moving it any earlier would lose it from the what() text.
MarkerPublishError::MarkerPublishError(MarkerPublishErrorKind kind, std::optional<std::string> detail)
    : std::runtime_error(describe(kind, detail)), kind_(kind), detail_(std::move(detail)) {}

}  // namespace orvane::common::markers
