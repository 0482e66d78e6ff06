/*
 * Posts JSON to a named cloud function and hands the HTTP status and body to
 * readFeedbackFunctionReply, which yields the result or throws. Each call speaks either with a
 * session token or, lacking one, with the guest id and secret placed in the body. The push
 * registration is such a call with its answer reduced to a bool.
 */
#include "community/feedback/feedback_backend.h"

#include "common/backend/backend_rest_client.h"
#include "common/backend/backend_settings.h"
#include "community/feedback/feedback_guest_identity.h"
#include "user_data/account/account_service.h"

namespace orvane::community {

QCoro::Task<nlohmann::json> FeedbackBackend::callFeedbackFunction(std::string name, nlohmann::ordered_json data,
                                                                  std::chrono::milliseconds timeout,
                                                                  std::optional<std::string> sessionToken) const {
  // Null or any other non-object becomes an empty object, so the guest keys below can be added by
  // name.
  nlohmann::ordered_json body = data.is_object() ? std::move(data) : nlohmann::ordered_json::object();
  // A token that was passed, even an empty one, skips both the account lookup and the guest
  // identity.
  if (!sessionToken) {
    const auto& user = user_data::accountService().currentUser();
    sessionToken = user ? user->sessionToken : std::string();
    if (sessionToken->empty()) {
      body["guestId"] = co_await feedbackGuestId();
      body["guestSecret"] = co_await feedbackGuestSecret();
    }
  }
  const common::BackendRestClient backend(http_, *sessionToken);
  auto sending = backend.sendBackendRequest("POST", common::backendBaseUrl() + "/functions/" + name, body.dump(),
                                            timeout);
  const platform::HttpResponse response = co_await std::move(sending);
  co_return readFeedbackFunctionReply(name, response.status, response.body);
}

QCoro::Task<bool> FeedbackBackend::registerFeedbackPush(nlohmann::json body) const {
  auto calling = callFeedbackFunction("orvaneRegisterFeedbackPush", std::move(body));
  const nlohmann::json result = co_await std::move(calling);
  co_return feedbackPushRegistrationEnabled(result);
}

FeedbackBackend& feedbackBackend() {
  static FeedbackBackend backend;
  return backend;
}

// A user whose session token is empty counts as signed out, matching the choice
// callFeedbackFunction makes.
bool feedbackSignedIn() {
  const auto& user = user_data::accountService().currentUser();
  return user && !user->sessionToken.empty();
}

}  // namespace orvane::community
