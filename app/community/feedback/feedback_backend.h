#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "community/feedback/core/feedback_function_reply.h"
#include "platform/core/http_client.h"

namespace orvane::community {

// The time limit of a single cloud function call.
inline constexpr std::chrono::seconds kFeedbackCallTimeout{12};

// The client of the feedback, community and push cloud functions
// ("/functions/<name>" of the backend). One lives for the run
// (feedbackBackend); calls may overlap.
class FeedbackBackend {
 public:
  explicit FeedbackBackend(platform::HttpClient http = {}) : http_(http) {}

  // POSTs `data` (a JSON object, its keys sent in their order) to the
  // function `name` with the backend's keys. The signed-in account speaks
  // with its session token; signed out, "guestId" and "guestSecret" are added
  // to the body. A caller that checked the account itself passes
  // `sessionToken`: that session speaks and no guest identity is added.
  // Answers the reply's "result" object. Throws FeedbackRequestError for a
  // status other than 200, FeedbackFunctionReplyError for a reply that cannot
  // be read, and the HttpError of a time-out or transport failure unchanged.
  QCoro::Task<nlohmann::json> callFeedbackFunction(std::string name, nlohmann::ordered_json data,
                                                   std::chrono::milliseconds timeout = kFeedbackCallTimeout,
                                                   std::optional<std::string> sessionToken = std::nullopt) const;

  // Registers this device for feedback push with `body`; answers whether the
  // backend reports the registration as enabled. Throws FeedbackRequestError
  // 503 when the backend says the push service is unavailable.
  QCoro::Task<bool> registerFeedbackPush(nlohmann::json body) const;

 private:
  platform::HttpClient http_;
};

// The run's one client, made on first use with the shared HTTP client.
FeedbackBackend& feedbackBackend();

// Whether a user is signed in for the feedback functions: one with a session.
bool feedbackSignedIn();

}  // namespace orvane::community
