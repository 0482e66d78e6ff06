#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "community/feedback/core/feedback_request_error.h"
#include "community/feedback/feedback_backend.h"

namespace orvane::community {

// The client of the backend's model-review functions, calling through the
// feedback backend with its own time limit and account. Every call needs a
// signed-in account: without one, or when the account changed while the call
// ran, it fails with FeedbackRequestError 403 / 119. Network failures and
// time-outs arrive as HttpError, an undecodable reply as FeedbackRequestError
// with the reply's status. Nothing is retried. UI event loop only.
class ModelReviewClient {
 public:
  static constexpr std::chrono::seconds kTimeLimit{40};

  explicit ModelReviewClient(const FeedbackBackend& backend) : backend_(backend) {}

  // POSTs `parameters` (keys in their order) to "/functions/<name>" with the
  // signed-in user's session and answers the reply's "result" object.
  QCoro::Task<nlohmann::json> callModelReviewFunction(std::string name, nlohmann::ordered_json parameters) const;

  // One page of the user's own submissions ("orvaneMyModelSubmissions"),
  // for the account `ownerId` only.
  QCoro::Task<nlohmann::json> fetchMySubmissionsPage(std::string ownerId, std::int64_t offset, int limit) const;

  // The current review state of a marker's submission, as staff sees it.
  QCoro::Task<nlohmann::json> fetchSubmittedModelReview(std::string markerId) const;

  // Saves a review result ("approved" or "rejected"); the code and the note
  // are sent only when given.
  QCoro::Task<nlohmann::json> reviewSubmittedModel(std::string markerId, std::string submissionId, std::string result,
                                                   std::string reason, std::optional<std::string> reasonCode,
                                                   std::optional<std::string> reasonNote) const;

 private:
  const FeedbackBackend& backend_;
};

// The application's one client.
const ModelReviewClient& modelReviewClient();

// The signed-in user's object id, or none.
std::optional<std::string> signedInUserId();

}  // namespace orvane::community
