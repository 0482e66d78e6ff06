/*
 * Sends new feedback entries and follow-up messages to the backend, attachments first, and turns
 * failures into text for the form. Up to three workers share one batch state and one deadline, and
 * each finished upload is remembered for as long as its attachment object lives. A request is
 * posted only when every file has a reference; otherwise the batch's failures are thrown and
 * nothing is posted. Errors are reduced to a failure kind, from which the message text is chosen.
 */
#include "community/feedback/feedback_requests.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "common/backend/backend_rest_client.h"
#include "common/backend/backend_settings.h"
#include "community/feedback/feedback_guest_identity.h"
#include "community/feedback/feedback_listing.h"
#include "community/feedback/ui/feedback_form_config.h"
#include "platform/core/http_error.h"
#include "platform/core/log.h"
#include "user_data/account/account_service.h"

namespace orvane::community {
namespace {

using nlohmann::json;
using std::chrono::milliseconds;

// These two limits cover only the final post; uploads before it run on their own batch budget.
constexpr std::chrono::seconds kSubmitTimeout{12};
constexpr std::chrono::seconds kPostTimeout{20};
constexpr std::size_t kUploadWorkers = 3;

// "feedback uploaded attachment": the reference of every attachment object
// uploaded during the run, as long as the object lives.
struct UploadedAttachment {
  // Weak, so the cache doesn't keep image bytes in memory. An expired entry locks to null, so a
  // new object at a reused address can't match it.
  std::weak_ptr<const ImageAttachment> attachment;
  json reference;
};
std::vector<UploadedAttachment>& uploadedAttachmentCache() {
  static std::vector<UploadedAttachment> cache;
  return cache;
}
// Matches by object identity, not by content: the same picture picked twice as two objects is
// uploaded twice.
std::optional<json> cachedReference(const FeedbackPendingAttachment& attachment) {
  for (const auto& entry : uploadedAttachmentCache())
    if (entry.attachment.lock() == attachment) return entry.reference;
  return std::nullopt;
}
void rememberUpload(const FeedbackPendingAttachment& attachment, const json& reference) {
  auto& cache = uploadedAttachmentCache();
  // Entries of destroyed attachments are cleared at each insertion, which keeps the cache from
  // growing over a long run.
  std::erase_if(cache, [](const UploadedAttachment& entry) { return entry.attachment.expired(); });
  cache.push_back({attachment, reference});
}

std::string sessionToken() {
  const auto& user = user_data::accountService().currentUser();
  return user ? user->sessionToken : std::string();
}

platform::HttpHeaders jsonHeaders(const std::string& token) {
  return common::backendSessionHeaders(common::backendKeyHeaders(), token);
}

// Strips spaces, tabs and line breaks at both ends. For two spaces, "Ana" and a newline, begin is
// 2 and the last kept position 4, so 4 - 2 + 1 = 3 characters remain. Blank text returns early, as
// there is no position to count from.
std::string trimmed(std::string_view text) {
  const auto begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return "";
  return std::string(text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1));
}

using UploadClock = std::function<std::chrono::steady_clock::time_point()>;
UploadClock& uploadClock() {
  static UploadClock clock;
  return clock;
}
// An empty std::function tests false, which selects the steady clock.
std::chrono::steady_clock::time_point uploadNow() {
  return uploadClock() ? uploadClock()() : std::chrono::steady_clock::now();
}

// Shared by all workers of a batch through a shared_ptr. The results and failures are indexed by
// attachment position, so the order in which uploads finish doesn't matter.
struct BatchState {
  std::vector<FeedbackPendingAttachment> attachments;
  std::chrono::steady_clock::time_point deadline;
  platform::HttpClient http;
  std::size_t next = 0;
  std::vector<std::optional<json>> results;
  std::vector<std::optional<FeedbackSubmitException>> failures;
};

// Ends with exactly one of results[index] and failures[index] set. The reference into
// state->attachments stays valid across the awaits because this coroutine holds the state and the
// vector isn't resized once workers run.
QCoro::Task<> uploadOneAttachment(std::shared_ptr<BatchState> state, std::size_t index) {
  const FeedbackPendingAttachment& attachment = state->attachments[index];
  if (auto cached = cachedReference(attachment)) {
    state->results[index] = std::move(*cached);
    co_return;
  }
  std::optional<FeedbackSubmitException> last;
  for (int attempt = 1; attempt <= 2; ++attempt) {
    // Measured anew for each attempt, so a retry gets only what is left: 290 s into a 300 s
    // budget, at most 10 s.
    const auto remaining = std::chrono::duration_cast<milliseconds>(state->deadline - uploadNow());
    if (remaining <= milliseconds(0)) {
      // Replaces the first attempt's failure, if there was one, so the file is then reported as
      // timed out.
      last = FeedbackSubmitException(FeedbackFailureKind::timeout, std::nullopt, attachment->name,
                                     "batch budget exhausted before attempt " + std::to_string(attempt));
      break;
    }
    std::exception_ptr error;
    try {
      auto uploading = uploadFeedbackFile(*attachment, remaining, state->http);
      json reference = co_await std::move(uploading);
      // Remembered at once, so the reference survives even if other files of the batch fail.
      rememberUpload(attachment, reference);
      state->results[index] = std::move(reference);
      co_return;
    } catch (const std::exception&) {
      error = std::current_exception();
    }
    last = toFeedbackSubmitException(error, attachment->name);
    platform::logLine("Feedback attachment upload failed (attempt " + std::to_string(attempt) + "/2, " +
                      std::to_string(attachment->bytes ? attachment->bytes->size() : 0) + " bytes " +
                      attachment->mediaType + "): " + last->what());
    // A status such as 413 would be refused again, so it ends the attempts; a 503, a timeout or a
    // lost connection gets the second one.
    if (last->kind() == FeedbackFailureKind::rejected && last->statusCode() && *last->statusCode() < 500) break;
  }
  state->failures[index] = std::move(last);
}

QCoro::Task<> uploadWorker(std::shared_ptr<BatchState> state) {
  while (state->next < state->attachments.size()) {
    // The index is claimed before the await. Nothing suspends between the test and the increment,
    // so workers interleaving on one thread can't take the same file.
    const std::size_t index = state->next++;
    co_await uploadOneAttachment(state, index);
  }
}

// The failure itself when it is a FeedbackSubmitException: a test of its
// type, so any other failure answers none.
std::optional<FeedbackSubmitException> submitFailure(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const FeedbackSubmitException& failure) {
    return failure;
  } catch (...) {
    return std::nullopt;
  }
}

