#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "common/widgets/controls/number_field.h"

namespace orvane::common::inline widgets {

// The parameters of a ToolTextInput.
struct ToolTextInputParams {
  // The label floating above the text.
  QString label{};
  // Text shown while the input is empty; when given, the clear button also shows on an empty input.
  std::optional<QString> hint{};
  // The first text of the input.
  QString initialText{};
  // Called without arguments on every change of the text (typed, scrubbed or cleared).
  std::function<void()> onChanged{};
  // A numeric input: scrubbable, and read-only until a second tap opens it.
  bool numeric = false;
  // Filters applied to typed (and scrubbed) texts; empty: none for plain text,
  // digits, point and sign for numeric input.
  std::vector<TextInputFilter> inputFormatters{};
};

// The underlined text input of the side panels with its label above the text.
// Plain text behaves as an ordinary input; numeric text behaves as a
// NumberField in text mode (arming taps, scrubbing, clear button).
class ToolTextInput : public QWidget {
 public:
  explicit ToolTextInput(ToolTextInputParams params, QWidget* parent = nullptr);

  NumberField* field() const { return field_; }
  // The input holding the text.
  QLineEdit* input() const { return field_->input(); }
  QString text() const { return field_->input()->text(); }

 private:
  NumberField* field_ = nullptr;
};

}  // namespace orvane::common::widgets
