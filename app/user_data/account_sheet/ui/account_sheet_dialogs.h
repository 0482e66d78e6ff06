#pragma once

#include <qcoro/qcorotask.h>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "user_data/account_sheet/account_sheet_view.h"

namespace orvane::user_data {

// The account sheet's dialogs, each opened above `context` and answered by
// its buttons; dismissing one answers as its cancel button.

// Confirm Account Details: true only for "account_register_confirm_action".
QCoro::Task<bool> showSignUpConfirmDialog(const QWidget* context, QString username, QString email);
// Sync Now: none for cancel, false for Sync Changes, true for Full Sync.
QCoro::Task<std::optional<bool>> showSyncChoiceDialog(const QWidget* context);
// Reset Markers From Server?: true for "action_reset".
QCoro::Task<bool> showMarkerResetDialog(const QWidget* context);
// Delete account?: true for the delete button, which waits for "DELETE".
QCoro::Task<bool> showAccountDeleteDialog(const QWidget* context);
// "Why sync failed": the failure detail with "Copy" (to the clipboard as
// plain text, then the dialog closes) and "Close".
QCoro::Task<> showSyncFailureDialog(const QWidget* context, QString detail);

// A dialog of the sheet with one text field and a save or send button, shown
// by the account sheet's password reset and profile changes; its state is the
// AccountFieldDialog that the actions work on.
class AccountFieldDialogPage : public QWidget {
  Q_OBJECT

 public:
  // The dialog's texts, read by the view that opens it (the dialog has no
  // messages of its own until it is placed). The last three serve the
  // password reset's sent view: its button, its hint and the text naming the
  // account the link went to.
  struct Texts {
    QString title{};
    QString fieldLabel{};
    QString hint{};
    QString action{};
    QString doneAction{};
    QString sentHint{};
    std::function<QString(const PasswordResetTarget&)> sentText{};
  };
  using Submit = std::function<void(std::shared_ptr<AccountFieldDialog>)>;

  AccountFieldDialogPage(Texts texts, QString initialText, Submit submit, QWidget* parent = nullptr);
  ~AccountFieldDialogPage() override;

  std::shared_ptr<AccountFieldDialog> state() const { return state_; }
  QLineEdit* field() const { return field_; }
  QPushButton* actionButton() const { return action_; }
  QLabel* errorLabel() const { return error_; }
  // Shows the state: busy, error, and the sent view once a reset target is known.
  void showState();

 private:
  class State;
  void runSubmit();

  Texts texts_;
  std::shared_ptr<State> stateImpl_;
  std::shared_ptr<AccountFieldDialog> state_;
  Submit onSubmit_;
  QWidget* form_ = nullptr;
  QWidget* sent_ = nullptr;
  QLabel* sentText_ = nullptr;
  QLineEdit* field_ = nullptr;
  QLabel* error_ = nullptr;
  QPushButton* action_ = nullptr;
};

// Opens an AccountFieldDialogPage above `context`; completes when it closes.
QCoro::Task<> showAccountFieldDialog(const QWidget* context, AccountFieldDialogPage::Texts texts,
                                     QString initialText, AccountFieldDialogPage::Submit submit);

}  // namespace orvane::user_data
