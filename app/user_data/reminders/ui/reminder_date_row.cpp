/*
 * Builds one tappable row of a reminder editor and turns mouse input into two callbacks. The row
 * keeps no date of its own: a tap or a click on the clear button only calls out, and the owner
 * then calls setDate, which decides the text, its colour and whether the clear button shows. A tap
 * is put together from a press and a release, with pressed_ carrying the state between the two
 * handlers.
 */
#include "user_data/reminders/ui/reminder_date_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/themed_controls.h"
#include "l10n/generated/cards_messages.h"
#include "l10n/generated/viviz_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"

namespace orvane::user_data {

using platform::ui::Theme;

namespace {

constexpr int kRowHeight = 52;
constexpr int kHorizontalPadding = 16;
constexpr int kIconSize = 20;
constexpr int kIconGap = 12;
constexpr int kClearIconSize = 18;
constexpr int kClearTarget = 32;
constexpr double kDateTextScale = 1.15;

}  // namespace

ReminderDateRow::ReminderDateRow(std::function<void()> pick, std::function<void()> clear, QWidget* parent)
    : QWidget(parent), pick_(std::move(pick)) {
  setObjectName(QStringLiteral("reminderDateRow"));
  setFixedHeight(kRowHeight);
  setCursor(Qt::PointingHandCursor);
  const Theme& theme = Theme::of(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kHorizontalPadding, 0, kHorizontalPadding, 0);
  row->setSpacing(0);
  row->addWidget(common::iconLabel("event", kIconSize, theme.colors().accent, this));
  row->addSpacing(kIconGap);
  date_ = common::themedLabel(QString(), this, kDateTextScale, 600, {}, false);
  date_->setObjectName(QStringLiteral("reminderDateText"));
  row->addWidget(date_, 1);
  clear_ = new QPushButton(platform::ui::materialIcon("clear"), this);
  clear_->setObjectName(QStringLiteral("reminderDateClear"));
  clear_->setFont(platform::ui::materialIconFont(kClearIconSize));
  clear_->setFlat(true);
  clear_->setMinimumSize(kClearTarget, kClearTarget);
  clear_->setCursor(Qt::PointingHandCursor);
  clear_->setToolTip(QString::fromStdString(l10n::cards::Messages(*common::appLocalizationsOf(this)).actionReset()));
  // The callback lives in this connection rather than in a member. It is tested first because
  // calling an empty std::function throws.
  connect(clear_, &QPushButton::clicked, this, [clear = std::move(clear)] {
    if (clear) clear();
  });
  row->addWidget(clear_);
  // Comes last because setDate works on both date_ and clear_.
  setDate(std::nullopt);
}

void ReminderDateRow::setDate(const std::optional<base::DateTime>& date) {
  const auto& colors = Theme::of(this).colors();
  QPalette palette = date_->palette();
  palette.setColor(QPalette::WindowText, date ? colors.text : colors.dimText);
  date_->setPalette(palette);
  date_->setText(QString::fromStdString(date ? common::formatDateWithWeekday(common::formatContextOf(this), *date)
                                             : l10n::viviz::Messages(*common::appMessagesOf(this)).reminderDateNext()));
  clear_->setVisible(date.has_value());
}

void ReminderDateRow::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  // Presses of other buttons stay unaccepted, so Qt passes them on to the parent widget.
  event->setAccepted(pressed_);
}

void ReminderDateRow::mouseReleaseEvent(QMouseEvent* event) {
  // The release must fall inside the row: pressed at y 20 and released at y 60, it lies outside
  // the 52 px height and picks nothing. pressed_ is reset before pick_ runs, so the callback finds
  // the row's state settled.
  const bool tapped = pressed_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (tapped && pick_) pick_();
}

}  // namespace orvane::user_data
