#pragma once

#include <QRegularExpression>
#include <QString>
#include <functional>

namespace orvane::common::inline widgets {

// A text input's value: its text and the cursor position (characters).
struct TextEditValue {
  QString text;
  int cursor = 0;

  bool operator==(const TextEditValue&) const = default;
};

// A filter that an edit passes through before it reaches the input: given the
// value before the edit and the edited value, returns the value to keep.
using TextInputFilter = std::function<TextEditValue(const TextEditValue& before, const TextEditValue& edited)>;

// The text with full-width and ideographic digits, signs and separators
// written as ASCII, and decimal commas as points ("１２，５" -> "12.5"). The
// length never changes.
QString normalizeNumberInput(const QString& text);

// The filter form of normalizeNumberInput: the edit passes unchanged when
// nothing needed mapping, else its text is replaced and its cursor kept.
TextEditValue numberInputNormalizer(const TextEditValue& before, const TextEditValue& edited);

// A filter that drops every character not matching `allowed` (a one-character
// class such as "[0-9.]"), moving the cursor back over what it dropped.
TextInputFilter allowCharactersFilter(const QString& allowed);

// The number fields' usual filters: the normalizer, then digits and the point
// (and the minus sign when `allowSign`).
std::vector<TextInputFilter> numericInputFilters(bool allowSign);

// Runs `edited` through each of `filters` in order.
TextEditValue applyInputFilters(const std::vector<TextInputFilter>& filters, const TextEditValue& before,
                                TextEditValue edited);

}  // namespace orvane::common::widgets
