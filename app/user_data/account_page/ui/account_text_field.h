#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "user_data/account_page/account_page_config.h"

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace orvane::user_data {

// The choices of an AccountTextField.
struct AccountTextFieldOptions {
  QString label{};
  // Hides the text until the visibility button reveals it.
  bool obscure = false;
  // A user name or address: no autocorrection, the email keyboard unless
  // another is asked for.
  bool identifier = false;
  bool emailKeyboard = false;
  // Enter moves to the next field instead of submitting.
  bool actionNext = false;
  std::function<void(const QString&)> onChanged{};
  // The error for the trimmed text, none when it is valid. Without one an
  // empty text is "Required".
  std::function<std::optional<QString>(const QString&)> validator{};
  std::function<void()> onSubmitted{};
};

// The account pages' single-line text field: a floating label over a filled,
// bordered input (accent while focused, error colour while it shows an
// error), a clear button while it holds text and, for obscure fields, a
// button that shows and hides the text. The error stands below the box.
class AccountTextField : public QWidget {
 public:
  AccountTextField(const AccountPageConfig& config, AccountTextFieldOptions options, QWidget* parent = nullptr);

  QLineEdit* input() const { return input_; }
  QString text() const;
  void setText(const QString& text);
  // Runs the check on the trimmed text and shows its error; true when valid.
  bool validate();
  std::optional<QString> error() const { return error_; }
  // Whether an obscure field shows its text.
  bool revealed() const { return revealed_; }
  QAbstractButton* clearButton() const { return clear_; }
  QAbstractButton* visibilityButton() const { return visibility_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showTrailing();
  void setRevealed(bool revealed);

  AccountPalette palette_;
  AccountTextFieldOptions options_;
  QString required_;
  QWidget* box_ = nullptr;
  QLabel* label_ = nullptr;
  QLineEdit* input_ = nullptr;
  QAbstractButton* clear_ = nullptr;
  QAbstractButton* visibility_ = nullptr;
  QLabel* errorLabel_ = nullptr;
  std::optional<QString> error_;
  bool revealed_ = false;
};

}  // namespace orvane::user_data
