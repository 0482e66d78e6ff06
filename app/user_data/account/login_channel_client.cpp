#include "user_data/account/login_channel_client.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/services/package_info.h"
#include "user_data/account/account_service.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/account/device_identity.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;

// The function's "result", which must be an object.
QCoro::Task<json> callChannelFunction(AccountService& account, std::string name, json params) {
  AccountRequest request{.method = "POST", .path = "/functions/" + name, .body = std::move(params)};
  const json reply = co_await account.sendAccountRequest(std::move(request));
  const auto result = reply.find("result");
  if (result == reply.end() || !result->is_object()) {
    throw CloudRequestException("The backend answered " + name + " without a result.",
                                CloudErrorCode::invalidSignInResponse);
  }
  json copy = *result;
  co_return copy;
}

}  // namespace

QCoro::Task<LoginChannel> AccountLoginChannelClient::createLoginChannel() {
  const auto& package = platform::services::appPackageInfo();
  json params{{"claimProtocol", 1},
              {"platform", std::string(kDevicePlatformName)},
              {"installationId", account_.installationId()},
              {"hardwareId", account_.hardwareId()},
              {"displayName", account_.displayName()},
              {"appVersion", package.versionName},
              {"buildNumber", package.buildNumber}};
  const json result = co_await callChannelFunction(account_, "orvaneCreateLoginChannel", std::move(params));
  co_return parseLoginChannelTicket(result);
}

QCoro::Task<LoginChannelStatus> AccountLoginChannelClient::pollLoginChannel(std::string channelId,
                                                                            std::string claimKey) {
  json params{{"channelId", std::move(channelId)}, {"claimKey", std::move(claimKey)}};
  const json result = co_await callChannelFunction(account_, "orvanePollLoginChannel", std::move(params));
  LoginChannelStatus status = parseLoginChannelStatus(result);
  if (status.isApproved() && status.sessionToken && !status.sessionToken->empty()) {
    QCoro::Task<CloudUser> signIn = account_.signInWithSessionToken(*status.sessionToken);
    co_await std::move(signIn);
  }
  co_return status;
}

QCoro::Task<LoginChannelRotation> AccountLoginChannelClient::rotateLoginChannel(std::string channelId,
                                                                                std::string claimKey) {
  json params{{"channelId", std::move(channelId)}, {"claimKey", std::move(claimKey)}};
  const json result = co_await callChannelFunction(account_, "orvaneRotateLoginChannel", std::move(params));
  co_return parseLoginChannelRotation(result);
}

LoginChannelClient& applicationLoginChannelClient() {
  static AccountLoginChannelClient client(accountService());
  return client;
}

}  // namespace orvane::user_data
