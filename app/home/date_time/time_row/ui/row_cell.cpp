/*
 * Sizes, paints and handles taps for one cell drawn from a look value, with fonts, padding, radius
 * and icon multiplied by a scale. Setting the look or the scale resizes the widget to its size
 * hint at once and queues a repaint. Measuring and painting share contentSize and markerSize, so a
 * change to how content is drawn must be matched there, or the content no longer fits its box.
 */
#include "home/date_time/time_row/ui/row_cell.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/ui/material_icons.h"

namespace orvane::home {
namespace {

constexpr double kMarkerGap = 3;

// Splitting gives at least one entry, even for empty text, so paintEvent can divide by the number
// of lines.
QStringList linesOf(const QString& text) { return text.split(QLatin1Char('\n')); }

}  // namespace

QFont scaledFont(const QFont& font, double scale) {
  QFont out = font;
  const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
  // Rounds to a whole pixel and stays at 1 or more, because Qt refuses a pixel size of zero or
  // less. For example, 13 px at scale 0.8 gives 10.4 and becomes 10.
  out.setPixelSize(std::max(1, static_cast<int>(std::lround(size * scale))));
  return out;
}

RowCell::RowCell(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_NoSystemBackground); }

void RowCell::setLook(RowCellLook look) {
  look_ = std::move(look);
  setAccessibleName(look_.text);
  resize(sizeHint());
  updateGeometry();
  update();
}

void RowCell::setScale(double scale) {
  if (scale_ == scale) return;
  scale_ = scale;
  resize(sizeHint());
  updateGeometry();
  update();
}