// The body's text for an error message; bodies are the backend's own words.
std::string replyText(const platform::HttpResponse& response) { return response.body; }

}  // namespace

// The attachment is held by reference and its name is read after the await, so the caller must
// keep it alive until the task ends.
QCoro::Task<nlohmann::json> uploadFeedbackFile(const ImageAttachment& attachment, milliseconds limit,
                                               platform::HttpClient http) {
  // An attachment without bytes is sent as an empty body.
  const std::string bytes = attachment.bytes.value_or("");
  platform::HttpHeaders headers =
      common::backendSessionHeaders(common::backendKeyHeaders(), sessionToken(), attachment.mediaType);
  // The size-based timeout applies unless less of the batch budget remains, so a single upload
  // can't outlast the deadline.
  const milliseconds timeout = std::min<milliseconds>(fileUploadTimeout(bytes.size()), limit);
  auto sending = http.send({.method = "POST",
                            .url = common::backendBaseUrl() + "/files/" + feedbackUploadFileName(attachment.name),
                            .headers = std::move(headers),
                            .body = bytes,
                            .timeout = timeout});
  const platform::HttpResponse response = co_await std::move(sending);
  if (!response.ok())
    throw FeedbackSubmitException(FeedbackFailureKind::rejected, response.status, attachment.name,
                                  "file upload: " + replyText(response));
  co_return readUploadedFileReference(response.body);
}

