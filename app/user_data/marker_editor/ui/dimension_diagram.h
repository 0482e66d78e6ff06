#pragma once

#include <QWidget>
#include <optional>

#include "user_data/marker_editor/ui/marker_dimension_diagram_painter.h"

namespace orvane::user_data {

// What the side view draws: lengths in metres.
struct DimensionDiagramInput {
  std::optional<double> height;
  std::optional<double> bottomHeight;
  std::optional<double> width;
  bool fromSeaLevel = false;
  bool cameraSpot = false;
  const common::MeshModel* mesh = nullptr;  // the attached model's mesh, owned by the editor
  bool showOrigin = false;
  double modelRotate = 0;
};

// The dimensions card's side view: a MarkerDimensionDiagramPainter over the
// whole widget, in the theme's colours.
class DimensionDiagram : public QWidget {
 public:
  DimensionDiagram(DimensionDiagramInput input, DiagramLabels labels, QWidget* parent = nullptr);
  // Repaints only when the painter says the drawing changed.
  void setInput(DimensionDiagramInput input);
  const DimensionDiagramInput& input() const { return input_; }
  // The painter of the current input in the current colours.
  MarkerDimensionDiagramPainter painter() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  DimensionDiagramInput input_;
  DiagramLabels labels_;
};

}  // namespace orvane::user_data
