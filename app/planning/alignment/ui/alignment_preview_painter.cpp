/*
 * Holds one alignment diagram by value and paints it over the whole widget, clipped to rounded
 * corners, until setDiagram swaps it.
 */
#include "planning/alignment/ui/alignment_preview_painter.h"

#include <QPainter>
#include <QPainterPath>

namespace orvane::planning {

namespace {

constexpr double kCornerRadius = 12;

}  // namespace

AlignmentPreviewPainter::AlignmentPreviewPainter(map::AlignmentDiagramPainter diagram, QWidget* parent)
    : QWidget(parent), diagram_(std::move(diagram)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void AlignmentPreviewPainter::setDiagram(map::AlignmentDiagramPainter diagram) {
  // The new diagram is compared before it is moved from; when it asks for no repaint, it is
  // dropped and the stored one stays.
  if (!diagram.shouldRepaint(diagram_)) return;
  diagram_ = std::move(diagram);
  update();
}

void AlignmentPreviewPainter::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath clip;
  clip.addRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
  painter.setClipPath(clip);
  diagram_.paint(painter, QSizeF(size()));
}

}  // namespace orvane::planning
