/*
 * Carries a browser sign-in through a begin, repeated polls and, when a poll leaves a ticket, a
 * completion. The steps share one heap-held Flow: begin fills in the ids and the expiry, poll may
 * add the ticket, and complete uses it up. A coroutine takes its own reference to the Flow before
 * its first wait and touches no member of the session afterwards, so the session object may be
 * destroyed while a request is on its way. Around each cloud call the flow is checked against the
 * token begin found, and a reply that ends the sign-in goes to finishFederatedSignIn.
 */
#include "user_data/account/account_session.h"

#include <QString>
#include <QUrl>
#include <cmath>

#include "base/text_trim.h"
#include "user_data/account/account_service.h"
#include "user_data/account/cloud_request_exception.h"
#include "user_data/account/device_identity.h"
#include "user_data/account/federated_sign_in.h"

namespace orvane::user_data {

namespace {

using Json = nlohmann::json;

constexpr const char* kInvalidSignInReply = "Invalid sign-in response.";

// Shares code 4512 with a changed account, so a caller that looks only at the code treats both
// alike; the text alone differs.
CloudRequestException authorizationExpired() {
  return CloudRequestException("Authorization expired.", CloudErrorCode::accountChanged);
}

}  // namespace

struct AccountSession::Flow {
  std::optional<std::string> startToken{};
  std::optional<std::string> flowId{};
  std::optional<std::string> pollToken{};
  std::optional<std::string> ticket{};
  std::optional<std::string> authorizationUri{};
  std::optional<std::chrono::system_clock::time_point> expiresAt{};
  bool cancelled = false;
};

// An empty `now` falls back to the system clock, the same clock type in which begin stores the
// expiry.
AccountSession::AccountSession(AccountService& accountService, FederatedProvider provider, Clock now)
    : accountService_(accountService),
      provider_(provider),
      now_(now ? std::move(now) : Clock([] { return std::chrono::system_clock::now(); })),
      flow_(std::make_shared<Flow>()) {}

// A coroutine still waiting holds the Flow itself, so it finds the flag set here when its reply
// arrives.
AccountSession::~AccountSession() { cancel(); }

// Nothing sets the flag back, so a cancelled session cannot begin again. startToken stays because
// the checks in later steps still read it.
void AccountSession::cancel() {
  flow_->cancelled = true;
  flow_->pollToken.reset();
  flow_->ticket.reset();
}

const std::optional<std::string>& AccountSession::authorizationUri() const { return flow_->authorizationUri; }

std::optional<std::chrono::system_clock::time_point> AccountSession::expiresAt() const { return flow_->expiresAt; }

bool AccountSession::hasTicket() const { return flow_->ticket.has_value(); }

Json AccountSession::payload() const {
  Json params = deviceSignInPayload(accountService_, kDevicePlatformName);
  params["provider"] = std::string(providerMemberName(provider_));
  return params;
}

QCoro::Task<> AccountSession::begin() {
  AccountService& account = accountService_;
  const std::shared_ptr<Flow> flow = flow_;
  const FederatedProvider provider = provider_;
  // The session every later step is compared with; it is none when begin runs signed out.
  flow->startToken = currentSessionToken(account);
  checkFlowUnchanged(account, flow->cancelled, flow->startToken);
  Json params = payload();
  checkFlowUnchanged(account, flow->cancelled, flow->startToken);
  std::string function = "orvaneIdentityBegin";
  const Json reply = co_await account.callCloudFunction(std::move(function), std::move(params));
  checkFlowUnchanged(account, flow->cancelled, flow->startToken);

  // A missing key or a value of another type gives none instead of a JSON exception, so it ends in
  // the same error as any other bad reply.
  const auto text = [&reply](const char* key) -> std::optional<std::string> {
    const auto found = reply.find(key);
    if (found == reply.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
  };
  const std::string address = text("authorizationUrl").value_or("");
  const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  const auto flowId = text("flowId");
  const auto pollToken = text("pollToken");
  const auto expires = reply.find("expiresAt");
  // The browser is only ever sent to the provider's own https page.
  const bool valid = url.isValid() && url.scheme() == QLatin1String("https") &&
                     url.host().toStdString() == authorizationHost(provider) && flowId && pollToken &&
                     expires != reply.end() && expires->is_number() && std::isfinite(expires->get<double>());
  // Thrown before the fields below are written, so a bad reply leaves no half-filled authorization
  // for poll to use.
  if (!valid) throw CloudRequestException("Invalid authorization response.", CloudErrorCode::invalidSignInResponse);
  // Whole numbers are taken directly, without a detour through double; a fraction is cut off, so
  // 1500.9 becomes 1500 ms.
  const auto milliseconds = expires->is_number_integer() ? expires->get<std::int64_t>()
                                                          : static_cast<std::int64_t>(std::trunc(expires->get<double>()));
  flow->authorizationUri = address;
  flow->flowId = flowId;
  flow->pollToken = pollToken;
  flow->expiresAt = std::chrono::system_clock::time_point(std::chrono::milliseconds(milliseconds));
}

QCoro::Task<FederatedStep> AccountSession::poll() {
  AccountService& account = accountService_;
  const std::shared_ptr<Flow> flow = flow_;
  checkFlowUnchanged(account, flow->cancelled, flow->startToken);
  // The expiry instant itself still counts as valid: with an expiry of 1500 ms, a poll at 1500 is
  // sent and one at 1501 fails.
  if (!flow->flowId || !flow->pollToken || !flow->expiresAt || now_() > *flow->expiresAt) {
    throw authorizationExpired();
  }
  Json params = payload();
  params["flowId"] = *flow->flowId;
  params["pollToken"] = *flow->pollToken;
  checkFlowUnchanged(account, flow->cancelled, flow->startToken);
  std::string function = "orvaneIdentityPoll";
  Json reply = co_await account.callCloudFunction(std::move(function), std::move(params));
  // Must come before the reply is used: otherwise a flow cancelled during the wait could be given
  // a ticket again.
  checkFlowUnchanged(account, flow->cancelled, flow->startToken);
  const auto status = reply.find("status");
  if (status != reply.end() && *status == "pending") co_return FederatedStep::pending;
  const auto ticket = reply.find("ticket");
  // "linkRequired" without a text ticket does not stop here; it is passed on to
  // finishFederatedSignIn like any other status.
  if (status != reply.end() && *status == "linkRequired" && ticket != reply.end() && ticket->is_string()) {
    flow->ticket = ticket->get<std::string>();
    co_return FederatedStep::chooseAccount;
  }
  // Captures the Flow rather than `this`, so it can be asked after the session is gone; it then
  // answers false, since the destructor cancelled the flow.
  std::function<bool()> stillWanted = [flow] { return !flow->cancelled; };
  std::optional<std::string> startToken = flow->startToken;
  std::string invalidText = kInvalidSignInReply;
  co_await finishFederatedSignIn(account, std::move(reply), std::move(startToken), std::move(stillWanted),
                                 std::move(invalidText));
  co_return FederatedStep::done;
}

QCoro::Task<> AccountSession::createAccount() {
  Json choice = {{"createAccount", true}};
  co_await complete(std::move(choice));
}

QCoro::Task<> AccountSession::linkExistingAccount(std::string identifier, std::string password) {
  Json choice = {{"identifier", std::string(base::trimmedText(identifier))}, {"password", std::move(password)}};
  co_await complete(std::move(choice));
}

QCoro::Task<> AccountSession::complete(Json choice) {
  AccountService& account = accountService_;
  const std::shared_ptr<Flow> flow = flow_;
  checkFlowUnchanged(account, flow->cancelled, flow->startToken);
  // There is no ticket before a poll answered chooseAccount, nor after a completion succeeded.
  if (!flow->ticket) throw authorizationExpired();
  Json params = payload();
  checkFlowUnchanged(account, flow->cancelled, flow->startToken);
  params["ticket"] = *flow->ticket;
  // Merged last, so a key of the choice would replace one of the same name in the payload.
  for (auto& [key, value] : choice.items()) params[key] = value;
  std::string function = "orvaneIdentityComplete";
  Json reply = co_await account.callCloudFunction(std::move(function), std::move(params));
  checkFlowUnchanged(account, flow->cancelled, flow->startToken);
  std::function<bool()> stillWanted = [flow] { return !flow->cancelled; };
  std::optional<std::string> startToken = flow->startToken;
  std::string invalidText = kInvalidSignInReply;
  co_await finishFederatedSignIn(account, std::move(reply), std::move(startToken), std::move(stillWanted),
                                 std::move(invalidText));
  // Reached only when nothing above threw. From here hasTicket() is false and a further completion
  // fails without a request.
  flow->ticket.reset();
}

}  // namespace orvane::user_data
