/*
 * Paints a projected triangle mesh with QPainter, using no depth buffer: faces are filled in the
 * projection's order, and nearer ones cover those behind. Each face gets its feature edges right
 * after its fill, so that later faces hide these too. With a usable selection the faces go in two
 * passes, the unselected ones pale and then the selected ones on top. The scale bar comes last,
 * over the faces, and uses the scale of the same projection.
 */
#include "user_data/model_builder/ui/model_preview_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "user_data/model_builder/core/mesh_feature_edges.h"

namespace orvane::user_data {
namespace {

QColor withOpacity(QColor colour, double opacity) {
  colour.setAlphaF(static_cast<float>(opacity));
  return colour;
}

QColor colourOf(std::uint32_t argb) { return QColor::fromRgba(argb); }

// An outline pen. The painter draws without a transform, so a cosmetic pen
// looks the same and takes Qt's fast line path instead of the stroker.
QPen outlinePen(const QColor& colour, double width) {
  QPen pen(colour, width);
  pen.setCosmetic(true);
  return pen;
}

// `from` mixed `amount` of the way toward `to`, alpha included.
QColor blended(const QColor& from, const QColor& to, double amount) {
  // Linear per channel: from 0.2 toward 1.0 by 0.6 gives 0.68.
  const auto mix = [amount](float a, float b) { return a + (b - a) * static_cast<float>(amount); };
  return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()), mix(from.blueF(), to.blueF()),
                          mix(from.alphaF(), to.alphaF()));
}

}  // namespace

// The length test keeps the lookups by source face in paint within the vector. A selection left
// over from another mesh with a different face count is treated as none.
const std::vector<std::uint8_t>* ModelPreviewPainter::usableSelection() const {
  if (!selection || !mesh || selection->size() != mesh->sourceFaceCount) return nullptr;
  return selection.get();
}

void ModelPreviewPainter::paint(QPainter& painter, QSizeF size) const {
  if (!mesh || mesh->vertices.size() < 3 || mesh->faces.empty()) return;
  const PreviewProjection projection = projectPreview(
      *mesh, {yaw, pitch, zoom, bottomStrip, padding, referenceDiagonal}, size.width(), size.height());
  const std::shared_ptr<const FeatureEdgeMask> edges = showFeatureEdges ? featureEdgeMask(mesh) : nullptr;
  // The screen array holds x, y pairs: vertex 5 is at 10 and 11.
  const auto point = [&projection](int vertex) {
    const auto i = static_cast<std::size_t>(vertex) * 2;
    return QPointF(projection.screen[i], projection.screen[i + 1]);
  };
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // Pen and brush change only when they differ: most neighbouring faces
  // share both, and every change costs the raster engine a state update.
  const QPen noPen(Qt::NoPen);
  // Pens are compared by address, so usePen needs named pens that live through the whole loop; a
  // temporary could reuse an address and be taken for the current pen.
  const QPen* currentPen = nullptr;
  QColor currentFill;
  const auto usePen = [&](const QPen& pen) {
    if (currentPen != &pen) {
      painter.setPen(pen);
      currentPen = &pen;
    }
  };
  const auto drawFace = [&](int f, const QColor& fill, const QPen& outline) {
    const PreviewTriangle& face = mesh->faces[static_cast<std::size_t>(f)];
    const QPointF corners[3] = {point(face.i0), point(face.i1), point(face.i2)};
    usePen(noPen);
    if (fill != currentFill || painter.brush().style() == Qt::NoBrush) {
      painter.setBrush(fill);
      currentFill = fill;
    }
    painter.drawConvexPolygon(corners, 3);
    if (!edges) return;
    // The mask has three bytes per triangle, one per side: face 4 uses 12 to 14. Side k runs from
    // corner k to the next, and side 2 wraps back to corner 0.
    const std::size_t slot = static_cast<std::size_t>(f) * 3;
    QLineF lines[3];
    int count = 0;
    for (int k = 0; k < 3; ++k) {
      if ((*edges)[slot + static_cast<std::size_t>(k)] == 1) lines[count++] = QLineF(corners[k], corners[(k + 1) % 3]);
    }
    if (count == 0) return;
    usePen(outline);
    painter.drawLines(lines, count);
  };
  const std::vector<std::uint8_t>* selected = usableSelection();
  if (selected == nullptr) {
    const QPen outline = outlinePen(withOpacity(edgeColour, 0.55), 0.6);
    for (const int f : projection.faceOrder) {
      drawFace(f, withOpacity(colourOf(mesh->faces[static_cast<std::size_t>(f)].argb), 0.9), outline);
    }
  } else {
    // Selection bytes belong to source faces, not triangles, so all triangles cut from one source
    // face light up together.
    const auto byteOf = [&](int f) {
      return (*selected)[static_cast<std::size_t>(mesh->faces[static_cast<std::size_t>(f)].sourceFace)];
    };
    const QPen faint = outlinePen(withOpacity(edgeColour, 0.3), 0.6);
    for (const int f : projection.faceOrder) {
      if (byteOf(f) != 1) drawFace(f, withOpacity(colourOf(mesh->faces[static_cast<std::size_t>(f)].argb), 0.28), faint);
    }
    const QColor highlight = highlightColour.value_or(edgeColour);
    QPen strong = outlinePen(highlight, 1.6);
    strong.setJoinStyle(Qt::RoundJoin);
    // A second walk in the same far to near order puts selected faces over unselected ones even
    // when those are nearer, so a step hidden inside the model still shows. With bytes of 0 and 1
    // each face falls in exactly one pass.
    for (const int f : projection.faceOrder) {
      if (byteOf(f) == 0) continue;
      const QColor own = colourOf(mesh->faces[static_cast<std::size_t>(f)].argb);
      drawFace(f, withOpacity(blended(own, highlight, 0.6), 0.92), strong);
    }
  }
  if (scaleBarColour) {
    if (const auto bar = previewScaleBar(projection.scale, size.width(), imperial)) {
      const double y = projection.areaHeight - 4;
      const double end = padding + bar->pixels;
      // Set past usePen, whose currentPen is now out of date, so faces must not be drawn after
      // this point.
      painter.setPen(QPen(*scaleBarColour, 1.2));
      painter.drawLine(QPointF(padding, y), QPointF(end, y));
      painter.drawLine(QPointF(padding, y), QPointF(padding, y - 4));
      painter.drawLine(QPointF(end, y), QPointF(end, y - 4));
      QFont font = painter.font();
      font.setPixelSize(10);
      painter.setFont(font);
      const QFontMetricsF metrics(font);
      const QString label = QString::fromStdString(bar->label);
      // drawText wants the baseline: the label's top is y - height + 2, and the ascent is added to
      // it. With height 12 and ascent 9 the baseline is y - 1.
      painter.drawText(QPointF(end + 4, y - metrics.height() + 2 + metrics.ascent()), label);
    }
  }
  painter.restore();
}

// Mesh and selection are compared by pointer, so changed contents must come in a new object. A new
// field that affects the drawing has to be added here.
bool ModelPreviewPainter::shouldRepaint(const ModelPreviewPainter& old) const {
  return mesh != old.mesh || edgeColour != old.edgeColour || padding != old.padding || showFeatureEdges != old.showFeatureEdges ||
         selection != old.selection || highlightColour != old.highlightColour || yaw != old.yaw ||
         pitch != old.pitch || zoom != old.zoom || bottomStrip != old.bottomStrip ||
         referenceDiagonal != old.referenceDiagonal || scaleBarColour != old.scaleBarColour ||
         imperial != old.imperial;
}

}  // namespace orvane::user_data
