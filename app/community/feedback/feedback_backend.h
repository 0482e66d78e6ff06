#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <nlohmann/json.hpp>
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

  // POSTs `data` (a JSON object) to the function `name` with the backend's
  // keys and, signed in, the session token; signed out, "guestId" and
  // "guestSecret" are added to the body. Answers the reply's "result"
  // object. Throws FeedbackRequestError for a status other than 200,
  // FeedbackFunctionReplyError for a reply that cannot be read, and the
  // HttpError of a time-out or transport failure unchanged.
  QCoro::Task<nlohmann::json> callFeedbackFunction(std::string name, nlohmann::json data,
                                                   std::chrono::milliseconds timeout = kFeedbackCallTimeout) const;

  // Registers this device for feedback push with `body`; answers whether the
  // backend reports the registration as enabled. Throws FeedbackRequestError
  // 503 when the backend says the push service is unavailable.
  QCoro::Task<bool> registerFeedbackPush(nlohmann::json body) const;

 private:
  platform::HttpClient http_;
};

// The run's one client, made on first use with the shared HTTP client.
FeedbackBackend& feedbackBackend();

}  // namespace orvane::community
