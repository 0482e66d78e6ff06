/*
 * Lets the user choose when a track starts, and for a track without times also when it ends, and
 * returns the choice through a coroutine. The dialog keeps one draft of start and end in UTC
 * milliseconds; the pickers change it through setStart and setEnd, and each change runs refresh,
 * which rewrites the fields and enables or disables Open. Open closes the sheet with a JSON
 * object, which showTrackTimesDialog turns back into a TrackTimesChoice.
 */
#include "map/selection/ui/tracks/track_times_dialog.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTime>
#include <QVBoxLayout>

#include "base/date_time.h"
#include "common/format/date_formatters.h"
#include "common/format/small_values.h"
#include "common/widgets/controls/view_format_context.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/dialogs/date_picker_dialog.h"
#include "common/widgets/dialogs/time_of_day_picker.h"
#include "common/widgets/sheets/result_sheet.h"
#include "map/regions/ui/action_text_button.h"
#include "map/selection/ui/selection_messages.h"
#include "platform/core/async.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/tracks/core/track_stats.h"
#include "user_data/tracks/core/track_timing.h"

namespace orvane::map {
namespace {

using user_data::TrackTimeMode;

// Times are kept in UTC milliseconds and turned into local time only for showing and for seeding
// the pickers.
base::DateTime localOf(std::int64_t ms) { return base::DateTime::fromMillisecondsSinceEpoch(ms, true).toLocal(); }

QLabel* label(QWidget* parent, const QString& text, const QFont& font, const QColor& colour) {
  auto* out = new QLabel(text, parent);
  out->setFont(font);
  out->setWordWrap(true);
  out->setStyleSheet(QStringLiteral("color:%1;").arg(colour.name()));
  return out;
}

}  // namespace

TrackTimeFieldRow::TrackTimeFieldRow(QString text, std::function<void()> action, QWidget* parent)
    : QWidget(parent), action_(std::move(action)) {
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  setCursor(Qt::PointingHandCursor);
  auto* row = new QHBoxLayout(this);
  // The right margin of 36 keeps the text clear of the calendar symbol, which is painted from 30
  // to 12 px before the right edge.
  row->setContentsMargins(10, 8, 36, 8);
  auto* caption = label(this, text, theme.font(13.0 / 16.0), colors.dimText);
  // A fixed caption width lines up the values of the start and end rows.
  caption->setFixedWidth(52);
  row->addWidget(caption);
  auto* values = new QVBoxLayout;
  values->setSpacing(2);
  value_ = label(this, QString(), theme.font(15.0 / 16.0), colors.text);
  error_ = label(this, QString(), theme.font(12.0 / 16.0), colors.statusCaution);
  error_->hide();
  values->addWidget(value_);
  values->addWidget(error_);
  row->addLayout(values, 1);
}

void TrackTimeFieldRow::setValue(std::int64_t ms, const QString& error) {
  const base::DateTime local = localOf(ms);
  const common::FormatContext format = common::viewFormatContext(this);
  value_->setText(QString::fromStdString(common::formatDateWithWeekday(format, local) + " " +
                                         common::formatClockTime(format, local)));
  error_->setText(error);
  // An empty error hides its label, so the row keeps no blank line for it.
  error_->setVisible(!error.isEmpty());
}

void TrackTimeFieldRow::mouseReleaseEvent(QMouseEvent* event) {
  // The labels let the release through to the row, so a tap on the caption or the value counts as
  // well. Releasing outside the row cancels the tap.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && action_) action_();
}

void TrackTimeFieldRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  painter.setPen(Qt::NoPen);
  painter.setBrush(colors.surfaceAlt);
  painter.drawRoundedRect(QRectF(rect()), 8, 8);
  platform::ui::paintMaterialIcon(painter, QRectF(width() - 30, (height() - 18) / 2.0, 18, 18), "edit_calendar",
                                  colors.dimText, 18);
}

// The initialisers depend on the order of the members in the class: the default duration reads
// track_.kind, and the draft reads the default duration. With a default of 90 seconds,
// defaultDurationMs_ is 90000 and the draft ends at startMs + 90000. The samples serve only to
// measure the length and are not kept.
TrackTimesDialog::TrackTimesDialog(user_data::Track track, const std::vector<user_data::KmlPoint>& samples,
                                   std::int64_t startMs, QWidget* parent)
    : QWidget(parent),
      track_(std::move(track)),
      defaultDurationMs_(user_data::defaultTrackDurationSeconds(user_data::trackLengthMeters(samples), track_.kind) *
                         1000),
      draft_{startMs, startMs + defaultDurationMs_} {
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  const bool untimed = track_.timeMode == TrackTimeMode::none;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 16);
  column->setSpacing(10);
  column->addWidget(label(this, selectionText(this, untimed ? "trk_time_set_both" : "trk_time_set_start"),
                          theme.font(1.15, 600), colors.text));
  // A track in absolute mode gets the title without an explanation.
  if (untimed || track_.timeMode == TrackTimeMode::relative) {
    column->addWidget(label(this, selectionText(this, untimed ? "trk_time_explain_none" : "trk_time_explain_relative"),
                            theme.font(0.85), colors.dimText));
  }
  QPointer<TrackTimesDialog> self(this);
  startField_ = new TrackTimeFieldRow(selectionText(this, "text_start"), [self] {
    if (self) platform::runDetached(self->pickTrackDateTime(true));
  }, this);
  startField_->setObjectName(QStringLiteral("trackTimesStart"));
  column->addWidget(startField_);
  // Only a track without times has an end to choose. For the others endField_ stays null and the
  // known duration is shown as text instead.
  if (untimed) {
    endField_ = new TrackTimeFieldRow(selectionText(this, "text_end"), [self] {
      if (self) platform::runDetached(self->pickTrackDateTime(false));
    }, this);
    endField_->setObjectName(QStringLiteral("trackTimesEnd"));
    column->addWidget(endField_);
  } else {
    const QString duration = QString::fromStdString(common::formatDurationText(
        this, base::Duration::microseconds(user_data::resolveTrackDurationMicroseconds(track_))));
    column->addWidget(
        label(this, selectionText(this, "trk_time_runs_for", {{"duration", duration.toStdString()}}), theme.font(0.85),
              colors.dimText));
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  cancel_ = new ActionTextButton(selectionText(this, "action_cancel"), ActionTextButton::Kind::text,
                                 [this] { common::closeSheetOrPop(this); }, this);
  open_ = new ActionTextButton(selectionText(this, "action_open"), ActionTextButton::Kind::filled, [this] {
    // Validity is checked again at the click, so an invalid draft cannot close the sheet whatever
    // state the button is in.
    if (!valid()) return;
    const TrackTimesChoice answer = choice();
    // These keys must match the ones showTrackTimesDialog reads. The duration is left out, not
    // sent as null, when there is none.
    nlohmann::json result = {{"start", answer.startMs}};
    if (answer.durationMicroseconds) result["duration"] = *answer.durationMicroseconds;
    common::closeSheetOrPop(this, result);
  }, this);
  buttons->addWidget(cancel_);
  buttons->addWidget(open_);
  column->addLayout(buttons);
  // This comes last because refresh uses the fields and open_ without checking startField_ or
  // open_ for null.
  refresh();
}

