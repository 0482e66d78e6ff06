/*
 * Checks that a scene rendered off screen into a snapshot gives the same picture and counts as
 * painting it straight onto a canvas. Each test hands a shared painter, a logical size, a pixel
 * scale and the sky backdrop to renderSceneSnapshot, then reads what comes back in the snapshot.
 * The hook afterTerrainForTesting runs between the terrain and the buildings; one test throws from
 * it, another uses it to hold two threads at the same point.
 */
#include "viewfinder/painter/scene_render_snapshot.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <latch>
#include <stdexcept>
#include <thread>

#include "scene_test_fixtures.h"

namespace orvane::viewfinder {
namespace {

using namespace testing;

void skyBackdrop(QPainter& painter, QSize size) { painter.fillRect(QRect(QPoint(0, 0), size), kSky); }

// Buildings in the depth-tested drawing, behind and beside each other.
TerrainSceneInputs accurateScene() {
  TerrainSceneInputs in = flatScene();
  in.drapeImage = solidImage(qRgb(255, 255, 255));
  in.models = {box(0, 100, 10, 12, qRgb(255, 0, 0)), box(0, 300, 80, 60, qRgb(0, 0, 255)),
               box(-40, 180, 20, 30, qRgb(250, 200, 0))};
  in.renderMode = ViewfinderBuildingRenderMode::accurateClips;
  return in;
}

TEST(SceneRenderSnapshot, HoldsWhatAPaintOnTheCanvasDraws) {
  TerrainScenePainter direct(accurateScene());
  const QImage expected = paintScene(direct);

  // A second painter from the same inputs makes this a comparison of two independent paints. The
  // backdrop fills the same kSky that paintScene puts under its painter; with another colour the
  // pictures would differ wherever sky shows.
  const SceneRenderSnapshot snapshot = renderSceneSnapshot(std::make_shared<TerrainScenePainter>(accurateScene()),
                                                           QSize(kCanvasWidth, kCanvasHeight), 1, &skyBackdrop);
  EXPECT_TRUE(snapshot.picture == expected);
  ASSERT_NE(snapshot.painter, nullptr);
  EXPECT_EQ(snapshot.painter->modelsDrawn(), direct.modelsDrawn());
  EXPECT_EQ(snapshot.frame.counters.buildingCount, 3);
  EXPECT_EQ(snapshot.frame.counters.modelsVisited, direct.modelsDrawn());
  EXPECT_TRUE(snapshot.failure.empty());

  const SceneRenderSnapshot sharp = renderSceneSnapshot(std::make_shared<TerrainScenePainter>(accurateScene()),
                                                        QSize(kCanvasWidth, kCanvasHeight), 2, &skyBackdrop);
  // Scale 2 doubles the pixels, not the logical size: 320 x 200 becomes a 640 x 400 picture that
  // still reports 320 x 200 device-independent units.
  EXPECT_EQ(sharp.picture.size(), QSize(2 * kCanvasWidth, 2 * kCanvasHeight));
  EXPECT_EQ(sharp.picture.deviceIndependentSize(), QSizeF(kCanvasWidth, kCanvasHeight));
}

TEST(SceneRenderSnapshot, AFailingLayerIsKeptAsItsReason) {
  auto painter = std::make_shared<TerrainScenePainter>(accurateScene());
  painter->afterTerrainForTesting = [] { throw std::runtime_error("shadow layer broke"); };
  const SceneRenderSnapshot snapshot =
      renderSceneSnapshot(painter, QSize(kCanvasWidth, kCanvasHeight), 1, &skyBackdrop);
  EXPECT_EQ(snapshot.failure, "shadow layer broke");
  EXPECT_EQ(snapshot.frame.counters.buildingCount, 3) << "the frame is kept";
  EXPECT_EQ(snapshot.painter->modelsDrawn(), 0);
  // Row 195 of 200 lies well below the horizon at row 100, so it shows ground if the terrain was
  // painted before the throw.
  EXPECT_NE(pixel(snapshot.picture, kCanvasWidth / 2, kCanvasHeight - 5), kSky) << "the terrain came first";
}

// The depth-tested drawing keeps a picture and a depth buffer the size of the
// canvas; renders of different sizes on two threads, let into the drawing of
// their many buildings together, must each have their own.
TEST(SceneRenderSnapshot, RendersAtTheSameTimeShareNoBuffers) {
  // Adds 6 rows of 11 boxes to the 3 of accurateScene, 69 in all. Row 2, column -3, for example,
  // stands at east -75, north 200, is 18 m high and has its own colour, so pixels from the wrong
  // render show up in the comparison.
  const auto crowdedScene = [] {
    TerrainSceneInputs in = accurateScene();
    for (int row = 0; row < 6; ++row) {
      for (int column = -5; column <= 5; ++column) {
        const QRgb colour = qRgb(40 * row, 20 * (column + 5), 90);
        in.models.push_back(box(column * 25.0, 120.0 + row * 40, 8, 10 + 4 * row, colour));
      }
    }
    return in;
  };
  const QSize small(kCanvasWidth, kCanvasHeight);
  const QSize large(2 * kCanvasWidth, 2 * kCanvasHeight);
  const auto render = [&](QSize size) {
    return renderSceneSnapshot(std::make_shared<TerrainScenePainter>(crowdedScene()), size, 1, &skyBackdrop).picture;
  };
  const QImage expectedSmall = render(small);
  const QImage expectedLarge = render(large);
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    // A latch opens only once, so each round needs a new one. Both painters must reach the hook,
    // or the other thread waits for good.
    std::latch bothPainted(2);
    const auto together = [&bothPainted] { bothPainted.arrive_and_wait(); };
    auto smallPainter = std::make_shared<TerrainScenePainter>(crowdedScene());
    auto largePainter = std::make_shared<TerrainScenePainter>(crowdedScene());
    smallPainter->afterTerrainForTesting = together;
    largePainter->afterTerrainForTesting = together;
    QImage gotSmall;
    QImage gotLarge;
    std::thread first([&] { gotSmall = renderSceneSnapshot(smallPainter, small, 1, &skyBackdrop).picture; });
    std::thread second([&] { gotLarge = renderSceneSnapshot(largePainter, large, 1, &skyBackdrop).picture; });
    first.join();
    second.join();
    EXPECT_TRUE(gotSmall == expectedSmall);
    EXPECT_TRUE(gotLarge == expectedLarge);
  }
}

}  // namespace
}  // namespace orvane::viewfinder
