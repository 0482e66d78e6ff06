/*
 * Lays out a reminder row of icon, text and button, with everything it shows fixed in the
 * constructor. The manualFocus flag only picks the icon colour, and a click on the button runs the
 * caller's callback. The row keeps just the button pointer, for its accessor.
 */
#include "planning/exposure/timelapse/ui/focus_reminder_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

FocusReminderRow::FocusReminderRow(bool manualFocus, std::function<void()> onPreview, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("focusReminderRow"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  const l10n::cards::Messages texts(*common::appLocalizationsOf(parent));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 0, 0, 0);
  auto* icon = new QLabel(platform::ui::materialIcon("center_focus_strong"), this);
  icon->setObjectName(QStringLiteral("focusReminderIcon"));
  icon->setFont(platform::ui::materialIconFont(theme.textSize(1.3)));
  const QColor color = manualFocus ? theme.colors().dimText : theme.colors().statusCaution;
  icon->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
  auto* text = new QLabel(QString::fromStdString(texts.adaptiveTlCheckFocus()), this);
  text->setWordWrap(true);
  preview_ = new QPushButton(QString::fromStdString(texts.adaptiveTlPreview()), this);
  preview_->setObjectName(QStringLiteral("focusPreviewButton"));
  preview_->setFlat(true);
  preview_->setStyleSheet(QStringLiteral("color: %1;").arg(theme.colors().accent.name()));
  // An empty callback is left unconnected, because calling an empty std::function would throw; the
  // button then shows but does nothing. With this as context, the connection ends with the row.
  if (onPreview) QObject::connect(preview_, &QPushButton::clicked, this, std::move(onPreview));
  row->addWidget(icon);
  row->addWidget(text, 1);
  row->addWidget(preview_);
}

}  // namespace orvane::planning
