/*
 * Draws one cell of the weather table by choosing a drawing from the cell's kind. paint gathers
 * the painter, the size, the centre and the palette in a Canvas and hands it to the drawings made
 * here; the cloud, precipitation and air-quality bars come from the shared bar functions.
 * Temperature, wind and convective drawings read the hour's raw values, while badges and scores
 * show the prepared cell. The small helpers change pen and brush without putting them back, so
 * paint saves the painter's state first and restores it at the end.
 */
#include "weather/forecast/ui/weather_cell_painter.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "common/format/core/color_ramps.h"
#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/sky/core/bortle_class.h"
#include "weather/forecast/core/weather_cell_gauges.h"
#include "weather/forecast/ui/weather_cell_bars.h"

namespace orvane::weather {

namespace {

const QColor kGreen(0, 200, 0);
// Used for temperatures on the cold side and also for the filling of the convective gauges.
const QColor kColdBlue(0, 176, 240);
const QColor kWarmRed(211, 47, 47);

// Labels are laid out at this many times their size and drawn scaled down,
// so that fractional sizes such as 10.5 keep their size.
constexpr double kLabelOversampling = 4;

QColor withOpacity(QColor colour, double opacity) {
  // Replaces the colour's own alpha instead of multiplying it.
  colour.setAlphaF(static_cast<float>(opacity));
  return colour;
}

QColor scoreColour(double score) {
  // Static, so the list is built once and not for each cell.
  static const std::vector<common::ColorStop> stops{{0, 0xFFA0A0A0}, {50, 0xFF5CA3C3}, {100, 0xFF00C800}};
  return QColor::fromRgba(common::interpolateColorStops(stops, score));
}

// `text` centred on `centre` in a box 1.4 sizes high and 1.2 sizes per
// character (at least two) wide, regular weight, line height 1.
void drawLabel(QPainter& painter, const QString& text, const QColor& colour, QPointF centre, double size) {
  const double width = std::max<double>(text.size(), 2) * size * 1.2;
  const double height = 1.4 * size;
  QFont font = painter.font();
  font.setWeight(QFont::Normal);
  // Pixel sizes are whole numbers, so 10.5 could not be set directly; four times that is 42, which
  // the scale below brings back to 10.5.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(size * kLabelOversampling))));
  painter.save();
  // The move comes before the scaling so that the centre is taken in cell pixels. The box is then
  // laid around the origin and multiplied by the same factor, which the scaling cancels.
  painter.translate(centre);
  painter.scale(1 / kLabelOversampling, 1 / kLabelOversampling);
  painter.setFont(font);
  painter.setPen(colour);
  const double k = kLabelOversampling;
  painter.drawText(QRectF(-width * k / 2, -height * k / 2, width * k, height * k), Qt::AlignCenter, text);
  painter.restore();
}

void fillDisc(QPainter& painter, QPointF centre, double radius, const QColor& colour) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawEllipse(centre, radius, radius);
}

void outline(QPainter& painter, const QRectF& rect, double width, const QColor& colour) {
  painter.setPen(QPen(colour, width));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(rect);
}

void fillRect(QPainter& painter, const QRectF& rect, const QColor& colour) {
  painter.fillRect(rect, colour);
}

// The cell's label: its compact text, else its longer text.
QString cellLabel(const WeatherMetricCell& cell) {
  if (!cell.shortText.empty()) return QString::fromStdString(cell.shortText);
  return QString::fromStdString(cell.valueText);
}

QColor cellColour(const WeatherMetricCell& cell) {
  // A colour prepared in the cell wins over the score ramp. Without a bar percentage the ramp is
  // read at 50, its middle stop.
  if (cell.colour) return QColor::fromRgba(*cell.colour);
  return scoreColour(cell.barPercent.value_or(50));
}

// Holds references to the painter and palette, so it is meant for a single paint call. As filled
// in by paint, s is the shorter side and c lies 1 px below the middle of the cell.
struct Canvas {
  QPainter& painter;
  double w;
  double h;
  double s;
  QPointF c;
  const common::ThemePalette& palette;
};

void paintTemperatureBars(const Canvas& k, const ForecastHour& hour) {
  struct Column {
    std::optional<double> value;
    double high, low;
  };
  // The two numbers of each column are the high and low bounds its value is compared with, so the
  // same temperature can fill the columns differently.
  const std::array<Column, 3> columns{Column{hour.apparentTemperature, 25, 15},
                                      Column{hour.wetBulbTemperature, 20, 15}, Column{hour.dewPoint, 15, 10}};
  const double d = k.h - 3;
  const double gap = 0.1 * (d - 7) / 6.5;
  // The track divides into 6.5 steps of one block and one gap. At height 75 it is 65 high, so a
  // gap is 1 and a block 9. The green base takes 1.5 blocks, 13.5, and five full blocks fit above
  // it, the topmost starting at y 8.5.
  const double block = (d - 7 - 6.5 * gap) / 6.5;
  const double sideGap = 0.05 * (k.w - 8);
  const double t = (k.w - 8 - 2 * sideGap) / 3;
  const QColor border = withOpacity(common::toQColor(k.palette.border), 0.72);
  for (std::size_t j = 0; j < columns.size(); ++j) {
    const double x = 4 + static_cast<double>(j) * (sideGap + t);
    outline(k.painter, QRectF(QPointF(x, 7), QPointF(x + t, d)), 1, border);
    const Column& column = columns[j];
    if (!column.value) continue;
    const double baseTop = d - 1.5 * block;
    // Drawn for any present value; cold or warm blocks are stacked on top of it.
    fillRect(k.painter, QRectF(QPointF(x, baseTop), QPointF(x + t, d)), kGreen);
    const TemperatureBlocks blocks = temperatureBlocks(*column.value, column.high, column.low);
    const QColor colour = blocks.excess == TemperatureExcess::cold ? kColdBlue : kWarmRed;
    double bottom = baseTop - gap;
    // Each full block moves the bottom edge up by a block and a gap, so the partial block lands in
    // the next step. At height 75, two full blocks start at y 48.5 and 38.5, and a half block then
    // covers 33 to 37.5.
    for (int i = 0; i < blocks.fullBlocks; ++i) {
      fillRect(k.painter, QRectF(x, bottom - block, t, block), colour);
      bottom -= block + gap;
    }
    if (blocks.partialBlock > 0) {
      const double height = blocks.partialBlock * block;
      fillRect(k.painter, QRectF(x, bottom - height, t, height), colour);
    }
  }
}

void paintWindDirection(const Canvas& k, const ForecastHour& hour, bool emphasised) {
  QPainter& p = k.painter;
  // Tests for presence, not for zero: a direction of 0 is a real one and gets its arrow.
  if (!hour.windDirection) {
    drawLabel(p, QStringLiteral("--"), common::toQColor(k.palette.dimText), k.c, 10);
    return;
  }
  const double z = k.s * 0.7;
  const QColor colour = common::toQColor(emphasised ? k.palette.accent : k.palette.text);
  p.save();
  p.translate(k.c);
  // The arrow is drawn pointing up, and wind directions name where the wind comes from, so half a
  // turn makes it point where the wind goes: 0 points down and 270 points right. Rotating after
  // the move turns it about the cell's centre.
  p.rotate(*hour.windDirection + 180);
  p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const QPointF tip(0, -0.36 * z);
  p.drawLine(QPointF(0, 0.35 * z), tip);
  p.drawLine(tip, QPointF(-0.22 * z, -0.12 * z));
  p.drawLine(tip, QPointF(0.22 * z, -0.12 * z));
  p.restore();
}

QColor labelInk(const QColor& fill) {
  // Black on light fills and white on dark ones, so that the label stays readable on any cell
  // colour.
  return common::relativeLuminance(fill.rgba()) > 0.48 ? QColor(Qt::black) : QColor(Qt::white);
}

// A missing value is a dimmed "--", without a badge or disc behind it.
bool paintMissing(const Canvas& k, const WeatherMetricCell& cell) {
  // Compares the whole cell with the empty one; true tells the caller that the drawing is done.
  if (cell != WeatherMetricCell::empty()) return false;
  drawLabel(k.painter, QStringLiteral("--"), common::toQColor(k.palette.dimText), k.c, 10);
  return true;
}

void paintBadge(const Canvas& k, const WeatherMetricCell& cell) {
  const QString label = cellLabel(cell);
  // A cell without text draws nothing, not even its background, and a missing one ends with the
  // "--" of paintMissing.
  if (label.isEmpty() || paintMissing(k, cell)) return;
  const bool longLabel = label.size() >= 4;
  const QColor colour = cellColour(cell);
  // Labels of four or more characters get a wider badge and smaller type. Narrow cells keep 2 px
  // free on each side: a cell 32 wide gets a badge of 28.
  const double width = std::min(k.w - 4, longLabel ? 36.0 : 30.0);
  k.painter.setPen(Qt::NoPen);
  k.painter.setBrush(colour);
  k.painter.drawRoundedRect(QRectF(k.c.x() - width / 2, k.c.y() - 11, width, 22), 8, 8);
  drawLabel(k.painter, label, labelInk(colour), k.c, longLabel ? 10.5 : 13);
}

void paintScore(const Canvas& k, const WeatherMetricCell& cell) {
  const QString label = cellLabel(cell);
  if (label.isEmpty() || paintMissing(k, cell)) return;
  const QColor colour = cellColour(cell);
  fillDisc(k.painter, k.c, k.s * 0.36, colour);
  drawLabel(k.painter, label, labelInk(colour), k.c, label.size() >= 4 ? 9 : 11);
}

void paintConvective(const Canvas& k, const ForecastHour& hour) {
  const std::array<ConvectiveGauge, 3> gauges{inhibitionGauge(hour.convectiveInhibition),
                                              liftedIndexGauge(hour.liftedIndex),
                                              vapourPressureDeficitGauge(hour.vapourPressureDeficit)};
  const double f = (k.w - 12) / 3;
  // The gauges take 68 % of the usable height, which leaves room for the marks above. At height 60
  // they are 34 high, from y 23 to 57, with the marks centred at y 19.
  const double o = 0.68 * (k.h - 10);
  const double bottom = k.h - 3;
  const QColor border = withOpacity(common::toQColor(k.palette.border), 0.78);
  for (std::size_t j = 0; j < gauges.size(); ++j) {
    const double x = 4 + static_cast<double>(j) * (f + 2);
    outline(k.painter, QRectF(x, bottom - o, f, o), 0.9, border);
    // The fraction is not limited here, so it has to arrive within 0 to 1 for the filling to stay
    // inside its outline.
    const double fill = gauges[j].fraction * o;
    fillRect(k.painter, QRectF(x, bottom - fill, f, fill), kColdBlue);
    QString mark;
    QColor colour;
    switch (gauges[j].mark) {
      case ConvectiveMark::favourable:
        mark = QStringLiteral("✓");
        colour = QColor(0, 255, 0);
        break;
      case ConvectiveMark::marginal:
        mark = QStringLiteral("○");
        colour = Qt::white;
        break;
      case ConvectiveMark::unfavourable:
        mark = QStringLiteral("×");
        colour = QColor(255, 0, 0);
        break;
    }
    drawLabel(k.painter, mark, colour, QPointF(x + f / 2, bottom - o - 4), 9);
  }
}

}  // namespace

