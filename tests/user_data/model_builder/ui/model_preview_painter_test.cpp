/*
 * Paints a small two-box tower into images held in memory and checks single pixels or compares
 * whole images. The helpers form a chain: one builds the triangles, one sets up the view, one
 * paints on a known background and one writes PNGs to look at. Pixel checks rely on that
 * background colour, since an untouched pixel still has it. The last test paints nothing and
 * checks which changed inputs ask for a repaint.
 */
#include "user_data/model_builder/ui/model_preview_painter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace orvane::user_data {
namespace {

// A stepped tower of two boxes (millimetres), each side as two triangles.
std::shared_ptr<const PreviewTriangles> tower() {
  common::MeshModel mesh;
  const auto addBox = [&mesh](double x0, double y0, double z0, double x1, double y1, double z1) {
    // Three numbers make a vertex, so this is the index of the box's first corner. It must be
    // taken before the corners are added: 0 for the lower box, 24 / 3 = 8 for the upper.
    const int first = static_cast<int>(mesh.vertices.size() / 3);
    for (int c = 0; c < 8; ++c) {
      // The bits of c choose the x, y and z side. Corner 5 is binary 101 and so gets x1, y0 and
      // z1.
      mesh.vertices.insert(mesh.vertices.end(), {c & 1 ? x1 : x0, c & 2 ? y1 : y0, c & 4 ? z1 : z0});
    }
    // Each side lists its corners around its edge, anticlockwise as seen from outside, so that its
    // normal points outwards.
    for (const auto& quad : std::vector<std::vector<int>>{{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                                          {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}}) {
      std::vector<int> face;
      for (int i : quad) face.push_back(first + i);
      mesh.faces.push_back(face);
    }
  };
  addBox(-3000, -2000, 0, 3000, 2000, 4000);
  // The upper box starts at 4000, where the lower one ends. Being added second, it owns faces 6 to
  // 11, which the recolouring and the selection below depend on.
  addBox(-1500, -1000, 4000, 1500, 1000, 9000);
  auto triangles = previewTrianglesOf(mesh);
  // The upper box in another colour.
  for (auto& face : triangles.faces) {
    // A side is split into two triangles, and both carry the index of the side they came from, so
    // the test is on that index and not on the triangle's own position.
    if (face.sourceFace >= 6) face.argb = 0xFFD9A066u;
  }
  return std::make_shared<const PreviewTriangles>(std::move(triangles));
}

QImage paint(const ModelPreviewPainter& painter, QSize size = {300, 260}) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(0x1E, 0x24, 0x38));
  QPainter canvas(&image);
  painter.paint(canvas, QSizeF(size));
  return image;
}

void save(const QImage& image, const char* name) {
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/root_view_snapshots");
  QDir().mkpath(dir);
  EXPECT_TRUE(image.save(dir + "/" + name + ".png"));
}

ModelPreviewPainter orbit(std::shared_ptr<const PreviewTriangles> mesh) {
  // Designated initialisers must follow the order in which the fields are declared, so a new field
  // has to be put in its place here.
  return {.mesh = std::move(mesh), .edgeColour = QColor(0x33, 0x3B, 0x58), .yaw = 0.7, .pitch = 0.35, .bottomStrip = 26,
          .highlightColour = QColor(0x3F, 0xE3, 0xB4)};
}

