#pragma once

#include <QWidget>

#include "map/painters/alignment_diagram_painter.h"

namespace orvane::planning {

// The side-view sketch of the parameters card: hosts the alignment diagram
// painter, fills its cell and rounds the cell's corners.
class AlignmentPreviewPainter : public QWidget {
 public:
  explicit AlignmentPreviewPainter(map::AlignmentDiagramPainter diagram, QWidget* parent = nullptr);

  // Repaints only when the diagram differs.
  void setDiagram(map::AlignmentDiagramPainter diagram);
  const map::AlignmentDiagramPainter& diagram() const { return diagram_; }
  QSize sizeHint() const override { return {180, 150}; }
  QSize minimumSizeHint() const override { return {120, 110}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  map::AlignmentDiagramPainter diagram_;
};

}  // namespace orvane::planning
