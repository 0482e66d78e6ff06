#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "community/feedback/core/feedback_message.h"

namespace orvane::community {

// Why a feedback or community request failed, in this order.
enum class FeedbackFailureKind { noConnection, timeout, rejected, unknown };

std::string_view feedbackFailureKindName(FeedbackFailureKind kind);

// The failure of a feedback or community request: its kind, the HTTP status
// of a rejection, the file that failed and a message. what() is its text
// form: "FeedbackSubmitException(timeout, HTTP 413, attachment "a.png": ...)".
class FeedbackSubmitException : public std::runtime_error {
 public:
  FeedbackSubmitException(FeedbackFailureKind kind, std::optional<int> statusCode,
                          std::optional<std::string> attachmentName, std::string message);
  FeedbackFailureKind kind() const noexcept { return kind_; }
  std::optional<int> statusCode() const noexcept { return statusCode_; }
  const std::optional<std::string>& attachmentName() const noexcept { return attachmentName_; }
  const std::string& message() const noexcept { return message_; }

 private:
  FeedbackFailureKind kind_;
  std::optional<int> statusCode_;
  std::optional<std::string> attachmentName_;
  std::string message_;
};

// A local attachment about to be sent. Its identity (the object the handle
// points to) matters: a file uploaded once is not uploaded again while the
// same object is sent again.
using FeedbackPendingAttachment = std::shared_ptr<const ImageAttachment>;

// One file that did not upload, and why.
struct FeedbackAttachmentFailure {
  FeedbackPendingAttachment attachment;
  FeedbackSubmitException error;
};

// The upload of some attachments failed (never an empty list, in attachment
// order): kind, status and attachment name are the first failure's; the
// message joins every failure's text form with "; ".
class FeedbackAttachmentUploadException : public FeedbackSubmitException {
 public:
  explicit FeedbackAttachmentUploadException(std::vector<FeedbackAttachmentFailure> failures);
  const std::vector<FeedbackAttachmentFailure>& failures() const noexcept { return failures_; }

 private:
  std::vector<FeedbackAttachmentFailure> failures_;
};

// The name a file is uploaded under: its last path segment when that is made
// of [A-Za-z0-9._-] and does not begin with "orvane-u-"; otherwise
// "orvane-u-" + the URL-safe Base64 (without "=") of the name ("attachment"
// when empty) + its extension in lower case.
std::string feedbackUploadFileName(std::string_view fileName);

// The time limit of one file upload: 40 s plus 30 s per MiB begun, at most 180 s.
std::chrono::seconds fileUploadTimeout(std::size_t byteCount);

// The file reference of the file store's 2xx answer `body`:
// {"__type": "File", "name": its "name" (null when none), "url": its "url"
// (left out when none)}. Throws FeedbackSubmitException unknown, naming the
// file store, for a body that is not a JSON object.
nlohmann::json readUploadedFileReference(std::string_view body);

// The entry id of submitFeedbackEntry's 2xx answer `body`: "result"."objectId"
// as text, empty when absent or when "result" is no object. Throws
// FeedbackSubmitException unknown for a body that is not a JSON object.
std::string readSubmittedEntryId(std::string_view body);

}  // namespace orvane::community
