/*
 * Paints the side-view sketch from positions that alignmentDiagramLayout computes; the code here
 * chooses colours, strokes and stacking order. The scene goes from back to front: sky and ground,
 * target, landmark, person, then the sight line. After that come either the tolerance frame with
 * its two labels or the eye-level line with the limit arc. The helpers leave their pen, brush and
 * font on the painter, so each step sets what it needs, and paint restores the caller's state at
 * the end.
 */
#include "map/painters/alignment_diagram_painter.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "common/settings/argb_color_qt.h"
#include "common/settings/theme_state.h"
#include "common/widgets/painters/canvas_painting.h"
#include "common/widgets/painters/moon_phase_painter.h"
#include "map/painters/core/angle_tolerance_text.h"
#include "map/painters/core/line_dashes.h"
#include "platform/ui/box_shadow.h"

namespace orvane::map {

using common::PlanePoint;

namespace {

QPointF qt(PlanePoint p) { return {p.x, p.y}; }

// Each dash is a solid line of its own. The round caps of the 1.4 wide pen make it reach 0.7 past
// both ends, which narrows the gaps.
void dashedLine(QPainter& painter, PlanePoint from, PlanePoint to, const QColor& colour) {
  painter.setPen(QPen(colour, 1.4, Qt::SolidLine, Qt::RoundCap));
  for (const DashPiece& piece : lineDashes(from, to, 5, 3.5)) painter.drawLine(qt(piece.from), qt(piece.to));
}

// Bold 12 px text centred on `centre` over a soft black shadow.
void shadowedLabel(QPainter& painter, const QString& text, QPointF centre, const QColor& colour) {
  QFont font = painter.font();
  font.setPixelSize(12);
  font.setWeight(QFont::Bold);
  const QFontMetricsF metrics(font);
  const double width = metrics.horizontalAdvance(text);
  // drawText wants the baseline, not the middle. With a height of 15, an ascent of 12 and the
  // centre at y 100, the text's top is at 92.5 and its baseline at 104.5.
  const QPointF baseline(centre.x() - width / 2, centre.y() - metrics.height() / 2 + metrics.ascent());
  QPainterPath path;
  path.addText(baseline, font, text);
  // The shadow is painted first, from a path with the same baseline and font as the text, so the
  // two coincide.
  common::paintBlurredPath(painter, path, QColor(0, 0, 0, 204), platform::ui::shadowSigma(2));
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(baseline, text);
}

QString toleranceText(double degrees) { return QString::fromStdString(formatAngleTolerance(degrees)); }

// Without a target a ring of short arcs marks the empty place; otherwise each kind has its own
// figure around the same centre.
void paintTarget(QPainter& painter, const std::optional<AlignmentTarget>& target, PlanePoint centre, double r,
                 const QColor& lineColour) {
  const QPointF c = qt(centre);
  if (!target) {
    painter.setPen(QPen(lineColour, 1.4));
    painter.setBrush(Qt::NoBrush);
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // Qt's arcs turn counter-clockwise in 1/16 degrees; the canvas turns clockwise.
    for (const double start : alignmentEmptyTargetArcStarts()) {
      // Both values are negated to turn the canvas's clockwise angles into Qt's: a start of 90
      // becomes -1440, and each arc sweeps 11.25 degrees, which is -180.
      painter.drawArc(box, static_cast<int>(std::lround(-start * 16)), static_cast<int>(std::lround(-11.25 * 16)));
    }
    return;
  }
  switch (*target) {
    case AlignmentTarget::sky: {
      QPainterPath star;
      const auto vertices = alignmentStarVertices(centre, r);
      star.moveTo(qt(vertices.front()));
      for (std::size_t i = 1; i < vertices.size(); ++i) star.lineTo(qt(vertices[i]));
      star.closeSubpath();
      painter.fillPath(star, QColor(0xFF, 0xF4, 0xC2));
      break;
    }
    case AlignmentTarget::track: {
      const auto curve = alignmentTrackCurve(centre.x, centre.y);
      // The seven points form two cubic pieces that join at curve[3]: the first ends there and the
      // second starts from it.
      QPainterPath path(qt(curve[0]));
      path.cubicTo(qt(curve[1]), qt(curve[2]), qt(curve[3]));
      path.cubicTo(qt(curve[4]), qt(curve[5]), qt(curve[6]));
      painter.setPen(QPen(QColor(0xB3, 0x9D, 0xDB), 2, Qt::SolidLine, Qt::RoundCap));
      painter.setBrush(Qt::NoBrush);
      painter.drawPath(path);
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(0xED, 0xEB, 0xE1));
      // The curve and this dot do not use r, so unlike the other targets they keep their size when
      // the disc radius changes.
      painter.drawEllipse(c, 3.2, 3.2);
      break;
    }
    case AlignmentTarget::sun:
      // The glow fills the square of side 2r at half its width.
      common::paintGlow(painter, c, r, QColor(0xFF, 0xE7, 0xA8), QColor(0xFF, 0xB2, 0x38));
      break;
    case AlignmentTarget::moon: {
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(0xED, 0xEB, 0xE1));
      painter.drawEllipse(c, r, r);
      QPainterPath disc;
      disc.addEllipse(c, r, r);
      // The clip and the shift below must not outlast the moon, or the landmark and the person
      // painted later would be cut off and displaced.
      painter.save();
      // Intersecting keeps any clip the caller has set, and the disc stops the phase shadow from
      // spilling onto the sky.
      painter.setClipPath(disc, Qt::IntersectClip);
      // The phase painter gets only a size, so the origin is moved to the top left corner of the
      // square around the disc.
      painter.translate(c.x() - r, c.y() - r);
      common::MoonPhasePainter moon;
      moon.radiusFactor = 0.5;
      moon.phaseAngle = 40;
      moon.brightLimbAngle = 0;
      moon.shadowColour = QColor(0x11, 0x11, 0x11, 204);
      moon.terminatorSoftness = 0;
      moon.paint(painter, QSizeF(2 * r, 2 * r));
      painter.restore();
      break;
    }
  }
}

}  // namespace

