#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "community/feedback/core/community_replies.h"
#include "community/feedback/core/feedback_post.h"
#include "community/feedback/core/feedback_request_error.h"
#include "platform/core/http_client.h"

namespace orvane::community {

// Every call here throws FeedbackRequestError when the backend refuses it
// or answers without what was asked (the message names the function), and
// the HttpError of a failed request unchanged.

// The public post `postId`, read as public. Throws FeedbackRequestError
// ("getPublicFeedback: " and the body, with the status; "getPublicFeedback:
// no post").
QCoro::Task<FeedbackPost> getPublicFeedback(std::string postId, platform::HttpClient http = {});

// Tells the backend that the viewer has read `postId` (nothing for an empty
// id). Throws FeedbackRequestError "markFeedbackRead failed: HTTP <status>".
QCoro::Task<> markFeedbackRead(std::string postId, platform::HttpClient http = {});

// A page of 50 public posts of the kind `typeCode` after `skip`, asked
// without the session. Throws FeedbackRequestError "Could not load
// community posts.".
QCoro::Task<PublicFeedbackSlice> listPublicFeedback(std::string typeCode, int skip, platform::HttpClient http = {});

// Every own post of this application, 100 per page. Throws
// FeedbackRequestError "Could not load your feedback." when a page fails.
QCoro::Task<std::vector<FeedbackPost>> listAllMyFeedback(platform::HttpClient http = {});

// A community function that changes a post; its answer is not read. Throws
// FeedbackRequestError "<name>: <body>" with the status.
QCoro::Task<> callCommunityFunction(std::string name, nlohmann::json params, platform::HttpClient http = {});

// Deletes a message of the post `postId`: the reply `messageId`, or the
// post's opening message when none is given (the request then says
// "opening": true).
QCoro::Task<> deleteFeedbackMessage(std::string postId, std::optional<std::string> messageId,
                                    platform::HttpClient http = {});
// Replaces the text of a message of `postId`, addressed as in delete.
QCoro::Task<> editFeedbackMessage(std::string postId, std::optional<std::string> messageId, std::string text,
                                  platform::HttpClient http = {});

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
