#pragma once

#include <qcoro/qcorotask.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace orvane::user_data {

class AccountService;
class EmailFieldController;
class FormTextField;

// The route name of the registration form for pages that open it by name.
inline constexpr const char* kRegisterRouteName = "account.register";

// The signed-out account page's registration form: username, e-mail (made
// plain as it is typed, with a typo correction or the domains of common mail
// providers offered), password twice, the e-mail preferences and "Register",
// which asks to confirm username and e-mail before the account is created.
// It validates only on submit, on a suggestion tap and on password changes.
class RegistrationForm : public QWidget {
  Q_OBJECT

 public:
  // `extraSection`, when given, builds the section of other ways to sign in
  // under a divider.
  explicit RegistrationForm(AccountService& account, std::function<QWidget*(bool enabled)> extraSection = {},
                            QWidget* parent = nullptr);

  FormTextField* usernameField() const { return username_; }
  FormTextField* emailField() const { return email_; }
  FormTextField* passwordField() const { return password_; }
  FormTextField* confirmationField() const { return confirmation_; }
  QLabel* normalisedNotice() const { return notice_; }
  // The typo chip, or the domain chips, for the e-mail text (hidden when none).
  QPushButton* typoChip() const { return typoChip_; }
  std::vector<QPushButton*> domainChips() const;
  QCheckBox* newsCheck() const { return news_; }
  QComboBox* emailLanguagePicker() const { return language_; }
  QPushButton* registerButton() const { return register_; }
  bool isBusy() const { return busy_; }
  const QTimer& noticeTimer() const { return noticeTimer_; }

  // Validates every field; true when all pass.
  bool validateForm();
  // Normalises the address, validates, confirms and registers.
  QCoro::Task<> submit();

 protected:
  bool event(QEvent* event) override;

 private:
  void build();
  void showSuggestions();
  void putEmail(const QString& email);
  void showNormalisedNotice();
  void setBusy(bool busy);

  AccountService& account_;
  std::function<QWidget*(bool enabled)> extraSection_;
  bool busy_ = false;
  QTimer noticeTimer_;
  FormTextField* username_ = nullptr;
  EmailFieldController* emailInput_ = nullptr;
  FormTextField* email_ = nullptr;
  QLabel* notice_ = nullptr;
  QPushButton* typoChip_ = nullptr;
  QWidget* domainRow_ = nullptr;
  QWidget* domainScroll_ = nullptr;
  FormTextField* password_ = nullptr;
  FormTextField* confirmation_ = nullptr;
  QCheckBox* news_ = nullptr;
  QComboBox* language_ = nullptr;
  QPushButton* register_ = nullptr;
  QWidget* extra_ = nullptr;
};

}  // namespace orvane::user_data
