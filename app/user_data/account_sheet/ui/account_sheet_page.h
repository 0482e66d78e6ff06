#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/core/listener_handle.h"
#include "user_data/account_sheet/account_sheet_backend.h"
#include "user_data/account_sheet/account_sheet_view.h"

class QVBoxLayout;

namespace orvane::user_data {

// The page of the account sheet's route.
inline constexpr const char* kAccountSheetRouteName = "user_data.account";

// The account sheet: signed out, the sign-up form with the way to a password
// reset; signed in, the account with its profile changes, email preferences,
// the sync section, sign-out and deletion. Its controls run the account
// sheet's actions (account_sheet_actions.h) on `backend`, which must outlive
// the page. Texts are read when the page is first shown.
class AccountSheetPage : public QWidget {
  Q_OBJECT

 public:
  explicit AccountSheetPage(AccountSheetBackend& backend, QWidget* parent = nullptr);
  ~AccountSheetPage() override;

  // The state the actions work on.
  std::shared_ptr<AccountSheetView> view() const { return view_; }

  // The controls, for the sheet's tests (null before the page was shown).
  QWidget* signUpForm() const { return signUpForm_; }
  QWidget* accountDetails() const { return details_; }
  QLineEdit* usernameField() const { return username_; }
  QLineEdit* emailField() const { return email_; }
  QLineEdit* passwordField() const { return password_; }
  QLineEdit* confirmPasswordField() const { return confirm_; }
  QPushButton* registerButton() const { return register_; }
  QPushButton* forgotPasswordButton() const { return forgot_; }
  QPushButton* syncNowButton() const { return syncNow_; }
  QPushButton* resetMarkersButton() const { return resetMarkers_; }
  QPushButton* syncFailureButton() const { return syncFailure_; }
  QPushButton* signOutButton() const { return signOut_; }
  QPushButton* deleteButton() const { return delete_; }
  QPushButton* changeEmailButton() const { return changeEmail_; }
  QPushButton* changeUsernameButton() const { return changeUsername_; }
  QCheckBox* newsSwitch() const { return news_; }
  QComboBox* emailLanguagePicker() const { return language_; }
  QLabel* syncStatusLabel() const { return syncStatus_; }

 protected:
  bool event(QEvent* event) override;

 private:
  class View;
  friend class View;

  void build();
  QWidget* buildSignUpForm();
  QWidget* buildDetails();
  void refresh();
  bool validateSignUp();
  void openPasswordReset();
  void openEmailChange();
  void openUsernameChange();
  void fillLanguages(QComboBox* picker, const std::string& selected);
  QString text(const char* key) const;

  AccountSheetBackend& backend_;
  std::shared_ptr<View> viewImpl_;
  std::shared_ptr<AccountSheetView> view_;
  std::vector<platform::ListenerHandle> listeners_;

  QWidget* signUpForm_ = nullptr;
  QWidget* details_ = nullptr;
  QLineEdit* username_ = nullptr;
  QLineEdit* email_ = nullptr;
  QLineEdit* password_ = nullptr;
  QLineEdit* confirm_ = nullptr;
  QComboBox* signUpLanguage_ = nullptr;
  QCheckBox* signUpNews_ = nullptr;
  std::vector<QLabel*> fieldErrors_;
  QPushButton* register_ = nullptr;
  QPushButton* forgot_ = nullptr;

  QLabel* signedInAs_ = nullptr;
  QLabel* signedInEmail_ = nullptr;
  QPushButton* changeUsername_ = nullptr;
  QPushButton* changeEmail_ = nullptr;
  QCheckBox* news_ = nullptr;
  QComboBox* language_ = nullptr;
  QLabel* syncStatus_ = nullptr;
  QLabel* lastSync_ = nullptr;
  QPushButton* syncFailure_ = nullptr;
  QPushButton* syncNow_ = nullptr;
  QPushButton* resetMarkers_ = nullptr;
  QPushButton* signOut_ = nullptr;
  QPushButton* delete_ = nullptr;
};

}  // namespace orvane::user_data
