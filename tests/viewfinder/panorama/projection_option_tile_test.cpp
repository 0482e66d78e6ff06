/*
 * Checks the projection picker's tile through its public results: label widths, thumbnail sizes,
 * fade and tap, and the pixels it paints. The helpers below build one config from a two-colour
 * scene and a plain rectangular projection, and the tests change the label, canvas aspect,
 * selection or layers. Sizes are read straight from a tile that is not shown, while the fade and
 * the sky test run on a manual clock that has to be settled before colours are compared. Some
 * tests also save pictures into the snapshot folder.
 */
#include "viewfinder/panorama/ui/projection_option_tile.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "common/widgets/view_test_support.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/theme.h"

namespace orvane::viewfinder {
namespace {

// Maps the unit square to the whole sky: u runs through 0 to 360 degrees and v from 90 at the top
// down to -90. The middle, u = 0.5 and v = 0.5, gives 180 and 0.
std::optional<SkyDirection> rectangular(double u, double v) { return SkyDirection{u * 360, 90 - v * 180}; }

// One pixel per degree, with blue in rows 0 to 89 and green from row 90, so the colours meet at
// the horizon. The painter is a temporary that ends with its statement, so painting is finished
// before the image is handed out.
std::shared_ptr<const QImage> sceneImage() {
  auto image = std::make_shared<QImage>(360, 180, QImage::Format_ARGB32_Premultiplied);
  image->fill(QColor(70, 120, 200));
  QPainter(image.get()).fillRect(0, 90, 360, 90, QColor(40, 140, 60));
  return image;
}

ProjectionOptionTileConfig tileConfig(QString label, double aspect, bool selected, std::function<void()> onTap = {}) {
  return {.label = std::move(label),
          .selected = selected,
          .scene = sceneImage(),
          .skyRotationDeg = 0,
          .canvas = {},
          .projection = rectangular,
          .canvasAspect = aspect,
          .onTap = std::move(onTap)};
}

TEST(ProjectionOptionTile, LabelWidthsFollowTheLongLabelRule) {
  QWidget view;
  const QString oneWord = QStringLiteral("Transverseequirectangularprojection");
  // The long-label rule is under test here, so the label has to exceed 144 in the font of the
  // machine. A narrower font stops the test instead of letting it pass on an ordinary label.
  ASSERT_GT(projectionLabelOneLineWidth(&view, oneWord), 144);
  EXPECT_DOUBLE_EQ(projectionTileWidth(&view, oneWord, 2), projectionLabelOneLineWidth(&view, oneWord))
      << "one long word keeps its one-line width";
  const QString words = QStringLiteral("Transverse equirectangular long name");
  const double oneLine = projectionLabelOneLineWidth(&view, words);
  const double widest = projectionLabelWidestWord(&view, words);
  ASSERT_GT(oneLine, 144);
  // The second label must also be clearly longer than its widest word. Then the tile takes that
  // word's width and the label wraps, unlike the single word above, which has nowhere to break.
  ASSERT_GT(oneLine, 1.4 * widest);
  EXPECT_DOUBLE_EQ(projectionTileWidth(&view, words, 2), widest);
  EXPECT_EQ(projectionLabelLineCount(&view, words, widest), 2) << "wraps to at most 2 lines";
  EXPECT_EQ(projectionLabelLineCount(&view, QStringLiteral("Mercator"), 200), 1);
  EXPECT_DOUBLE_EQ(projectionTileWidth(&view, QStringLiteral("Fi"), 1), 64) << "at least the thumbnail's limit";
  const double textSize = projectionTileTextStyle(&view).pixelSize();
  EXPECT_EQ(textSize, std::lround(platform::ui::Theme::of(&view).textSize(0.85)));
  // Two lines at 1.3 times the text size, plus a fixed 63. With a text size of 12 that is 31.2 +
  // 63 = 94.2.
  EXPECT_DOUBLE_EQ(projectionPickerHeight(&view, 2), 2 * 1.3 * textSize + 63);
}

TEST(ProjectionOptionTile, WideAndNarrowCanvasesSizeTheThumbnail) {
  // At aspect 4 the width is the limit: 72 wide gives 72 / 4 = 18 high. At aspect 1 below, the
  // height is the limit, and the picture stays at 38 by 38.
  ProjectionOptionTile wide(tileConfig(QStringLiteral("Cylindrical"), 4, true));
  EXPECT_DOUBLE_EQ(wide.thumbnail()->paintedSize().width(), 72);
  EXPECT_DOUBLE_EQ(wide.thumbnail()->paintedSize().height(), 18);
  ProjectionOptionTile narrow(tileConfig(QStringLiteral("Fisheye"), 1, false));
  EXPECT_DOUBLE_EQ(narrow.thumbnail()->paintedSize().width(), 38);
  EXPECT_DOUBLE_EQ(narrow.thumbnail()->paintedSize().height(), 38);
  EXPECT_GE(narrow.tileWidth(), 64) << "centred in a tile at least 64 wide";
  // The thumbnail widget spans the tile, rounded up to whole pixels, although its picture is only
  // 38 wide.
  EXPECT_EQ(narrow.thumbnail()->width(), static_cast<int>(std::ceil(narrow.tileWidth())));
}

TEST(ProjectionOptionTile, DeselectingFadesAndClearsTheBarWithoutResizingAndATapRuns) {
  // The fade moves when this clock is advanced, not with real time, so the halfway check does not
  // depend on the speed of the machine.
  platform::ui::ManualAnimationClock clock;
  int taps = 0;
  QWidget window;
  window.resize(200, 100);
  // The window owns the tile. It is declared after the counter and so destroyed first, which keeps
  // the captured reference valid for the tile's whole life.
  auto* tile = new ProjectionOptionTile(tileConfig(QStringLiteral("Rectangular"), 2, true, [&] { ++taps; }), &window);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_DOUBLE_EQ(tile->thumbnail()->opacity(), 1.0);
  EXPECT_EQ(tile->indicatorColour(), platform::ui::Theme::of(tile).colors().accent);
  EXPECT_TRUE(tile->grab().save(common::testing::snapshotDir() + "/projection_tile_selected.png"));
  const QSize before = tile->size();
  tile->setSelected(false);
  // 80 ms is half of the fade, so the opacity must lie strictly between its ends, 1.0 and 0.7. The
  // exact value would depend on the easing curve.
  clock.advance(std::chrono::milliseconds(80));
  EXPECT_GT(tile->thumbnail()->opacity(), 0.7) << "fading over 160 ms";
  EXPECT_LT(tile->thumbnail()->opacity(), 1.0);
  clock.settle();
  EXPECT_DOUBLE_EQ(tile->thumbnail()->opacity(), 0.7);
  EXPECT_EQ(tile->indicatorColour().alpha(), 0);
  EXPECT_EQ(tile->size(), before);
  EXPECT_TRUE(tile->grab().save(common::testing::snapshotDir() + "/projection_tile_unselected.png"));
  QTest::mouseClick(tile, Qt::LeftButton);
  EXPECT_EQ(taps, 1);

  auto empty = tileConfig(QStringLiteral("Little planet"), 1, false);
  empty.scene.reset();
  empty.canvas.projection = common::PanoramaCanvasProjection::littlePlanet;
  ProjectionOptionTile noScene(std::move(empty));
  EXPECT_TRUE(noScene.grab().save(common::testing::snapshotDir() + "/projection_tile_no_scene.png"));
}

// The thumbnail turns the panorama's sky with the time since the render and
// leaves its terrain where it stands.
TEST(ProjectionOptionTile, OnlyTheSkyTurns) {
  auto sky = std::make_shared<QImage>(360, 180, QImage::Format_ARGB32_Premultiplied);
  sky->fill(QColor(70, 120, 200));
  QPainter(sky.get()).fillRect(0, 0, 40, 90, QColor(230, 30, 30));  // a red band in the sky, at north
  auto terrain = std::make_shared<QImage>(360, 180, QImage::Format_ARGB32_Premultiplied);
  terrain->fill(Qt::transparent);
  QPainter(terrain.get()).fillRect(160, 100, 40, 80, QColor(40, 200, 60));  // a green hill, to the south
  // The tile's own fade runs to its end before each grab.
  platform::ui::ManualAnimationClock clock;
  // A fresh tile is built for each rotation and never shown, so no layout sizes it; it takes its
  // size hint by hand.
  const auto grabbed = [&](double rotation) {
    // Selected: the thumbnail at full opacity.
    ProjectionOptionTileConfig config = tileConfig(QStringLiteral("Rectangular"), 2, true);
    config.scene = sky;
    config.terrain = terrain;
    config.skyRotationDeg = rotation;
    ProjectionOptionTile tile(std::move(config));
    tile.resize(tile.sizeHint());
    clock.settle();
    return tile.grab().toImage();
  };
  // Lists the pixels row by row. Both grabs use the same label and aspect, so one index means the
  // same pixel in both masks.
  const auto mask = [](const QImage& image, auto wanted) {
    std::vector<bool> out;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) out.push_back(wanted(image.pixelColor(x, y)));
    }
    return out;
  };
  const auto red = [](const QColor& c) { return c.red() > 180 && c.green() < 90; };
  // Pixels the hill covers whole: their colour does not depend on the sky
  // beneath (its antialiased rim does).
  const auto hill = [](const QColor& c) { return c.green() > 185 && c.red() < 60 && c.blue() < 80; };
  // Looser than the hill test, so it also takes the rim, where green mixes with sky. An even mix
  // of hill and blue sky is about (55, 160, 130), which passes; the plain sky, with green at 120,
  // does not.
  const auto greenish = [](const QColor& c) { return c.green() > 120 && c.green() > c.red() + 40; };
  const QImage still = grabbed(0);
  const QImage turned = grabbed(90);
  // Without hill and red pixels in the first grab, the comparisons below could pass on empty
  // masks.
  ASSERT_TRUE(std::ranges::count(mask(still, hill), true) > 0);
  ASSERT_TRUE(std::ranges::count(mask(still, red), true) > 0);
  const std::vector<bool> hillStill = mask(still, hill);
  const std::vector<bool> hillTurned = mask(turned, hill);
  const std::vector<bool> greenStill = mask(still, greenish);
  const std::vector<bool> greenTurned = mask(turned, greenish);
  // Compared in both directions, so the hill can neither shift nor grow. A solid hill pixel need
  // only be greenish in the other grab, because the sky behind the rim changes with the rotation.
  for (std::size_t i = 0; i < hillStill.size(); ++i) {
    ASSERT_TRUE(!hillStill[i] || greenTurned[i]) << "the terrain stands still, pixel " << i;
    ASSERT_TRUE(!hillTurned[i] || greenStill[i]) << "the terrain stands still, pixel " << i;
  }
  EXPECT_NE(mask(turned, red), mask(still, red)) << "the sky turns";
}

}  // namespace
}  // namespace orvane::viewfinder
