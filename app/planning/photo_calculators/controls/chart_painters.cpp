/*
 * Draws the calculators' pictures: an angle-of-view wedge, panorama coverage, a strip of shots and
 * a tracking overlay. Geometry functions supply the shapes in pixels, and the code here turns them
 * into paths, lines and text. Each paint method saves the painter before changing it and restores
 * it at the end, so pens and brushes do not leak to the caller. The two card classes keep their
 * current picture in picture_, compare a new one with it to decide on a repaint, and give
 * ChartCard a function that draws the stored one.
 */
#include "planning/photo_calculators/controls/chart_painters.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "planning/photo_calculators/controls/core/chart_geometry.h"
#include "planning/photo_calculators/controls/distance_track_painters.h"

namespace orvane::planning {

using platform::ui::Theme;
using platform::ui::ThemeColors;
using platform::ui::withAlpha;

namespace {

QPointF qt(const PicturePoint& p) { return {p.x, p.y}; }

void drawText(QPainter& painter, const QString& text, double size, const QColor& colour, QPointF topLeft) {
  const MeasuredLabel label = measureLabel(text, size);
  painter.setFont(label.font);
  painter.setPen(colour);
  // QPainter places text by its baseline, so the font's ascent is added to turn the wanted top
  // edge into a baseline.
  painter.drawText(QPointF(topLeft.x(), topLeft.y() + QFontMetricsF(label.font).ascent()), text);
}

// The sector of the circle (centre, radius) from `startDeg` over `spanDeg`,
// angles clockwise on screen (Qt's arcs run counter-clockwise, hence the signs).
QPainterPath sector(const PicturePoint& centre, double radius, double startDeg, double spanDeg) {
  QPainterPath path(qt(centre));
  // arcTo first draws a line from the centre to the start of the arc, and closing the path adds
  // the other straight side. A start of -90 and a span of 90 give the quarter from the top
  // clockwise to the right.
  path.arcTo(QRectF(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius), -startDeg, -spanDeg);
  path.closeSubpath();
  return path;
}

// Uses the same clockwise angles as sector: y grows downwards on screen, so 90 degrees lies below
// the centre. This keeps the boundary lines on the edges of the filled sectors.
QPointF onCircle(const PicturePoint& centre, double radius, double deg) {
  const double a = deg * M_PI / 180;
  return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

}  // namespace

void AngleOfViewPainter::paint(QPainter& painter, QSizeF size, const ThemeColors& colors) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double h = size.height();
  const AngleOfViewWedge wedge = angleOfViewWedge(size.width(), h, angleDeg);
  painter.setPen(QPen(colors.dimText, 3));
  painter.drawLine(QPointF(34, h / 2 - 12), QPointF(34, h / 2 + 12));
  QPainterPath triangle(qt(wedge.vertex));
  triangle.lineTo(qt(wedge.upper));
  triangle.lineTo(qt(wedge.lower));
  triangle.closeSubpath();
  painter.fillPath(triangle, withAlpha(colors.accent, 0.12));
  painter.setPen(QPen(colors.accent, 1.6));
  painter.drawLine(qt(wedge.vertex), qt(wedge.upper));
  painter.drawLine(qt(wedge.vertex), qt(wedge.lower));
  painter.setPen(QPen(colors.statusGood, 1.4));
  const double half = wedge.angleDeg / 2;
  // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. For a
  // wedge of 60 degrees the arc starts at 480 (30 above the axis) and spans -960, ending 30 below
  // it.
  painter.drawArc(QRectF(wedge.vertex.x - 26, wedge.vertex.y - 26, 52, 52), static_cast<int>(std::lround(half * 16)),
                  static_cast<int>(std::lround(-wedge.angleDeg * 16)));
  const MeasuredLabel text = measureLabel(label, 12);
  drawText(painter, label, 12, colors.statusGood, QPointF(68, h / 2 - text.height / 2));
  painter.restore();
}

bool PanoramaCoveragePainter::shouldRepaint(const PanoramaCoveragePainter& old) const {
  if (shots != old.shots || sweepDeg != old.sweepDeg || overlapPercent != old.overlapPercent ||
      fullCircle != old.fullCircle || rowElevations.size() != old.rowElevations.size()) {
    return true;
  }
  // Reached only when both lists have the same length, so a first element here means that old has
  // one too.
  return !rowElevations.empty() && rowElevations.front() != old.rowElevations.front();
}

void PanoramaCoveragePainter::paint(QPainter& painter, QSizeF size, const ThemeColors& colors) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double w = size.width();
  const double h = size.height();
  // One of two pictures is drawn: a sphere with a ring for each entry of sphere.rings, or a flat
  // arc divided into shots.
  if (coverageUsesSphere(fullCircle, sweepDeg)) {
    const CoverageSphere sphere = coverageSphere(w, h, rowElevations);
    const double r = sphere.radius;
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(withAlpha(colors.accent, 0.08));
    painter.drawEllipse(qt(sphere.centre), r, r);
    painter.setPen(QPen(withAlpha(colors.border, 0.35), 1));
    painter.drawLine(QPointF(w / 2, h / 2 - r), QPointF(w / 2, h / 2 + r));
    painter.setPen(QPen(colors.accent, 1.4));
    // Without this the rings would be filled with the sphere's translucent brush and darken it one
    // over the other.
    painter.setBrush(Qt::NoBrush);
    for (const LatitudeRing& ring : sphere.rings) {
      painter.drawEllipse(QRectF(QPointF(ring.left, ring.top), QPointF(ring.right, ring.bottom)));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.statusGood);
    painter.drawEllipse(QPointF(w / 2, h / 2 - r), 3.6, 3.6);
    painter.drawEllipse(QPointF(w / 2, h / 2 + r), 3.6, 3.6);
    painter.setBrush(colors.text);
    painter.drawEllipse(QPointF(w / 2, h / 2), 3, 3);
    drawText(painter, QStringLiteral("Z"), 9, colors.statusGood, QPointF(w / 2 + 6, h / 2 - r - 5));
    drawText(painter, QStringLiteral("N"), 9, colors.statusGood, QPointF(w / 2 + 6, h / 2 + r - 5));
  } else {
    const CoverageArc arc = coverageArc(w, h, shots, sweepDeg, overlapPercent);
    painter.fillPath(sector(arc.centre, arc.radius, arc.startDeg, arc.sweepDeg), withAlpha(colors.accent, 0.14));
    for (const CoverageSector& overlap : arc.overlaps) {
      // Painted over the base sector with a translucent colour, so the accent fill still shows
      // through where shots overlap.
      painter.fillPath(sector(arc.centre, arc.radius, overlap.startDeg, overlap.spanDeg),
                       withAlpha(colors.statusGood, 0.2));
    }
    painter.setPen(QPen(colors.accent, 1.2));
    for (const double deg : arc.boundaryDeg) painter.drawLine(qt(arc.centre), onCircle(arc.centre, arc.radius, deg));
    painter.setPen(QPen(colors.statusGood, 1.6));
    const QRectF circle(arc.centre.x - arc.radius, arc.centre.y - arc.radius, 2 * arc.radius, 2 * arc.radius);
    // Both signs are flipped for Qt's counter-clockwise arcs, as in sector, so the rim follows the
    // fill. A start of -90 and a sweep of 180 become 1440 and -2880: from the top, clockwise to
    // the bottom.
    painter.drawArc(circle, static_cast<int>(std::lround(-arc.startDeg * 16)),
                    static_cast<int>(std::lround(-arc.sweepDeg * 16)));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.text);
    painter.drawEllipse(qt(arc.centre), 3.5, 3.5);
  }
  const MeasuredLabel text = measureLabel(caption, 11);
  // Right-aligned by its measured width, 8 px from the edge: a 60 px caption on a 300 px card
  // starts at x 232.
  drawText(painter, caption, 11, colors.statusGood, QPointF(w - 8 - text.width, 8));
  painter.restore();
}

