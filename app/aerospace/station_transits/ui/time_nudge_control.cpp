/*
 * Lays out a row with a label, a minus button, the signed offset and a plus button, and a hint
 * under it. Everything is fixed at construction from the given value; a click computes the
 * neighbouring value and hands it to the owner's callback, leaving the shown text as it was.
 */
#include "aerospace/station_transits/ui/time_nudge_control.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_controls.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {
namespace {

QToolButton* stepButton(const char* icon, const QColor& colour, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setAutoRaise(true);
  button->setIcon(platform::ui::materialQIcon(icon, colour, 26));
  button->setIconSize(QSize(26, 26));
  button->setFixedSize(30, 30);  // compact
  return button;
}

}  // namespace

double TimeNudgeControl::nudged(double valueSeconds, double step) {
  // A step past either end stops at the end: 9.95 with a step of 0.1 gives 10, and -10 with a step
  // of -0.1 stays at -10.
  return std::clamp(valueSeconds + step, -10.0, 10.0);
}

TimeNudgeControl::TimeNudgeControl(double valueSeconds, std::function<void(double)> onChange, QWidget* parent)
    : QWidget(parent) {
  setObjectName("timeNudgeControl");
  const auto catalogue = common::appLocalizationsOf(parent);
  const l10n::cards::Messages messages(*catalogue);
  const auto& colours = platform::ui::Theme::of(this).colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  auto* row = new QHBoxLayout();
  row->setSpacing(0);
  row->addWidget(common::themedLabel(QString::fromStdString(messages.mountTrackingTimeNudge()), this, 0.85, 400,
                                     colours.dimText, false),
                 1);
  minus_ = stepButton("remove_circle_outline", colours.accent, this);
  row->addWidget(minus_);
  char number[32];
  std::snprintf(number, sizeof number, "%.1f", valueSeconds);
  // The formatted number carries its own minus sign, so only the plus has to be added: 0.3 becomes
  // "+0.3" and -1.2 stays "-1.2".
  const std::string shown = (valueSeconds >= 0 ? "+" : "") + std::string(number);
  value_ = common::themedLabel(QString::fromStdString(messages.rocketAutoSeconds(shown)), this, 0.85, 700,
                               valueSeconds != 0 ? colours.text : colours.dimText, false);
  value_->setObjectName("timeNudgeValue");
  // A fixed width keeps the two buttons in place when the text changes length, as from "+0.0" to
  // "-10.0".
  value_->setFixedWidth(64);
  value_->setAlignment(Qt::AlignCenter);
  row->addWidget(value_);
  plus_ = stepButton("add_circle_outline", colours.accent, this);
  row->addWidget(plus_);
  column->addLayout(row);
  auto* hint = common::themedLabel(QString::fromStdString(messages.mountTrackingTimeNudgeHint()), this, 0.85, 400,
                                   colours.dimText);
  column->addWidget(hint);
  // Both handlers hold the value given at construction. Built with 1.0, minus reports 0.9 on every
  // click until the control is built anew, so the owner must rebuild it for steps to add up.
  connect(minus_, &QToolButton::clicked, this, [onChange, valueSeconds] { onChange(nudged(valueSeconds, -0.1)); });
  connect(plus_, &QToolButton::clicked, this, [onChange, valueSeconds] { onChange(nudged(valueSeconds, 0.1)); });
}

QString TimeNudgeControl::valueText() const { return value_->text(); }
QColor TimeNudgeControl::valueColour() const { return value_->palette().color(QPalette::WindowText); }

}  // namespace orvane::aerospace