void RowCell::setOnTap(std::function<void()> onTap) {
  onTap_ = std::move(onTap);
  // An empty function makes the cell plain again, so the arrow cursor has to come back too.
  setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QSizeF RowCell::markerSize(double scale) const {
  // An empty size is how the callers learn that there is no marker to make room for or paint.
  if (!look_.marker || look_.marker->text.isEmpty()) return {};
  const QFontMetricsF metrics(scaledFont(look_.marker->font, scale));
  const QStringList lines = linesOf(look_.marker->text);
  double width = 0;
  for (const QString& line : lines) width = std::max(width, metrics.horizontalAdvance(line));
  const double lineHeight = lines.size() > 1 ? metrics.height() * look_.marker->lineHeight : metrics.height();
  return {width, lineHeight * lines.size()};
}

QSizeF RowCell::contentSize(double scale) const {
  // An icon wins over text: the text and marker of the same look are neither measured here nor
  // painted.
  if (look_.iconName) return {look_.iconSize * scale, look_.iconSize * scale};
  const QFontMetricsF metrics(scaledFont(look_.font, scale));
  QSizeF size(metrics.horizontalAdvance(look_.text), metrics.height());
  const QSizeF marker = markerSize(scale);
  if (!marker.isEmpty()) {
    const double gap = look_.baselineMarker ? 0 : kMarkerGap * scale;
    size = QSizeF(size.width() + gap + marker.width(), std::max(size.height(), marker.height()));
  }
  return size;
}

QSizeF RowCell::naturalSize() const {
  const QSizeF content = contentSize(1);
  const double width = look_.boxWidth.value_or(content.width() + look_.padding.left() + look_.padding.right());
  // The box width is a minimum, so long content widens the cell instead of being cut. With a box
  // of 34, an icon of 20 and padding of 7 on both sides, both terms give 34.
  return {std::max(width, content.width() + look_.padding.left() + look_.padding.right()),
          content.height() + look_.padding.top() + look_.padding.bottom() + (look_.hasBottomBorder ? 1 : 0)};
}

QSize RowCell::sizeHint() const {
  const QSizeF natural = naturalSize();
  // Rounds up so that a fraction of a pixel never cuts off the last glyph.
  return {static_cast<int>(std::ceil(natural.width() * scale_)), static_cast<int>(std::ceil(natural.height() * scale_))};
}

double RowCell::baseline() const {
  const QFontMetricsF metrics(scaledFont(look_.font, scale_));
  const QSizeF content = contentSize(scale_);
  const double top = look_.padding.top() * scale_ + (content.height() - metrics.height()) / 2;
  return top + metrics.ascent();
}

void RowCell::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(0, 0, width(), height());
  if (look_.fill.alpha() > 0) {
    QPainterPath path;
    path.addRoundedRect(box, look_.radius * scale_, look_.radius * scale_);
    painter.fillPath(path, look_.fill);
  }
  if (look_.outline.alpha() > 0) {
    painter.setPen(QPen(look_.outline, 1));
    painter.setBrush(Qt::NoBrush);
    // The inset of half a pixel keeps the 1 px pen wholly inside the widget, where it isn't
    // clipped.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), look_.radius * scale_, look_.radius * scale_);
  }
  if (look_.hasBottomBorder && look_.bottomBorder.alpha() > 0) {
    // The line stops short of the rounded corners by half the radius at both ends: radius 8 at
    // scale 1 starts it at 4 and makes it 8 shorter than the box.
    painter.fillRect(QRectF(look_.radius * scale_ / 2, box.bottom() - 1, box.width() - look_.radius * scale_, 1),
                     look_.bottomBorder);
  }
  const QSizeF content = contentSize(scale_);
  // Content is centred in the whole width, so left and right padding only make the box wider and
  // don't shift the content by themselves.
  const double left = (box.width() - content.width()) / 2;
  const double top = look_.padding.top() * scale_;
  const double innerHeight = box.height() - top - look_.padding.bottom() * scale_ - (look_.hasBottomBorder ? 1 : 0);
  if (look_.iconName) {
    platform::ui::paintMaterialIcon(painter, QRectF(left, top, content.width(), innerHeight), look_.iconName->toStdString(),
                                    look_.colour, look_.iconSize * scale_);
    return;
  }
  const QFont font = scaledFont(look_.font, scale_);
  const QFontMetricsF metrics(font);
  const double textWidth = metrics.horizontalAdvance(look_.text);
  const QSizeF marker = markerSize(scale_);
  const double gap = marker.isEmpty() || look_.baselineMarker ? 0 : kMarkerGap * scale_;
  const bool markerLeads = !marker.isEmpty() && look_.markerFirst;
  const double textLeft = markerLeads ? left + marker.width() + gap : left;
  const double textTop = top + (innerHeight - metrics.height()) / 2;
  painter.setFont(font);
  painter.setPen(look_.colour);
  // Drawing at a point places the baseline there, hence the ascent added to the top of the line.
  painter.drawText(QPointF(textLeft, textTop + metrics.ascent()), look_.text);
  if (marker.isEmpty()) return;
  const QFont markerFont = scaledFont(look_.marker->font, scale_);
  const QFontMetricsF markerMetrics(markerFont);
  painter.setFont(markerFont);
  painter.setPen(look_.marker->colour);
  const double markerLeft = markerLeads ? left : left + textWidth + gap;
  if (look_.baselineMarker) {
    painter.drawText(QPointF(markerLeft, textTop + metrics.ascent()), look_.marker->text);
    return;
  }
  const QStringList lines = linesOf(look_.marker->text);
  const double lineHeight = marker.height() / lines.size();
  double y = top + (innerHeight - marker.height()) / 2;
  for (const QString& line : lines) {
    const double lineLeft = markerLeft + (marker.width() - markerMetrics.horizontalAdvance(line)) / 2;
    painter.drawText(QPointF(lineLeft, y + (lineHeight - markerMetrics.height()) / 2 + markerMetrics.ascent()), line);
    y += lineHeight;
  }
}

void RowCell::mousePressEvent(QMouseEvent* event) {
  // Qt sends the release to the widget that accepted the press. Without this the parent would take
  // the press and the tap would never run.
  if (onTap_) {
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void RowCell::mouseReleaseEvent(QMouseEvent* event) {
  // Letting go outside the cell cancels the tap.
  if (onTap_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    event->accept();
    // The action may rebuild the row; run it on a copy.
    std::function<void()> action = onTap_;
    action();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace orvane::home
