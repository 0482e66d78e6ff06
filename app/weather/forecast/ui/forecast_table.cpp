/*
 * Paints a table of weather rows whose hour columns slide under a fixed focus column. A horizontal
 * drag does not move the hours here: it goes to the owner's actions, and the columns move when
 * setInputs brings another shown time. Vertical scrolling is kept in scroll_, which passes through
 * setScrollPosition to stay in range. paintEvent draws from back to front: the focus column, the
 * visible rows, each through WeatherRowStrip, and the fades at both edges.
 */
#include "weather/forecast/ui/forecast_table.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/ui/gesture_tracker.h"
#include "platform/ui/theme.h"

namespace orvane::weather {

using platform::ui::Theme;

std::vector<base::DateTime> rowTimes(const std::vector<ForecastHour>& rows) {
  std::vector<base::DateTime> times;
  times.reserve(rows.size());
  for (const ForecastHour& row : rows) times.push_back(row.localTime);
  return times;
}

void WeatherRowStrip::paint(QPainter& painter, double width) const {
  const double c = columns.cellWidth;
  const int half = columns.count / 2;
  painter.save();
  painter.setClipRect(QRectF(0, 0, width, kForecastRowHeight));
  // Goes two columns past the count, because a positive fraction shifts the cells left and opens
  // room at the right. The clip cuts off what sticks out.
  for (int j = 0; j <= columns.count + 1; ++j) {
    // Signed, as it falls below zero near the first hour: with 7 columns half is 3, so row index 1
    // starts at -2.
    const std::int64_t index = shown.rowIndex + (j - half);
    const bool present = index >= 0 && index < static_cast<std::int64_t>(inputs.rows.size());
    if (!present) continue;  // an empty box keeps the column grid
    const ForecastHour& hour = inputs.rows[static_cast<std::size_t>(index)];
    // The distance from the middle in columns. At a fraction of 0.25 the middle cell has -0.25 and
    // is the focus, and the next one has 0.75 and is not.
    const double u = j - half - shown.fraction;
    painter.save();
    painter.translate(columns.margin + (j - shown.fraction) * c, 0);
    WeatherCell{.hour = &hour,
                .row = row,
                .mode = inputs.mode,
                .isFocus = std::abs(u) < 0.5,
                .inRange = isHourInRange(inputs.rangeStart, inputs.rangeEnd, &hour),
                .scale = cellScale(u, half),
                .width = c}
        .paint(painter);
    painter.restore();
  }
  painter.restore();
  // Painted after the cells and outside their clip, so the label lies on top of them.
  WeatherRowLabel{row, width}.paint(painter);
}

ForecastTable::ForecastTable(ForecastTableDragActions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
  setObjectName("forecastTable");
  setMinimumWidth(3 * 20);
  gestures_ = new platform::ui::GestureTracker(this);
  gestures_->setDragAxis(platform::ui::DragAxis::horizontal);
  // Each drag callback also gets the cell width, so the receiver can turn pixels into columns: 60
  // px at a width of 40 is 1.5 columns.
  gestures_->onDragStart([this](const platform::ui::DragDetails&) {
    if (actions_.onStart) actions_.onStart(columns().cellWidth);
  });
  gestures_->onDragUpdate([this](const platform::ui::DragDetails& d) {
    if (actions_.onUpdate) actions_.onUpdate(d.delta.x(), columns().cellWidth);
  });
  gestures_->onDragEnd([this](const platform::ui::DragDetails& d) {
    if (actions_.onEnd) actions_.onEnd(d.velocity.x(), columns().cellWidth);
  });
  gestures_->onWheel([this](const platform::ui::WheelDetails& w) {
    if (inputs_.scrolling) setScrollPosition(scroll_ + w.delta.y());
  });
  Theme::repaintOnChange(this);
}

void ForecastTable::setInputs(ForecastTableInputs inputs) {
  inputs_ = std::move(inputs);
  // Fewer rows may have lowered the limit, so the old position is clamped again. An unchanged
  // position returns early, hence the separate update.
  setScrollPosition(scroll_);
  update();
}

double ForecastTable::maxScroll() const {
  if (!inputs_.scrolling) return 0;
  const double content = static_cast<double>(inputs_.rowSpecs.size()) * kForecastRowHeight;
  // Rows 500 high in a widget of 300 give 200; rows that fit give 0.
  return std::max(0.0, content - height());
}

void ForecastTable::setScrollPosition(double position) {
  const double next = std::clamp(position, 0.0, maxScroll());
  // Stops here when nothing moved, so onScrolled reports real changes only and may set the same
  // position again without a loop.
  if (next == scroll_) return;
  scroll_ = next;
  update();
  if (onScrolled) onScrolled(scroll_);
}

void ForecastTable::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const ForecastTableColumns layout = columns();
  // The focused column stays in the middle while the hours slide under it.
  const int half = layout.count / 2;
  WeatherFocusColumn{}.paint(painter, QRectF(layout.margin + half * layout.cellWidth, 0, layout.cellWidth, height()));

  const std::optional<ShownColumn> shown = shownColumn(rowTimes(inputs_.rows), inputs_.shownTime, inputs_.step);
  const double scroll = inputs_.scrolling ? scroll_ : 0;
  // Starts at the first row still partly in view: scrolled by 2.5 rows, it begins with row 2, half
  // a row above the top.
  const auto first = static_cast<std::size_t>(std::max(0.0, std::floor(scroll / kForecastRowHeight)));
  for (std::size_t i = first; i < inputs_.rowSpecs.size(); ++i) {
    const double top = static_cast<double>(i) * kForecastRowHeight - scroll;
    if (top >= height()) break;
    const WeatherRowSpec& row = inputs_.rowSpecs[i];
    painter.save();
    painter.translate(0, top);
    // Without a shown column there are no cells to place, so the rows keep just their labels.
    if (shown) {
      WeatherRowStrip{inputs_, row, *shown, layout}.paint(painter, width());
    } else {
      WeatherRowLabel{row, static_cast<double>(width())}.paint(painter);
    }
    painter.restore();
  }
  // Limited to half the width, so the two fades do not overlap in a narrow table.
  const double fade = std::min(kEdgeFadeWidth, width() / 2.0);
  WeatherGridEdgeFade{Qt::LeftEdge}.paint(painter, QRectF(0, 0, fade, height()));
  WeatherGridEdgeFade{Qt::RightEdge}.paint(painter, QRectF(width() - fade, 0, fade, height()));
}

}  // namespace orvane::weather
