/*
 * Builds the clock-time dialog and shows it in a sheet as an awaitable question. The initial time
 * is split into field texts, the user edits these, and Done reads them back together with the AM
 * or PM choice to work out a moment. The dialog itself knows only an answer callback.
 * pickTimeOfDay sets that callback to close the sheet with the moment as an integer, and turns the
 * sheet's result back into a local time.
 */
#include "camera/capture/ui/time_of_day_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "camera/capture/core/time_of_day_choice.h"
#include "camera/capture/ui/time_spinner_field.h"
#include "common/format/date_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/view_message.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/sheets/result_sheet.h"

namespace orvane::camera {

namespace {

// The AM and PM toggles: the selected half filled with the accent, the other
// dimmed, so the choice reads at a glance in every palette.
QString halfToggleStyle() {
  const common::ThemePalette& palette = common::currentPalette();
  // HexArgb keeps the alpha channel, which the plain colour name would drop.
  const auto css = [](common::ArgbColor color) { return common::toQColor(color).name(QColor::HexArgb); };
  // The checked rule follows the buttons' checked state, so choose() changes the look without
  // setting a new style.
  return QStringLiteral(
             "QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 6px; }"
             "QPushButton:checked { background: %4; color: %5; border-color: %4; font-weight: 600; }")
      .arg(css(palette.surfaceAlt), css(palette.dimText), css(palette.border), css(palette.accent),
           css(palette.accentInk));
}

}  // namespace

// The current time comes as a function because it is needed when Done is pressed, which may be
// long after the dialog was opened.
TimeOfDayDialog::TimeOfDayDialog(Texts texts, const base::DateTime& initial, bool use24HourClock,
                                 std::function<base::DateTime()> now,
                                 std::function<void(std::optional<base::DateTime>)> answer, QWidget* parent)
    : QWidget(parent), use24HourClock_(use24HourClock), answer_(std::move(answer)) {
  setObjectName(QStringLiteral("timeOfDayDialog"));
  const TimeOfDayFields fields = timeOfDayFields(initial, use24HourClock);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 16);
  auto* title = new QLabel(texts.title, this);
  QFont bold = title->font();
  bold.setPixelSize(16);
  bold.setWeight(QFont::Bold);
  title->setFont(bold);
  column->addWidget(title);

  auto* row = new QHBoxLayout;
  // Filling a field moves on to the next one.
  auto* seconds = new TimeSpinnerField(QString::fromStdString(fields.seconds), 59, {}, this);
  // The fields are created from last to first, since each callback captures the field that follows
  // it; the order on screen comes from the addWidget calls below.
  auto* minutes = new TimeSpinnerField(
      QString::fromStdString(fields.minutes), 59, [seconds] { seconds->edit()->setFocus(); }, this);
  auto* hours = new TimeSpinnerField(
      QString::fromStdString(fields.hours), timeOfDayHourMaximum(use24HourClock),
      [minutes] { minutes->edit()->setFocus(); }, this);
  hours->setObjectName("timeOfDayHours");
  minutes->setObjectName("timeOfDayMinutes");
  seconds->setObjectName("timeOfDaySeconds");
  hoursSpinner_ = hours;
  minutesSpinner_ = minutes;
  secondsSpinner_ = seconds;
  hours_ = hours->edit();
  minutes_ = minutes->edit();
  seconds_ = seconds->edit();
  row->addWidget(hours);
  row->addWidget(timeColonSeparator(this));
  row->addWidget(minutes);
  row->addWidget(timeColonSeparator(this));
  row->addWidget(seconds);
  // On the 24-hour clock both toggles stay null and pmSelected_ stays false, so choose() must not
  // be called there.
  if (!use24HourClock) {
    row->addSpacing(6);
    auto* halves = new QVBoxLayout;
    am_ = new QPushButton(QStringLiteral("AM"), this);
    pm_ = new QPushButton(QStringLiteral("PM"), this);
    for (QPushButton* half : {am_, pm_}) {
      half->setCheckable(true);
      half->setFixedSize(44, 32);
      half->setStyleSheet(halfToggleStyle());
      halves->addWidget(half);
    }
    // clicked comes from a click and not from setChecked, so choose() can set both buttons without
    // calling itself again.
    connect(am_, &QPushButton::clicked, this, [this] { choose(false); });
    connect(pm_, &QPushButton::clicked, this, [this] { choose(true); });
    // Needs both buttons to exist, so it follows the loop that sets them up.
    choose(fields.pm);
    row->addLayout(halves);
  }
  row->addStretch(1);
  column->addLayout(row);

  auto* actions = new QHBoxLayout;
  actions->addStretch(1);
  cancel_ = new QPushButton(texts.cancel, this);
  done_ = new QPushButton(texts.done, this);
  actions->addWidget(cancel_);
  actions->addWidget(done_);
  column->addLayout(actions);
  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (answer_) answer_(std::nullopt);
  });
  // The fields are read at the press, so the answer reflects typed text and arrow steps alike.
  // Without a callback the press does nothing.
  connect(done_, &QPushButton::clicked, this, [this, now] {
    if (!answer_) return;
    answer_(timeOfDayAnswer(hours_->text().toStdString(), minutes_->text().toStdString(),
                           seconds_->text().toStdString(), pmSelected_, use24HourClock_, now()));
  });
}

// A click on the half that is already selected would uncheck it; setting both states again keeps
// exactly one checked.
void TimeOfDayDialog::choose(bool pm) {
  pmSelected_ = pm;
  am_->setChecked(!pm);
  pm_->setChecked(pm);
}

QCoro::Task<std::optional<base::DateTime>> pickTimeOfDay(const QWidget* context, base::DateTime initial,
                                                          QString title) {
  // Built before it is placed: its texts and clock come from the caller's side.
  const TimeOfDayDialog::Texts texts{std::move(title), common::viewMessage(context, "action_cancel"),
                                     common::viewMessage(context, "action_done")};
  // Read from the caller's context here, then copied into the builder along with the texts and the
  // initial time.
  const bool use24 = common::uses24HourClock(common::formatContextOf(context));
  // Captures by value, so the builder does not depend on this coroutine's locals whenever the
  // sheet runs it.
  common::SheetBuilder builder = [=]() -> QWidget* {
    // Created with an empty callback, because the real one needs a pointer to the finished dialog.
    auto* dialog = new TimeOfDayDialog(texts, initial, use24, [] { return base::DateTime::now(); }, {});
    // A QPointer turns null when the dialog is destroyed, so an answer that comes after that is
    // dropped.
    QPointer<TimeOfDayDialog> self(dialog);
    dialog->setAnswer([self](std::optional<base::DateTime> chosen) {
      if (!self) return;
      if (chosen) {
        // The sheet's result is JSON, so the moment travels as its microseconds since the epoch.
        common::closeSheetOrPop(self, chosen->microsecondsSinceEpoch());
      } else {
        common::closeSheetOrPop(self);
      }
    });
    return dialog;
  };
  const nlohmann::json result = co_await common::showAdaptiveSheet(context, std::move(builder));
  // Cancel closes the sheet without a value, so anything but an integer counts as no choice.
  if (!result.is_number_integer()) co_return std::nullopt;
  // The integer carries no zone, so the moment is put back into local time for the caller.
  co_return base::DateTime::fromMicrosecondsSinceEpoch(result.get<std::int64_t>()).toLocal();
}

}  // namespace orvane::camera
