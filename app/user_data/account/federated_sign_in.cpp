#include "user_data/account/federated_sign_in.h"

#include "user_data/account/account_service.h"
#include "user_data/account/cloud_request_exception.h"

namespace orvane::user_data {

namespace {
using Json = nlohmann::json;
}  // namespace

Json deviceSignInPayload(AccountService& account, std::string_view platform) {
  return Json{{"platform", std::string(platform)},
              {"installationId", account.installationId()},
              {"hardwareId", account.hardwareId()},
              {"displayName", account.displayName()}};
}

std::optional<std::string> currentSessionToken(const AccountService& account) {
  const auto& user = account.currentUser();
  return user ? std::optional<std::string>(user->sessionToken) : std::nullopt;
}

void checkFlowUnchanged(const AccountService& account, bool cancelled, const std::optional<std::string>& startToken) {
  if (cancelled || currentSessionToken(account) != startToken) {
    throw CloudRequestException("Account changed.", CloudErrorCode::accountChanged);
  }
}

QCoro::Task<> finishFederatedSignIn(AccountService& account, Json reply, std::optional<std::string> startToken,
                                    std::function<bool()> stillWanted, std::string invalidText) {
  const auto status = reply.find("status");
  const bool isText = status != reply.end() && status->is_string();
  if (isText && *status == "linked" && startToken) co_return;
  const auto token = reply.find("sessionToken");
  // A "linked" reply to a flow that began signed out has no session to show
  // for it: it is as unusable as a sign-in without a token.
  if (!isText || *status != "signedIn" || token == reply.end() || !token->is_string() ||
      token->get_ref<const std::string&>().empty()) {
    throw CloudRequestException(invalidText, CloudErrorCode::invalidSignInResponse);
  }
  std::string sessionToken = token->get<std::string>();
  co_await account.signInWithSessionToken(std::move(sessionToken), std::move(startToken), true,
                                          std::move(stillWanted));
}

}  // namespace orvane::user_data
