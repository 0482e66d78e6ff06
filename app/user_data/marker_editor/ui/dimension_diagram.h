#pragma once

#include <QString>
#include <QWidget>
#include <optional>

namespace orvane::user_data {

// The labels of the side view, in the catalogue's words.
struct DiagramLabels {
  QString seaLevel, height, objectHeight, elevation, bottomElevation, bottomHeight, bottomHeightZero, cameraHeight,
      cameraElevation, areaDiameter, origin;
};

// What the side view draws: lengths in metres.
struct DimensionDiagramInput {
  std::optional<double> height;
  std::optional<double> bottomHeight;
  std::optional<double> width;
  bool fromSeaLevel = false;
  bool cameraSpot = false;
  bool hasModel = false;
  bool modelImported = false;
  double modelRotate = 0;
};

// A side view of the marker: the ground (or sea level) line, the base above
// it and the object (a box of its width and height) or the camera spot (a
// camera over an area of its diameter), each length labelled.
class DimensionDiagram : public QWidget {
 public:
  DimensionDiagram(DimensionDiagramInput input, DiagramLabels labels, QWidget* parent = nullptr);
  void setInput(DimensionDiagramInput input);
  const DimensionDiagramInput& input() const { return input_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  DimensionDiagramInput input_;
  DiagramLabels labels_;
};

}  // namespace orvane::user_data