QCoro::Task<FeedbackUploadBatch> uploadAttachmentBatch(std::vector<FeedbackPendingAttachment> attachments,
                                                       milliseconds budget, platform::HttpClient http) {
  auto state = std::make_shared<BatchState>();
  state->deadline = uploadNow() + budget;
  state->http = http;
  // Both vectors are sized before the attachments are moved out, since the moved-from list no
  // longer gives the count.
  state->results.resize(attachments.size());
  state->failures.resize(attachments.size());
  state->attachments = std::move(attachments);
  std::vector<QCoro::Task<>> workers;
  // No more workers than files: two files start two, five start three, and an empty list starts
  // none and yields an empty batch.
  for (std::size_t i = 0; i < std::min(state->attachments.size(), kUploadWorkers); ++i)
    workers.push_back(uploadWorker(state));
  for (auto& worker : workers) co_await std::move(worker);
  FeedbackUploadBatch batch;
  // Walks the slots by position, which puts both lists in attachment order.
  for (std::size_t i = 0; i < state->attachments.size(); ++i) {
    if (state->results[i]) batch.uploaded.push_back(std::move(*state->results[i]));
    if (state->failures[i]) batch.failures.push_back({state->attachments[i], std::move(*state->failures[i])});
  }
  co_return batch;
}

QCoro::Task<std::vector<nlohmann::json>> uploadFeedbackAttachments(std::vector<FeedbackPendingAttachment> attachments,
                                                                   platform::HttpClient http) {
  if (attachments.empty()) co_return std::vector<json>{};
  auto uploading = uploadAttachmentBatch(std::move(attachments), kFeedbackUploadBudget, http);
  FeedbackUploadBatch batch = co_await std::move(uploading);
  // All or nothing for the caller. Files that did go up stay in the cache, so a retry with the
  // same attachment objects sends only those that failed.
  if (!batch.failures.empty()) throw FeedbackAttachmentUploadException(std::move(batch.failures));
  co_return std::move(batch.uploaded);
}

// The identity, the token and the signed-in state are taken before the uploads, so an account
// change meanwhile can't mix guest fields with a session header.
QCoro::Task<std::string> submitFeedbackEntry(FeedbackEntry entry, platform::HttpClient http) {
  const FeedbackIdentity app = feedbackAuthorIdentity();
  const auto& user = user_data::accountService().currentUser();
  const std::string token = sessionToken();
  const bool signedIn = !token.empty();
  // A non-empty token implies a current user, which makes the dereferences below valid. A blank
  // account name or e-mail leaves what the form supplied.
  if (signedIn) {
    if (std::string name = trimmed(user->username); !name.empty()) entry.name = std::move(name);
    if (user->email)
      if (std::string email = trimmed(*user->email); !email.empty()) entry.email = std::move(email);
  }
  auto uploading = uploadFeedbackAttachments(entry.attachments, http);
  const std::vector<json> files = co_await std::move(uploading);
  nlohmann::ordered_json body;
  body["name"] = entry.name;
  body["email"] = entry.email;
  body["wechatID"] = entry.wechatId;
  body["idea"] = entry.text;
  body["type"] = feedbackTypeCode(entry.kind);
  body["source"] = entry.source;
  body["locale"] = entry.locale;
  body["platform"] = "macOS";
  body["packageName"] = app.packageName;
  body["appVersion"] = app.versionName;
  body["buildNumber"] = app.versionCode;
  if (!trimmed(app.deviceModel).empty()) body["deviceModel"] = app.deviceModel;
  if (!trimmed(app.osVersion).empty()) body["osVersion"] = app.osVersion;
  // Without a session the guest id and secret identify the sender, so they are sent only then.
  if (!signedIn) {
    body["guestId"] = co_await feedbackGuestId();
    body["guestSecret"] = co_await feedbackGuestSecret();
  }
  if (!files.empty()) body["attachments"] = files;
  // A guest's wish to publish is not sent: visibility is set only together with a session.
  if (entry.isPublic && signedIn) body["visibility"] = "public";
  auto sending = http.post(common::backendBaseUrl() + "/functions/submitFeedbackEntry", body.dump(),
                           jsonHeaders(token), kSubmitTimeout);
  const platform::HttpResponse response = co_await std::move(sending);
  if (!response.ok())
    throw FeedbackSubmitException(FeedbackFailureKind::rejected, response.status, std::nullopt,
                                  "submitFeedbackEntry: " + replyText(response));
  co_return readSubmittedEntryId(response.body);
}

