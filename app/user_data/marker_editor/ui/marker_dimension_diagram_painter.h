#pragma once

#include <QColor>
#include <QSizeF>
#include <QString>
#include <optional>

#include "common/models/core/mesh_model.h"

class QPainter;

namespace orvane::user_data {

// The texts of the side view, in the catalogue's words and in this order.
struct DiagramLabels {
  QString seaLevel, height, objectHeight, elevation, bottomElevation, bottomHeight, bottomHeightZero, cameraHeight,
      cameraElevation, areaDiameter, origin;
};

// The dimensions card's side view of what a marker stands for: an object
// with its height, base and footprint (its model's side silhouette when a
// mesh is given), or a camera position with its height and area, over the
// terrain and the sea-level line. Lengths in metres; drawn on a canvas
// 156 px high inside the card's 168 px box.
struct MarkerDimensionDiagramPainter {
  std::optional<double> objectHeight;
  std::optional<double> bottomValue;  // base above ground, or its elevation when fromSeaLevel
  std::optional<double> areaDiameter;
  bool fromSeaLevel = false;
  const common::MeshModel* mesh = nullptr;  // compared by identity; outlives the painter
  bool cameraPosition = false;
  bool showOrigin = false;
  double modelRotation = 0;  // degrees about the vertical axis
  QColor accentColour, dimColour, terrainFill, terrainLine, blockFill, seaLevelColour;
  DiagramLabels labels;

  void paint(QPainter& painter, QSizeF size) const;
  // Colours and labels are not compared.
  bool shouldRepaint(const MarkerDimensionDiagramPainter& old) const;
};

}  // namespace orvane::user_data
