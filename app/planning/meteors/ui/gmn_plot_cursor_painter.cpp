/*
 * Paints the cursor of a flux plot: two lines across the area, a ringed dot where they cross, and
 * an optional text box. The label is split and elided to the area's width, measured, and handed to
 * placeGmnCursorLabel, which gives the box; the lines are then drawn inside it. Measuring and
 * drawing use the same font and line height, and must keep doing so for the text to fit its box.
 */
#include "planning/meteors/ui/gmn_plot_cursor_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "planning/meteors/core/gmn_plot_cursor_layout.h"
#include "platform/ui/theme.h"

namespace orvane::planning {

namespace {

constexpr double kLineHeight = 1.32;

// Without metrics the application's theme stands in, so the painter also works with no page theme.
const platform::ui::Theme& themeOf(const GmnPlotCursorPainter& painter) {
  return painter.metrics ? *painter.metrics : platform::ui::Theme::application();
}

QFont labelFont(const GmnPlotCursorPainter& painter) {
  QFont font = themeOf(painter).font(1.0, 700);
  // Qt needs a whole pixel size above zero. A base size of 16 gives 9.6, so the font is 10 pixels,
  // while the line height uses the unrounded 9.6 and comes to 12.672.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(painter.labelFontSize()))));
  return font;
}

}  // namespace

double GmnPlotCursorPainter::labelFontSize() const { return 0.6 * themeOf(*this).baseFontSize(); }

QStringList GmnPlotCursorPainter::labelLines(double areaWidth) const {
  if (label.isEmpty()) return {};
  const QFontMetricsF fm(labelFont(*this));
  const double limit = gmnCursorLabelTextLimit(areaWidth);
  QStringList lines = label.split(QLatin1Char('\n'));
  // Lines are cut one by one, so a long line does not shorten the others; empty lines stay and
  // take up height.
  for (QString& line : lines) line = fm.elidedText(line, Qt::ElideRight, limit);
  return lines;
}

QSizeF GmnPlotCursorPainter::labelTextSize(double areaWidth) const {
  const QStringList lines = labelLines(areaWidth);
  const QFontMetricsF fm(labelFont(*this));
  double width = 0;
  for (const QString& line : lines) width = std::max(width, fm.horizontalAdvance(line));
  return {width, lines.size() * labelFontSize() * kLineHeight};
}

void GmnPlotCursorPainter::paint(QPainter& painter, QSizeF size) const {
  if (!position) return;
  const platform::ui::ThemeColors& colours = themeOf(*this).colors();
  // A given pixel position wins; otherwise a fraction of 0.25 on an area 400 wide lands at 100.
  const QPointF k = pixelPosition ? *pixelPosition : QPointF(position->x() * size.width(), position->y() * size.height());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(platform::ui::withAlpha(colours.accent, 0.92), 1.2));
  painter.drawLine(QPointF(k.x(), 0), QPointF(k.x(), size.height()));
  painter.drawLine(QPointF(0, k.y()), QPointF(size.width(), k.y()));
  painter.setPen(Qt::NoPen);
  painter.setBrush(colours.accent);
  painter.drawEllipse(k, 4.0, 4.0);
  painter.setBrush(Qt::NoBrush);
  // The ring takes the background colour, to set the accent dot apart from the picture.
  painter.setPen(QPen(platform::ui::withAlpha(colours.background, 0.84), 1.4));
  painter.drawEllipse(k, 7.0, 7.0);
  if (!label.isEmpty()) {
    // Measured for the same width that labelLines gets below, so the box matches the elided lines.
    const QSizeF text = labelTextSize(size.width());
    const GmnCursorLabelBox box =
        placeGmnCursorLabel(k.x(), k.y(), size.width(), size.height(), text.width(), text.height());
    const QRectF rect(box.left, box.top, box.width, box.height);
    painter.setBrush(platform::ui::withAlpha(colours.background, 0.88));
    painter.setPen(QPen(platform::ui::withAlpha(colours.accent, 0.65), 1.0));
    painter.drawRoundedRect(rect, 6, 6);
    painter.setFont(labelFont(*this));
    painter.setPen(colours.text);
    const double lineHeight = labelFontSize() * kLineHeight;
    const QFontMetricsF fm(painter.font());
    // Each line centred in its 1.32 line box, as a line height spreads it.
    const double lead = (lineHeight - fm.height()) / 2 + fm.ascent();
    const QStringList lines = labelLines(size.width());
    for (int i = 0; i < lines.size(); ++i) {
      // drawText places the baseline, hence the ascent in the lead. A font 12 high with ascent 9
      // in a line of 12.672 gives a lead of 9.336.
      painter.drawText(QPointF(box.left + 6, box.top + 4 + i * lineHeight + lead), lines[i]);
    }
  }
  painter.restore();
}

bool GmnPlotCursorPainter::shouldRepaint(const GmnPlotCursorPainter& old) const {
  return position != old.position || pixelPosition != old.pixelPosition || label != old.label ||
         metrics != old.metrics;
}

}  // namespace orvane::planning