QCoro::Task<> postFeedbackMessage(std::string entryId, std::string text,
                                  std::vector<FeedbackPendingAttachment> attachments, platform::HttpClient http) {
  const std::string token = sessionToken();
  std::string guestId, guestSecret;
  // Guest credentials are fetched before the uploads, so if that fails no file has been sent.
  if (token.empty()) {
    guestId = co_await feedbackGuestId();
    guestSecret = co_await feedbackGuestSecret();
  }
  auto uploading = uploadFeedbackAttachments(std::move(attachments), http);
  const std::vector<json> files = co_await std::move(uploading);
  nlohmann::ordered_json body;
  body["ideaId"] = entryId;
  body["text"] = text;
  if (token.empty()) {
    body["guestId"] = guestId;
    body["guestSecret"] = guestSecret;
  }
  if (!files.empty()) body["attachments"] = files;
  auto sending = http.post(common::backendBaseUrl() + "/functions/postFeedbackMessage", body.dump(),
                           jsonHeaders(token), kPostTimeout);
  const platform::HttpResponse response = co_await std::move(sending);
  if (!response.ok())
    throw FeedbackSubmitException(FeedbackFailureKind::rejected, response.status, std::nullopt,
                                  "postFeedbackMessage: " + replyText(response));
}

// The error must hold an exception, because rethrowing a null pointer is undefined. Handlers are
// tried from the top, so the types that carry their own kind come before the general one, which
// has only its text to go by.
FeedbackFailureKind classifyFeedbackFailure(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const FeedbackSubmitException& failure) {
    return failure.kind();
  } catch (const platform::HttpError& failure) {
    switch (failure.kind()) {
      case platform::HttpErrorKind::timeout: return FeedbackFailureKind::timeout;
      case platform::HttpErrorKind::unreachable:
      case platform::HttpErrorKind::offline: return FeedbackFailureKind::noConnection;
      default: break;
    }
    return FeedbackFailureKind::unknown;
  } catch (const std::exception& failure) {
    const std::string_view text = failure.what();
    // The search is case-sensitive and matches anywhere: "Failed host lookup: example" gives
    // noConnection, while "failed host lookup" gives unknown.
    for (std::string_view sign : {"SocketException", "Failed host lookup", "Connection refused", "Network is unreachable"})
      if (text.find(sign) != std::string_view::npos) return FeedbackFailureKind::noConnection;
    return FeedbackFailureKind::unknown;
  }
}

FeedbackSubmitException toFeedbackSubmitException(std::exception_ptr error, std::string attachmentName) {
  try {
    std::rethrow_exception(error);
  } catch (const FeedbackSubmitException& failure) {
    // Any name that is set counts, even an empty one. Otherwise the kind, status and message are
    // carried over and only the name is added.
    if (failure.attachmentName()) return failure;
    return FeedbackSubmitException(failure.kind(), failure.statusCode(), std::move(attachmentName), failure.message());
  } catch (const std::exception& failure) {
    // Other exceptions have no status to pass on, so only the derived kind and the text survive.
    return FeedbackSubmitException(classifyFeedbackFailure(error), std::nullopt, std::move(attachmentName),
                                   failure.what());
  }
}

QString feedbackFailureText(const FeedbackFormTexts& texts, std::exception_ptr error) {
  switch (classifyFeedbackFailure(error)) {
    case FeedbackFailureKind::noConnection: return texts.noConnection;
    case FeedbackFailureKind::timeout: return texts.timeout;
    case FeedbackFailureKind::rejected: {
      // Only a FeedbackSubmitException can be classified as rejected, so the failure is found
      // here, though its status may still be absent. Without a rejected formatter the general text
      // is used.
      const auto failure = submitFailure(error);
      const std::optional<int> status = failure ? failure->statusCode() : std::nullopt;
      return texts.rejected ? texts.rejected(status) : texts.sendFailed;
    }
    case FeedbackFailureKind::unknown: break;
  }
  return texts.sendFailed;
}

QString feedbackErrorMessage(const FeedbackFormTexts& texts, std::exception_ptr error) {
  const QString text = feedbackFailureText(texts, error);
  const auto failure = submitFailure(error);
  // For a failure naming photo.png the result is the quoted name, a colon and the text; an absent
  // or empty name leaves the text alone.
  if (failure && failure->attachmentName() && !failure->attachmentName()->empty())
    return "\"" + QString::fromStdString(*failure->attachmentName()) + "\": " + text;
  return text;
}

void forgetUploadedAttachmentsForTesting() { uploadedAttachmentCache().clear(); }

void setFeedbackUploadClockForTesting(UploadClock clock) { uploadClock() = std::move(clock); }

}  // namespace orvane::community
