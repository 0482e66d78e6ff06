/*
 * Draws the side view of a marker: sea level, terrain, the object or camera, and the dimension
 * lines with their labels. paint() first gets the heights of sea, ground, base and top and the
 * centre from dimensionDiagramLayout, then works from back to front, so a later step covers an
 * earlier one. The helpers above it set their own pen, and the painter's state is saved and
 * restored around the whole drawing. All y values are canvas pixels growing downwards, so a higher
 * point has a smaller y. shouldRepaint() compares two painters to tell whether the picture would
 * differ.
 */
#include "user_data/marker_editor/ui/marker_dimension_diagram_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "user_data/marker_editor/core/dimension_diagram_layout.h"

namespace orvane::user_data {
namespace {

// The point is the top left corner of the text, or the top right one when rightAligned, whereas
// drawText wants the baseline; hence the added ascent.
void textLabel(QPainter& painter, const QString& text, QPointF at, double size, bool bold, const QColor& colour,
               bool rightAligned = false) {
  QFont font = painter.font();
  // The pixel size must be a whole number above zero, so 8.5 is drawn at 9 px.
  font.setPixelSize(std::max(1, qRound(size)));
  font.setWeight(bold ? QFont::DemiBold : QFont::Normal);
  const QFontMetricsF metrics(font);
  const double width = metrics.horizontalAdvance(text);
  const QPointF topLeft = rightAligned ? QPointF(at.x() - width, at.y()) : at;
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
}

QPen stroke(const QColor& colour, double width) {
  QPen pen(colour, width);
  // A flat cap ends the line exactly at its end point; QPen's default square cap would run past it
  // by half the pen width.
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

// Expects y1 above y2, since the arrowheads open inwards: for 20 and 80 the arms end at y 24 and
// 76, with the tips on 20 and 80.
void verticalDimension(QPainter& painter, double x, double y1, double y2, const QColor& colour) {
  painter.setPen(stroke(colour, 1.4));
  painter.setBrush(Qt::NoBrush);
  painter.drawLine(QPointF(x, y1), QPointF(x, y2));
  painter.drawPolyline(QPolygonF{{x - 3, y1 + 4}, {x, y1}, {x + 3, y1 + 4}});
  painter.drawPolyline(QPolygonF{{x - 3, y2 - 4}, {x, y2}, {x + 3, y2 - 4}});
}

// The same arrow lying down, with x1 as the left end.
void horizontalDimension(QPainter& painter, double y, double x1, double x2, const QColor& colour) {
  painter.setPen(stroke(colour, 1.4));
  painter.setBrush(Qt::NoBrush);
  painter.drawLine(QPointF(x1, y), QPointF(x2, y));
  painter.drawPolyline(QPolygonF{{x1 + 4, y - 3}, {x1, y}, {x1 + 4, y + 3}});
  painter.drawPolyline(QPolygonF{{x2 - 4, y - 3}, {x2, y}, {x2 - 4, y + 3}});
}

void dashedLine(QPainter& painter, QPointF from, QPointF to, const QColor& colour) {
  QPen pen(colour, 1);
  pen.setCapStyle(Qt::FlatCap);
  // Dashes of 4 px with gaps of 3 px (Qt counts dash lengths in pen widths).
  pen.setDashPattern({4.0, 3.0});
  painter.setPen(pen);
  painter.drawLine(from, to);
}

void originMarker(QPainter& painter, QPointF p, const QColor& accent, const QString& label) {
  QPen pen(accent, 1.6);
  painter.setPen(pen);
  painter.setBrush(QColor(255, 255, 255, qRound(0.9 * 255)));
  painter.drawEllipse(p, 4.5, 4.5);
  painter.drawLine(p - QPointF(6, 0), p + QPointF(6, 0));
  painter.drawLine(p - QPointF(0, 6), p + QPointF(0, 6));
  textLabel(painter, label, p + QPointF(8, -15), 9, true, accent);
}

}  // namespace

void MarkerDimensionDiagramPainter::paint(QPainter& painter, QSizeF size) const {
  const double W = size.width();
  const double H = size.height();
  const DimensionDiagramLayout layout =
      dimensionDiagramLayout(objectHeight, bottomValue, fromSeaLevel, cameraPosition, W, H);
  const double S = layout.seaLevelY;
  const double G = layout.groundY;
  const double B = layout.baseY;
  const double Top = layout.topY;
  const double F = layout.centreX;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);