void ShotSegmentsPainter::paint(QPainter& painter, QSizeF size) const {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF strip(QPointF(0, 0), size);
  QPainterPath track;
  track.addRoundedRect(strip, 4, 4);
  painter.fillPath(track, trackColour);
  const ShotSegments segments = shotSegments(count, size.width());
  // A continuous strip is filled through the track's own path, so it keeps the track's rounded
  // corners.
  if (segments.continuous) painter.fillPath(track, segmentColour);
  for (const SegmentSpan& s : segments.segments) {
    QPainterPath cell;
    cell.addRoundedRect(QRectF(s.left, 0, s.width, size.height()), 3, 3);
    painter.fillPath(cell, segmentColour);
  }
  painter.restore();
}

void TrackingOverlayPainter::paint(QPainter& painter, QSizeF size, const ThemeColors& colors) const {
  // Both early returns come before save(), which keeps save and restore paired. Without data or an
  // overlay nothing is drawn.
  if (!data) return;
  const auto overlay = trackingOverlay(*data, size.width(), size.height());
  if (!overlay) return;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  auto crosshair = [&](QPointF at, double half, const QColor& colour) {
    painter.setPen(QPen(colour, 2));
    painter.drawLine(at - QPointF(half, 0), at + QPointF(half, 0));
    painter.drawLine(at - QPointF(0, half), at + QPointF(0, half));
  };
  crosshair(qt(overlay->target), 14, colors.accent);
  if (const auto& star = overlay->star) {
    const QColor white(255, 255, 255);
    // While holding, the star is only an accent ring. Otherwise the ring is a faint white with a
    // crosshair in it, and an arrow is added when the overlay has one.
    painter.setPen(QPen(star->holding ? colors.accent : withAlpha(white, 0.7), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(qt(star->centre), star->radius, star->radius);
    if (!star->holding) {
      crosshair(qt(star->centre), 10, white);
      if (const auto& arrow = star->arrow) {
        painter.setPen(QPen(white, 2));
        painter.drawLine(qt(arrow->from), qt(arrow->tip));
        painter.drawLine(qt(arrow->tip), qt(arrow->headA));
        painter.drawLine(qt(arrow->tip), qt(arrow->headB));
      }
    }
  }
  painter.restore();
}

// The base starts with an empty painter because the real one reads picture_, a member that does
// not exist yet while the base is constructed. setAngle installs it afterwards.
AngleOfViewCard::AngleOfViewCard(double angleDeg, QString label, QWidget* parent)
    : ChartCard({}, kDefaultHeight, parent) {
  setObjectName(QStringLiteral("angle_of_view_card"));
  setAngle(angleDeg, std::move(label));
}

void AngleOfViewCard::setAngle(double angleDeg, QString label) {
  AngleOfViewPainter next{angleDeg, std::move(label)};
  // Compared before picture_ is overwritten, or the new picture would be measured against itself.
  // The label has its own test, so a change of text alone also repaints.
  const bool repaint = next.shouldRepaint(picture_) || next.label != picture_.label;
  picture_ = std::move(next);
  // The function reads picture_ and the theme when it runs, so it draws the latest values. It
  // captures this, which is sound because the card owns the function.
  setPainter([this](QPainter& p, QSizeF size) { picture_.paint(p, size, Theme::of(this).colors()); }, repaint);
}

PanoramaCoverageCard::PanoramaCoverageCard(PanoramaCoveragePainter picture, QWidget* parent)
    : ChartCard({}, kDefaultHeight, parent) {
  setObjectName(QStringLiteral("panorama_coverage_card"));
  setPicture(std::move(picture));
}

void PanoramaCoverageCard::setPicture(PanoramaCoveragePainter picture) {
  const bool repaint = picture.shouldRepaint(picture_) || picture.caption != picture_.caption;
  picture_ = std::move(picture);
  // A full circle gets a taller card, 132 px in place of 104. The height is set on every call, so
  // going back to a partial sweep shrinks the card again.
  setFixedHeight(picture_.fullCircle ? 132 : kDefaultHeight);
  setPainter([this](QPainter& p, QSizeF size) { picture_.paint(p, size, Theme::of(this).colors()); }, repaint);
}

}  // namespace orvane::planning
