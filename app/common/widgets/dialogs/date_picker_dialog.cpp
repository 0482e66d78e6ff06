/*
 * Shows a themed month calendar in a dialog and turns the answer back into a date. The panel
 * closes itself through closeSheetOrPop with ISO text or null, and that JSON value travels through
 * the dialog's task to the waiting coroutine, which parses it. Colours are read from the theme
 * when the panel is built and again whenever the theme changes.
 */
#include "common/widgets/dialogs/date_picker_dialog.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QPainter>
#include <QTextCharFormat>
#include <QVBoxLayout>
#include <algorithm>

#include "common/widgets/dialogs/app_dialogs.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/controls/box_decoration.h"
#include "common/widgets/device/device_buttons.h"
#include "common/widgets/controls/view_text.h"
#include "platform/ui/theme.h"

namespace orvane::common::inline widgets {

using platform::ui::Theme;

namespace {

// With the padding as large as the radius, the contents stay clear of the rounded corners.
constexpr double kRadius = 16.0;
constexpr int kPadding = 16;

}  // namespace

DatePickerPanel::DatePickerPanel(QDate initial, QDate first, QDate last, QString cancelLabel, QString doneLabel,
                                 QWidget* parent)
    : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  layout->setSpacing(12);
  calendar_ = new QCalendarWidget;
  calendar_->setDateRange(first, last);
  // std::clamp needs its lower bound not above its upper one, so a last date before first is
  // raised to first. With first 10 May and last 1 May, every initial date becomes 10 May.
  calendar_->setSelectedDate(std::clamp(initial, first, std::max(first, last)));
  calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calendar_->setGridVisible(false);
  layout->addWidget(calendar_, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  // No result is given, so the default null goes out, which the waiting coroutine reads as no
  // date.
  cancel_ = new OutlinedPillButton("close", std::move(cancelLabel), [this] { closeSheetOrPop(this); },
                                   false, Theme::of(this).colors().dimText);
  // The selection is read when the button is pressed, not when it is built. It leaves as ISO text,
  // such as "2024-05-10", because the result has to be a JSON value.
  done_ = new OutlinedPillButton(
      "check", std::move(doneLabel),
      [this] { closeSheetOrPop(this, calendar_->selectedDate().toString(Qt::ISODate).toStdString()); }, false);
  buttons->addWidget(cancel_);
  buttons->addWidget(done_);
  // Adding the row to the panel's layout also makes the panel the parent of both buttons, which
  // then are deleted with it.
  layout->addLayout(buttons);
  Theme::repaintOnChange(this, [this] { restyle(); });
  // The first colouring is done here; the callback above serves later theme changes.
  restyle();
}

// Starts from the calendar's present palette and replaces the listed roles, so the other roles
// keep their colours. It must run after calendar_ is created.
void DatePickerPanel::restyle() {
  const auto& colors = Theme::of(this).colors();
  QPalette palette = calendar_->palette();
  palette.setColor(QPalette::Base, colors.surface);
  palette.setColor(QPalette::AlternateBase, colors.surfaceAlt);
  palette.setColor(QPalette::Window, colors.surface);
  palette.setColor(QPalette::Text, colors.text);
  palette.setColor(QPalette::WindowText, colors.text);
  palette.setColor(QPalette::ButtonText, colors.text);
  palette.setColor(QPalette::Button, colors.surfaceAlt);
  palette.setColor(QPalette::Highlight, colors.accent);
  palette.setColor(QPalette::HighlightedText, colors.accentInk);
  // Setting Text without a group above covers the disabled group as well, so this line has to come
  // after it or the dim colour would be lost.
  palette.setColor(QPalette::Disabled, QPalette::Text, colors.dimText);
  calendar_->setPalette(palette);
  calendar_->setFont(Theme::of(this).font(1.0));
  // Weekends in the text colour too: the toolkit's red reads as an error.
  QTextCharFormat weekend;
  weekend.setForeground(colors.text);
  calendar_->setWeekdayTextFormat(Qt::Saturday, weekend);
  calendar_->setWeekdayTextFormat(Qt::Sunday, weekend);
  update();
}

// The calendar and the buttons are child widgets and paint over this box.
void DatePickerPanel::paintEvent(QPaintEvent*) {
  const auto& colors = Theme::of(this).colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintBorderedBox(painter, rect(), colors.surface, colors.border, kRadius);
}

QCoro::Task<std::optional<QDate>> showDatePickerDialog(const QWidget* context, QDate initial, QDate first,
                                                       QDate last) {
  // The page is built before it is placed: its texts come from the caller's side.
  const QString cancelLabel = viewMessage(context, "action_cancel");
  const QString doneLabel = viewMessage(context, "action_done");
  // The builder copies the dates and labels, so it does not depend on this function's variables
  // when it is run.
  PageBuilder builder = [=] { return new DatePickerPanel(initial, first, last, cancelLabel, doneLabel); };
  QCoro::Task<nlohmann::json> shown = showAdaptiveDialog(std::move(builder), context, true);
  const nlohmann::json result = co_await std::move(shown);
  // Cancel and dismissal carry no string, so they end here without a date.
  if (!result.is_string()) co_return std::nullopt;
  const QDate picked = QDate::fromString(QString::fromStdString(result.get<std::string>()), Qt::ISODate);
  // Text that does not parse gives an invalid QDate, which is reported as none and never handed to
  // the caller.
  co_return picked.isValid() ? std::optional<QDate>(picked) : std::nullopt;
}

}  // namespace orvane::common::widgets
