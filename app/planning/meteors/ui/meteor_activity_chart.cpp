#include "planning/meteors/ui/meteor_activity_chart.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "base/duration.h"
#include "base/number_text.h"
#include "common/settings/theme_state.h"
#include "planning/meteors/core/meteor_rate_model.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

using platform::ui::Theme;

namespace {

constexpr double kRightInset = 30;
constexpr double kTop = 12;
constexpr double kBottomInset = 26;
// The full-screen chart narrows to at most six hours.
constexpr std::int64_t kShortestShownSeconds = 6 * 3600;

QColor qColour(common::ArgbColor colour) { return QColor::fromRgba(colour.value); }

double secondsBetween(const base::DateTime& from, const base::DateTime& to) {
  return static_cast<double>(to.difference(from).inSeconds());
}

}  // namespace

QColor meteorRadiantColour() { return QColor(191, 90, 242); }
QColor meteorObservedColour() { return QColor(76, 217, 100); }

void paintMeteorActivityChart(QPainter& painter, QSizeF size, const MeteorActivityChartInputs& inputs,
                              const QWidget* themed, const base::DateTime& shownStart, const base::DateTime& shownEnd) {
  const platform::ui::ThemeColors& colours = Theme::of(themed).colors();
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF plot(kMeteorChartLeft, kTop, size.width() - kMeteorChartLeft - kRightInset,
                    size.height() - kTop - kBottomInset);
  if (plot.width() <= 0 || plot.height() <= 0) return;
  const double span = secondsBetween(shownStart, shownEnd);
  if (span <= 0) return;
  const auto xAt = [&](const base::DateTime& t) { return plot.left() + secondsBetween(shownStart, t) / span * plot.width(); };
  const double zhrTop = std::max(10.0, std::ceil(inputs.shower.peakZhr * 1.15 / 10) * 10);
  const auto yZhr = [&](double zhr) { return plot.bottom() - std::clamp(zhr / zhrTop, 0.0, 1.0) * plot.height(); };
  const auto yAltitude = [&](double altitude) {
    return plot.bottom() - std::clamp(altitude / 90.0, 0.0, 1.0) * plot.height();
  };

  QFont small = painter.font();
  small.setPixelSize(std::max(8, static_cast<int>(std::lround(inputs.baseFontSize * 0.7))));
  painter.setFont(small);

  // Frame, ZHR grid lines and their labels on the left, altitudes on the right.
  painter.setPen(QPen(colours.border, 1));
  painter.drawRect(plot);
  for (int i = 1; i < 4; ++i) {
    const double y = plot.bottom() - plot.height() * i / 4;
    painter.setPen(QPen(colours.border, 1, Qt::DotLine));
    painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    painter.setPen(colours.dimText);
    painter.drawText(QRectF(0, y - 8, kMeteorChartLeft - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
                     QString::fromStdString(base::roundedText(zhrTop * i / 4)));
    painter.drawText(QRectF(plot.right() + 3, y - 8, kRightInset - 3, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromStdString(base::roundedText(90.0 * i / 4)) + QStringLiteral("°"));
  }

  // Day ticks: one label a day, fewer when they would crowd.
  const double days = span / 86400.0;
  const int every = std::max(1, static_cast<int>(std::ceil(days / std::max(1.0, plot.width() / 46))));
  base::DateTime day = base::DateTime::local(shownStart.toLocal().year(), shownStart.toLocal().month(),
                                             shownStart.toLocal().day());
  for (int n = 0; n < static_cast<int>(days) + 2; ++n, day = day + base::Duration::days(1)) {
    const double x = xAt(day);
    if (x < plot.left() || x > plot.right()) continue;
    painter.setPen(QPen(colours.border, 1));
    painter.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 4));
    if (n % every != 0) continue;
    painter.setPen(colours.dimText);
    painter.drawText(QRectF(x - 24, plot.bottom() + 5, 48, kBottomInset - 5), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("%1/%2").arg(day.month()).arg(day.day()));
  }

  painter.save();
  painter.setClipRect(plot);
  // Observed meteors per day, as bars scaled to their largest day.
  int most = 0;
  for (const ObservedDayCount& count : inputs.observedCounts) most = std::max(most, count.count);
  if (most > 0) {
    QColor bar = meteorObservedColour();
    bar.setAlphaF(0.45);
    for (const ObservedDayCount& count : inputs.observedCounts) {
      const double x0 = xAt(count.day);
      const double x1 = xAt(count.day + base::Duration::days(1));
      const double height = plot.height() * 0.85 * count.count / most;
      painter.fillRect(QRectF(x0 + 1, plot.bottom() - height, std::max(1.0, x1 - x0 - 2), height), bar);
    }
  }
  // The predicted rate, filled beneath.
  QPainterPath curve;
  const int steps = std::max(60, static_cast<int>(plot.width() / 3));
  for (int i = 0; i <= steps; ++i) {
    const base::DateTime t = shownStart + base::Duration::seconds(static_cast<std::int64_t>(span * i / steps));
    const QPointF point(xAt(t), yZhr(zhrAt(inputs.shower, t)));
    if (i == 0) {
      curve.moveTo(point);
    } else {
      curve.lineTo(point);
    }
  }
  QPainterPath fill = curve;
  fill.lineTo(plot.right(), plot.bottom());
  fill.lineTo(plot.left(), plot.bottom());
  fill.closeSubpath();
  QColor accentFill = colours.accent;
  accentFill.setAlphaF(0.18);
  painter.fillPath(fill, accentFill);
  painter.setPen(QPen(colours.accent, 2));
  painter.drawPath(curve);
  // The altitudes.
  const auto drawSeries = [&](const std::vector<AltitudeSample>& series, QColor colour) {
    QPainterPath path;
    bool first = true;
    for (const AltitudeSample& sample : series) {
      const QPointF point(xAt(sample.time), yAltitude(sample.altitude));
      if (first) {
        path.moveTo(point);
        first = false;
      } else {
        path.lineTo(point);
      }
    }
    painter.setPen(QPen(colour, 1.4));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
  };
  drawSeries(inputs.moonSeries, qColour(common::currentPalette().moon));
  drawSeries(inputs.radiantSeries, meteorRadiantColour());
  // The peak, dashed.
  painter.setPen(QPen(colours.dimText, 1, Qt::DashLine));
  painter.drawLine(QPointF(xAt(inputs.peak), plot.top()), QPointF(xAt(inputs.peak), plot.bottom()));
  painter.restore();

  // The picked time, with its point on the curve.
  const double pickedX = xAt(inputs.pickedTime);
  if (pickedX >= plot.left() - 0.5 && pickedX <= plot.right() + 0.5) {
    painter.setPen(QPen(colours.text, 1.5));
    painter.drawLine(QPointF(pickedX, plot.top()), QPointF(pickedX, plot.bottom()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.accent);
    painter.drawEllipse(QPointF(pickedX, yZhr(zhrAt(inputs.shower, inputs.pickedTime))), 4, 4);
  }
}

MeteorActivityChart::MeteorActivityChart(MeteorActivityChartInputs inputs, Callbacks callbacks, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), callbacks_(std::move(callbacks)) {
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  Theme::repaintOnChange(this);
}

void MeteorActivityChart::setInputs(MeteorActivityChartInputs inputs) {
  inputs_ = std::move(inputs);
  update();
}

void MeteorActivityChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintMeteorActivityChart(painter, size(), inputs_, this, inputs_.windowStart, inputs_.windowEnd);
}

