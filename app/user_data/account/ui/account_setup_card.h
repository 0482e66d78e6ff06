#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>

#include "platform/core/listener_handle.h"

class QPushButton;

namespace orvane::user_data {

class AccountService;

// The card that offers to complete an account made through an identity
// provider (other than Apple, and not once an Apple identity is linked) with
// a user name, a verified e-mail address and a password. Hidden (zero size)
// unless the backend says the signed-in account needs it; asks again on
// every change of session or linked identities and after the setup page
// closes. Failures keep it hidden.
class AccountSetupCard : public QWidget {
 public:
  AccountSetupCard(AccountService& account, bool enabled, QWidget* parent = nullptr);
  ~AccountSetupCard() override;

  bool isOffered() const { return offered_; }
  void setActionsEnabled(bool enabled);
  // Asks the backend again whether the card is needed.
  void check();

 protected:
  bool event(QEvent* event) override;

 private:
  QCoro::Task<> runCheck();
  QCoro::Task<> openSetupPage();
  void build();
  void refresh();

  AccountService& account_;
  bool enabled_;
  bool offered_ = false;
  int generation_ = 0;
  platform::ListenerHandle accountListener_;
  platform::ListenerHandle revisionListener_;
  QWidget* card_ = nullptr;
  QPushButton* action_ = nullptr;
};

}  // namespace orvane::user_data
