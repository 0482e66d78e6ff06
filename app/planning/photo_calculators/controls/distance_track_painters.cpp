/*
 * Paints two distance tracks, one around a single focus distance and one for the near and far
 * limits of a focus stack. Each paint call sets a baseline a fixed distance above the bottom of
 * the given size, turns distances into x positions through trackX, and then draws from back to
 * front: filled zones, axis and ticks, marks, and last the texts. Labels are measured and drawn
 * with the same font, which measureLabel builds. The painters hold plain values and cache nothing;
 * shouldRepaint compares two of them to tell whether a new picture is needed.
 */
#include "planning/photo_calculators/controls/distance_track_painters.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "planning/photo_calculators/controls/core/distance_track_geometry.h"

namespace orvane::planning {

using platform::ui::ThemeColors;
using platform::ui::withAlpha;

MeasuredLabel measureLabel(const QString& text, double size) {
  QFont font = platform::ui::Theme::application().font(1.0, 600);
  // Pixel sizes are whole numbers and must be above zero, so 9.6 becomes 10 and 0.2 becomes 1.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
  const QFontMetricsF metrics(font);
  return {font, metrics.horizontalAdvance(text), metrics.height()};
}

namespace {

// Draws `text` with its top at y, centred on x and kept within min..max.
void drawLabel(QPainter& painter, const QString& text, double size, const QColor& colour, double centreX, double top,
               double min, double max) {
  const MeasuredLabel label = measureLabel(text, size);
  const double left = clampedLabelLeft(centreX, label.width, min, max);
  painter.setFont(label.font);
  painter.setPen(colour);
  // drawText takes the baseline, not the top, so the ascent is added to place the text's top edge
  // at `top`.
  painter.drawText(QPointF(left, top + QFontMetricsF(label.font).ascent()), text);
}

void drawAxis(QPainter& painter, double width, double y, const ThemeColors& colors) {
  painter.setPen(QPen(colors.border, 1));
  // The line starts 5 px right of the camera body, which ends at x = 21, and stops 6 px before the
  // right edge.
  painter.drawLine(QPointF(26, y), QPointF(width - 6, y));
}

// The tick array's length is a template parameter, so both tracks can pass their own fixed list.
template <std::size_t N>
void drawTicks(QPainter& painter, const std::array<double, N>& list, const DistanceBounds& bounds, double width,
               double y, const ThemeColors& colors) {
  for (const TrackTick& tick : visibleTicks(list, bounds, width)) {
    painter.setPen(QPen(colors.border, 1));
    painter.drawLine(QPointF(tick.x, y), QPointF(tick.x, y + 4));
    drawLabel(painter, QString::fromStdString(formatDistanceTick(tick.metres)), 9, colors.dimText, tick.x, y + 6, 0,
              width);
  }
}

void drawInfinity(QPainter& painter, double width, double y, const ThemeColors& colors) {
  const QString text = QStringLiteral("\u221E");
  const MeasuredLabel label = measureLabel(text, 11);
  painter.setFont(label.font);
  painter.setPen(colors.dimText);
  // Right-aligned by its measured width, so the sign ends 2 px before the right edge.
  painter.drawText(QPointF(width - 2 - label.width, y + 4 + QFontMetricsF(label.font).ascent()), text);
}

void drawCamera(QPainter& painter, double y, const ThemeColors& colors, bool lens) {
  QPainterPath body;
  body.addRoundedRect(QRectF(QPointF(4, y - 13), QPointF(21, y)), 2, 2);
  painter.fillPath(body, colors.dimText);
  if (!lens) return;
  painter.setPen(Qt::NoPen);
  painter.setBrush(colors.surfaceAlt);
  // The lens sits at the body's centre: (4 + 21) / 2 = 12.5 across and half of 13 px up.
  painter.drawEllipse(QPointF(12.5, y - 6.5), 3.2, 3.2);
}

// A horizontal then vertical Gaussian pass over a premultiplied image.
QImage gaussianBlurred(const QImage& source, double sigma) {
  // Three sigmas hold nearly all of the curve's weight; a sigma of 1.5 gives radius 5 and 11
  // kernel entries.
  const int radius = static_cast<int>(std::ceil(3 * sigma));
  std::vector<double> kernel(static_cast<std::size_t>(2 * radius + 1));
  double sum = 0;
  for (int i = -radius; i <= radius; ++i) sum += kernel[static_cast<std::size_t>(i + radius)] = std::exp(-i * i / (2 * sigma * sigma));
  // With weights that sum to 1, the blur spreads the stroke without making it lighter or denser
  // overall.
  for (double& k : kernel) k /= sum;
  auto pass = [&](const QImage& in, bool horizontal) {
    QImage out(in.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < in.height(); ++y) {
      for (int x = 0; x < in.width(); ++x) {
        double r = 0, g = 0, b = 0, a = 0;
        for (int i = -radius; i <= radius; ++i) {
          const int sx = horizontal ? x + i : x;
          const int sy = horizontal ? y : y + i;
          // Samples beyond the image count as transparent and the weights are not rescaled, so
          // content near an edge would fade. The caller has to leave a margin of at least the
          // radius.
          if (sx < 0 || sy < 0 || sx >= in.width() || sy >= in.height()) continue;
          const QRgb p = in.pixel(sx, sy);
          const double k = kernel[static_cast<std::size_t>(i + radius)];
          r += qRed(p) * k;
          g += qGreen(p) * k;
          b += qBlue(p) * k;
          a += qAlpha(p) * k;
        }
        out.setPixel(x, y, qRgba(int(std::lround(r)), int(std::lround(g)), int(std::lround(b)), int(std::lround(a))));
      }
    }
    return out;
  };
  // The second pass reads the finished result of the first. Two passes of 2r + 1 samples per pixel
  // give the same blur as one pass over a full square of them.
  return pass(pass(source, true), false);
}

void drawPost(QPainter& painter, const TrackPost& post, const QColor& colour) {
  const QPen pen(colour, 3, Qt::SolidLine, Qt::RoundCap);
  // Nearly sharp posts are stroked directly. This also keeps a sigma of 0 away from the kernel,
  // where it would divide by zero.
  if (post.sigma <= 0.4) {
    painter.setPen(pen);
    painter.drawLine(QPointF(post.x, post.bottom), QPointF(post.x, post.top));
    return;
  }
  // The margin covers the blur's reach plus 3 px for the stroke's half width of 1.5, its round
  // caps and antialiasing. For a sigma of 2 that is 6 + 3 = 9 px on each side.
  const int pad = static_cast<int>(std::ceil(3 * post.sigma)) + 3;
  const QRectF area(post.x - pad, post.top - pad, 2.0 * pad, post.bottom - post.top + 2.0 * pad);
  QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
  // A new QImage holds undefined pixels, so it has to be cleared before the stroke is drawn.
  image.fill(Qt::transparent);
  {
    // The inner scope ends this painter before the blur reads the image.
    QPainter stroke(&image);
    stroke.setRenderHint(QPainter::Antialiasing);
    stroke.setPen(pen);
    // Coordinates are relative to `area`, whose left edge lies `pad` px left of the post.
    stroke.drawLine(QPointF(pad, post.bottom - area.top()), QPointF(pad, post.top - area.top()));
  }
  painter.drawImage(area.topLeft(), gaussianBlurred(image, post.sigma));
}

// A handle or marker value as drawn: infinity at the scale's right end.
double trackX(const DistanceBounds& bounds, double width, double v) {
  return std::isfinite(v) ? distanceToTrackX(bounds, width, v) : width - 12;
}

// NaN differs from everything, itself included, so it forces a repaint. Two equal infinities do
// not differ, so a far limit that stays at infinity causes none.
bool differs(double a, double b) { return std::isnan(a) || std::isnan(b) || a != b; }

}  // namespace

void FocusDistanceTrackPainter::paint(QPainter& painter, QSizeF size, const ThemeColors& colors) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double w = size.width();
  // The 30 px under the baseline hold the tick marks, their labels and the infinity sign.
  const double y = size.height() - 30;
  const double xn = trackX(bounds, w, near);
  const double xf = trackX(bounds, w, focus);
  const double xr = trackX(bounds, w, far);
  // The gradient spans the same heights as the filled zone, so the fill grows from 5 % opacity at
  // its top to 22 % just below the axis.
  QLinearGradient zone(0, 20, 0, y + 6);
  zone.setColorAt(0, withAlpha(colors.statusGood, 0.05));
  zone.setColorAt(1, withAlpha(colors.statusGood, 0.22));
  painter.fillRect(QRectF(QPointF(xn, 20), QPointF(xr, y + 6)), zone);
  painter.setPen(QPen(withAlpha(colors.statusGood, 0.9), 1.5));
  painter.drawLine(QPointF(xn, 20), QPointF(xn, y + 6));
  painter.drawLine(QPointF(xr, 20), QPointF(xr, y + 6));
  drawAxis(painter, w, y, colors);
  drawTicks(painter, kFocusTrackTicks, bounds, w, y, colors);
  drawInfinity(painter, w, y, colors);
  for (const TrackPost& post : focusTrackPosts(w, y, xn, xf, xr)) {
    drawPost(painter, post, post.sharp ? withAlpha(colors.statusGood, 0.95) : withAlpha(colors.dimText, 0.85));
  }
  drawCamera(painter, y, colors, true);
  painter.setPen(QPen(colors.accent, 3.4, Qt::SolidLine, Qt::RoundCap));
  // The stem ends 24 px above the axis, where the dot centred at 28 px with radius 3.8 takes over.
  painter.drawLine(QPointF(xf, y), QPointF(xf, y - 24));
  painter.setPen(Qt::NoPen);
  painter.setBrush(colors.accent);
  painter.drawEllipse(QPointF(xf, y - 28), 3.8, 3.8);
  painter.setPen(QPen(withAlpha(colors.accent, 0.35), 1.5));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QPointF(xf, y - 28), 7, 7);
  // The focus text goes above the zone, which begins at y = 20, while the near and far texts share
  // a row just inside it.
  drawLabel(painter, focusText, 11, colors.accent, xf, 2, 2, w - 2);
  drawLabel(painter, nearText, 10, colors.statusGood, xn, 21, 2, w - 2);
  drawLabel(painter, farText, 10, colors.statusGood, xr, 21, 2, w - 2);
  painter.restore();
}