void MeteorActivityChart::mousePressEvent(QMouseEvent* event) {
  if (callbacks_.onPointer) callbacks_.onPointer(event->position().x(), width());
}

void MeteorActivityChart::mouseMoveEvent(QMouseEvent* event) {
  if ((event->buttons() & Qt::LeftButton) && callbacks_.onPointer) callbacks_.onPointer(event->position().x(), width());
}

void MeteorActivityChart::mouseReleaseEvent(QMouseEvent*) {
  if (callbacks_.onRelease) callbacks_.onRelease();
}

MeteorZoomableChart::MeteorZoomableChart(MeteorActivityChartInputs inputs,
                                         std::function<void(const base::DateTime&)> onPick, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)), onPick_(std::move(onPick)) {
  inputs_.fullScreen = true;
  resetZoom();
  setMinimumHeight(160);
  Theme::repaintOnChange(this);
}

void MeteorZoomableChart::setShown(std::int64_t startSeconds, std::int64_t lengthSeconds) {
  const std::int64_t whole = inputs_.windowEnd.difference(inputs_.windowStart).inSeconds();
  lengthSeconds = std::clamp(lengthSeconds, std::min(kShortestShownSeconds, whole), whole);
  startSeconds = std::clamp(startSeconds, std::int64_t{0}, whole - lengthSeconds);
  shownStart_ = inputs_.windowStart + base::Duration::seconds(startSeconds);
  shownEnd_ = shownStart_ + base::Duration::seconds(lengthSeconds);
  update();
}

void MeteorZoomableChart::resetZoom() {
  setShown(0, inputs_.windowEnd.difference(inputs_.windowStart).inSeconds());
}

void MeteorZoomableChart::zoomAt(double x, double factor) {
  const double plotWidth = width() - kMeteorChartInset;
  if (plotWidth <= 0 || factor <= 0) return;
  const double f = std::clamp((x - kMeteorChartLeft) / plotWidth, 0.0, 1.0);
  const double length = secondsBetween(shownStart_, shownEnd_);
  const double anchor = secondsBetween(inputs_.windowStart, shownStart_) + f * length;
  const double newLength = length / factor;
  setShown(static_cast<std::int64_t>(std::llround(anchor - f * newLength)),
           static_cast<std::int64_t>(std::llround(newLength)));
}

void MeteorZoomableChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintMeteorActivityChart(painter, size(), inputs_, this, shownStart_, shownEnd_);
}

void MeteorZoomableChart::wheelEvent(QWheelEvent* event) {
  zoomAt(event->position().x(), std::pow(1.0015, event->angleDelta().y()));
  event->accept();
}

void MeteorZoomableChart::mousePressEvent(QMouseEvent* event) {
  dragX_ = event->position().x();
  dragged_ = false;
}

void MeteorZoomableChart::mouseMoveEvent(QMouseEvent* event) {
  if (!dragX_) return;
  const double plotWidth = width() - kMeteorChartInset;
  const double dx = event->position().x() - *dragX_;
  if (std::abs(dx) < 3 && !dragged_) return;
  dragged_ = true;
  dragX_ = event->position().x();
  if (plotWidth <= 0) return;
  const double length = secondsBetween(shownStart_, shownEnd_);
  const double start = secondsBetween(inputs_.windowStart, shownStart_) - dx / plotWidth * length;
  setShown(static_cast<std::int64_t>(std::llround(start)), static_cast<std::int64_t>(std::llround(length)));
}

void MeteorZoomableChart::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragged_) {
    if (const auto time = meteorChartTimeAt(shownStart_, shownEnd_, event->position().x(), width())) {
      inputs_.pickedTime = *time;
      update();
      if (onPick_) onPick_(*time);
    }
  }
  dragX_.reset();
  dragged_ = false;
}

void MeteorZoomableChart::mouseDoubleClickEvent(QMouseEvent*) { resetZoom(); }

}  // namespace orvane::planning
