/*
 * Draws the number label of one active region and sizes itself to fit it. The constructor fixes
 * the size from sizeHint(), which adds the dot's strip to labelRect(), and paintEvent() takes the
 * same rectangle again, so the box, the dot and the widget's bounds agree. A change to the padding
 * or the dot belongs in the constants that both share.
 */
#include "weather/sun_imagery/ui/sun_region_marker.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "platform/ui/theme.h"

namespace orvane::weather {
namespace {

constexpr double kPadX = 6;
constexpr double kPadY = 2;
constexpr double kDot = 3;
constexpr double kDotGap = 1;

}  // namespace

SunRegionMarker::SunRegionMarker(int regionNumber, bool hasSpots, QWidget* parent)
    : QWidget(parent), text_(QString::number(regionNumber)), hasSpots_(hasSpots) {
  setObjectName(QStringLiteral("sunRegionMarker"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  resize(sizeHint());
}

QColor SunRegionMarker::colour() const { return hasSpots_ ? QColor(0xFF, 0xC8, 0x3D) : QColor(0x5B, 0xC8, 0xFF); }

QFont SunRegionMarker::labelFont() const { return platform::ui::Theme::of(this).font(0.72, 700); }

// The box around the text with its padding and one pixel on each side for the outline. A font of
// 10 pixels gives 11 + 4 + 2 = 17 in height, and sizeHint() makes that 21 with the gap and the
// dot.
QRectF SunRegionMarker::labelRect() const {
  const QFont font = labelFont();
  const QFontMetricsF metrics(font);
  // Line height 1.1 of the font's pixel size.
  const double textHeight = 1.1 * QFontInfo(font).pixelSize();
  return {0, 0, metrics.horizontalAdvance(text_) + 2 * kPadX + 2, textHeight + 2 * kPadY + 2};
}

QSize SunRegionMarker::sizeHint() const {
  const QRectF label = labelRect();
  return {static_cast<int>(std::ceil(label.width())), static_cast<int>(std::ceil(label.height() + kDotGap + kDot))};
}

void SunRegionMarker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor c = colour();
  // A pen of width 1 straddles its path, so the inset of half a pixel keeps the whole outline
  // inside the widget.
  const QRectF label = labelRect().adjusted(0.5, 0.5, -0.5, -0.5);
  QColor outline = c;
  outline.setAlphaF(0.9);
  painter.setPen(QPen(outline, 1));
  painter.setBrush(QColor(0, 0, 0, static_cast<int>(std::lround(0.62 * 255))));
  painter.drawRoundedRect(label, 6, 6);
  painter.setFont(labelFont());
  painter.setPen(c);
  painter.drawText(label, Qt::AlignCenter, text_);
  painter.setPen(Qt::NoPen);
  painter.setBrush(c);
  const double dotTop = labelRect().height() + kDotGap;
  painter.drawEllipse(QRectF(labelRect().width() / 2 - kDot / 2, dotTop, kDot, kDot));
}

}  // namespace orvane::weather
