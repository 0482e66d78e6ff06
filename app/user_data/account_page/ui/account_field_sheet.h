#pragma once

#include <qcoro/qcorotask.h>

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "user_data/account_page/account_page_config.h"
#include "user_data/account_sheet/account_sheet_view.h"

class QLabel;

namespace orvane::user_data {

class AccountTextField;
class PrimaryActionButton;

// What a sheet with one text field shows: the profile sheets (username,
// email) and the password reset, whose sent view names the account the link
// went to.
struct AccountFieldSheetContent {
  QString title{};
  QString fieldLabel{};
  QString initialText{};
  // Above the field (the reset's explanation) and below it (the email's).
  QString hintAbove{};
  QString hintBelow{};
  QString action{};
  bool identifier = false;
  bool emailKeyboard = false;
  // The sent view, once the state has a target.
  QString sentHint{};
  QString doneAction{};
  std::function<QString(const PasswordResetTarget&)> sentText{};
};

// The content of such a sheet. Its button and the field's submit run
// `submit` with the sheet's state (AccountFieldDialog), which the account
// actions work on; the state answers isShown() only while the sheet is open.
class AccountFieldSheet : public QWidget {
  Q_OBJECT

 public:
  using Submit = std::function<void(std::shared_ptr<AccountFieldDialog>)>;

  AccountFieldSheet(const AccountPageConfig& config, AccountFieldSheetContent content, Submit submit,
                    QWidget* parent = nullptr);
  ~AccountFieldSheet() override;

  std::shared_ptr<AccountFieldDialog> state() const { return state_; }
  AccountTextField* field() const { return field_; }
  PrimaryActionButton* actionButton() const { return action_; }
  PrimaryActionButton* doneButton() const { return done_; }
  QLabel* errorLabel() const { return error_; }
  QWidget* sentView() const { return sent_; }
  // Shows the state: busy, the error, and the sent view once there is a target.
  void showState();

 private:
  class State;
  void runSubmit();

  AccountPageConfig config_;
  AccountFieldSheetContent content_;
  Submit submit_;
  std::shared_ptr<State> stateImpl_;
  std::shared_ptr<AccountFieldDialog> state_;
  QWidget* form_ = nullptr;
  QWidget* sent_ = nullptr;
  QWidget* notice_ = nullptr;
  AccountTextField* field_ = nullptr;
  QLabel* error_ = nullptr;
  PrimaryActionButton* action_ = nullptr;
  PrimaryActionButton* done_ = nullptr;
};

// Opens an AccountFieldSheet as a bottom sheet from `context`; completes when
// it has closed.
QCoro::Task<> showAccountFieldSheet(const QWidget* context, AccountPageConfig config, AccountFieldSheetContent content,
                                    AccountFieldSheet::Submit submit);

}  // namespace orvane::user_data
