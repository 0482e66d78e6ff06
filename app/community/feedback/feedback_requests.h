#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <chrono>
#include <exception>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "community/feedback/core/feedback_submit_error.h"
#include "community/feedback/core/feedback_type.h"
#include "platform/core/http_client.h"

namespace orvane::community {

struct FeedbackFormTexts;

// The one time budget of a batch of uploads, shared by all files and attempts.
inline constexpr std::chrono::seconds kFeedbackUploadBudget{300};

// What a new feedback entry says.
struct FeedbackEntry {
  std::string name{};
  std::string email{};
  std::string wechatId{};
  std::string text{};
  FeedbackType kind = FeedbackType::generalFeedback;
  std::string source{};
  std::string locale{};  // "zh_Hant": language, script and country joined by "_"
  std::vector<FeedbackPendingAttachment> attachments{};
  bool isPublic = false;
};

// Opens a feedback conversation: uploads the attachments, then calls
// "submitFeedbackEntry" (12 s). Signed in, the account's name and e-mail
// replace the given ones when not empty. Answers the entry id (empty when
// the backend answered none). Throws FeedbackAttachmentUploadException when
// a file failed (no entry is made), FeedbackSubmitException rejected for a
// status outside 200..299 or unknown for an answer that is not JSON.
QCoro::Task<std::string> submitFeedbackEntry(FeedbackEntry entry, platform::HttpClient http = {});

// Adds a user message to the entry `entryId`: uploads the attachments, then
// calls "postFeedbackMessage" (20 s). Throws as submitFeedbackEntry.
QCoro::Task<> postFeedbackMessage(std::string entryId, std::string text,
                                  std::vector<FeedbackPendingAttachment> attachments = {},
                                  platform::HttpClient http = {});

// What a batch upload ended with: the references of the files that went up
// and the failures, both in attachment order.
struct FeedbackUploadBatch {
  std::vector<nlohmann::json> uploaded;
  std::vector<FeedbackAttachmentFailure> failures;
};

// Uploads the attachments three at a time within `budget`, each tried at
// most twice (a rejection below 500 only once); a file uploaded before (the
// same object) is not uploaded again. Never throws for a single file.
QCoro::Task<FeedbackUploadBatch> uploadAttachmentBatch(std::vector<FeedbackPendingAttachment> attachments,
                                                       std::chrono::milliseconds budget = kFeedbackUploadBudget,
                                                       platform::HttpClient http = {});

// The references of every attachment (none asked for an empty list), or
// FeedbackAttachmentUploadException with the batch's failures.
QCoro::Task<std::vector<nlohmann::json>> uploadFeedbackAttachments(std::vector<FeedbackPendingAttachment> attachments,
                                                                   platform::HttpClient http = {});

// One upload to "/files/<feedbackUploadFileName>", within min(its
// fileUploadTimeout, `limit`). Throws FeedbackSubmitException rejected with
// the status for an answer outside 200..299, and the HttpError of a failed
// request unchanged.
QCoro::Task<nlohmann::json> uploadFeedbackFile(const ImageAttachment& attachment, std::chrono::milliseconds limit,
                                               platform::HttpClient http = {});

// The kind of any failure: its own for a FeedbackSubmitException, timeout for
// a time-out, noConnection for a request that got no connection (or whose
// text tells of a socket, a host lookup, a refused connection or an
// unreachable network), else unknown.
FeedbackFailureKind classifyFeedbackFailure(std::exception_ptr error);

// The failure as a FeedbackSubmitException naming `attachmentName` (one that
// names a file already is kept as it is).
FeedbackSubmitException toFeedbackSubmitException(std::exception_ptr error, std::string attachmentName);

// The text to show for a failure, by its kind; feedbackErrorMessage puts
// "\"<file>\": " before it when the failure names a file.
QString feedbackFailureText(const FeedbackFormTexts& texts, std::exception_ptr error);
QString feedbackErrorMessage(const FeedbackFormTexts& texts, std::exception_ptr error);

// Forgets which attachments went up (tests start from an empty cache).
void forgetUploadedAttachmentsForTesting();

// The clock a batch's budget runs on: steady time, unless a test sets a clock
// it moves by hand (an empty one restores steady time).
void setFeedbackUploadClockForTesting(std::function<std::chrono::steady_clock::time_point()> clock);

}  // namespace orvane::community
