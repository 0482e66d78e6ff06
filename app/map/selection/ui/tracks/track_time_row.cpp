/*
 * Draws the line that tells a track's time and turns clicks on it into the callbacks given in its
 * inputs. The content is laid out once, in the constructor, as either the plain or the pinning
 * form; no method here changes it afterwards, so a new state needs a new row. The buttons and
 * chips paint themselves and carry their own actions, while taps elsewhere are handled by the row.
 */
#include "map/selection/ui/tracks/track_time_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "common/format/date_formatters.h"
#include "common/format/small_values.h"
#include "common/widgets/controls/view_format_context.h"
#include "map/selection/ui/selection_messages.h"
#include "platform/ui/material_icons.h"
#include "platform/ui/theme.h"
#include "user_data/tracks/core/track_timing.h"

namespace orvane::map {

using user_data::TrackTimePinEdge;

SmallRoundButton::SmallRoundButton(std::string symbol, QString tooltip, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), symbol_(std::move(symbol)) {
  setFixedSize(30, 30);
  setToolTip(tooltip);
  // Only a symbol is painted, so the tooltip text also serves as the name for screen readers.
  setAccessibleName(tooltip);
  setCursor(Qt::PointingHandCursor);
  connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
    if (action) action();
  });
}

void SmallRoundButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  painter.setPen(QPen(platform::ui::withAlpha(colors.border, 0.95), 1));
  painter.setBrush(colors.surface);
  // The half-pixel inset keeps the 1 px outline, which is centred on the path, inside the widget.
  painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  platform::ui::paintMaterialIcon(painter, QRectF(rect()), symbol_, colors.accent, 17);
}

PinEdgeChip::PinEdgeChip(QString label, bool selected, std::function<void()> action, QWidget* parent)
    : QAbstractButton(parent), selected_(selected) {
  setText(label);
  setAccessibleName(label);
  setCursor(Qt::PointingHandCursor);
  setFont(platform::ui::Theme::of(this).font(12.0 / 16.0, 700));
  setFixedHeight(30);
  connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] {
    if (action) action();
  });
}

// The added 24 px are the 12 px that painting keeps free on each side. A text 20 px wide gives the
// minimum of 48, one 40 px wide gives 64.
QSize PinEdgeChip::sizeHint() const { return {std::max(48, fontMetrics().horizontalAdvance(text()) + 24), 30}; }

void PinEdgeChip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& colors = platform::ui::Theme::of(this).colors();
  // In a chip 30 px high the box runs from y 1 to 27. The space below takes the shade of a
  // selected chip, the same box moved down 2 px and ending at 29.
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -3);
  if (selected_) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(platform::ui::withAlpha(colors.accent, 0.22));
    painter.drawRoundedRect(box.translated(0, 2), 14, 14);
  }
  painter.setPen(QPen(selected_ ? colors.accent : platform::ui::withAlpha(colors.border, 0.95), 1));
  painter.setBrush(selected_ ? colors.accent : colors.surface);
  painter.drawRoundedRect(box, 14, 14);
  painter.setPen(selected_ ? colors.accentInk : colors.text);
  painter.drawText(box.adjusted(12, 0, -12, 0), Qt::AlignCenter | Qt::TextWordWrap, text());
}

TrackTimeRow::TrackTimeRow(TrackTimeRowInputs inputs, QWidget* parent) : QWidget(parent), inputs_(std::move(inputs)) {
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colors = theme.colors();
  // The constructor's parameter has been moved from, so everything below reads inputs_.
  const auto& track = inputs_.track;
  const bool pinning = inputs_.pinnedEdge.has_value();
  std::optional<base::DateTime> shown;
  // While pinning, the planning time takes the place of the track's start. Otherwise the start, in
  // UTC milliseconds, is turned into local time; without one, shown stays empty and the no-time
  // text remains.
  if (pinning) {
    shown = inputs_.planningTime.toLocal();
  } else if (const auto start = user_data::resolveTrackStartTime(track)) {
    shown = base::DateTime::fromMillisecondsSinceEpoch(*start, true).toLocal();
  }
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  auto* first = new QHBoxLayout;
  first->setSpacing(0);
  auto* clock = new QLabel(this);
  clock->setPixmap(platform::ui::materialIconPixmap("schedule", colors.dimText, 15, devicePixelRatioF()));
  first->addWidget(clock);
  first->addSpacing(8);
  QString text = selectionText(this, "trk_no_time_set");
  if (shown) {
    const common::FormatContext format = common::viewFormatContext(this);
    text = QString::fromStdString(
        common::formatDateWithWeekday(format, *shown) + " " + common::formatClockTime(format, *shown) + " · " +
        common::formatDurationText(this, base::Duration::microseconds(user_data::resolveTrackDurationMicroseconds(track))));
  }
  time_ = new QLabel(text, this);
  time_->setObjectName(QStringLiteral("trackTimeText"));
  time_->setFont(theme.font(13.0 / 16.0));
  time_->setStyleSheet(QStringLiteral("color:%1;").arg(colors.text.name()));
  first->addWidget(time_, 1);
  // Any other track leaves reset_ null, so callers of resetButton() must allow for that.
  if (!pinning && track.timeMode == user_data::TrackTimeMode::absolute && track.overrideStart) {
    reset_ = new SmallRoundButton("restore", selectionText(this, "trk_reset_time"), inputs_.onReset, this);
    first->addWidget(reset_);
    first->addSpacing(4);
  }
  main_ = pinning ? new SmallRoundButton("check", selectionText(this, "action_done"), inputs_.onDone, this)
                  : new SmallRoundButton("edit", selectionText(this, "text_adjust"), inputs_.onAdjust, this);
  first->addWidget(main_);
  column->addLayout(first);
  if (pinning) {
    auto* second = new QHBoxLayout;
    second->setSpacing(0);
    auto* hint = new QLabel(inputs_.hint, this);
    hint->setWordWrap(true);
    hint->setFont(theme.font(12.0 / 16.0, 600));
    hint->setStyleSheet(QStringLiteral("color:%1;").arg(colors.text.name()));
    second->addWidget(hint, 1);
    second->addSpacing(10);
    // The click handler reads inputs_ through this, which holds because the chip is a child of the
    // row and is destroyed with it.
    const auto chip = [this](TrackTimePinEdge edge, const char* key) {
      return new PinEdgeChip(selectionText(this, key), inputs_.pinnedEdge == edge, [this, edge] {
        if (inputs_.onSelectEdge) inputs_.onSelectEdge(edge);
      }, this);
    };
    startChip_ = chip(TrackTimePinEdge::start, "text_start");
    endChip_ = chip(TrackTimePinEdge::end, "text_end");
    second->addWidget(startChip_);
    second->addSpacing(6);
    second->addWidget(endChip_);
    column->addLayout(second);
  } else {
    setCursor(Qt::PointingHandCursor);
  }
}

// Labels pass plain mouse events up to their parent, so a tap on the text counts too. The position
// check drops a press that is dragged off the row before release.
void TrackTimeRow::mouseReleaseEvent(QMouseEvent* event) {
  if (inputs_.pinnedEdge || event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  if (inputs_.onAdjust) inputs_.onAdjust();
}

}  // namespace orvane::map
