/*
 * Draws one day of hourly cloud-sea scores on a horizontal scale where the full width stands for
 * 24 hours. The painter struct holds the data and does the drawing; the widget fills it once in
 * its constructor and passes it the current size and palette at each paint event. Within a paint,
 * the daylight strip comes first, then the score bars above it, then the ticks and labels below.
 * Bar and label positions come from shared geometry helpers that may return nothing on a narrow
 * chart, in which case that item is left out.
 */
#include "planning/summits/ui/cloud_sea_hourly_chart_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "base/date_time.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/painters/canvas_painting.h"
#include "planning/summits/core/cloud_sea_day.h"
#include "planning/summits/core/cloud_sea_hourly_chart.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

// Vertical positions in pixels from the top: bars stand on 28, the strip fills 36 to 44, ticks run
// from 48 to 53 and labels start at 57. That leaves 21 px of the widget's 78 for the label text,
// so kHeight has to follow if these move down.
constexpr double kBarBase = 28;
constexpr double kStripTop = 36;
constexpr double kStripBottom = 44;
constexpr double kTickTop = 48;
constexpr double kTickBottom = 53;
constexpr double kLabelTop = 57;

// The switch has no default, so a new verdict needs a case here or its bars get an invalid colour.
QColor verdictColour(const common::ThemePalette& palette, double score) {
  QColor colour;
  switch (cloudSeaDayVerdict(score)) {
    case CloudSeaVerdict::excellent:
    case CloudSeaVerdict::good:
      colour = common::toQColor(palette.statusGood);
      break;
    case CloudSeaVerdict::possible:
      colour = common::toQColor(palette.statusCaution);
      break;
    case CloudSeaVerdict::poor:
      colour = common::toQColor(palette.statusBad);
      break;
  }
  return platform::ui::withAlpha(colour, 0.92);
}

}  // namespace

void CloudSeaHourlyChartPainter::paint(QPainter& painter, QSizeF size, const common::ThemePalette& palette) const {
  const double w = size.width();
  const std::vector<CloudSeaHour> none;
  // Null hours count as no entries. Both branches are lvalues of the same type, so the reference
  // binds without copying the vector.
  const std::vector<CloudSeaHour>& entries = hours ? *hours : none;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);

  // The sky through the 24 hours of the first entry's summit-local day (or
  // from midnight), so that it lines up with the hour axis below.
  const base::DateTime start = entries.empty() ? base::DateTime::local(date.year, date.month, date.day)
                                               : entries.front().dayStart.toUtc();
  const QRectF strip(0, kStripTop, w, kStripBottom - kStripTop);
  // The end of the 24 hours goes in before their start.
  common::paintDaylightGradient(painter, strip, start.add(base::Duration::hours(24)), start, latitude, longitude);
  painter.setPen(QPen(common::toQColor(palette.border), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(strip, 8, 8);

  const double g = cloudSeaBarWidth(w);
  const double r = cloudSeaBarRadius(w);
  painter.setPen(Qt::NoPen);
  for (const CloudSeaHour& entry : entries) {
    const std::optional<double> x =
        cloudSeaBarLeft(static_cast<double>(entry.localTime.hour), static_cast<double>(entry.localTime.minute), w);
    if (!x) continue;  // a chart too narrow for a bar
    // The bar grows upwards from kBarBase: a height of 20 fills y = 8 to 28.
    const double b = cloudSeaBarHeight(entry.score);
    painter.setBrush(verdictColour(palette, entry.score));
    painter.drawRoundedRect(QRectF(*x, kBarBase - b, g, b), r, r);
  }

  QFont font = painter.font();
  // A size of 14 gives 10.08, rounded to 10 px; the floor of 1 is there because Qt rejects pixel
  // sizes of zero or less.
  font.setPixelSize(std::max(1, qRound(0.72 * baseFontSize)));
  font.setWeight(QFont::DemiBold);
  painter.setFont(font);
  const QFontMetricsF metrics(font);
  const QColor tick = platform::ui::withAlpha(common::toQColor(palette.border), 0.8);
  for (const int hour : {0, 6, 12, 18, 24}) {
    // With w = 240, hour 6 falls at x = 60 and hour 24 on the right edge at 240.
    const double x = hour * w / 24;
    painter.setPen(QPen(tick, 1));
    painter.drawLine(QPointF(x, kTickTop), QPointF(x, kTickBottom));
    const QString label = hour == 24 ? QStringLiteral("24") : QStringLiteral("%1").arg(hour, 2, 10, QChar('0'));
    const std::optional<double> left = cloudSeaAxisLabelLeft(hour, metrics.horizontalAdvance(label), w);
    if (!left) continue;  // wider than the chart
    painter.setPen(common::toQColor(palette.dimText));
    // drawText takes the baseline, so the ascent is added to put the top of the text at kLabelTop.
    painter.drawText(QPointF(*left, kLabelTop + metrics.ascent()), label);
  }
  painter.restore();
}

// A new vector with equal contents counts as a change, while edits inside the same vector go
// unnoticed. The palette is an argument of paint(), not a field, so theme changes are not detected
// here.
bool CloudSeaHourlyChartPainter::shouldRepaint(const CloudSeaHourlyChartPainter& old) const {
  return baseFontSize != old.baseFontSize || date != old.date || latitude != old.latitude ||
         longitude != old.longitude || hours != old.hours;
}

CloudSeaHourlyChart::CloudSeaHourlyChart(std::shared_ptr<const std::vector<CloudSeaHour>> hours,
                                         base::CalendarDate date, double latitude, double longitude, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("cloudSeaHourlyChart"));
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  painter_ = {.baseFontSize = platform::ui::Theme::of(this).textSize(),
              .hours = std::move(hours),
              .date = date,
              .latitude = latitude,
              .longitude = longitude};
  platform::ui::Theme::repaintOnChange(this);
}

void CloudSeaHourlyChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter_.paint(painter, QSizeF(width(), height()), common::currentPalette());
}

}  // namespace orvane::planning
