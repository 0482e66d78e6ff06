#pragma once

#include <qcoro/qcorotask.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace orvane::user_data {

class AccountService;

// The HUAWEI ID ticket exchange with the cloud backend ("orvaneHuaweiStart",
// "orvaneHuaweiComplete"): an authorization code either signs in to the
// account the HUAWEI ID belongs to, links it to the signed-in account, or
// leaves a ticket for the user's decision: a new account, or linking an
// existing one by its name (or e-mail) and password. One client per HUAWEI ID
// page; the page cancels it when it closes. Every step fails with "Account
// changed." (4512) once the client is cancelled or the signed-in session
// differs from the one `start` found. Used on the UI loop; a request in
// flight may outlive the client safely.
class SignInClient {
 public:
  explicit SignInClient(AccountService& accountService);
  ~SignInClient();
  SignInClient(const SignInClient&) = delete;
  SignInClient& operator=(const SignInClient&) = delete;

  // Sends the authorization code for `platform`. Answers true when the
  // backend wants a decision (ticket kept, canCreateAccount() set), false
  // when the flow ended in a session or a link. Starts a fresh flow each call.
  QCoro::Task<bool> start(std::string code, std::string platform);
  // Completes the pending decision with a new account.
  QCoro::Task<> createAccount();
  // Completes the pending decision by linking to the account of `identifier`
  // (trimmed) and `password` (as typed). A failure keeps the ticket, so the
  // user may try again.
  QCoro::Task<> linkExistingAccount(std::string identifier, std::string password);
  // Ends the flow: every later step fails with "Account changed.".
  void cancel();

  // Whether the backend offers a new account for this HUAWEI ID.
  bool canCreateAccount() const;
  // Whether a decision is pending.
  bool hasTicket() const;

 private:
  struct Flow;
  QCoro::Task<> complete(nlohmann::json choice);

  AccountService& accountService_;
  // Shared with the requests in flight, which may outlive the client.
  std::shared_ptr<Flow> flow_;
};

}  // namespace orvane::user_data
