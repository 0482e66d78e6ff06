#pragma once

#include <QRegularExpression>
#include <QString>
#include <QValidator>

#include "common/widgets/controls/number_input_normalizer.h"

class QLineEdit;

namespace orvane::user_data {

// The marker editor's number fields take typing from any keyboard layout
// (full-width digits, ideographic commas and full stops, decimal commas) and
// refuse a keystroke that would make the text an invalid number: each filter
// is given the value before and after the keystroke and returns the value the
// field keeps.

// Height and length fields: an optional minus, digits and at most two decimals.
inline constexpr const char* kDecimalEntryPattern = R"(^-?\d*(?:\.\d{0,2})?$)";
// The model rotation field: an optional minus and at most three digits.
inline constexpr const char* kRotationEntryPattern = R"(^-?\d{0,3}$)";

// Folds the new text to ASCII with "," as "."; keeps it when it is empty,
// "-", "." or "-." (so typing can go on) or matches the pattern, else keeps
// the old value.
class DecimalEntryFilter {
 public:
  explicit DecimalEntryFilter(const QString& pattern = QString::fromLatin1(kDecimalEntryPattern));
  common::TextEditValue operator()(const common::TextEditValue& before, const common::TextEditValue& edited) const;

 private:
  QRegularExpression pattern_;
};

// Folds the new text the same way and keeps it only when the pattern matches.
class PatternEntryFilter {
 public:
  explicit PatternEntryFilter(const QString& pattern);
  common::TextEditValue operator()(const common::TextEditValue& before, const common::TextEditValue& edited) const;

 private:
  QRegularExpression pattern_;
};

// Runs a line edit's keystrokes through an entry filter: a refused edit is
// invalid (the text stays), a folded one replaces the typed text.
class EntryFilterValidator final : public QValidator {
 public:
  EntryFilterValidator(common::TextInputFilter filter, QLineEdit* edit);
  State validate(QString& input, int& position) const override;

 private:
  common::TextInputFilter filter_;
  QString accepted_;
};

}  // namespace orvane::user_data