void WeatherCellPainter::paint(QPainter& painter, const QSizeF& size) const {
  const double w = size.width();
  const double h = size.height();
  const Canvas canvas{painter, w, h, std::min(w, h), QPointF(w / 2, h / 2 + 1), common::currentPalette()};
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  switch (kind) {
    case WeatherCellKind::weatherCode: {
      // The icon's box centred in the cell.
      const WeatherCodeIcon icon = weatherCodeIconForHour(hour, canvas.s);
      // Keeps the icon's shift local to this case; the outer save covers the rest of the painter's
      // state.
      painter.save();
      painter.translate((w - icon.size) / 2, (h - icon.boxSize().height()) / 2);
      icon.paint(painter);
      painter.restore();
      break;
    }
    case WeatherCellKind::temperatureBars:
      paintTemperatureBars(canvas, hour);
      break;
    case WeatherCellKind::cloudCoverBars:
      drawCloudCoverRows(painter, size, hour);
      break;
    case WeatherCellKind::precipitationBars:
      // The colour function is passed as it is because it depends on the bar's index alone; the
      // air-quality colours below also need the hour.
      drawValueBars(
          painter, size, 3, [&](int i) { return precipitationBarFill(hour, i); }, precipitationBarColour);
      break;
    case WeatherCellKind::airQualityBars:
      drawValueBars(
          painter, size, 3, [&](int i) { return airQualityBarFill(hour, i); },
          [&](int i) { return airQualityBarColour(hour, i); });
      break;
    case WeatherCellKind::windDirection:
      paintWindDirection(canvas, hour, emphasised);
      break;
    case WeatherCellKind::badge:
    case WeatherCellKind::risk:
      paintBadge(canvas, cell);
      break;
    case WeatherCellKind::score:
      paintScore(canvas, cell);
      break;
    case WeatherCellKind::convective:
      paintConvective(canvas, hour);
      break;
  }
  painter.restore();
}

}  // namespace orvane::weather
