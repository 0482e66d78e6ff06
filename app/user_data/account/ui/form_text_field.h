#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QAction;

namespace orvane::user_data {

// One labelled single-line input of the account forms with its error line:
// a clear button while it holds text, and for an obscure field a button that
// shows or hides the text (hidden at first). The field validates only when
// asked: the validator gets the text trimmed; without one an empty text is
// "Required" ("text_required").
class FormTextField : public QWidget {
  Q_OBJECT

 public:
  using Validator = std::function<std::optional<QString>(const QString& trimmed)>;

  // `input`, when given, is the line edit to use (the field takes it).
  FormTextField(const QString& label, bool obscure, QLineEdit* input = nullptr, QWidget* parent = nullptr);

  QLineEdit* input() const { return input_; }
  QString text() const { return input_->text(); }
  // Puts `text` in with the cursor at its end.
  void setText(const QString& text);
  void setValidator(Validator validator) { validator_ = std::move(validator); }
  // Runs the validator and shows its error; true when there is none.
  bool validate();
  // The error shown, empty when none.
  QString error() const { return error_->isVisible() ? error_->text() : QString(); }
  void clearError();
  bool isRevealed() const { return input_->echoMode() == QLineEdit::Normal; }

 signals:
  // The user changed the text (typing or the clear button).
  void edited(const QString& text);
  // Return was pressed in the field.
  void submitted();

 private:
  void updateButtons();

  QLineEdit* input_;
  QLabel* error_;
  QAction* clear_ = nullptr;
  QAction* reveal_ = nullptr;
  bool obscure_;
  Validator validator_;
};

}  // namespace orvane::user_data
