/*
 * Sends the community area's requests to backend functions and turns their JSON answers into
 * posts, slices or plain values. Calls take one of two paths. Those through post carry an explicit
 * token, an optional guest pair and a time limit, and their callers check the HTTP status
 * themselves. Those through feedbackFunction hand name and parameters to the feedback backend
 * object, and their callers only read what comes back. Nothing is kept here between calls, and a
 * post's id travels as "ideaId" on both paths.
 */
#include "community/feedback/community_backend.h"

#include <chrono>

#include "common/backend/backend_rest_client.h"
#include "common/backend/backend_settings.h"
#include "community/feedback/feedback_backend.h"
#include "community/feedback/feedback_guest_identity.h"
#include "community/feedback/feedback_listing.h"
#include "user_data/account/account_service.h"

namespace orvane::community {
namespace {

// Listing calls ask for up to 100 posts at once, so they get more time than the others.
constexpr std::chrono::seconds kSingleCallTimeout{12};
constexpr std::chrono::seconds kListCallTimeout{20};

bool is2xx(int status) { return status >= 200 && status <= 299; }

// Empty both when nobody is signed in and when the user has no token; post treats the two alike
// and adds the guest pair if asGuest is set.
std::string sessionToken() {
  const auto& user = user_data::accountService().currentUser();
  return user ? user->sessionToken : std::string();
}

std::string functionUrl(std::string_view name) { return common::backendBaseUrl() + "/functions/" + std::string(name); }

// POST of `params` to the function, speaking for the session (or none); the
// guest pair is added when `asGuest` and nobody is signed in.
QCoro::Task<platform::HttpResponse> post(platform::HttpClient http, std::string name, nlohmann::json params,
                                         std::string token, bool asGuest, std::chrono::milliseconds timeout) {
  if (asGuest && token.empty()) {
    params["guestId"] = co_await feedbackGuestId();
    params["guestSecret"] = co_await feedbackGuestSecret();
  }
  // The client is a local of this coroutine, so it stays alive in the frame until the reply has
  // arrived.
  const common::BackendRestClient backend(http, token);
  auto sending = backend.sendBackendRequest("POST", functionUrl(name), params.dump(), timeout);
  co_return co_await std::move(sending);
}

// An absent or non-object result becomes an empty object, so callers can look up keys directly and
// handle a malformed answer like a missing field.
nlohmann::json resultObject(const nlohmann::json& reply) {
  const auto result = reply.find("result");
  return result != reply.end() && result->is_object() ? *result : nlohmann::json::object();
}

// No status is seen here: a failure can only reach the caller as an exception from the awaited
// call.
QCoro::Task<nlohmann::json> feedbackFunction(std::string name, nlohmann::json params) {
  auto calling = feedbackBackend().callFeedbackFunction(std::move(name), std::move(params));
  co_return co_await std::move(calling);
}

// The message's address in an edit or delete request: "opening" for the
// post's own text, else its "messageId".
nlohmann::json messageAddress(std::string postId, const std::optional<std::string>& messageId) {
  // For post "p1", reply "m2" gives ideaId "p1" with messageId "m2"; without a reply it gives
  // ideaId "p1" with opening true. Only an absent id selects the opening message, an empty string
  // does not.
  nlohmann::json params{{"ideaId", std::move(postId)}};
  if (messageId) {
    params["messageId"] = *messageId;
  } else {
    params["opening"] = true;
  }
  return params;
}

}  // namespace

QCoro::Task<FeedbackPost> getPublicFeedback(std::string postId, platform::HttpClient http) {
  // The session goes along when there is one, but a viewer without a token is not identified by
  // the guest pair.
  const platform::HttpResponse response =
      co_await post(http, "getPublicFeedback", {{"ideaId", postId}}, sessionToken(), false, kSingleCallTimeout);
  if (!is2xx(response.status)) {
    throw FeedbackRequestError(response.status, std::nullopt, "getPublicFeedback: " + response.body);
  }
  const nlohmann::json result = resultObject(readCommunityReplyObject(response.body, "getPublicFeedback"));
  const auto found = result.find("post");
  if (found == result.end() || !found->is_object()) throw FeedbackRequestError(response.status, std::nullopt, "getPublicFeedback: no post");
  // The parsed answer is const, so the field is set on a copy. Setting it before the read makes
  // the post public whatever visibility the backend sent or left out.
  nlohmann::json copy = *found;
  copy["visibility"] = "public";
  co_return readFeedbackPost(copy);
}

QCoro::Task<> markFeedbackRead(std::string postId, platform::HttpClient http) {
  if (postId.empty()) co_return;
  const platform::HttpResponse response =
      co_await post(http, "markFeedbackRead", {{"ideaId", postId}}, sessionToken(), true, kSingleCallTimeout);
  if (!is2xx(response.status)) {
    throw FeedbackRequestError(response.status, std::nullopt, "markFeedbackRead failed: HTTP " + std::to_string(response.status));
  }
}

QCoro::Task<PublicFeedbackSlice> listPublicFeedback(std::string typeCode, int skip, platform::HttpClient http) {
  // With an empty token and asGuest false, neither session nor guest pair is added.
  const platform::HttpResponse response = co_await post(
      http, "listPublicFeedback", {{"limit", 50}, {"skip", skip}, {"type", typeCode}}, {}, false, kListCallTimeout);
  if (!is2xx(response.status)) throw FeedbackRequestError(response.status, std::nullopt, "Could not load community posts.");
  co_return readPublicFeedbackSlice(readCommunityReplyObject(response.body, "listPublicFeedback"));
}

// Collects page after page and returns only once the backend reports no more; a failing page
// throws, and the posts already read are lost.
QCoro::Task<std::vector<FeedbackPost>> listAllMyFeedback(platform::HttpClient http) {
  const std::string app = feedbackAuthorIdentity().packageName;
  const auto& user = user_data::accountService().currentUser();
  // The token is copied before the first await, so each page is asked under the same identity even
  // if the account changes meanwhile.
  const std::string token = user ? user->sessionToken : std::string();
  nlohmann::json guest = nlohmann::json::object();
  // A user object without a token sends neither the token nor the guest pair.
  if (!user) {
    guest["guestId"] = co_await feedbackGuestId();
    guest["guestSecret"] = co_await feedbackGuestSecret();
  }
  std::vector<FeedbackPost> posts;
  int received = 0;
  for (;;) {
    nlohmann::json params = guest;
    params["limit"] = 100;
    params["skip"] = received;
    // The guest pair is already in params when it is wanted. Passing asGuest as true would also
    // add it for a user object without a token.
    const platform::HttpResponse response =
        co_await post(http, "listFeedbackSubmissions", std::move(params), token, false, kListCallTimeout);
    if (!is2xx(response.status)) throw FeedbackRequestError(response.status, std::nullopt, "Could not load your feedback.");
    const nlohmann::json result = resultObject(readCommunityReplyObject(response.body, "listFeedbackSubmissions"));
    const auto results = result.find("results");
    const nlohmann::json page = results != result.end() && results->is_array() ? *results : nlohmann::json::array();
    for (const nlohmann::json& element : page) {
      if (!element.is_object()) continue;
      FeedbackPost item = readFeedbackPost(element);
      // Posts without an id or from another application are dropped here, after the backend has
      // counted them into the page.
      if (!item.objectId.empty() && isSameApplication(item.packageName, app)) posts.push_back(std::move(item));
    }
    // Counts the raw page, not the posts kept, because skip is an offset into the backend's list:
    // if 3 of 100 elements are dropped, the next request must still skip 100, not 97.
    received += static_cast<int>(page.size());
    const auto more = result.find("hasMore");
    // An empty page ends the loop even if hasMore is true, since skip would not advance and the
    // same request would repeat forever. A missing or non-boolean hasMore also ends it.
    if (page.empty() || more == result.end() || !more->is_boolean() || !more->get<bool>()) break;
  }
  co_return posts;
}

QCoro::Task<> callCommunityFunction(std::string name, nlohmann::json params, platform::HttpClient http) {
  const platform::HttpResponse response =
      co_await post(http, name, std::move(params), sessionToken(), true, kSingleCallTimeout);
  if (!is2xx(response.status)) throw FeedbackRequestError(response.status, std::nullopt, name + ": " + response.body);
}

QCoro::Task<> deleteFeedbackMessage(std::string postId, std::optional<std::string> messageId,
                                    platform::HttpClient http) {
  co_await callCommunityFunction("deleteFeedbackMessage", messageAddress(std::move(postId), messageId), http);
}

QCoro::Task<> editFeedbackMessage(std::string postId, std::optional<std::string> messageId, std::string text,
                                  platform::HttpClient http) {
  nlohmann::json params = messageAddress(std::move(postId), messageId);
  params["text"] = std::move(text);
  co_await callCommunityFunction("editFeedbackMessage", std::move(params), http);
}

QCoro::Task<bool> watchFeedbackPost(std::string postId, std::optional<bool> watching) {
  nlohmann::json params{{"ideaId", postId}};
  // Leaving the key out is what makes this a question; sending false would switch watching off.
  if (watching) params["watching"] = *watching;
  const nlohmann::json result = co_await feedbackFunction("orvaneFeedbackWatch", std::move(params));
  const auto found = result.find("watching");
  // A missing or non-boolean answer counts as not watching instead of throwing.
  co_return found != result.end() && found->is_boolean() && found->get<bool>();
}

QCoro::Task<CommunityUnreadWatch> fetchWatchUnread() {
  co_return readUnreadWatch(co_await feedbackFunction("orvaneFeedbackWatchUnread", nlohmann::json::object()));
}

QCoro::Task<FeedbackPost> getFeedbackConversation(std::string postId) {
  // The answer itself is read as the post, not a nested "post" field, and its visibility is left
  // as sent, unlike in getPublicFeedback.
  co_return readFeedbackPost(co_await feedbackFunction("getFeedbackConversation", {{"ideaId", postId}}));
}

QCoro::Task<nlohmann::json> notifyApprovedModel(std::string markerId, std::string modelId) {
  co_return co_await feedbackFunction("orvaneApprovedModelForNotification",
                                      {{"markerId", markerId}, {"modelId", modelId}});
}

}  // namespace orvane::community
