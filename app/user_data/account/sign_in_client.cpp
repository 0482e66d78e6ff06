#include "user_data/account/sign_in_client.h"

#include "base/text_trim.h"
#include "user_data/account/account_service.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/account/federated_sign_in.h"

namespace orvane::user_data {

namespace {
using Json = nlohmann::json;
constexpr const char* kInvalidHuaweiReply = "Invalid Huawei login response.";
}  // namespace

struct SignInClient::Flow {
  std::optional<std::string> startToken{};
  std::optional<std::string> ticket{};
  std::optional<std::string> platform{};
  bool cancelled = false;
  bool canCreateAccount = false;
};

SignInClient::SignInClient(AccountService& accountService)
    : accountService_(accountService), flow_(std::make_shared<Flow>()) {}

SignInClient::~SignInClient() { cancel(); }

void SignInClient::cancel() {
  flow_->cancelled = true;
  flow_->ticket.reset();
}

bool SignInClient::canCreateAccount() const { return flow_->canCreateAccount; }

bool SignInClient::hasTicket() const { return flow_->ticket.has_value(); }

QCoro::Task<bool> SignInClient::start(std::string code, std::string platform) {
  AccountService& account = accountService_;
  const std::shared_ptr<Flow> flow = flow_;
  flow->startToken = currentSessionToken(account);
  flow->ticket.reset();
  flow->canCreateAccount = false;
  flow->platform = platform;
  Json params = deviceSignInPayload(account, platform);
  checkFlowUnchanged(account, flow->cancelled, flow->startToken);
  params["code"] = std::move(code);
  std::string function = "orvaneHuaweiStart";
  Json reply = co_await account.callCloudFunction(std::move(function), std::move(params));
  checkFlowUnchanged(account, flow->cancelled, flow->startToken);
  const auto status = reply.find("status");
  const auto ticket = reply.find("ticket");
  if (status != reply.end() && *status == "linkRequired" && ticket != reply.end() && ticket->is_string()) {
    flow->ticket = ticket->get<std::string>();
    const auto offer = reply.find("canCreateAccount");
    flow->canCreateAccount = offer != reply.end() && offer->is_boolean() && offer->get<bool>();
    co_return true;
  }
  std::function<bool()> stillWanted = [flow] { return !flow->cancelled; };
  std::optional<std::string> startToken = flow->startToken;
  std::string invalidText = kInvalidHuaweiReply;
  co_await finishFederatedSignIn(account, std::move(reply), std::move(startToken), std::move(stillWanted),
                                 std::move(invalidText));
  co_return false;
}

QCoro::Task<> SignInClient::createAccount() {
  Json choice = {{"createAccount", true}};
  co_await complete(std::move(choice));
}

QCoro::Task<> SignInClient::linkExistingAccount(std::string identifier, std::string password) {
  Json choice = {{"identifier", std::string(base::trimmedText(identifier))}, {"password", std::move(password)}};
  co_await complete(std::move(choice));
}

QCoro::Task<> SignInClient::complete(Json choice) {
  AccountService& account = accountService_;
  const std::shared_ptr<Flow> flow = flow_;
  checkFlowUnchanged(account, flow->cancelled, flow->startToken);
  if (!flow->ticket || !flow->platform) {
    throw CloudRequestException("Huawei linking expired.", CloudErrorCode::accountChanged);
  }
  Json params = deviceSignInPayload(account, *flow->platform);
  checkFlowUnchanged(account, flow->cancelled, flow->startToken);
  params["ticket"] = *flow->ticket;
  for (auto& [key, value] : choice.items()) params[key] = value;
  std::string function = "orvaneHuaweiComplete";
  Json reply = co_await account.callCloudFunction(std::move(function), std::move(params));
  checkFlowUnchanged(account, flow->cancelled, flow->startToken);
  flow->ticket.reset();
  std::function<bool()> stillWanted = [flow] { return !flow->cancelled; };
  std::optional<std::string> startToken = flow->startToken;
  std::string invalidText = kInvalidHuaweiReply;
  co_await finishFederatedSignIn(account, std::move(reply), std::move(startToken), std::move(stillWanted),
                                 std::move(invalidText));
}

}  // namespace orvane::user_data
