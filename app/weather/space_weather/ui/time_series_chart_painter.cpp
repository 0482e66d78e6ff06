/*
 * Paints one chart from back to front: shading and grid, the dashed companion, ticks, the daylight
 * band, the series, then the cursor and its label. One value scale and one time mapping, worked
 * out at the start, place all of these, so the layers line up. Both lines go through a path
 * builder that thins dense points per pixel column. Nothing is kept between paints, and the
 * painter's state is saved and restored around the work; whether a repaint is due is a separate
 * comparison made by the owner of the inputs.
 */
#include "weather/space_weather/ui/time_series_chart_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "common/widgets/painters/canvas_painting.h"
#include "platform/ui/theme.h"
#include "weather/cards/ui/card_chart_style.h"
#include "weather/space_weather/core/time_series_chart_geometry.h"

namespace orvane::weather {
namespace {

// Lives as long as the program, so listOf() can return a reference to it for a null series.
const std::vector<TimedValue> kNoSamples;

const std::vector<TimedValue>& listOf(const TimeSeriesChartPainter::Series& series) {
  return series ? *series : kNoSamples;
}

bool within(const base::DateTime& t, const base::DateTime& start, const base::DateTime& end) {
  // Both ends count as inside.
  return !(t < start) && !(t > end);
}

// Builds a path of line pieces whose points are reduced per pixel column: of
// the points of one column only the first, the lowest, the highest and the
// last are kept, in their order. A week of minute samples has dozens of
// points per column; the stroke looks the same at a fraction of the cost.
class ColumnReducedPath {
 public:
  void moveTo(QPointF point) {
    // Points still held belong to the piece before, so they are written before the new piece
    // starts.
    flush();
    path_.moveTo(point);
    startColumn(point);
    open_ = true;
  }
  void lineTo(QPointF point) {
    if (!open_) return moveTo(point);
    // Points at x 10.2, 10.5 and 10.9 share column 10. One at 11.1 writes out what is held of them
    // and is itself added at once as the first point of column 11.
    if (std::floor(point.x()) != column_) {
      flush();
      startColumn(point);
      path_.lineTo(point);
      return;
    }
    last_ = point;
    // count_ is the index of the incoming point, with 0 for the column's first. Strict comparisons
    // keep the earliest of equal extremes. Low and high mean y coordinates, which grow downwards
    // on the screen.
    if (point.y() < low_.y()) low_ = point, lowIndex_ = count_;
    if (point.y() > high_.y()) high_ = point, highIndex_ = count_;
    ++count_;
  }
  const QPainterPath& path() {
    // Without this the last column would lack all but its first point.
    flush();
    return path_;
  }

 private:
  void startColumn(QPointF point) {
    column_ = std::floor(point.x());
    low_ = high_ = last_ = point;
    lowIndex_ = highIndex_ = 0;
    count_ = 1;
  }
  void flush() {
    // At 0 nothing has begun; at 1 the column holds only its first point.
    if (count_ <= 1) return;
    // The first point is already in the path.
    if (lowIndex_ != 0 && highIndex_ != 0 && lowIndex_ != highIndex_) {
      const bool lowFirst = lowIndex_ < highIndex_;
      path_.lineTo(lowFirst ? low_ : high_);
      path_.lineTo(lowFirst ? high_ : low_);
    } else if (lowIndex_ != 0) {
      path_.lineTo(low_);
    } else if (highIndex_ != 0) {
      path_.lineTo(high_);
    }
    const int lastIndex = count_ - 1;
    // A last point that is also an extreme has just been added.
    if (lastIndex != lowIndex_ && lastIndex != highIndex_) path_.lineTo(last_);
    // The last point now counts as the column's first, so a further call neither repeats points
    // nor loses the place to go on from.
    count_ = 1;
    low_ = high_ = last_;
    lowIndex_ = highIndex_ = 0;
  }

