/*
 * Sends model-review calls to the feedback backend on behalf of one account. The specific calls
 * only build their parameters; all go through callModelReviewFunction, which finds the user, sends
 * the session token and checks the account again once the reply is there. A refused account and an
 * unreadable reply both leave as FeedbackRequestError, so callers handle one type for them.
 */
#include "community/feedback/model_review_client.h"

#include "common/backend/signed_in_user.h"
#include "community/feedback/core/feedback_function_reply.h"

namespace orvane::community {

namespace {

FeedbackRequestError accountRefused(const std::string& name) {
  return FeedbackRequestError(kAccountRefusedStatus, kAccountRefusedCode,
                              name + ": the signed-in account is not the one that asked");
}

}  // namespace

// An account with an empty object id counts as nobody signed in.
std::optional<std::string> signedInUserId() {
  const auto user = common::signedInUser();
  if (!user || user->objectId.empty()) return std::nullopt;
  return user->objectId;
}

QCoro::Task<nlohmann::json> ModelReviewClient::callModelReviewFunction(std::string name,
                                                                       nlohmann::ordered_json parameters) const {
  const auto user = common::signedInUser();
  if (!user || user->objectId.empty()) throw accountRefused(name);
  nlohmann::json result;
  try {
    auto calling = backend_.callFeedbackFunction(name, std::move(parameters),
                                                 std::chrono::duration_cast<std::chrono::milliseconds>(kTimeLimit),
                                                 user->sessionToken);
    // Only reply errors are translated below; other exceptions, such as a transport failure, pass
    // through unchanged.
    result = co_await std::move(calling);
  } catch (const FeedbackFunctionReplyError& error) {
    // Every model-review failure is a request error, a 200 reply without a
    // result object too.
    throw FeedbackRequestError(error.statusCode(), std::nullopt, name + ": " + error.what());
  }
  // A reply asked for by account A is dropped when B is signed in by now. After a sign-out the id
  // is none, which also differs from A's, so that is refused too.
  if (signedInUserId() != user->objectId) throw accountRefused(name);
  co_return result;
}

QCoro::Task<nlohmann::json> ModelReviewClient::fetchMySubmissionsPage(std::string ownerId, std::int64_t offset,
                                                                      int limit) const {
  // The shared call accepts whoever is signed in, so the page's owner has to be compared here,
  // before anything is sent.
  if (signedInUserId() != ownerId) throw accountRefused("orvaneMyModelSubmissions");
  co_return co_await callModelReviewFunction("orvaneMyModelSubmissions", {{"offset", offset}, {"limit", limit}});
}

QCoro::Task<nlohmann::json> ModelReviewClient::fetchSubmittedModelReview(std::string markerId) const {
  co_return co_await callModelReviewFunction("orvaneSubmittedModelReview", {{"markerId", markerId}, {"admin", true}});
}

QCoro::Task<nlohmann::json> ModelReviewClient::reviewSubmittedModel(std::string markerId, std::string submissionId,
                                                                    std::string result, std::string reason,
                                                                    std::optional<std::string> reasonCode,
                                                                    std::optional<std::string> reasonNote) const {
  nlohmann::ordered_json ordered{
      {"markerId", markerId}, {"submissionId", submissionId}, {"result", result}, {"reason", reason}};
  // An absent code or note leaves its key out of the body altogether instead of sending null.
  if (reasonCode) ordered["reasonCode"] = *reasonCode;
  if (reasonNote) ordered["reasonNote"] = *reasonNote;
  // The keys go in the order the backend documents.
  co_return co_await callModelReviewFunction("orvaneReviewSubmittedModel", std::move(ordered));
}

const ModelReviewClient& modelReviewClient() {
  // Built on the first call and kept from then on; it holds a reference to the feedback backend,
  // not a copy.
  static const ModelReviewClient client(feedbackBackend());
  return client;
}

}  // namespace orvane::community
