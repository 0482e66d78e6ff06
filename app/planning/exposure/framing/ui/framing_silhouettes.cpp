/*
 * Draws six framing subjects from ellipses, rectangles and polygons in code and hands each out as
 * one merged outline. A drawing function just collects overlapping parts; framingSilhouette picks
 * one by index and passes it through merged, so the fill shows no holes or seams. Nothing is
 * cached, so each call builds the path again.
 */
#include "planning/exposure/framing/ui/framing_silhouettes.h"

#include <QPolygonF>
#include <initializer_list>

namespace orvane::planning {
namespace {

QPolygonF polygon(std::initializer_list<QPointF> points) { return QPolygonF(QList<QPointF>(points)); }

// The parts of a drawing merged into one outline: parts drawn in opposite
// directions would cancel where they overlap under either fill rule.
QPainterPath merged(const QPainterPath& parts) {
  // Starts empty and takes in one part at a time. toSubpathPolygons turns curves into short
  // straight lines, so the result consists of polygons.
  QPainterPath outline;
  for (const QPolygonF& part : parts.toSubpathPolygons()) {
    QPainterPath piece;
    piece.addPolygon(part);
    piece.closeSubpath();
    outline = outline.united(piece);
  }
  return outline;
}

// Each drawing is built of overlapping simple parts.
QPainterPath person() {
  // Coordinates are view box units with y pointing down. The arms reach 2 units into the torso and
  // the legs 10, so they merge with it. The head ends at 54 and the torso starts at 58, so the
  // head stays a separate piece.
  QPainterPath p;
  p.addEllipse(QPointF(128, 30), 22, 24);                               // head
  p.addRoundedRect(QRectF(94, 58, 68, 92), 22, 22);                     // torso
  p.addRoundedRect(QRectF(76, 64, 20, 84), 10, 10);                     // arms
  p.addRoundedRect(QRectF(160, 64, 20, 84), 10, 10);
  p.addRoundedRect(QRectF(100, 140, 25, 112), 11, 11);                  // legs
  p.addRoundedRect(QRectF(131, 140, 25, 112), 11, 11);
  return p;
}

QPainterPath lion() {
  QPainterPath p;
  p.addRoundedRect(QRectF(70, 70, 190, 80), 40, 40);  // body
  p.addEllipse(QPointF(70, 78), 52, 54);              // mane
  p.addEllipse(QPointF(40, 92), 26, 22);              // muzzle
  // The legs start at 130, well above the body's lower edge at 150, so they join it without a gap.
  for (double x : {84.0, 116.0, 212.0, 240.0}) p.addRoundedRect(QRectF(x, 130, 18, 86), 8, 8);  // legs
  p.addPolygon(polygon({{255, 90}, {300, 60}, {306, 66}, {262, 102}}));  // tail
  p.addEllipse(QPointF(304, 60), 10, 10);
  return p;
}

QPainterPath bird() {
  QPainterPath p;
  p.addEllipse(QPointF(128, 140), 70, 40);                                    // body
  p.addEllipse(QPointF(190, 104), 28, 26);                                    // head
  p.addPolygon(polygon({{214, 98}, {250, 108}, {214, 116}}));                 // beak
  p.addPolygon(polygon({{70, 130}, {6, 112}, {20, 150}, {80, 156}}));         // tail
  p.addPolygon(polygon({{100, 118}, {150, 40}, {170, 60}, {150, 130}}));      // wing
  // Starts 4 units above the lowest point of the body, which is at 180, to overlap it.
  p.addRect(QRectF(118, 176, 6, 40));                                         // legs
  p.addRect(QRectF(140, 176, 6, 40));
  return p;
}

QPainterPath airplane() {
  QPainterPath p;
  p.addRoundedRect(QRectF(20, 70, 460, 34), 17, 17);                              // fuselage
  p.addPolygon(polygon({{200, 80}, {300, 80}, {240, 166}, {200, 166}}));          // wing
  p.addPolygon(polygon({{410, 80}, {470, 80}, {480, 4}, {450, 4}}));              // fin
  p.addPolygon(polygon({{420, 92}, {470, 92}, {460, 128}, {440, 128}}));          // tailplane
  // Its points run the opposite way round from the near wing's, and the two overlap between 80 and
  // 96 inside the fuselage. This is a case that needs merged.
  p.addPolygon(polygon({{200, 96}, {300, 96}, {240, 20}, {210, 20}}));            // far wing
  return p;
}

QPainterPath building() {
  QPainterPath p;
  p.addRect(QRectF(58, 40, 140, 216));   // block
  p.addRect(QRectF(90, 16, 76, 30));     // roof storey
  p.addRect(QRectF(124, 0, 8, 20));      // mast
  // Reaches to 60 while the block starts at 58; the annex on the right overlaps by the same 2
  // units. Parts that merely touched could leave a visible seam.
  p.addRect(QRectF(20, 150, 40, 106));   // annexes
  p.addRect(QRectF(196, 120, 40, 136));
  return p;
}

QPainterPath car() {
  QPainterPath p;
  p.addRoundedRect(QRectF(4, 48, 352, 46), 18, 18);                               // body
  p.addPolygon(polygon({{90, 52}, {130, 8}, {250, 8}, {292, 52}}));               // cabin
  // Centred on the body's lower edge at 94, so half of each wheel shows below it, down to 118 of
  // the 120 units.
  p.addEllipse(QPointF(84, 94), 24, 24);                                          // wheels
  p.addEllipse(QPointF(276, 94), 24, 24);
  return p;
}

}  // namespace

// The case numbers must keep the order of the subject list, since the page passes its subject
// index here unchanged. Any other index, negative ones included, gives no outline, and the preview
// then draws an icon instead.
std::optional<FramingSilhouette> framingSilhouette(int subjectIndex) {
  switch (subjectIndex) {
    case 0: return FramingSilhouette{{256, 256}, merged(person())};
    case 1: return FramingSilhouette{{320, 220}, merged(lion())};
    case 2: return FramingSilhouette{{256, 256}, merged(bird())};
    case 3: return FramingSilhouette{{500, 170}, merged(airplane())};
    case 4: return FramingSilhouette{{256, 256}, merged(building())};
    case 5: return FramingSilhouette{{360, 120}, merged(car())};
    default: return std::nullopt;
  }
}

}  // namespace orvane::planning