  // 1. Sea level.
  dashedLine(painter, QPointF(0, S), QPointF(W, S), seaLevelColour);
  textLabel(painter, labels.seaLevel, QPointF(W - 4, S + 1), 9, false, seaLevelColour, true);

  // 2. Terrain: a gentle profile down to sea level.
  QPainterPath profile(QPointF(0, G + 6));
  // Both curves have their control points next to the join at the height G, so the line passes
  // through 0.55 W flat and without a kink. It starts 6 px below G on the left and ends 2 px below
  // it on the right.
  profile.cubicTo(0.2 * W, G - 2, 0.4 * W, G, 0.55 * W, G);
  profile.cubicTo(0.75 * W, G, 0.9 * W, G + 4, W, G + 2);
  // The fill works on a copy, closed along sea level. The profile itself stays open, so the stroke
  // below follows the surface and not the sides or the bottom.
  QPainterPath land = profile;
  land.lineTo(W, S);
  land.lineTo(0, S);
  land.closeSubpath();
  painter.setPen(Qt::NoPen);
  painter.setBrush(terrainFill);
  painter.drawPath(land);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(stroke(terrainLine, 1.4));
  painter.drawPath(profile);

  // 3. The block.
  const double blockWidth = dimensionBlockWidth(layout, areaDiameter, W);
  // Set by its corners, so the rectangle has a negative height if Top lies below B; the plain
  // block is normalized before it is drawn.
  const QRectF block(QPointF(F - blockWidth / 2, Top), QPointF(F + blockWidth / 2, B));

  if (cameraPosition) {
    // 4. The camera glyph, its bump drawn first so the body covers its foot.
    const QRectF body(F - 13, B - 9 - 7.5, 26, 15);
    const QRectF bump(QPointF(body.left() + 4, body.top() - 3.5), QPointF(body.left() + 12, body.top() + 0.5));
    painter.setPen(QPen(accentColour, 1.2));
    painter.setBrush(blockFill);
    painter.drawRoundedRect(bump, 1.5, 1.5);
    painter.drawRoundedRect(body, 2.5, 2.5);
    QColor lens = accentColour;
    lens.setAlphaF(0.25f);
    painter.setBrush(lens);
    painter.drawEllipse(body.center(), 4.2, 4.2);
    if (areaDiameter && *areaDiameter > 0) {
      const double span = cameraAreaSpan(layout, *areaDiameter, W);
      // Above the ground the area line goes 16 px under the base with its label below; otherwise
      // the terrain begins there, so line and label move above the base.
      const double y = layout.floating ? B + 16 : B - 20;
      horizontalDimension(painter, y, F - span / 2, F + span / 2, dimColour);
      textLabel(painter, labels.areaDiameter, QPointF(F - span / 2, layout.floating ? y + 4 : y - 13), 9, false,
                dimColour);
    }
  } else if (mesh == nullptr) {
    // 5. The object as a block.
    painter.setPen(QPen(terrainLine, 1));
    painter.setBrush(blockFill);
    painter.drawRoundedRect(block.normalized(), 2, 2);
  } else if (const auto silhouette = SideSilhouette::of(mesh->vertices, modelRotation, block.left(), block.top(),
                                                        block.right(), block.bottom())) {
    // 6. The model's side silhouette in the block.
    QPainterPath shape;
    shape.setFillRule(Qt::WindingFill);
    // Vertices lie flat as x, y, z triples. The division drops an incomplete last triple: 10
    // numbers give 3 vertices, and index 3 is skipped below.
    const std::size_t count = mesh->vertices.size() / 3;
    for (const std::vector<int>& face : mesh->faces) {
      // The first usable index starts the outline, whichever position it has in the face. A face
      // without one adds nothing and must not be closed.
      bool first = true;
      for (const int index : face) {
        if (index < 0 || static_cast<std::size_t>(index) >= count) continue;
        const std::size_t i = static_cast<std::size_t>(index);
        const DiagramPoint p =
            silhouette->project(mesh->vertices[3 * i], mesh->vertices[3 * i + 1], mesh->vertices[3 * i + 2]);
        if (first) {
          shape.moveTo(p.x, p.y);
          first = false;
        } else {
          shape.lineTo(p.x, p.y);
        }
      }
      if (!first) shape.closeSubpath();
    }
    painter.setPen(QPen(terrainLine, 0.7));
    painter.setBrush(blockFill);
    painter.drawPath(shape);
    // The model's own zero point goes through the same projection as its vertices, so the marker
    // sits where the origin lies in the drawn shape.
    const DiagramPoint origin = silhouette->project(0, 0, 0);
    if (showOrigin && originMarkerShown(origin, W, H)) {
      originMarker(painter, QPointF(origin.x, origin.y), accentColour, labels.origin);
    }
  }

