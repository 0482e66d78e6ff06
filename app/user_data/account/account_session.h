#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "user_data/account/federated_provider.h"

namespace orvane::user_data {

class AccountService;

// Where one poll of an authorization left the flow.
enum class FederatedStep {
  pending,        // the user has not authorized yet
  chooseAccount,  // the identity has no account: create one or link one
  done,           // signed in, or linked to the signed-in account
};

// One sign-in with Apple, Google or WeChat through the browser: the backend
// begins the authorization ("orvaneIdentityBegin") and names the provider's
// page for the browser; polls ("orvaneIdentityPoll") wait for the user's
// authorization to reach the backend, which then signs in, links the identity
// to the signed-in account, or leaves a ticket for a decision
// ("orvaneIdentityComplete"). Every step fails with "Account changed." (4512)
// once the flow is cancelled or the signed-in session differs from the one
// `begin` found. One flow per start of the sign-in page; used on the UI loop,
// a request in flight may outlive it safely.
class AccountSession {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  AccountSession(AccountService& accountService, FederatedProvider provider, Clock now = {});
  ~AccountSession();
  AccountSession(const AccountSession&) = delete;
  AccountSession& operator=(const AccountSession&) = delete;

  // Begins the authorization. A reply without an https address on the
  // provider's own host, texts "flowId" and "pollToken" and a number
  // "expiresAt" fails with "Invalid authorization response." (4511).
  QCoro::Task<> begin();
  // Asks whether the authorization has arrived. Past its expiry, or before
  // `begin`, fails with "Authorization expired." (4512) without a request.
  QCoro::Task<FederatedStep> poll();
  // Complete a pending decision (after chooseAccount) with a new account, or
  // by linking the account of `identifier` (trimmed) and `password` (as
  // typed). The ticket stays until a completion succeeded, so that a retry
  // sends it again.
  QCoro::Task<> createAccount();
  QCoro::Task<> linkExistingAccount(std::string identifier, std::string password);
  // Ends the flow: later steps fail, late replies sign nobody in.
  void cancel();

  FederatedProvider provider() const { return provider_; }
  // The provider's page for the user's browser, once `begin` succeeded.
  const std::optional<std::string>& authorizationUri() const;
  // When the authorization runs out, once `begin` succeeded.
  std::optional<std::chrono::system_clock::time_point> expiresAt() const;
  bool hasTicket() const;

 private:
  struct Flow;
  nlohmann::json payload() const;
  QCoro::Task<> complete(nlohmann::json choice);

  AccountService& accountService_;
  FederatedProvider provider_;
  Clock now_;
  std::shared_ptr<Flow> flow_;
};

}  // namespace orvane::user_data