TEST(ModelPreviewPainterTest, PaintsAShadedOrbitViewWithItsSelection) {
  const auto mesh = tower();
  ModelPreviewPainter plain = orbit(mesh);
  plain.edgeColour = QColor(Qt::white);
  const QImage drawn = paint(plain);
  save(drawn, "model_preview_painter_plain");
  // The point is the centre of the area above the bottom strip: 300 / 2 = 150 and (260 - 26) / 2 =
  // 117.
  EXPECT_NE(drawn.pixelColor(150, 117), QColor(0x1E, 0x24, 0x38)) << "the model covers the middle of the area";
  EXPECT_EQ(drawn.pixelColor(2, 2), QColor(0x1E, 0x24, 0x38)) << "the padding stays free";

  ModelPreviewPainter selected = orbit(mesh);
  // The selection has one byte for each side of the boxes, not for each triangle: 12 in all, with
  // 6 to 11 marking the upper box.
  auto bytes = std::make_shared<std::vector<std::uint8_t>>(12, 0);
  for (int f = 6; f < 12; ++f) (*bytes)[static_cast<std::size_t>(f)] = 1;
  selected.selection = bytes;
  selected.scaleBarColour = QColor(0x90, 0x98, 0xB5);
  save(paint(selected), "model_preview_painter_selection");

  // A selection of another length draws as if there were none.
  ModelPreviewPainter wrong = orbit(mesh);
  // Five bytes cannot match the mesh's 12 sides, so the whole selection is ignored, although every
  // byte in it is set.
  wrong.selection = std::make_shared<std::vector<std::uint8_t>>(5, 1);
  EXPECT_EQ(wrong.usableSelection(), nullptr);
  EXPECT_EQ(paint(wrong), paint(orbit(mesh)));
  EXPECT_NE(paint(selected), paint(orbit(mesh)));
}

TEST(ModelPreviewPainterTest, TheScaleBarNeedsItsColour) {
  const auto mesh = tower();
  ModelPreviewPainter withBar = orbit(mesh);
  withBar.scaleBarColour = QColor(Qt::red);
  const QImage barred = paint(withBar);
  const QImage plain = paint(orbit(mesh));
  // The bar runs along H' - 4 from the padding.
  const int y = 260 - 26 - 4;
  EXPECT_GT(barred.pixelColor(20, y).red(), 150);
  // Without a colour there is no bar, and the tower does not reach this pixel, so the background
  // shows.
  EXPECT_EQ(plain.pixelColor(20, y), QColor(0x1E, 0x24, 0x38));
  ModelPreviewPainter noEdges = orbit(mesh);
  noEdges.showFeatureEdges = false;
  EXPECT_NE(paint(noEdges), plain) << "outlines are drawn only with feature edges";
}

TEST(ModelPreviewPainterTest, AnEmptyMeshDrawsNothing) {
  const QImage empty = paint(orbit(std::make_shared<const PreviewTriangles>()));
  // A new QImage holds undefined pixels, so it has to be filled before it can be compared.
  QImage background(empty.size(), empty.format());
  background.fill(QColor(0x1E, 0x24, 0x38));
  EXPECT_EQ(empty, background);
  // A null mesh is allowed and paints the same as one without triangles.
  EXPECT_EQ(paint(orbit(nullptr)), background);
}

TEST(ModelPreviewPainterTest, RepaintsWhenAnInputDiffers) {
  const ModelPreviewPainter base = orbit(tower());
  EXPECT_FALSE(base.shouldRepaint(base));
  // Each entry changes a single field. The new tower has the same content as the old one but is
  // another object, and that alone asks for a repaint.
  const std::vector<std::function<void(ModelPreviewPainter&)>> changes = {
      [](ModelPreviewPainter& p) { p.mesh = tower(); },
      [](ModelPreviewPainter& p) { p.padding = 4; },
      [](ModelPreviewPainter& p) { p.showFeatureEdges = false; },
      [](ModelPreviewPainter& p) { p.selection = std::make_shared<std::vector<std::uint8_t>>(12, 1); },
      [](ModelPreviewPainter& p) { p.highlightColour = QColor(Qt::red); },
      [](ModelPreviewPainter& p) { p.yaw += 0.1; },
      [](ModelPreviewPainter& p) { p.pitch += 0.1; },
      [](ModelPreviewPainter& p) { p.zoom = 2; },
      [](ModelPreviewPainter& p) { p.bottomStrip = 0; },
      [](ModelPreviewPainter& p) { p.referenceDiagonal = 1000.0; },
      [](ModelPreviewPainter& p) { p.scaleBarColour = QColor(Qt::gray); },
      [](ModelPreviewPainter& p) { p.imperial = true; },
      [](ModelPreviewPainter& p) { p.edgeColour = QColor(Qt::white); },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    // Every change starts from a fresh copy of the base, so one change cannot hide that another
    // goes unnoticed.
    ModelPreviewPainter changed = base;
    changes[i](changed);
    EXPECT_TRUE(changed.shouldRepaint(base)) << i;
  }
}

}  // namespace
}  // namespace orvane::user_data