  QPainterPath path_;
  bool open_ = false;
  double column_ = 0;
  QPointF low_, high_, last_;
  int lowIndex_ = 0, highIndex_ = 0, count_ = 0;
};

}  // namespace

bool TimeSeriesChartPainter::needsRepaint(const TimeSeriesChartPainter& previous) const {
  // Series are compared by pointer, not by content: new values must come in a new vector to be
  // noticed.
  return fontSize != previous.fontSize || samples != previous.samples || planningTime != previous.planningTime ||
         now != previous.now || dashedSeries != previous.dashedSeries || readoutSeries != previous.readoutSeries ||
         showPair != previous.showPair || readoutDecimals != previous.readoutDecimals ||
         readoutUnit != previous.readoutUnit;
}

void paintTimeSeriesChart(const TimeSeriesChartPainter& chart, QPainter& painter, QSizeF size,
                          const QWidget* context) {
  const std::vector<TimedValue>& samples = listOf(chart.samples);
  // The code below relies on this when it takes the last sample and the nearest one without a
  // check. It comes before save(), so returning here leaves nothing to restore.
  if (samples.size() < 2) return;
  const std::vector<TimedValue>& dashed = listOf(chart.dashedSeries);
  const std::vector<TimedValue>& readout = listOf(chart.readoutSeries);
  const double left = kChartLeftMargin;
  const double right = size.width() - kChartRightMargin;
  const double width = right - left;
  const double top = kChartTopMargin;
  const double bottom = size.height() - kChartBottomMargin;
  const double height = bottom - top;
  // The scale is given the dashed values too, as both lines are drawn against it.
  const ChartValueScale scale = chartValueScale(samples, dashed, chart.includeZero);
  const auto xOf = [&](const base::DateTime& t) { return chartXOf(t, chart.start, chart.end, left, width); };
  const auto yOf = [&](double v) { return scale.yOf(v, top, height); };

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QFont smallFont = cardChartFont(0.6 * chart.fontSize, 400, context);
  const QFontMetricsF smallMetrics(smallFont);
  painter.setFont(smallFont);

  // Tints the part of the plot below the zero line, when the scale reaches that far.
  if (chart.includeZero && scale.bottom < 0) {
    const double zeroY = yOf(0);
    painter.fillRect(QRectF(left, zeroY, width, bottom - zeroY),
                     platform::ui::withAlpha(QColor::fromRgba(0xFFE53935u), 0.1));
  }
  for (const double v : scale.gridValues()) {
    const double y = yOf(v);
    const bool zero = v == 0;
    painter.setPen(QPen(zero ? platform::ui::withAlpha(chart.gridColour, 0.9) : chart.gridColour, 0.6));
    painter.drawLine(QPointF(left, y), QPointF(right, y));
    const QString text = QString::fromStdString(chartGridLabel(v, scale.step < 1 ? 1 : 0));
    painter.setPen(chart.labelColour);
    // Text is drawn from its baseline. With y 50, height 12 and ascent 9 the baseline is 53, which
    // centres the text's 44 to 56 on the grid line. The text ends 4 px left of the plot.
    painter.drawText(QPointF(left - 4 - smallMetrics.horizontalAdvance(text),
                             y - smallMetrics.height() / 2 + smallMetrics.ascent()),
                     text);
  }

  const std::optional<std::int64_t> gapLimit = chartGapLimitMs(samples);
  const auto breaksAt = [&](const TimedValue& a, const TimedValue& b) {
    // With no gap limit the line is never broken. A step of exactly the limit is still joined.
    return gapLimit && b.time.millisecondsSinceEpoch() - a.time.millisecondsSinceEpoch() > *gapLimit;
  };

  // A companion of 3 points or fewer is left out.
  if (dashed.size() > 3) {
    QPen pen(platform::ui::withAlpha(chart.dashedColour, 0.9), 1.2);
    pen.setDashPattern({4 / 1.2, 3 / 1.2});  // Qt scales dash lengths by the pen width
    painter.setPen(pen);
    const std::optional<std::int64_t> dashedGap = chartGapLimitMs(dashed);
    ColumnReducedPath path;
    const TimedValue* previous = nullptr;
    for (const TimedValue& sample : dashed) {
      // Skipped points do not become previous, so the first one inside the span starts a piece and
      // no line comes in from outside.
      if (!within(sample.time, chart.start, chart.end)) continue;
      const QPointF point(xOf(sample.time), yOf(sample.value));
      const std::int64_t step =
          previous ? sample.time.millisecondsSinceEpoch() - previous->time.millisecondsSinceEpoch() : 0;
      // A repeated or earlier time starts a new piece, as does a step over the companion's own gap
      // limit.
      if (previous && step > 0 && (!dashedGap || step <= *dashedGap)) {
        path.lineTo(point);
      } else {
        path.moveTo(point);
      }
      previous = &sample;
    }
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path.path());
  }