void TrackTimesDialog::setStart(std::int64_t ms) {
  // The default duration is passed along with the old draft, so the helper has both when it works
  // out the new end.
  draft_ = user_data::withDraftStart(draft_, ms, defaultDurationMs_);
  refresh();
}

void TrackTimesDialog::setEnd(std::int64_t ms) {
  draft_ = user_data::withDraftEnd(draft_, ms);
  refresh();
}

bool TrackTimesDialog::valid() const { return user_data::trackTimesDraftValid(draft_, track_.timeMode); }

TrackTimesChoice TrackTimesDialog::choice() const {
  TrackTimesChoice answer{draft_.startMs, std::nullopt};
  // Milliseconds become microseconds here: an hour between start and end, 3,600,000 ms, gives
  // 3,600,000,000 µs, which needs the 64-bit type. The draft is not checked, so call valid()
  // before using the answer.
  if (track_.timeMode == TrackTimeMode::none) answer.durationMicroseconds = (draft_.endMs - draft_.startMs) * 1000;
  return answer;
}

void TrackTimesDialog::refresh() {
  startField_->setValue(draft_.startMs, QString());
  if (endField_) {
    // The end field carries the error for the whole draft, even when it was the start that was
    // moved.
    endField_->setValue(draft_.endMs, valid() ? QString() : selectionText(this, "trk_time_after_start"));
  }
  open_->setEnabled(valid());
  open_->update();
}

QCoro::Task<> TrackTimesDialog::pickTrackDateTime(bool forStart) {
  // The dialog can be closed while a picker is open, which would leave this dangling. After each
  // co_await the code therefore tests self and goes on through it only.
  QPointer<TrackTimesDialog> self(this);
  // Read once before the first wait, so both pickers start from the same value.
  const base::DateTime current = localOf(forStart ? draft_.startMs : draft_.endMs);
  auto pickingDate = common::widgets::showDatePickerDialog(this, QDate(current.year(), current.month(), current.day()),
                                                           QDate(1970, 1, 1), QDate(2100, 1, 1));
  const std::optional<QDate> date = co_await std::move(pickingDate);
  // Cancelling either picker leaves the draft as it was; a date picked without a time is dropped.
  if (!date || !self) co_return;
  auto pickingTime = common::widgets::showTimeOfDayPicker(self, QTime(current.hour(), current.minute()));
  const std::optional<QTime> time = co_await std::move(pickingTime);
  if (!time || !self) co_return;
  // The picks are read as local time and turned into UTC milliseconds. Only hour and minute are
  // passed on, so the seconds of the former value are lost: 14:37:25 confirmed unchanged is built
  // from 14:37.
  const std::int64_t ms =
      base::DateTime::local(date->year(), date->month(), date->day(), time->hour(), time->minute()).millisecondsSinceEpoch();
  if (forStart) {
    self->setStart(ms);
  } else {
    self->setEnd(ms);
  }
}

// The track and samples are taken by value because the coroutine may outlive the caller's own
// copies while it waits; they are then moved into the function that builds the dialog.
QCoro::Task<std::optional<TrackTimesChoice>> showTrackTimesDialog(const QWidget* context, user_data::Track track,
                                                                  std::vector<user_data::KmlPoint> samples,
                                                                  std::int64_t startMs) {
  // Built under the context, so that its texts come from the context's
  // messages; the sheet's route takes it over.
  QWidget* parent = const_cast<QWidget*>(context);
  auto showing = common::showAdaptiveSheet(context, [track = std::move(track), samples = std::move(samples), startMs,
                                                     parent] { return new TrackTimesDialog(track, samples, startMs, parent); });
  const nlohmann::json result = co_await std::move(showing);
  // A result without a start counts as a cancel, so the caller gets no choice.
  if (!result.is_object() || !result.contains("start")) co_return std::nullopt;
  TrackTimesChoice choice{result["start"].get<std::int64_t>(), std::nullopt};
  if (result.contains("duration")) choice.durationMicroseconds = result["duration"].get<std::int64_t>();
  co_return choice;
}

}  // namespace orvane::map
