/*
 * Builds a switch with a title and hint, and under it a box holding a drop-down of lead times.
 * Flipping the switch first updates the row through setEnabledView and then tells the owner, while
 * choosing a lead time passes its minutes straight to the owner. The constructor sets everything
 * up; setEnabledView alone decides whether the box shows.
 */
#include "home/shot_calendar/ui/shot_reminder_row.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "common/l10n/message_lookup.h"
#include "common/l10n/view_message.h"
#include "common/widgets/device/device_panels.h"
#include "home/shot_calendar/ui/shot_reminder_lead_picker.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/theme.h"

namespace orvane::home {

ShotReminderRow::ShotReminderRow(bool enabled, int leadMinutes, std::function<void(bool)> onToggle,
                                 std::function<void(int minutes)> onLeadChanged, bool available, QWidget* parent)
    : QWidget(parent), available_(available) {
  setObjectName(QStringLiteral("shotReminderRow"));
  const platform::ui::Theme& theme = platform::ui::Theme::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);

  auto* switchRow = new QHBoxLayout;
  switchRow->setSpacing(10);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* title = new QLabel(common::viewMessage(this, "save_shot_add_reminder"), this);
  title->setFont(theme.font(1.0, 600));
  const l10n::viviz::Messages messages(*common::appMessagesOf(this));
  auto* hint = hint_ = new QLabel(
      QString::fromStdString(available ? messages.skyReminderLocalHint() : messages.skyReminderUnavailable()), this);
  hint->setFont(theme.font(0.78));
  hint->setWordWrap(true);
  hint->setStyleSheet(QStringLiteral("color:%1;").arg(theme.colors().dimText.name(QColor::HexArgb)));
  texts->addWidget(title);
  texts->addWidget(hint);
  switchRow->addLayout(texts, 1);
  switch_ = new common::CompactSwitch(
      enabled,
      [this, onToggle = std::move(onToggle)](bool on) {
        // The row changes before the owner hears of it, so a callback that looks at the row finds
        // the new state.
        setEnabledView(on);
        onToggle(on);
      },
      this);
  switch_->setEnabled(available);
  switchRow->addWidget(switch_, 0, Qt::AlignVCenter);
  column->addLayout(switchRow);

  leadBox_ = new QWidget(this);
  auto* leadColumn = new QVBoxLayout(leadBox_);
  leadColumn->setContentsMargins(0, 0, 0, 0);
  leadColumn->setSpacing(2);
  auto* caption = new QLabel(common::viewMessage(this, "sky_reminder_advance"), leadBox_);
  caption->setFont(theme.font(0.72, 500));
  // Copies the hint's dimmed colour, so the hint has to be styled before this point.
  caption->setStyleSheet(hint->styleSheet());
  leadColumn->addWidget(caption);
  lead_ = new QComboBox(leadBox_);
  lead_->setAccessibleName(caption->text());
  lead_->setFont(theme.font(0.92));
  const auto& colors = theme.colors();
  lead_->setStyleSheet(QStringLiteral("QComboBox{background:%1;color:%2;border:1px solid %3;border-radius:10px;"
                                      "padding:6px 10px;}QComboBox::drop-down{border:none;width:24px;}")
                           .arg(colors.surface.name(QColor::HexArgb), colors.text.name(QColor::HexArgb),
                                colors.border.name(QColor::HexArgb)));
  // Each entry carries its minutes as item data; the lookup below and the callback work with that
  // number, not with the label.
  for (const int minutes : standardShotReminderLeads()) lead_->addItem(shotReminderLeadLabel(this, minutes), minutes);
  const int current = lead_->findData(leadMinutes);
  // findData answers -1 for a lead that is not in the list, and the first entry, the longest lead,
  // is then shown. The owner is not called for this, since activated fires only when the user
  // picks an entry.
  lead_->setCurrentIndex(current >= 0 ? current : 0);
  connect(lead_, &QComboBox::activated, this, [this, onLeadChanged = std::move(onLeadChanged)](int index) {
    if (index >= 0) onLeadChanged(lead_->itemData(index).toInt());
  });
  leadColumn->addWidget(lead_);
  column->addWidget(leadBox_);
  // Comes last because it touches both the switch and the lead box, which must exist by now.
  setEnabledView(enabled);
}

void ShotReminderRow::setEnabledView(bool enabled) {
  switch_->setOn(enabled);
  leadBox_->setVisible(enabled && available_);
}

}  // namespace orvane::home
