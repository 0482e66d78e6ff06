/*
 * Decides keystroke by keystroke what a number field may hold. A filter first folds the edited
 * text, then returns either that or the value before the edit; EntryFilterValidator translates the
 * returned value into QValidator's states.
 */
#include "user_data/marker_editor/ui/numeric_entry_filters.h"

#include <QLineEdit>
#include <algorithm>

namespace orvane::user_data {

DecimalEntryFilter::DecimalEntryFilter(const QString& pattern) : pattern_(pattern) {}

common::TextEditValue DecimalEntryFilter::operator()(const common::TextEditValue& before,
                                                     const common::TextEditValue& edited) const {
  const common::TextEditValue folded = common::numberInputNormalizer(before, edited);
  const QString& text = folded.text;
  // The default pattern already matches these four; the list matters for a stricter pattern that
  // demands a digit. With the default, "12.34" edited to "12.345" has three decimals, so the old
  // value is returned.
  if (text.isEmpty() || text == QLatin1String("-") || text == QLatin1String(".") || text == QLatin1String("-.")) {
    return folded;
  }
  return pattern_.match(text).hasMatch() ? folded : before;
}

PatternEntryFilter::PatternEntryFilter(const QString& pattern) : pattern_(pattern) {}

common::TextEditValue PatternEntryFilter::operator()(const common::TextEditValue& before,
                                                     const common::TextEditValue& edited) const {
  const common::TextEditValue folded = common::numberInputNormalizer(before, edited);
  return pattern_.match(folded.text).hasMatch() ? folded : before;
}

EntryFilterValidator::EntryFilterValidator(common::TextInputFilter filter, QLineEdit* edit)
    : QValidator(edit), filter_(std::move(filter)), accepted_(edit->text()) {
  // The line edit holds the proposed text while it asks, so the text before
  // the keystroke is the last one it showed.
  connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { accepted_ = text; });
}

QValidator::State EntryFilterValidator::validate(QString& input, int& position) const {
  // A validator is not told the earlier cursor, so the old value gets one at its end.
  const common::TextEditValue before{accepted_, static_cast<int>(accepted_.size())};
  const common::TextEditValue kept = filter_(before, {input, position});
  // With "1" accepted, typing "1,5" yields "1.5", which equals neither text, so the input is
  // rewritten and accepted.
  if (kept.text == input) return Acceptable;
  if (kept.text == accepted_) return Invalid;
  input = kept.text;
  position = std::min(kept.cursor, static_cast<int>(input.size()));
  return Acceptable;
}

}  // namespace orvane::user_data
