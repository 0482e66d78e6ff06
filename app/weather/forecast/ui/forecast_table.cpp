#include "weather/forecast/ui/forecast_table.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/ui/gesture_tracker.h"
#include "platform/ui/theme.h"
#include "weather/forecast/ui/weather_cell_painter.h"

namespace orvane::weather {

namespace {

using platform::ui::Theme;

constexpr double kLabelHeight = 14;

bool insideRange(const ForecastTableInputs& inputs, const base::DateTime& time) {
  if (!inputs.rangeStart || !inputs.rangeEnd || !inputs.rangeEnd->isAfter(*inputs.rangeStart)) return false;
  return !time.isBefore(*inputs.rangeStart) && !time.isAfter(*inputs.rangeEnd);
}

}  // namespace

std::vector<base::DateTime> rowTimes(const std::vector<ForecastHour>& rows) {
  std::vector<base::DateTime> times;
  times.reserve(rows.size());
  for (const ForecastHour& row : rows) times.push_back(row.localTime);
  return times;
}

void ForecastHourColumn::paint(QPainter& painter, const QSizeF& size) const {
  const Theme& theme = Theme::of(nullptr);
  const auto& colors = theme.colors();
  const double c = columns.cellWidth;
  const int half = columns.count / 2;
  // The column nearest the shown time is the emphasised one.
  const int emphasisedColumn = shown.fraction < 0.5 ? half : half + 1;
  painter.save();
  painter.setClipRect(QRectF(QPointF(0, 0), size));
  for (int j = 0; j <= columns.count; ++j) {
    const std::int64_t index = shown.rowIndex + (j - half);
    if (index < 0 || index >= static_cast<std::int64_t>(inputs.rows.size())) continue;
    const ForecastHour& hour = inputs.rows[static_cast<std::size_t>(index)];
    const double x = columns.margin + (j - shown.fraction) * c;
    if (insideRange(inputs, hour.localTime)) {
      QColor tint = colors.accentSoft;
      painter.fillRect(QRectF(x, 0, c, size.height()), tint);
    }
    const WeatherTableCell cell = row.valueOf ? row.valueOf(hour) : WeatherTableCell::empty();
    const bool emphasised = j == emphasisedColumn;
    painter.save();
    painter.translate(x, 0);
    if (inputs.mode == WeatherForecastMode::numbers) {
      QFont font = theme.font(0.72, emphasised ? 700 : 400);
      painter.setFont(font);
      painter.setPen(emphasised ? colors.accent : colors.text);
      painter.drawText(QRectF(0, 0, c, size.height()), Qt::AlignCenter, QString::fromStdString(cell.text));
    } else {
      WeatherCellPainter{.hour = hour, .kind = row.iconKind, .cell = cell, .emphasised = emphasised}.paint(
          painter, QSizeF(c, size.height()));
    }
    painter.restore();
  }
  painter.restore();
}

void ForecastRowLabel::paint(QPainter& painter, double height) const {
  const Theme& theme = Theme::of(nullptr);
  const QFont font = theme.font(0.72);
  painter.save();
  painter.setFont(font);
  painter.setPen(theme.colors().dimText);
  const QFontMetricsF metrics(font);
  const double width = std::max(0.0, tableWidth - 16);
  const QString text = metrics.elidedText(QString::fromStdString(row.label), Qt::ElideRight, width);
  painter.drawText(QRectF(8, 0, width, height), Qt::AlignLeft | Qt::AlignVCenter, text);
  painter.restore();
}

ForecastTable::ForecastTable(ForecastTableDragActions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
  setObjectName("forecastTable");
  setMinimumWidth(3 * 20);
  gestures_ = new platform::ui::GestureTracker(this);
  gestures_->setDragAxis(platform::ui::DragAxis::horizontal);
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
  setScrollPosition(scroll_);
  update();
}

double ForecastTable::maxScroll() const {
  if (!inputs_.scrolling) return 0;
  const double content = static_cast<double>(inputs_.rowSpecs.size()) * kForecastRowHeight;
  return std::max(0.0, content - height());
}

void ForecastTable::setScrollPosition(double position) {
  const double next = std::clamp(position, 0.0, maxScroll());
  if (next == scroll_) return;
  scroll_ = next;
  update();
  if (onScrolled) onScrolled(scroll_);
}

void ForecastTable::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const ForecastTableColumns layout = columns();
  const auto& colors = Theme::of(this).colors();
  // The shown-time column's band stays in the middle while the hours slide under it.
  const int half = layout.count / 2;
  QColor band = colors.accent;
  band.setAlphaF(0.10f);
  painter.setPen(Qt::NoPen);
  painter.setBrush(band);
  painter.drawRoundedRect(QRectF(layout.margin + half * layout.cellWidth, 0, layout.cellWidth, height()), 8, 8);

  const std::optional<ShownColumn> shown = shownColumn(rowTimes(inputs_.rows), inputs_.shownTime, inputs_.step);
  const double scroll = inputs_.scrolling ? scroll_ : 0;
  const auto first = static_cast<std::size_t>(std::max(0.0, std::floor(scroll / kForecastRowHeight)));
  for (std::size_t i = first; i < inputs_.rowSpecs.size(); ++i) {
    const double top = static_cast<double>(i) * kForecastRowHeight - scroll;
    if (top >= height()) break;
    const WeatherRowSpec& row = inputs_.rowSpecs[i];
    painter.save();
    painter.translate(0, top);
    ForecastRowLabel{row, static_cast<double>(width())}.paint(painter, kLabelHeight);
    if (shown) {
      painter.translate(0, kLabelHeight);
      ForecastHourColumn{inputs_, row, *shown, layout}.paint(painter,
                                                              QSizeF(width(), kForecastRowHeight - kLabelHeight));
    }
    painter.restore();
  }
}

}  // namespace orvane::weather