AlignmentDiagramPainter AlignmentDiagramPainter::withPaletteColours(bool limitApplies,
                                                                    std::optional<AlignmentTarget> target,
                                                                    double discOffset, double altitudeLimit,
                                                                    std::optional<AlignmentTolerances> tolerances) {
  const common::ThemePalette& palette = common::currentPalette();
  // The values are matched to the struct's members by position. Swapping the two doubles or two of
  // the colours would still compile, so the order here must follow the header.
  return {limitApplies,
          target,
          discOffset,
          altitudeLimit,
          tolerances,
          common::toQColor(palette.accent),
          common::toQColor(palette.text),
          common::toQColor(palette.dimText)};
}

void AlignmentDiagramPainter::paint(QPainter& painter, QSizeF size) const {
  const double w = size.width();
  const double h = size.height();
  const auto layout =
      alignmentDiagramLayout({limitApplies, discOffset, altitudeLimit, tolerances}, w, h);
  // Without a layout nothing is drawn. The return comes before save, so saves and restores stay
  // paired.
  if (!layout) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double y0 = layout->horizonY;

  QLinearGradient sky(0, 0, 0, y0);
  sky.setColorAt(0, QColor(0x2A, 0x2F, 0x52));
  sky.setColorAt(1, QColor(0xD9, 0x8E, 0x63));
  painter.fillRect(QRectF(0, 0, w, y0), sky);
  painter.fillRect(QRectF(0, y0, w, h - y0), QColor(0x20, 0x24, 0x2E));
  QColor horizon = lineColour;
  // The line colour's own alpha is scaled, not replaced: 0.5 becomes 0.3.
  horizon.setAlphaF(horizon.alphaF() * 0.6);
  painter.setPen(QPen(horizon, 1));
  painter.drawLine(QPointF(0, y0), QPointF(w, y0));

  // The target is painted before the landmark so that the landmark covers whatever part of it lies
  // behind.
  paintTarget(painter, target, layout->target, layout->discRadius, lineColour);

  QPainterPath landmark(qt(layout->landmark.front()));
  for (std::size_t i = 1; i < layout->landmark.size(); ++i) landmark.lineTo(qt(layout->landmark[i]));
  landmark.closeSubpath();
  painter.fillPath(landmark, QColor(0x12, 0x15, 0x1C));
  const QPointF top(layout->landmarkX, layout->landmarkTop);
  painter.setPen(Qt::NoPen);
  painter.setBrush(accentColour);
  painter.drawEllipse(top, 3.5, 3.5);
  painter.setPen(QPen(Qt::white, 1.3));
  painter.setBrush(Qt::NoBrush);
  // The white ring is centred on the dot's edge: with a 1.3 wide pen it covers radii from 2.85 to
  // 4.15.
  painter.drawEllipse(top, 3.5, 3.5);

  // The person with a camera.
  const double p = layout->personX;
  // All body measures are fractions of the height u, counted up from the horizon. The head's
  // centre at 0.82 and radius of 0.18 put its top at exactly u and its bottom at 0.64, where the
  // trunk begins. The trunk ends at 0.42, from where the legs spread to the ground, and the arm
  // rises from 0.52 to 0.66 towards the landmark.
  const double u = layout->personHeight;
  painter.setPen(Qt::NoPen);
  painter.setBrush(figureColour);
  painter.drawEllipse(QPointF(p, y0 - 0.82 * u), 0.18 * u, 0.18 * u);
  painter.setPen(QPen(figureColour, 2, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(p, y0 - 0.64 * u), QPointF(p, y0 - 0.42 * u));
  painter.drawLine(QPointF(p, y0 - 0.42 * u), QPointF(p - 0.14 * u, y0));
  painter.drawLine(QPointF(p, y0 - 0.42 * u), QPointF(p + 0.14 * u, y0));
  painter.drawLine(QPointF(p, y0 - 0.52 * u), QPointF(p + 0.34 * u, y0 - 0.66 * u));

  // tolerances is read below without a check, so the layout must give a frame only when tolerances
  // are set.
  if (layout->toleranceFrame) {
    dashedLine(painter, layout->eye, layout->target, accentColour);
    const auto& frame = *layout->toleranceFrame;
    const double v = layout->landmarkX;
    const double g = layout->landmarkTop;
    const PlanePoint corners[] = {{v - frame.halfWidth, g - frame.halfHeight},
                                  {v + frame.halfWidth, g - frame.halfHeight},
                                  {v + frame.halfWidth, g + frame.halfHeight},
                                  {v - frame.halfWidth, g + frame.halfHeight}};
    // The modulo closes the frame: the last side runs from corner 3 back to corner 0.
    for (int i = 0; i < 4; ++i) dashedLine(painter, corners[i], corners[(i + 1) % 4], accentColour);
    shadowedLabel(painter, toleranceText(tolerances->azimuth), qt(frame.azimuthLabelCentre), accentColour);
    shadowedLabel(painter, toleranceText(tolerances->altitude), qt(frame.altitudeLabelCentre), accentColour);
    painter.restore();
    // The frame replaces the eye-level line and the limit arc, so this branch ends here and needs
    // a restore of its own.
    return;
  }
  // eyeLevelEnd is read unchecked, so the layout must set it whenever it gives no tolerance frame.
  dashedLine(painter, layout->eye, *layout->eyeLevelEnd, lineColour);
  dashedLine(painter, layout->eye, layout->target, accentColour);
  if (layout->limitArc) {
    const auto& arc = *layout->limitArc;
    painter.setPen(QPen(accentColour, 1.5));
    painter.setBrush(Qt::NoBrush);
    // drawArc takes the square around the full circle, centred on the eye. It starts at 0,
    // pointing right along eye level; a sweep of -30 becomes 480 sixteenths and opens upward.
    const QRectF box(layout->eye.x - arc.radius, layout->eye.y - arc.radius, 2 * arc.radius, 2 * arc.radius);
    // A negative canvas sweep turns upward, which is counter-clockwise for Qt.
    painter.drawArc(box, 0, static_cast<int>(std::lround(-arc.sweepDegrees * 16)));
    // The label has no decimals, so a limit of 12.6 reads 13°.
    shadowedLabel(painter, QString::number(altitudeLimit, 'f', 0) + QStringLiteral("°"), qt(arc.labelCentre),
                  accentColour);
  }
  painter.restore();
}

}  // namespace orvane::map
