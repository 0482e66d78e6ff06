#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "community/feedback/core/community_replies.h"
#include "community/feedback/core/feedback_post.h"
#include "platform/core/http_client.h"

namespace orvane::community {

// A community request the backend refused or answered without what was
// asked: the message names the function; the HTTP status when one came.
class CommunityRequestError : public std::runtime_error {
 public:
  explicit CommunityRequestError(const std::string& message, std::optional<int> status = std::nullopt)
      : std::runtime_error(message), status_(status) {}
  std::optional<int> status() const noexcept { return status_; }

 private:
  std::optional<int> status_;
};

// The call of one feedback cloud function: POST "/functions/<name>" with the
// backend headers, the session token when signed in and the guest identity
// otherwise, 12 s; completes with the reply's "result" object. The
// application's feedback function call is installed here at start-up.
using FeedbackFunctionCall = std::function<QCoro::Task<nlohmann::json>(std::string name, nlohmann::json params)>;
void setFeedbackFunctionCall(FeedbackFunctionCall call);
// Until one is installed: this area's own call over `http`. Throws
// CommunityRequestError for a refused call or a reply without a result
// object, HttpError for a failed request.
QCoro::Task<nlohmann::json> callCommunityBackendFunction(std::string name, nlohmann::json params,
                                                         platform::HttpClient http = {});

// The public post `postId`, read as public. Throws CommunityRequestError
// ("getPublicFeedback: " and the body, with the status; "getPublicFeedback:
// no post").
QCoro::Task<FeedbackPost> getPublicFeedback(std::string postId, platform::HttpClient http = {});

// Tells the backend that the viewer has read `postId` (nothing for an empty
// id). Throws CommunityRequestError "markFeedbackRead failed: HTTP <status>".
QCoro::Task<> markFeedbackRead(std::string postId, platform::HttpClient http = {});

// A page of 50 public posts of the kind `typeCode` after `skip`, asked
// without the session. Throws CommunityRequestError "Could not load
// community posts.".
QCoro::Task<PublicFeedbackSlice> listPublicFeedback(std::string typeCode, int skip, platform::HttpClient http = {});

// Every own post of this application, 100 per page. Throws
// CommunityRequestError "Could not load your feedback." when a page fails.
QCoro::Task<std::vector<FeedbackPost>> listAllMyFeedback(platform::HttpClient http = {});

// A community function that changes a post; its answer is not read. Throws
// CommunityRequestError "<name>: <body>" with the status.
QCoro::Task<> callCommunityFunction(std::string name, nlohmann::json params, platform::HttpClient http = {});

// Watching a thread: sets it when `watching` is given, else only asks;
// completes with the backend's resulting state.
QCoro::Task<bool> watchFeedbackPost(std::string postId, std::optional<bool> watching = std::nullopt);
// The unread replies of watched posts of other people.
QCoro::Task<CommunityUnreadWatch> fetchWatchUnread();
// The viewer's conversation of `postId`.
QCoro::Task<FeedbackPost> getFeedbackConversation(std::string postId);
// The approved model of a notice (its marker data), as the backend answers it.
QCoro::Task<nlohmann::json> notifyApprovedModel(std::string markerId, std::string modelId);

}  // namespace orvane::community
