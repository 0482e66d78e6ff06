/*
 * Builds the number row of the override sheet and the reset button and note label that go with it.
 * A number reaches the row through setValue(), and typed text comes back through commit(), which
 * the field's editingFinished signal starts. Both write the text with the row's formatter, so
 * shown and typed numbers end up in the same form. The constructor must have run first, since it
 * creates the field and button that the other methods use unchecked.
 */
#include "map/selection/ui/override/override_value_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/l10n/view_message.h"
#include "map/selection/override/core/marker_override_fields.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::map {

using platform::ui::Theme;

// The connection is tied to parent, so the callback is dropped once parent is destroyed. An empty
// onReset gives a button that does nothing when clicked.
QToolButton* makeOverrideResetButton(QWidget* parent, std::function<void()> onReset) {
  auto* button = new QToolButton(parent);
  button->setObjectName("reset");
  button->setAutoRaise(true);
  button->setIcon(platform::ui::materialQIcon("restart_alt", Theme::of(parent).colors().dimText, 17));
  button->setIconSize(QSize(17, 17));
  button->setMinimumSize(28, 36);
  button->setToolTip(common::viewMessage(parent, "action_reset"));
  QObject::connect(button, &QToolButton::clicked, parent, [onReset = std::move(onReset)] {
    if (onReset) onReset();
  });
  return button;
}

QLabel* makeOverrideNote(const QString& text, Qt::Alignment alignment, QWidget* parent) {
  auto* note = new QLabel(text, parent);
  note->setObjectName("sheetNote");
  note->setWordWrap(true);
  note->setAlignment(alignment);
  QFont font = Theme::of(parent).font();
  font.setPointSizeF(11.5);
  note->setFont(font);
  QPalette palette = note->palette();
  palette.setColor(QPalette::WindowText, Theme::of(parent).colors().dimText);
  note->setPalette(palette);
  return note;
}

OverrideValueRow::OverrideValueRow(const char* identifier, Setup setup, QWidget* parent)
    : QWidget(parent), setup_(std::move(setup)) {
  setObjectName(identifier);
  const Theme& theme = Theme::of(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  auto* column = new QVBoxLayout();
  column->setSpacing(0);
  auto* label = new QLabel(setup_.label, this);
  label->setObjectName("label");
  QFont caption = theme.font(0.85);
  label->setFont(caption);
  QPalette dim = label->palette();
  dim.setColor(QPalette::WindowText, theme.colors().dimText);
  label->setPalette(dim);
  column->addWidget(label);
  auto* line = new QHBoxLayout();
  field_ = new QLineEdit(this);
  field_->setObjectName("field");
  field_->setAlignment(Qt::AlignLeft);
  line->addWidget(field_, 1);
  if (!setup_.unit.isEmpty()) {
    auto* unit = new QLabel(setup_.unit, this);
    unit->setObjectName("unit");
    unit->setFont(caption);
    unit->setPalette(dim);
    line->addWidget(unit);
  }
  column->addLayout(line);
  row->addLayout(column, 1);
  reset_ = makeOverrideResetButton(this, setup_.onReset);
  row->addWidget(reset_);
  connect(field_, &QLineEdit::editingFinished, this, [this] { commit(); });
}

// The number is kept even while the field has focus and its text is left alone. If the typed text
// then turns out unreadable, commit() falls back to this newer number.
void OverrideValueRow::setValue(double value) {
  value_ = value;
  if (!field_->hasFocus()) field_->setText(setup_.format ? setup_.format(value) : QString::number(value));
}

void OverrideValueRow::setEnabledRow(bool enabled) {
  field_->setEnabled(enabled);
  reset_->setEnabled(enabled);
}

// With a range of 0 to 100 and a value of 40, typing 250 shows and reports 100, while an empty
// field shows 40 again and reports nothing. The minimum must not exceed the maximum, as std::clamp
// requires.
void OverrideValueRow::commit() {
  const std::optional<double> typed = parseFieldNumber(field_->text().toStdString());
  const double value = std::clamp(typed.value_or(value_), setup_.minimum, setup_.maximum);
  field_->setText(setup_.format ? setup_.format(value) : QString::number(value));
  if (value != value_ && setup_.onChange) {
    // Stored before the callback runs, so value() read inside onChange already gives the new
    // number.
    value_ = value;
    setup_.onChange(value);
  }
}

}  // namespace orvane::map
