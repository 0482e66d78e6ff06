#include "community/feedback/model_review_client.h"

#include <cmath>

#include "base/json_parse.h"
#include "common/backend/backend_rest_client.h"
#include "common/backend/backend_settings.h"
#include "common/backend/signed_in_user.h"

namespace orvane::community {

namespace {

FeedbackRequestError accountRefused(const std::string& name) {
  return FeedbackRequestError(kAccountRefusedStatus, kAccountRefusedCode,
                              name + ": the signed-in account is not the one that asked");
}

std::optional<int> replyCode(const nlohmann::json& body) {
  const auto code = body.find("code");
  if (code == body.end() || !code->is_number()) return std::nullopt;
  const double value = code->get<double>();
  if (!std::isfinite(value) || std::fabs(value) > 2.0e9) return std::nullopt;
  return static_cast<int>(std::trunc(value));
}

}  // namespace

std::optional<std::string> signedInUserId() {
  const auto user = common::signedInUser();
  if (!user || user->objectId.empty()) return std::nullopt;
  return user->objectId;
}

QCoro::Task<nlohmann::json> ModelReviewClient::callModelReviewFunction(std::string name,
                                                                       nlohmann::json parameters) const {
  co_return co_await sendCall(std::move(name), parameters.dump());
}

QCoro::Task<nlohmann::json> ModelReviewClient::sendCall(std::string name, std::string body) const {
  const auto user = common::signedInUser();
  if (!user || user->objectId.empty()) throw accountRefused(name);
  const common::BackendRestClient client(http_, user->sessionToken);
  const platform::HttpResponse response = co_await client.sendBackendRequest(
      "POST", common::backendBaseUrl() + "/functions/" + name, std::move(body),
      std::chrono::duration_cast<std::chrono::milliseconds>(kTimeLimit));
  const nlohmann::json reply = base::parseJsonOrDiscarded(response.body);
  if (reply.is_discarded() || !reply.is_object()) {
    throw FeedbackRequestError(response.status, std::nullopt,
                               name + ": the reply (status " + std::to_string(response.status) +
                                   ") is not a JSON object");
  }
  const auto result = reply.find("result");
  if (response.status == 200 && result != reply.end() && result->is_object()) {
    if (signedInUserId() != user->objectId) throw accountRefused(name);
    co_return *result;
  }
  std::string text = name + " failed with status " + std::to_string(response.status);
  if (const auto error = reply.find("error"); error != reply.end() && error->is_string()) {
    text += ": " + error->get<std::string>();
  } else if (response.status == 200) {
    text += ": the reply has no result object";
  }
  throw FeedbackRequestError(response.status, replyCode(reply), text);
}

QCoro::Task<nlohmann::json> ModelReviewClient::fetchMySubmissionsPage(std::string ownerId, std::int64_t offset,
                                                                      int limit) const {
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
  if (reasonCode) ordered["reasonCode"] = *reasonCode;
  if (reasonNote) ordered["reasonNote"] = *reasonNote;
  // The keys go in the order the backend documents, so the body is written
  // from an ordered map.
  co_return co_await sendCall("orvaneReviewSubmittedModel", ordered.dump());
}

const ModelReviewClient& modelReviewClient() {
  static const ModelReviewClient client;
  return client;
}

}  // namespace orvane::community
