/*
 * Paints the pieces of the weather table's grid straight onto a painter, without widgets. A cell
 * draws its tint and rules at full size, then moves the origin to the centre of its content and
 * scales, and from there draws either wrapped value text or a summary drawing. Label chips, the
 * focus band and the edge fades are separate pieces that the caller places. The paint methods save
 * and restore the painter where they change its transform, clip, pen or font; drawWrappedText
 * leaves its font set, so its callers do the restoring.
 */
#include "weather/forecast/ui/weather_grid_cells.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "platform/ui/theme.h"
#include "weather/forecast/ui/weather_cell_painter.h"

namespace orvane::weather {

namespace {

using platform::ui::Theme;

// Replaces the colour's alpha instead of multiplying it, so a translucent theme colour loses its
// own alpha.
QColor withAlpha(QColor colour, double alpha) {
  colour.setAlphaF(static_cast<float>(alpha));
  return colour;
}

}  // namespace

void drawWrappedText(QPainter& painter, const QString& text, const QFont& font, const QRectF& box, int maxLines,
                 bool elide) {
  const QFontMetricsF metrics(font);
  QTextLayout layout(text, font);
  QTextOption option(Qt::AlignHCenter);
  // Allows a break inside a word, so a long number without spaces can still use the next line.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  std::vector<QString> lines;
  layout.beginLayout();
  for (int i = 0; i < maxLines; ++i) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(box.width());
    lines.push_back(text.mid(line.textStart(), line.textLength()).trimmed());
    // On the last permitted line with text left over, the line takes the whole remainder. If the
    // second of two lines covers characters 4 to 7 of 10, the text from 4 onwards is taken, so the
    // ellipsis replaces real overflow; without `elide` the remainder is left to be cut when drawn.
    if (i == maxLines - 1 && line.textStart() + line.textLength() < text.size()) {
      lines.back() = elide ? metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, box.width())
                           : text.mid(line.textStart());
    }
  }
  layout.endLayout();
  const double lineHeight = metrics.height();
  const double total = lineHeight * static_cast<double>(lines.size());
  double y = box.top() + (box.height() - total) / 2;
  painter.setFont(font);
  for (const QString& line : lines) {
    painter.drawText(QRectF(box.left(), y, box.width(), lineHeight), Qt::AlignHCenter | Qt::AlignVCenter, line);
    y += lineHeight;
  }
}


bool isHourInRange(const std::optional<base::DateTime>& rangeStart, const std::optional<base::DateTime>& rangeEnd,
                   const ForecastHour* hour) {
  // The null and empty checks come first because the later comparisons dereference both ends. A
  // range from 20:00 to 22:00 holds the hours 20:00 and 21:00 but not 22:00.
  if (hour == nullptr || !rangeStart || !rangeEnd || !rangeEnd->isAfter(*rangeStart)) return false;
  return !hour->localTime.isBefore(*rangeStart) && hour->localTime.isBefore(*rangeEnd);
}

double cellScale(double offsetFromFocus, int halfCount) {
  // The divisor is at least 1, so a half count of 0 does not divide by zero. With a half count of
  // 4, an offset of 2 gives 1 − 0.28 × 0.5 = 0.86, and offsets of 4 or more stay at 0.72.
  return 1 - 0.28 * std::clamp(std::abs(offsetFromFocus) / std::max(halfCount, 1), 0.0, 1.0);
}

// Signs and decimal points count too: "12.5" gets 13 px, "-12.5" gets 11.
int valueTextPixelSize(const QString& text) { return text.size() <= 4 ? 13 : 11; }

void WeatherCell::paint(QPainter& painter) const {
  if (hour == nullptr) return;
  const auto& colors = Theme::of(nullptr).colors();
  const double h = kForecastRowHeight;
  painter.save();
  // The tint and the two rules are painted before the transform below, so they fill the full cell
  // and join up with neighbours while the content shrinks.
  if (inRange) painter.fillRect(QRectF(0, 0, width, h), withAlpha(colors.accent, isFocus ? 0.16 : 0.07));
  painter.fillRect(QRectF(0, h - 1, width, 1), withAlpha(colors.border, 0.18));
  painter.fillRect(QRectF(0, 0, 1, h), inRange ? withAlpha(colors.accent, 0.26) : withAlpha(colors.border, 0.18));

  // A row without a value function still paints, with an empty value.
  const WeatherMetricCell value = row.valueOf ? row.valueOf(*hour) : WeatherMetricCell::empty();
  // The content's centre is 18 + (52 − 18) / 2 = 35 from the top, halfway down the area under the
  // label.
  const QPointF centre(width / 2, kCellTopInset + (h - kCellTopInset) / 2);
  painter.translate(centre);
  painter.scale(scale, scale);
  if (mode == WeatherForecastMode::numbers) {
    const QString text = QString::fromStdString(value.shortText);
    QFont font = painter.font();
    font.setPixelSize(valueTextPixelSize(text));
    font.setWeight(QFont::Normal);
    painter.setPen(isFocus ? colors.accent : colors.text);
    const double boxHeight = h - kCellTopInset;
    // A long value wraps to a second line; what does not fit is cut at the cell.
    painter.setClipRect(QRectF(-width / 2, -boxHeight / 2, width, boxHeight));
    // The origin is now the centre, so the box reaches 17 up and down, and at a width of 38 it
    // runs from −18 to 18. The clip and the box are set after scaling and shrink with the text.
    drawWrappedText(painter, text, font, QRectF(-width / 2 + 1, -boxHeight / 2, width - 2, boxHeight), 2, false);
  } else {
    WeatherSummaryCell{*hour, row, value, isFocus}.paint(painter, QPointF(0, 0));
  }
  painter.restore();
}