// The bounds count as well as the distances, since they shift each mark on the track. Size and
// colours are arguments of paint and are not compared here.
bool FocusDistanceTrackPainter::shouldRepaint(const FocusDistanceTrackPainter& old) const {
  return differs(near, old.near) || differs(focus, old.focus) || differs(far, old.far) ||
         differs(bounds.lo, old.bounds.lo) || differs(bounds.hi, old.bounds.hi) || farText != old.farText;
}

void NearFarTrackPainter::paint(QPainter& painter, QSizeF size, const ThemeColors& colors) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double w = size.width();
  const double y = size.height() - 28;
  // The bands go down first so that the axis, ticks and handles stay visible on top. Each band
  // draws only its right border, which also separates it from the next.
  for (const StackSlice& slice : stackSlices(bounds, w, near, stops)) {
    painter.fillRect(QRectF(QPointF(slice.from, 24), QPointF(slice.to, y)),
                     withAlpha(colors.statusGood, slice.strong ? 0.28 : 0.14));
    painter.setPen(QPen(withAlpha(colors.statusGood, 0.5), 1));
    painter.drawLine(QPointF(slice.to, 24), QPointF(slice.to, y));
  }
  drawAxis(painter, w, y, colors);
  drawTicks(painter, kNearFarTrackTicks, bounds, w, y, colors);
  // Unlike the focus track, this one shows the sign only when the far limit is infinite; trackX
  // then puts the far handle 12 px from the right edge.
  if (!std::isfinite(far)) drawInfinity(painter, w, y, colors);
  drawCamera(painter, y, colors, false);
  for (const double x : {trackX(bounds, w, near), trackX(bounds, w, far)}) {
    painter.setPen(QPen(colors.accent, 2));
    painter.drawLine(QPointF(x, 20), QPointF(x, y));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.accent);
    painter.drawEllipse(QPointF(x, 18), 5, 5);
    painter.setPen(QPen(withAlpha(colors.accent, 0.3), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(x, 18), 8, 8);
  }
  drawLabel(painter, nearText, 10, colors.accent, trackX(bounds, w, near), y + 12, 2, w - 2);
  drawLabel(painter, farText, 10, colors.accent, trackX(bounds, w, far), y + 12, 2, w - 2);
  painter.restore();
}

bool NearFarTrackPainter::shouldRepaint(const NearFarTrackPainter& old) const {
  return differs(near, old.near) || differs(far, old.far) || differs(bounds.lo, old.bounds.lo) ||
         differs(bounds.hi, old.bounds.hi) || stops.size() != old.stops.size() || farText != old.farText;
}

}  // namespace orvane::planning
