// The dimensions card's side view: what it repaints for, and its states as PNGs.

#include "user_data/marker_editor/ui/marker_dimension_diagram_painter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdlib>

namespace orvane::user_data {
namespace {

const QColor kAccent(0x3F, 0xE3, 0xB4);
const QColor kBackground(0x1E, 0x24, 0x38);

MarkerDimensionDiagramPainter painterWith(MarkerDimensionDiagramPainter base = {}) {
  base.accentColour = kAccent;
  base.dimColour = QColor(0x90, 0x98, 0xB5);
  base.terrainFill = QColor(0x28, 0x30, 0x4A);
  base.terrainLine = QColor(0x33, 0x3B, 0x58);
  base.blockFill = QColor(0x45, 0x4D, 0x65);
  base.seaLevelColour = QColor(0xD9, 0xDE, 0xF0);
  base.labels = {"sea level",        "Height",          "object height", "elevation",
                 "Bottom elevation", "Bottom height",   "Bottom height 0", "camera height",
                 "camera elevation", "Area diameter",   "origin"};
  return base;
}

QImage draw(const MarkerDimensionDiagramPainter& painter, int width = 340, int height = 156) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(kBackground);
  QPainter canvas(&image);
  painter.paint(canvas, QSizeF(width, height));
  canvas.end();
  return image;
}

void save(const QImage& image, const char* name) {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/marker_editor_snapshots");
  QDir().mkpath(dir);
  EXPECT_TRUE(image.save(dir + "/" + name + ".png"));
}

bool nearColour(QRgb pixel, const QColor& colour, int tolerance = 40) {
  return std::abs(qRed(pixel) - colour.red()) < tolerance && std::abs(qGreen(pixel) - colour.green()) < tolerance &&
         std::abs(qBlue(pixel) - colour.blue()) < tolerance;
}

// Whether any pixel of the column x between y1 and y2 is near the colour.
bool columnHas(const QImage& image, int x, int y1, int y2, const QColor& colour) {
  for (int y = y1; y <= y2; ++y) {
    if (nearColour(image.pixel(x, y), colour)) return true;
  }
  return false;
}

TEST(MarkerDimensionDiagramPainterTest, RepaintsForItsInputsButNotForColoursOrLabels) {
  const common::MeshModel meshA, meshB;
  const MarkerDimensionDiagramPainter base = painterWith({.objectHeight = 10, .mesh = &meshA});
  EXPECT_FALSE(base.shouldRepaint(base));
  MarkerDimensionDiagramPainter recoloured = base;
  recoloured.accentColour = Qt::red;
  recoloured.labels.height = "Höhe";
  EXPECT_FALSE(recoloured.shouldRepaint(base));
  const auto changed = [&](auto edit) {
    MarkerDimensionDiagramPainter next = base;
    edit(next);
    return next.shouldRepaint(base);
  };
  EXPECT_TRUE(changed([](auto& p) { p.objectHeight = 11; }));
  EXPECT_TRUE(changed([](auto& p) { p.bottomValue = 0; }));
  EXPECT_TRUE(changed([](auto& p) { p.areaDiameter = 3; }));
  EXPECT_TRUE(changed([](auto& p) { p.fromSeaLevel = true; }));
  EXPECT_TRUE(changed([](auto& p) { p.cameraPosition = true; }));
  EXPECT_TRUE(changed([](auto& p) { p.showOrigin = true; }));
  EXPECT_TRUE(changed([](auto& p) { p.modelRotation = 90; }));
  EXPECT_TRUE(changed([&](auto& p) { p.mesh = &meshB; }));
}

TEST(MarkerDimensionDiagramPainterTest, ObjectStatesDrawTheirDimensions) {
  // Nothing entered: the base floats halfway up, so the bottom-height line is drawn at 0.24 W.
  const QImage empty = draw(painterWith());
  save(empty, "diagram_object_empty");
  const int lineX = static_cast<int>(0.24 * 340);
  // B = 57.72, G = 96.72 on a 156 px canvas.
  EXPECT_TRUE(columnHas(empty, lineX, 62, 92, QColor(0x90, 0x98, 0xB5))) << "bottom-height dimension";
  // The object's height dimension at 0.62 W in the accent colour.
  EXPECT_TRUE(columnHas(empty, static_cast<int>(0.62 * 340), 24, 54, kAccent));

  // Standing on the ground: no bottom-height line, only its "0" label.
  const QImage grounded = draw(painterWith({.objectHeight = 12, .bottomValue = 0, .areaDiameter = 6}));
  save(grounded, "diagram_object_on_ground");
  // (Its label stands below y = 82.)
  EXPECT_FALSE(columnHas(grounded, lineX, 40, 78, QColor(0x90, 0x98, 0xB5)));

  const QImage seaLevel =
      draw(painterWith({.objectHeight = 20, .bottomValue = 100, .areaDiameter = 8, .fromSeaLevel = true}));
  save(seaLevel, "diagram_object_sea_level");
}

TEST(MarkerDimensionDiagramPainterTest, CameraStatesDrawTheCameraAndItsArea) {
  const QImage floating = draw(painterWith({.bottomValue = 30, .areaDiameter = 4, .cameraPosition = true}));
  save(floating, "diagram_camera_floating");
  // B = 53.82: the lens (accent at 25 % over the block fill) at (F, B − 9).
  const int lineX = static_cast<int>(0.24 * 340);
  EXPECT_TRUE(columnHas(floating, lineX, 58, 92, kAccent)) << "camera-height dimension in the accent colour";

  const QImage grounded = draw(painterWith({.bottomValue = 0, .areaDiameter = 4, .cameraPosition = true}));
  save(grounded, "diagram_camera_on_ground");
  EXPECT_FALSE(columnHas(grounded, lineX, 40, 78, kAccent)) << "no height line for a camera on the ground";
  // The area line 20 px above the camera, 0.24 W wide around F = 136: its ends at 95 and 177.
  const int y = static_cast<int>(96.72 - 20);
  EXPECT_TRUE(nearColour(grounded.pixel(110, y), QColor(0x90, 0x98, 0xB5), 60));
}

TEST(MarkerDimensionDiagramPainterTest, AMeshIsDrawnAsItsSideSilhouetteWithItsOrigin) {
  // A gabled house 8 m long, 5 m deep, 6 m high (millimetres), origin at a corner.
  common::MeshModel house;
  house.vertices = {0, 0, 0, 8000, 0, 0, 8000, 5000, 0, 0, 5000, 0, 0, 0, 4000, 8000, 0, 4000, 4000, 0, 6000};
  house.faces = {{0, 1, 5}, {0, 5, 4}, {4, 5, 6}};
  const QImage image = draw(painterWith({.objectHeight = 6, .bottomValue = 0, .areaDiameter = 8, .mesh = &house,
                                         .showOrigin = true}));
  save(image, "diagram_model_silhouette");
  // The origin marker at the block's lower left: the block spans F ± w/2 with
  // w = 0.42 W limited; the white disc sits on the ground line.
  bool white = false;
  for (int x = 0; x < 340 && !white; ++x) {
    for (int y = 85; y < 105 && !white; ++y) white = nearColour(image.pixel(x, y), Qt::white, 25);
  }
  EXPECT_TRUE(white) << "origin marker";
}

}  // namespace
}  // namespace orvane::user_data