// Both branches move the origin to the top left of their box, half its size away from `centre`,
// because the icon and the metric drawing are painted from that corner.
void WeatherSummaryCell::paint(QPainter& painter, QPointF centre) const {
  painter.save();
  if (row.iconKind == WeatherCellKind::weatherCode) {
    const double size = 36;
    painter.translate(centre - QPointF(size / 2, size / 2));
    weatherCodeIconForHour(hour, size).paint(painter);
  } else {
    painter.translate(centre - QPointF(19, 17));
    WeatherCellPainter{.hour = hour, .kind = row.iconKind, .cell = value, .emphasised = isFocus}.paint(
        painter, QSizeF(38, 34));
  }
  painter.restore();
}

void WeatherRowLabel::paint(QPainter& painter) const {
  const Theme& theme = Theme::of(nullptr);
  const auto& colors = theme.colors();
  // At 300 available the chip is 282 wide and starts at 9; at 500 it stops at 370 and starts at
  // 65.
  const double chipWidth = std::min(0.94 * availableWidth, 370.0);
  const QRectF chip((availableWidth - chipWidth) / 2, 0, chipWidth, 18);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(withAlpha(colors.background, 0.5));
  painter.drawRoundedRect(chip, 9, 9);
  QFont font = painter.font();
  // The lower bound of 1 matters because Qt rejects a pixel size of 0 or less. A base size of 16
  // gives 12.52, rounded to 13.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(0.72 * theme.baseFontSize() + 1))));
  font.setWeight(QFont::Normal);
  painter.setPen(colors.dimText);
  drawWrappedText(painter, QString::fromStdString(row.label), font, chip.adjusted(6, 0, -6, 0), 2, true);
  painter.restore();
}

void WeatherFocusColumn::paint(QPainter& painter, const QRectF& rect) const {
  const QColor accent = Theme::of(nullptr).colors().accent;
  painter.save();
  // The glow: a few widening translucent outlines stand in for the blur of 14.
  painter.setPen(Qt::NoPen);
  // The rectangles grow by 1.75, 3.5, 5.25 and 7 on each side with alphas 0.056, 0.042, 0.028 and
  // 0.014. They overlap, so the glow is densest next to the column and thins outwards.
  for (int i = 1; i <= 4; ++i) {
    const double spread = 14.0 * i / 4;
    painter.setBrush(withAlpha(accent, 0.14 * (5 - i) / 10));
    painter.drawRect(rect.adjusted(-spread / 2, 0, spread / 2, 0));
  }
  QLinearGradient gradient(rect.topLeft(), rect.topRight());
  gradient.setColorAt(0, withAlpha(accent, 0.02));
  gradient.setColorAt(0.5, withAlpha(accent, 0.16));
  gradient.setColorAt(1, withAlpha(accent, 0.02));
  painter.fillRect(rect, gradient);
  const QColor edge = withAlpha(accent, 0.34);
  painter.fillRect(QRectF(rect.left(), rect.top(), 0.8, rect.height()), edge);
  painter.fillRect(QRectF(rect.right() - 0.8, rect.top(), 0.8, rect.height()), edge);
  painter.restore();
}

void WeatherGridEdgeFade::paint(QPainter& painter, const QRectF& rect) const {
  const QColor surface = Theme::of(nullptr).colors().surface;
  const bool left = from == Qt::LeftEdge;
  // The gradient runs from the `from` edge inwards; any value other than the left edge is treated
  // as the right one.
  QLinearGradient gradient(left ? rect.topLeft() : rect.topRight(), left ? rect.topRight() : rect.topLeft());
  gradient.setColorAt(0, withAlpha(surface, 0.96));
  gradient.setColorAt(0.5, withAlpha(surface, 0.56));
  gradient.setColorAt(1, withAlpha(surface, 0));
  painter.fillRect(rect, gradient);
}

}  // namespace orvane::weather
