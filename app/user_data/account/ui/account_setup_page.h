#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/listener_handle.h"
#include "platform/ui/text_controller.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace orvane::common::inline widgets {
class DecoratedInput;
class LoadingSpinner;
}  // namespace orvane::common::inline widgets

namespace orvane::user_data {

class AccountService;
class PasswordField;

// The route of the page; no arguments.
inline constexpr const char* kAccountSetupRouteName = "user_data.account_setup";

// Completes an account made through an identity provider: a user name and an
// e-mail address are sent to be verified ("Verify Email"), and once the user
// opened the link in the mail the password is set ("orvaneIdentityFinishAccount")
// and the session the backend answers becomes the signed-in one. Every step
// belongs to the account that was signed in when the page opened: another one
// meanwhile fails the step with "Account changed.". Closes with true when the
// setup is complete, with false on "Not Now".
class AccountSetupPage : public QWidget {
 public:
  explicit AccountSetupPage(AccountService& account, QWidget* parent = nullptr);
  ~AccountSetupPage() override;

  bool isLoading() const { return loading_; }
  bool isBusy() const { return busy_; }
  bool isPrepared() const { return prepared_; }
  bool isEmailVerified() const { return emailVerified_; }
  // The key of the message shown for the last failure, if any.
  const std::optional<std::string>& errorKey() const { return errorKey_; }
  platform::ui::TextController& username() const { return *username_; }
  platform::ui::TextController& email() const { return *email_; }
  platform::ui::TextController& password() const { return *password_; }
  platform::ui::TextController& confirmation() const { return *confirmation_; }

 protected:
  bool event(QEvent* event) override;

 private:
  QCoro::Task<> loadProfile(bool prefill);
  QCoro::Task<> prepare();
  QCoro::Task<> finish();
  void primaryTapped();
  void checkUnchanged() const;
  bool validate();
  void entriesEdited();
  void close(bool result);
  void build();
  void refresh();

  AccountService& account_;
  std::string userId_;
  std::string token_;
  std::shared_ptr<platform::ui::TextController> username_ = std::make_shared<platform::ui::TextController>();
  std::shared_ptr<platform::ui::TextController> email_ = std::make_shared<platform::ui::TextController>();
  std::shared_ptr<platform::ui::TextController> password_ = std::make_shared<platform::ui::TextController>();
  std::shared_ptr<platform::ui::TextController> confirmation_ = std::make_shared<platform::ui::TextController>();
  platform::ListenerHandle usernameListener_;
  platform::ListenerHandle emailListener_;
  QString preparedUsername_;
  QString preparedEmail_;
  bool loading_ = true;
  bool busy_ = false;
  bool prepared_ = false;
  bool emailVerified_ = false;
  std::optional<std::string> errorKey_;

  common::LoadingSpinner* spinner_ = nullptr;
  QWidget* form_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* error_ = nullptr;
  QWidget* verifyBox_ = nullptr;
  QPushButton* primary_ = nullptr;
  QPushButton* notNow_ = nullptr;
  QPushButton* checkEmail_ = nullptr;
  common::DecoratedInput* usernameInput_ = nullptr;
  common::DecoratedInput* emailInput_ = nullptr;
  PasswordField* passwordInput_ = nullptr;
  PasswordField* confirmationInput_ = nullptr;
};

}  // namespace orvane::user_data
