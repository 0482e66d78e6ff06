/*
 * Builds the whole bar from one inputs struct in the constructor: an optional message, then a
 * button whose icon or spinner and text are child widgets in a layout of its own. Whether an
 * action is given decides the enabled state, the ink colour and the click connection alike. The
 * class has no setters, so a new message, label or busy state means a new bar. The paint handler
 * adds just the line along the top edge.
 */
#include "planning/exposure/timelapse/ui/panel_action_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/widgets/controls/loading_spinner.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

PanelActionBar::PanelActionBar(PanelActionBarInputs inputs, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("panelActionBar"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 10, 16, 12);
  column->setSpacing(8);
  if (inputs.message) {
    message_ = new QLabel(QString::fromStdString(*inputs.message), this);
    message_->setObjectName(QStringLiteral("panelActionMessage"));
    message_->setWordWrap(true);
    message_->setAlignment(Qt::AlignCenter);
    const QColor color = inputs.warning ? colors.statusBad : colors.statusCaution;
    message_->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    column->addWidget(message_);
  }
  button_ = new QPushButton(this);
  button_->setObjectName(QStringLiteral("panelActionButton"));
  button_->setFixedHeight(50);
  button_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The action alone decides this: busy swaps the icon for a spinner but leaves the button
  // clickable, so a caller that wants no clicks while busy must pass no action.
  button_->setEnabled(static_cast<bool>(inputs.action));
  button_->setStyleSheet(
      QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 12px; font-weight: 600; }"
                     "QPushButton:disabled { background: %3; color: %4; }")
          .arg(colors.accent.name(), colors.accentInk.name(), colors.surfaceAlt.name(), colors.dimText.name()));
  auto* content = new QHBoxLayout(button_);
  content->setContentsMargins(12, 0, 12, 0);
  // This stretch and the one after the label share the spare width equally, which keeps the icon
  // and text centred.
  content->addStretch(1);
  const QColor ink = inputs.action ? colors.accentInk : colors.dimText;
  if (inputs.busy) {
    auto* spinner = new common::LoadingSpinner(18, 2, ink, button_);
    spinner->setObjectName(QStringLiteral("panelActionBusy"));
    content->addWidget(spinner);
  } else {
    auto* icon = new QLabel(platform::ui::materialIcon("photo_camera"), button_);
    icon->setObjectName(QStringLiteral("panelActionIcon"));
    icon->setFont(platform::ui::materialIconFont(theme.textSize(1.2)));
    icon->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(ink.name()));
    content->addWidget(icon);
  }
  auto* label = new QLabel(QString::fromStdString(inputs.label), button_);
  label->setObjectName(QStringLiteral("panelActionLabel"));
  label->setFont(theme.font(1.0, 600));
  label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(ink.name()));
  content->addWidget(label);
  content->addStretch(1);
  // The button's own text is empty, as the visible text sits in a child label, so assistive tools
  // need the name set here.
  button_->setAccessibleName(label->text());
  column->addWidget(button_);
  // The move comes last because the enabled state and the ink above still test inputs.action.
  if (inputs.action) QObject::connect(button_, &QPushButton::clicked, this, std::move(inputs.action));
}

void PanelActionBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(platform::ui::Theme::of(this).colors().border);
  painter.drawLine(0, 0, width(), 0);
}

}  // namespace orvane::planning
