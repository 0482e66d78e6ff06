/*
 * Checks the software drawing of models: the canvas that paints triangles and lines through
 * QPainter, the edges collected for a model, and the hiding of models behind terrain. Models are
 * projected with a fixed camera before being rasterized, and results are read back as single
 * pixels or as buffer counts. The image starts fully transparent, so a pixel value of 0 means
 * nothing was drawn there.
 */
#include "viewfinder/models/accurate_rasterizer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <array>
#include <cmath>
#include <vector>

#include "viewfinder/models/raster_painter_canvas.h"

namespace orvane::viewfinder {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

// The eye is 10 m up, so heights above 10 m appear above the horizon and the ground below it.
ViewProjection lookingNorth() {
  ViewCameraPose pose;
  pose.z = 10;
  pose.fieldOfView = 40 * M_PI / 180;
  return buildViewProjection(pose, {kWidth, kHeight});
}

QImage blankCanvas() {
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// A wall across the view `north` metres away, 40 m wide and `height` high.
ModelInstance wall(double north, double height, std::uint32_t colour) {
  ModelInstance m;
  const std::array<double, 3> a{-20, north, 0}, b{20, north, 0}, c{20, north, height}, d{-20, north, height};
  // Two triangles, a-b-c and a-c-d, share the diagonal a-c. Vertices are repeated instead of
  // indexed, which is why six colours follow.
  for (const auto& k : {a, b, c, a, c, d}) m.vertices.insert(m.vertices.end(), k.begin(), k.end());
  m.colours.assign(6, colour);
  return m;
}

TEST(PainterRasterCanvasTest, FillsRectanglesInTheirColoursAndDrawsLines) {
  QImage image = blankCanvas();
  {
    // The inner scope ends the painter before the pixels are read.
    QPainter painter(&image);
    PainterRasterCanvas canvas(painter);
    // Two triangles form a rectangle from 10, 20 to 14, 23. The right and bottom borders are
    // exclusive: pixel 13, 22 is filled, while 14, 22 and 13, 23 stay empty.
    const std::vector<float> positions = {10, 20, 14, 20, 14, 23, 10, 20, 14, 23, 10, 23};
    const std::vector<std::int32_t> colours(6, static_cast<std::int32_t>(0xFFFF0000u));
    canvas.drawColouredTriangles(positions, colours);
    // y = 60.5 is the middle of pixel row 60. The check below asks for clear blue, not an exact
    // value, so a blended line passes too.
    canvas.drawLinePairs(std::vector<float>{50, 60.5f, 90, 60.5f}, 0xFF0000FFu);
  }
  EXPECT_EQ(image.pixel(10, 20), 0xFFFF0000u);
  EXPECT_EQ(image.pixel(13, 22), 0xFFFF0000u);
  EXPECT_EQ(image.pixel(14, 22), 0u);
  EXPECT_EQ(image.pixel(13, 23), 0u);
  EXPECT_GT(qBlue(image.pixel(70, 60)), 100);
  EXPECT_EQ(image.pixel(70, 55), 0u);
}

TEST(AccurateRasterizerTest, EdgesFollowTheOptionsAndTheModelEdgesLayer) {
  struct Case {
    const char* name;
    bool layer, drawEdges, highlight;
    int segments;
  };
  // The wall's outline: four feature edges, its diagonal flat.
  const Case cases[] = {
      {"layer off", false, true, false, 0},
      {"layer on", true, true, false, 4},
      {"edges off whatever the layer", true, false, false, 0},
      {"highlighted with the layer off", false, true, true, 4},
  };
  const ViewProjection view = lookingNorth();
  for (const Case& c : cases) {
    ModelInstance model = wall(200, 20, 0xFF808080u);
    // Projection comes first, because rasterizing works on the model's projected vertices.
    projectModel(model, view, true);
    RasterBuffers buffers;
    QImage image = blankCanvas();
    QPainter painter(&image);
    PainterRasterCanvas canvas(painter);
    SoftwareRasterizer raster(canvas, kWidth, kHeight, buffers);
    const MeshDrawCounts counts = rasterizeModelInstance(raster, view, model, c.layer, c.drawEdges, c.highlight);
    EXPECT_EQ(counts.triangles, 2) << c.name;
    // The two triangles lie in one plane, so their shared diagonal is no edge and four segments
    // remain. The triangle count stays 2 whatever the edge options.
    EXPECT_EQ(buffers.segmentCount, c.segments) << c.name;
    EXPECT_EQ(buffers.triangleCount, 2) << c.name;
  }
}

TEST(AccurateRasterizerTest, TerrainOccludersHideOnlyOccludableModels) {
  const ViewProjection view = lookingNorth();
  // A terrain ridge 100 m north rising to 14 m across the view.
  const std::vector<double> ridge = {-500, 90, 0, 500, 90, 0, 500, 100, 14, -500, 100, 14};
  const std::vector<std::uint32_t> indices = {0, 1, 2, 0, 2, 3};
  // The second pass is the control: with the same ridge in place, a model that is not occludable
  // must show at both points.
  for (bool occludable : {true, false}) {
    ModelInstance model = wall(500, 60, 0xFFC08040u);
    const QRectF box = projectModel(model, view, true);
    QImage image = blankCanvas();
    RasterBuffers buffers;
    {
      QPainter painter(&image);
      AccurateRasterizer accurate(painter, buffers, kWidth, kHeight, view);
      MeshDrawInput mesh;
      mesh.positions = ridge;
      mesh.indices32 = indices;
      // The ridge is added before the model, so its depth is already there when the wall is tested
      // against it.
      accurate.addOccluder(mesh);
      accurate.rasterize(model, box, occludable, false);
      // Flushed while the painter is still active, since the pixels are read after this scope.
      accurate.flush();
    }
    // The ridge top is 4 m above the eye at 100 m, the wall top 50 m at
    // 500 m: the wall shows above the ridge and hides below it.
    const auto rowOf = [&](double north, double up) { return view.centreY - (up - 10) / north * view.focalScale; };
    // Halfway between the two tops: the wall top rises 50 / 500 = 0.1 and the ridge top 4 / 100 =
    // 0.04 above eye level, so this row sees the wall alone.
    const int above = static_cast<int>(std::lround((rowOf(500, 60) + rowOf(100, 14)) / 2));
    // Three rows under the ridge top, still above the wall's foot, so both surfaces cover this
    // pixel.
    const int below = static_cast<int>(std::lround(rowOf(100, 14))) + 3;
    EXPECT_EQ(image.pixel(kWidth / 2, above), 0xFFC08040u) << occludable;
    // A hidden wall leaves 0 and not a terrain colour, because an occluder adds depth without
    // painting anything.
    EXPECT_EQ(image.pixel(kWidth / 2, below), occludable ? 0u : 0xFFC08040u) << occludable;
  }
}

}  // namespace
}  // namespace orvane::viewfinder