  const std::vector<base::DateTime> ticks = chartTicks(chart.start, chart.end);
  for (const base::DateTime& tick : ticks) {
    const double x = xOf(tick);
    // Set for each tick, because drawing the label changes the pen.
    painter.setPen(QPen(chart.gridColour, 0.6));
    painter.drawLine(QPointF(x, bottom), QPointF(x, bottom + 3));
    if (!chart.timeLabel) continue;
    const QString text = chart.timeLabel(tick.toLocal());
    painter.setPen(chart.labelColour);
    painter.drawText(QPointF(x - smallMetrics.horizontalAdvance(text) / 2, bottom + 4 + smallMetrics.ascent()), text);
  }

  // The band needs both coordinates. It fills the lowest 4 px of the plot and is painted before
  // the series, which stays visible across it.
  if (chart.latitude && chart.longitude) {
    common::widgets::paintDaylightGradient(painter, QRectF(left, bottom - 4, width, 4), chart.end, chart.start,
                                           *chart.latitude, *chart.longitude, false);
  }

  ColumnReducedPath line;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const QPointF point(xOf(samples[i].time), yOf(samples[i].value));
    // The test for the first index comes first, so samples[i - 1] is never read before the start.
    if (i == 0 || breaksAt(samples[i - 1], samples[i])) {
      line.moveTo(point);
    } else {
      line.lineTo(point);
    }
  }
  // With a brush set, drawPath() would also fill the area under the line.
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(chart.seriesColour, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(line.path());
  painter.setPen(Qt::NoPen);
  painter.setBrush(chart.seriesColour);
  painter.drawEllipse(QPointF(xOf(samples.back().time), yOf(samples.back().value)), 2.8, 2.8);

  // Only with a planning time is now marked on its own; without one the cursor below already
  // stands there.
  if (chart.planningTime && within(chart.now, chart.start, chart.end)) {
    const double x = xOf(chart.now);
    painter.setPen(QPen(platform::ui::withAlpha(chart.cursorColour, 0.3), 1));
    painter.drawLine(QPointF(x, top), QPointF(x, bottom));
  }
  const base::DateTime cursor = chart.planningTime.value_or(chart.now);
  if (within(cursor, chart.start, chart.end)) {
    const double x = xOf(cursor);
    painter.setPen(QPen(chart.cursorColour, 1.3));
    painter.drawLine(QPointF(x, top), QPointF(x, bottom));
    // The dot takes the cursor's x but the nearest sample's value, so it agrees with the label and
    // can sit slightly off the line between two samples.
    const TimedValue& nearest = samples[*nearestSampleIndex(samples, cursor)];
    painter.setPen(Qt::NoPen);
    painter.setBrush(chart.cursorColour);
    painter.drawEllipse(QPointF(x, yOf(nearest.value)), 3.6, 3.6);

    QString label = QString::number(nearest.value, 'f', chart.decimals);
    if (chart.showPair && !readout.empty()) {
      const TimedValue* best = &readout.front();
      // Keeps the address of whichever of the two nearerReadout() picks, so it points into the
      // readout series. All readout values are searched, not only those inside the span.
      for (const TimedValue& sample : readout) best = &nearerReadout(*best, sample, cursor);
      label += QStringLiteral("/") + QString::number(best->value, 'f', chart.readoutDecimals);
    }
    const QFont boldFont = cardChartFont(0.72 * chart.fontSize, 700, context);
    const QFontMetricsF boldMetrics(boldFont);
    const double boxWidth = boldMetrics.horizontalAdvance(label) + 10;
    // Centres the box on the cursor but keeps it inside the plot: with left 30, right 330, a width
    // of 40 and x 325, the centred 305 becomes 290. The inner max keeps the upper bound from
    // falling below the lower one, which std::clamp does not allow; a box wider than the plot
    // starts at its left edge.
    const double boxLeft = std::clamp(x - boxWidth / 2, left, std::max(left, right - boxWidth));
    painter.setBrush(platform::ui::withAlpha(chart.cursorColour, 0.18));
    painter.drawRoundedRect(QRectF(boxLeft, 0, boxWidth, 14), 4, 4);
    painter.setFont(boldFont);
    painter.setPen(chart.labelColour);
    painter.drawText(QPointF(boxLeft + 5, 2 + boldMetrics.ascent()), label);
  }
  painter.restore();
}

}  // namespace orvane::weather
