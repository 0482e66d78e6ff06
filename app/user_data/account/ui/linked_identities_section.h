#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/listener_handle.h"
#include "user_data/account/federated_provider.h"

class QLabel;
class QHBoxLayout;

namespace orvane::user_data {

class AccountService;

// The providers offered by an identity status ("orvaneIdentityStatus"), in
// the order Apple, Google, WeChat: those whose entry says "available" exactly
// true, and Google and WeChat only while Apple is available too.
std::vector<FederatedProvider> shownProviders(const nlohmann::json& status);

// Whether the status marks the provider linked ("linked" exactly true).
bool providerLinked(const nlohmann::json& status, FederatedProvider provider);

// The account page's section of outside identities: "Sign in with:" and a
// button per provider the backend offers, each showing whether it is linked
// to the signed-in account. An unlinked button opens the provider sign-in
// page; a linked one offers to unlink it after a confirmation. Empty while
// no provider is offered. What is offered and linked is asked of the backend
// again after every change of session, provider page and unlink.
class LinkedIdentitiesSection : public QWidget {
 public:
  LinkedIdentitiesSection(AccountService& account, bool enabled, QWidget* parent = nullptr);
  ~LinkedIdentitiesSection() override;

  // While false (the account page is busy) the buttons do nothing.
  void setActionsEnabled(bool enabled);
  const nlohmann::json& status() const { return status_; }
  bool isBusy() const { return busy_; }
  // The button of a shown provider; null when it is not shown.
  QWidget* providerButton(FederatedProvider provider) const;
  // Asks the backend for the status again.
  void reload();

 protected:
  bool event(QEvent* event) override;

 private:
  QCoro::Task<> load();
  QCoro::Task<> openProviderPage(FederatedProvider provider);
  QCoro::Task<> unlink(FederatedProvider provider);
  void rebuild();
  void tapped(FederatedProvider provider);
  QString label(FederatedProvider provider, bool linked) const;

  AccountService& account_;
  bool enabled_;
  nlohmann::json status_ = nlohmann::json::object();
  std::optional<std::string> token_;
  int generation_ = 0;
  bool busy_ = false;
  platform::ListenerHandle accountListener_;
  QLabel* heading_ = nullptr;
  QHBoxLayout* buttons_ = nullptr;
  QLabel* hint_ = nullptr;
  std::vector<std::pair<FederatedProvider, QWidget*>> providerButtons_;
};

}  // namespace orvane::user_data
