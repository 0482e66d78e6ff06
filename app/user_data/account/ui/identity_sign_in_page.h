#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/listener_handle.h"
#include "platform/ui/text_controller.h"
#include "user_data/account/account_session.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace orvane::common::inline widgets {
class DecoratedInput;
}

namespace orvane::user_data {

class AccountService;
class PasswordField;

// The route of the page; its argument {"provider": "apple", "google" or "wechat"}.
inline constexpr const char* kIdentitySignInRouteName = "user_data.identity_sign_in";

// Signs in with Apple, Google or WeChat through the user's browser, or links
// that identity to the signed-in account. It begins the authorization as it
// opens, opens the provider's page in the browser when the provider button is
// tapped, then asks the backend every 2 seconds, and whenever the application
// comes back to the foreground, whether the authorization has arrived. When
// the identity has no account yet it offers a new account or linking an
// existing one. Closes with true after a sign-in or link.
class IdentitySignInPage : public QWidget {
 public:
  // Opens the password sign-in, with this page as the context (it stays open).
  using OpenPasswordSignIn = std::function<void(QWidget* context)>;

  IdentitySignInPage(FederatedProvider provider, AccountService& account, OpenPasswordSignIn openPasswordSignIn,
                     AccountSession::Clock clock = {}, QWidget* parent = nullptr);
  ~IdentitySignInPage() override;

  static constexpr std::chrono::milliseconds kPollInterval{2000};

  FederatedProvider provider() const { return provider_; }
  bool isBusy() const { return busy_; }
  // A poll is in flight.
  bool isPolling() const { return polling_; }
  bool isAwaitingBrowser() const { return awaitingBrowser_; }
  bool isChoosingAccount() const { return choosingAccount_; }
  // The message shown for the last failure; empty when none.
  QString errorText() const;
  const QTimer& pollTimer() const { return pollTimer_; }

  // Begins a new authorization (also behind "Authorize Again").
  void start();
  // Opens the provider's page in the browser and starts polling.
  void openBrowser();

 protected:
  bool event(QEvent* event) override;

 private:
  void build();
  void refresh();
  QCoro::Task<> begin(std::shared_ptr<AccountSession> flow);
  QCoro::Task<> pollTick();
  QCoro::Task<> complete(bool createAccount);
  void succeed();
  void showFailure(const std::exception_ptr& failure);
  QString text(const char* key) const;
  QString providerText(const char* key) const;

  FederatedProvider provider_;
  AccountService& account_;
  OpenPasswordSignIn openPasswordSignIn_;
  AccountSession::Clock clock_;
  std::shared_ptr<AccountSession> flow_;
  QTimer pollTimer_;
  platform::ListenerHandle lifecycle_;
  bool busy_ = false;
  bool polling_ = false;
  bool awaitingBrowser_ = false;
  bool choosingAccount_ = false;
  bool linkFormOpened_ = false;
  std::optional<std::string> errorKey_;

  std::shared_ptr<platform::ui::TextController> identifier_ = std::make_shared<platform::ui::TextController>();
  std::shared_ptr<platform::ui::TextController> password_ = std::make_shared<platform::ui::TextController>();
  QLabel* hint_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* error_ = nullptr;
  QWidget* providerBox_ = nullptr;
  QWidget* returnHint_ = nullptr;
  QWidget* choiceBox_ = nullptr;
  QWidget* linkForm_ = nullptr;
  QPushButton* retry_ = nullptr;
  QWidget* providerButton_ = nullptr;
  QPushButton* createAccount_ = nullptr;
  QPushButton* openLinkForm_ = nullptr;
  common::DecoratedInput* identifierInput_ = nullptr;
  PasswordField* passwordInput_ = nullptr;
  QPushButton* confirmLink_ = nullptr;
  QPushButton* passwordSignIn_ = nullptr;
};

}  // namespace orvane::user_data
