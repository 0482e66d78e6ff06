#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace orvane::user_data {

// The keyboard a text field asks for.
enum class KeyboardKind { text, multiline, signedDecimal };

// A filled text field whose label always floats above the input. The hint
// (when given) shows in the muted colour at 72 % opacity while the field is
// empty. One line gives a line edit, more a text box of that many lines.
// Every change of the text calls `onChanged`.
class LabelledTextField : public QWidget {
 public:
  struct Params {
    QString text{};
    QString label{};
    std::optional<QString> hint{};
    std::function<void(const QString& text)> onChanged{};
    // None: plain text for one line, multi-line text for more.
    std::optional<KeyboardKind> keyboard{};
    // The characters a one-line field accepts, as one regular-expression
    // class such as "[-0-9.]"; others are not typed in. None: any.
    std::optional<QString> allowedCharacters{};
    int lines = 1;
  };

  explicit LabelledTextField(Params params, QWidget* parent = nullptr);

  QString text() const;
  void setHint(const std::optional<QString>& hint);
  KeyboardKind keyboard() const { return keyboard_; }
  QLabel* label() const { return label_; }
  // The input: the line edit of a one-line field (else nullptr) or the text
  // box of a multi-line one (else nullptr).
  QLineEdit* lineEdit() const { return line_; }
  QPlainTextEdit* textEdit() const { return box_; }

 private:
  KeyboardKind keyboard_;
  QLabel* label_ = nullptr;
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* box_ = nullptr;
};

}  // namespace orvane::user_data
