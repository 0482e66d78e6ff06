/*
 * Lays out a flight timeline as a column of rows, each with a clock and an abbreviation. The view
 * filters the events through timelineEventsFromLiftoff and makes one child row for each that
 * remains; a row decides once, at construction, whether it is highlighted.
 */
#include "aerospace/rockets/ui/launch_timeline_view.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "aerospace/rockets/core/launch_timeline_format.h"
#include "platform/ui/theme.h"

namespace orvane::aerospace {

namespace {

void setTextColour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

}  // namespace

LaunchTimelineRow::LaunchTimelineRow(LaunchTimelineEvent event, QWidget* parent)
    : QWidget(parent), highlighted_(isHighlightedTimelineEvent(event)) {
  const platform::ui::Theme& theme = platform::ui::Theme::of(parent ? parent : this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 3, 0, 3);
  row->setSpacing(0);
  // The body font's digits share one width, which keeps the clocks aligned.
  const QFont timeFont = theme.font(0.85, 600);
  time_ = new QLabel(QString::fromStdString(formatTimelineOffset(event.relativeTimeS)), this);
  time_->setFont(timeFont);
  setTextColour(time_, highlighted_ ? theme.colors().accent : theme.colors().dimText);
  // The width comes from a fixed sample and not from the row's own text, so separate rows get
  // equal clock columns. It is rounded up to whole pixels: 71.2 + 10 = 81.2 becomes 82.
  const double columnWidth = QFontMetricsF(timeFont).horizontalAdvance(QStringLiteral("T+00:00:00")) + 10;
  time_->setFixedWidth(static_cast<int>(std::ceil(columnWidth)));
  row->addWidget(time_, 0, Qt::AlignTop);
  abbrev_ = new QLabel(QString::fromStdString(event.abbrev), this);
  abbrev_->setWordWrap(true);
  abbrev_->setFont(theme.font(0.85, highlighted_ ? 700 : 400));
  setTextColour(abbrev_, theme.colors().text);
  row->addWidget(abbrev_, 1);
}

LaunchTimelineView::LaunchTimelineView(const std::vector<LaunchTimelineEvent>& events, QWidget* parent)
    : QWidget(parent) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  for (const LaunchTimelineEvent& event : timelineEventsFromLiftoff(events)) {
    // The rows are owned by the view as child widgets; rows_ only points at them, in display
    // order.
    rows_.push_back(new LaunchTimelineRow(event, this));
    column->addWidget(rows_.back());
  }
}

}  // namespace orvane::aerospace
