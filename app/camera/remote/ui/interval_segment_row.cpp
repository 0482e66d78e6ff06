/*
 * Turns a schedule into the row of tappable segments, each a title over a value. The two text
 * functions pick wording and figures from the same schedule, the row's constructor feeds their
 * results into its segments, and each segment paints itself from those fixed strings. Nothing here
 * updates a segment afterwards: a click only reports the field to the owner, who makes a new row
 * to show another selection or schedule.
 */
#include "camera/remote/ui/interval_segment_row.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <memory>
#include <utility>

#include "common/format/date_formatters.h"
#include "common/format/value_formatters.h"
#include "common/format/view_format_context.h"
#include "common/l10n/feature_texts.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/theme.h"

namespace orvane::camera {

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The conditions here must match those in intervalSegmentValue, or a title would stand over the
// wrong kind of value. With an end time but a frame count of 0, for example, the title stays the
// shots one while the value shows "∞".
QString intervalSegmentTitle(IntervalField field, const CaptureSchedule& schedule, const QObject* context) {
  const auto catalogue = common::appLocalizationsOf(context);
  const l10n::cards::Messages messages(*catalogue);
  switch (field) {
    case IntervalField::delay:
      return q(schedule.startTime ? messages.textStart() : messages.ridizuIntervalDelay());
    case IntervalField::interval:
      return q(messages.ridizuIntervalInterval());
    case IntervalField::hold:
      return q(messages.textExposureTime());
    case IntervalField::shots:
      return q(schedule.endTime && schedule.frameCount >= 1 ? messages.textEnd() : messages.ridizuIntervalShots());
  }
  return {};
}

QString intervalSegmentValue(IntervalField field, const CaptureSchedule& schedule, const QObject* context) {
  const auto catalogue = common::appLocalizationsOf(context);
  const std::string locale = catalogue->localeName();
  const auto clockTime = [context](const base::DateTime& time) {
    return q(common::formatTimeWithSeconds(common::formatContextOf(context), time));
  };
  switch (field) {
    case IntervalField::delay:
      // A set start time takes precedence over the delay, which is then not shown even if it is
      // above zero.
      if (schedule.startTime) return clockTime(*schedule.startTime);
      return q(common::formatDurationHms(locale, static_cast<double>(schedule.startDelaySeconds)));
    case IntervalField::interval:
      return q(common::intervalLabel(*catalogue, schedule.gapSeconds));
    case IntervalField::hold:
      return q(common::formatDurationHms(locale, static_cast<double>(schedule.exposureSeconds)));
    case IntervalField::shots:
      // No limit outweighs an end time.
      if (schedule.frameCount < 1) return QStringLiteral("∞");
      // The count is at least 1 here, so an end time replaces the number, in step with the "End"
      // title.
      if (schedule.endTime) return clockTime(*schedule.endTime);
      return QString::number(schedule.frameCount);
  }
  return {};
}

IntervalSegment::IntervalSegment(IntervalField field, QString title, QString value, bool selected, QWidget* parent)
    : QAbstractButton(parent), field_(field), title_(std::move(title)), value_(std::move(value)), selected_(selected) {
  setCursor(Qt::PointingHandCursor);
  // Ignored makes the layout disregard the hint's width, so long texts cannot widen one segment at
  // the cost of the others. Fixed holds the height at the one sizeHint gives.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  platform::ui::Theme::repaintOnChange(this);
}

// The height adds up the same fonts and gaps that paintEvent uses, so change both together. With a
// title 14 px high and a value 20 px high it is 8 + 14 + 2 + 20 + 8 = 52.
QSize IntervalSegment::sizeHint() const {
  const auto& theme = platform::ui::Theme::of(this);
  const QFontMetrics title(theme.font(0.8, 500));
  const QFontMetrics value(theme.font(1.05, 700));
  return {72, 8 + title.height() + 2 + value.height() + 8};
}

void IntervalSegment::paintEvent(QPaintEvent*) {
  const auto& theme = platform::ui::Theme::of(this);
  const auto& colours = theme.colors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The inset of 1 px on each side keeps the rounded outline from being cut off at the widget's
  // edge.
  const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
  if (selected_) {
    painter.setPen(QPen(colours.accentBorder, 1));
    painter.setBrush(colours.accentSoft);
    painter.drawRoundedRect(box, 10, 10);
  }
  const QFont titleFont = theme.font(0.8, 500);
  const QFont valueFont = theme.font(1.05, 700);
  const int titleHeight = QFontMetrics(titleFont).height();
  // The box already starts 1 px down, so 7 more gives the 8 px top margin of sizeHint. For a title
  // of 14 px and a value of 20 px, the title spans 8 to 22 and the value 24 to 44, which leaves 8
  // px of the 52 below.
  const QRectF titleBox(box.left() + 4, box.top() + 7, box.width() - 8, titleHeight);
  const QRectF valueBox(box.left() + 4, titleBox.bottom() + 2, box.width() - 8, QFontMetrics(valueFont).height());
  painter.setFont(titleFont);
  painter.setPen(selected_ ? colours.accent : colours.dimText);
  painter.drawText(titleBox, Qt::AlignCenter,
                   QFontMetrics(titleFont).elidedText(title_, Qt::ElideRight, static_cast<int>(titleBox.width())));
  painter.setFont(valueFont);
  painter.setPen(colours.text);
  painter.drawText(valueBox, Qt::AlignCenter,
                   QFontMetrics(valueFont).elidedText(value_, Qt::ElideRight, static_cast<int>(valueBox.width())));
}

IntervalSegmentRow::IntervalSegmentRow(IntervalField selected, const CaptureSchedule& schedule,
                                       std::function<void(IntervalField)> onSelectSegment, QWidget* parent)
    : QWidget(parent) {
  setObjectName("intervalSegmentRow");
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  // The texts are looked up through the parent when there is one, otherwise through the row
  // itself, so the lookup has an object in either case.
  const QObject* context = parent != nullptr ? static_cast<const QObject*>(parent) : this;
  // The click handlers share one callable through this pointer instead of each holding a copy of
  // it.
  auto select = std::make_shared<std::function<void(IntervalField)>>(std::move(onSelectSegment));
  for (const IntervalField field : kIntervalFields) {
    auto* segment = new IntervalSegment(field, intervalSegmentTitle(field, schedule, context),
                                        intervalSegmentValue(field, schedule, context), field == selected, this);
    // The owner's rebuild marks the new selection.
    connect(segment, &QAbstractButton::clicked, this, [field, select] {
      // Calling an empty std::function throws, so a row built without a callback ignores clicks.
      if (*select) (*select)(field);
    });
    // The enumerator's number is the array index, and segment() reads it back with the same cast.
    // A new enumerator therefore needs a larger array as well as an entry in kIntervalFields.
    segments_[static_cast<std::size_t>(field)] = segment;
    // Equal stretch factors share out the width: a row of 412 px less three gaps of 4 px gives 100
    // px to each segment.
    row->addWidget(segment, 1);
  }
}

}  // namespace orvane::camera
