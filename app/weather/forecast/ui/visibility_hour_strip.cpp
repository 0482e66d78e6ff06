/*
 * Lays visibility samples out as bars on a time axis, paints them over hour ticks and clock
 * labels, and reports which bar was tapped. hourStripBar places a single sample, and bars()
 * collects the results together with their sample index. Painting and tap handling both take their
 * rectangles from bars(), so the columns that react are those on screen. The widget keeps one
 * painter object as its whole data and replaces it through setPainter.
 */
#include "weather/forecast/ui/visibility_hour_strip.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "platform/ui/theme.h"
#include "weather/forecast/ui/verdict_color.h"

namespace orvane::weather {

namespace {

// Bars grow upwards from this y, while ticks and labels hang below it.
constexpr double kBaseLine = 22;
constexpr double kLabelTop = 30;

// The start of the hour a time falls in, in its own zone.
base::DateTime hourStart(const base::DateTime& t) {
  // Keeps UTC times in UTC and local ones local; 14:37 becomes 14:00 of the same kind.
  return t.isUtc() ? base::DateTime::utc(t.year(), t.month(), t.day(), t.hour())
                   : base::DateTime::local(t.year(), t.month(), t.day(), t.hour());
}

double millisBetween(const base::DateTime& from, const base::DateTime& to) {
  return static_cast<double>(to.millisecondsSinceEpoch() - from.millisecondsSinceEpoch());
}

}  // namespace

std::optional<QRectF> hourStripBar(const VisibilitySample& sample, const base::DateTime& start,
                                   const base::DateTime& end, double width) {
  const double total = millisBetween(start, end);
  // Both values scale the positions below, and a zero span would divide by zero.
  if (total <= 0 || width <= 0) return std::nullopt;
  const base::DateTime h = hourStart(sample.hour.localTime);
  // An hour that straddles an edge is cut there. For 18:30 to 06:30 at width 360 an hour takes 30,
  // so the 18:00 hour runs from -15 to 15 and is clamped to 0 to 15.
  const double x0 = std::clamp(millisBetween(start, h) / total * width, 0.0, width);
  const double x1 = std::clamp(millisBetween(start, h + base::Duration::hours(1)) / total * width, 0.0, width);
  // An hour wholly outside has both ends clamped to the same edge. The negated test also rejects
  // NaN.
  if (!(x0 < x1)) return std::nullopt;
  const double barWidth = std::max(x1 - x0 - 2, 3.0);
  // Cloud 0 gives 15 + 7 = 22, reaching y 0; cloud 40 gives 0.6 * 15 + 7 = 16; cloud 100 leaves 7.
  const double barHeight = (1 - std::clamp(sample.cloud / 100, 0.0, 1.0)) * 15 + 7;
  // Pulls a bar widened to the minimum back inside: at width 360 a slot from 359 to 360 becomes 3
  // wide and starts at 357. The inner max keeps the clamp's bounds in order when the strip is
  // narrower than the bar.
  const double left = std::clamp(x0 + 1, 0.0, std::max(width - barWidth, 0.0));
  return QRectF(left, kBaseLine - barHeight, barWidth, barHeight);
}

bool SunMoonVisibilityChartPainter::shouldRepaint(const SunMoonVisibilityChartPainter& previous) const {
  return baseFontSize != previous.baseFontSize || hours.get() != previous.hours.get() || start != previous.start ||
         end != previous.end || latitude != previous.latitude || longitude != previous.longitude;
}

std::vector<std::pair<QRectF, std::size_t>> SunMoonVisibilityChartPainter::bars(double width) const {
  std::vector<std::pair<QRectF, std::size_t>> out;
  for (std::size_t i = 0; i < hours->size(); ++i) {
    // Samples without a bar are skipped, so a bar's position in the list can differ from its
    // sample's; the index keeps the link.
    if (const auto bar = hourStripBar((*hours)[i], start, end, width)) out.emplace_back(*bar, i);
  }
  return out;
}

void SunMoonVisibilityChartPainter::paint(QPainter& painter, QSizeF size, const platform::ui::Theme& theme) const {
  const platform::ui::ThemeColors& colors = theme.colors();
  painter.setRenderHint(QPainter::Antialiasing);
  const double w = size.width();
  const double total = millisBetween(start, end);

  // Background: the base line, a tick at every full hour and the clock time
  // at the start and at every few hours, as many as fit.
  painter.setPen(QPen(platform::ui::withAlpha(colors.dimText, 0.35), 1));
  painter.drawLine(QPointF(0, kBaseLine + 0.5), QPointF(w, kBaseLine + 0.5));
  if (total > 0) {
    QFont font = theme.font();
    // QFont needs a pixel size above zero, hence the minimum of 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(baseFontSize * 0.72))));
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const double hoursShown = total / 3'600'000.0;
    const double labelWidth =
        metrics.horizontalAdvance(timeFormatter ? timeFormatter(start) : QString("00:00")) + 10;
    // Hours between labels, from the width all of them would need: 12 hours with 45 px labels need
    // 540 px, which on 360 px is 1.5 and rounds up to every 2nd hour.
    const int every = std::max(1, static_cast<int>(std::ceil(hoursShown * labelWidth / std::max(w, 1.0))));
    double labelsEnd = -1e9;
    base::DateTime tick = hourStart(start);
    // hourStart rounds down, so a start of 18:30 would put the first tick at 18:00, left of the
    // strip; it moves to 19:00.
    if (tick < start) tick = tick + base::Duration::hours(1);
    for (; tick <= end; tick = tick + base::Duration::hours(1)) {
      const double x = millisBetween(start, tick) / total * w;
      painter.setPen(QPen(platform::ui::withAlpha(colors.dimText, 0.35), 1));
      painter.drawLine(QPointF(x, kBaseLine + 1), QPointF(x, kBaseLine + 5));
      // Tests the clock hour and not the tick's position, so with a step of 2 the labels fall on
      // even hours wherever the strip starts.
      if (timeFormatter && tick.hour() % every == 0) {
        const QString label = timeFormatter(tick);
        const double lw = metrics.horizontalAdvance(label);
        const double left = std::clamp(x - lw / 2, 0.0, std::max(w - lw, 0.0));
        // A label that would touch the one before it is left out.
        if (left >= labelsEnd + 6) {
          painter.setPen(colors.dimText);
          painter.drawText(QPointF(left, kLabelTop + metrics.ascent()), label);
          labelsEnd = left + lw;
        }
      }
    }
  }

  painter.setPen(Qt::NoPen);
  for (const auto& [bar, index] : bars(w)) {
    painter.setBrush(platform::ui::withAlpha(verdictColor(colors, (*hours)[index].verdict), 0.9));
    // Half the width caps the corner radius, so a bar 3 wide gets 1.5.
    const double radius = std::min(bar.width() / 2, 3.0);
    painter.drawRoundedRect(bar, radius, radius);
  }
}

VisibilityHourStrip::VisibilityHourStrip(SunMoonVisibilityChartPainter painter, QWidget* parent)
    : QWidget(parent), painter_(std::move(painter)) {
  setObjectName("visibilityHourStrip");
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  platform::ui::Theme::repaintOnChange(this);
}

void VisibilityHourStrip::setPainter(SunMoonVisibilityChartPainter painter) {
  // Must be asked before the move below, which replaces the old painter and empties the new one.
  // The new painter is stored even without a repaint, so a changed time formatter shows at the
  // next paint.
  const bool repaint = painter.shouldRepaint(painter_);
  painter_ = std::move(painter);
  if (repaint) update();
}

std::vector<std::pair<QRectF, std::size_t>> VisibilityHourStrip::bars() const { return painter_.bars(width()); }

void VisibilityHourStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter_.paint(painter, size(), platform::ui::Theme::of(this));
}

void VisibilityHourStrip::mouseReleaseEvent(QMouseEvent* event) {
  QWidget::mouseReleaseEvent(event);
  const QPointF at = event->position();
  for (const auto& [bar, index] : bars()) {
    // The whole height of the bar's column takes the tap.
    if (at.x() >= bar.left() && at.x() <= bar.right() && samples()[index].section && onSectionTapped) {
      onSectionTapped(samples()[index]);
      return;
    }
  }
}

}  // namespace orvane::weather