  // 7. The object's height.
  if (!cameraPosition) {
    const double x = 0.62 * W;
    verticalDimension(painter, x, Top, B, accentColour);
    // The two labels sit around the middle of the line: with Top 40 and B 100 the middle is 70,
    // and they start at y 58 and 72.
    const double middle = Top + (B - Top) / 2;
    textLabel(painter, labels.height, QPointF(x + 8, middle - 12), 12, true, accentColour);
    textLabel(painter, labels.objectHeight, QPointF(x + 8, middle + 2), 8.5, false, accentColour);
  }

  // 8. The base.
  const QColor baseColour = cameraPosition ? accentColour : dimColour;
  const double baseSize = cameraPosition ? 11 : 9;
  const double lineX = 0.24 * W;
  // The sea-level reference is tested first, so a floating base is then measured down to sea level
  // and not to the ground. A base resting on the ground has no length to draw and gets a label
  // alone.
  if (fromSeaLevel) {
    verticalDimension(painter, lineX, B, S, baseColour);
    textLabel(painter, cameraPosition ? labels.cameraElevation : labels.bottomElevation,
              QPointF(4, B + (S - B) / 2 - 6), baseSize, cameraPosition, baseColour);
  } else if (layout.floating) {
    verticalDimension(painter, lineX, B, G, baseColour);
    textLabel(painter, cameraPosition ? labels.cameraHeight : labels.bottomHeight,
              QPointF(4, cameraPosition ? B - 14 : B - 12), baseSize, cameraPosition, baseColour);
  } else {
    textLabel(painter, cameraPosition ? labels.cameraHeight + QStringLiteral(" 0") : labels.bottomHeightZero,
              QPointF(4, G - 14), baseSize, cameraPosition, baseColour);
  }

  // 9. The ground's elevation above sea level.
  verticalDimension(painter, F, G, S, dimColour);
  textLabel(painter, labels.elevation, QPointF(F + 8, G + (S - G) / 2 - 6), 9, false, dimColour);
  painter.restore();
}

// An unset length and a length of 0 count as different. The mesh is compared by pointer, so
// changing its contents in place goes unnoticed.
bool MarkerDimensionDiagramPainter::shouldRepaint(const MarkerDimensionDiagramPainter& old) const {
  return objectHeight != old.objectHeight || bottomValue != old.bottomValue || areaDiameter != old.areaDiameter ||
         fromSeaLevel != old.fromSeaLevel || cameraPosition != old.cameraPosition || showOrigin != old.showOrigin ||
         mesh != old.mesh || modelRotation != old.modelRotation;
}

}  // namespace orvane::user_data
