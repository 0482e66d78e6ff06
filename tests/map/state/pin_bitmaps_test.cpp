/*
 * Tests the rendering of the home map's pin bitmaps. A run of renderPinBitmaps fills the shared
 * pinBitmaps() tables, and the tests decode the PNGs from there to compare sizes and single
 * pixels. The camera port supplies the view's pixel ratio and receives the marker refreshes, so a
 * test fills just the hook it needs. The camera state holds the pin points and is reset around
 * each test.
 */
#include "map/state/pin_bitmaps.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "common/widgets/view_test_support.h"
#include "map/state/home_map_camera_loading.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/ports.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using common::HomeMapPinKind;

QImage decoded(const QByteArray& png) { return QImage::fromData(png, "PNG"); }

class PinBitmapsTest : public ::testing::Test {
 protected:
  void SetUp() override { resetHomeMapCameraStateForTesting(); }
  void TearDown() override { resetHomeMapCameraStateForTesting(); }
};

TEST_F(PinBitmapsTest, EveryPinAndStateIsRenderedAtTheViewRatio) {
  testing::ScopedPortFill<HomeMapCameraPort> port(homeMapCameraPort, [](HomeMapCameraPort& p) {
    p.mainViewPixelRatio = [] { return std::optional<double>(1.5); };
  });
  testing::runTask(renderPinBitmaps());
  const PinBitmaps& bitmaps = pinBitmaps();
  EXPECT_EQ(bitmaps.pinPixelRatio, 1.5);
  // A key pairs a pin kind with a selected flag; camera and scene in both states give four
  // entries.
  ASSERT_EQ(bitmaps.pinPictureBitmaps.size(), 4u);
  ASSERT_EQ(bitmaps.pinDrawnBitmaps.size(), 4u);
  for (const auto& [key, png] : bitmaps.pinPictureBitmaps) {
    const QImage image = decoded(png);
    EXPECT_EQ(image.width(), 72);   // round(1.5 x 48)
    EXPECT_EQ(image.height(), 84);  // the picture's proportion kept
  }
  for (const auto& [key, png] : bitmaps.pinDrawnBitmaps) {
    const QImage image = decoded(png);
    // Drawn pins have to match the pictures in size: 48 x 56 units at ratio 1.5 make 72 x 84
    // pixels.
    EXPECT_EQ(image.size(), QSize(72, 84));
    // Transparent around the pin, opaque in its head.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(36, 31)), 255);
  }
  ASSERT_TRUE(bitmaps.pinClearBitmap);
  const QImage clear = decoded(*bitmaps.pinClearBitmap);
  EXPECT_EQ(clear.size(), QSize(72, 84));
  EXPECT_EQ(qAlpha(clear.pixel(36, 42)), 0);
}

TEST_F(PinBitmapsTest, SelectionAndKindChangeTheFace) {
  testing::runTask(renderPinBitmaps());
  const PinBitmaps& bitmaps = pinBitmaps();
  // With no port filled there is no ratio to read and 3.0 is used. The pin of 48 x 56 units
  // becomes 144 x 168 pixels, and the sample points below are unit positions times 3: (72, 33) is
  // (24, 11).
  EXPECT_EQ(bitmaps.pinPixelRatio, 3.0);  // no view
  const QImage plain = decoded(bitmaps.pinDrawnBitmaps.at({HomeMapPinKind::camera, false}));
  const QImage selected = decoded(bitmaps.pinDrawnBitmaps.at({HomeMapPinKind::camera, true}));
  const QImage scene = decoded(bitmaps.pinPictureBitmaps.at({HomeMapPinKind::scene, false}));
  EXPECT_EQ(plain.size(), QSize(144, 168));
  EXPECT_NE(plain, selected);
  // The face disc on the head, above the icon: white when not selected.
  EXPECT_EQ(plain.pixel(72, 33), QColor(Qt::white).rgb());
  EXPECT_EQ(selected.pixel(72, 33), QColor(63, 109, 181).rgb());
  // The foot disc at (24, 44): the pin colour in its middle.
  EXPECT_EQ(plain.pixel(72, 132), QColor(63, 109, 181).rgb());

  // Looked at: the pictures above, the drawn pins below, in key order.
  QImage sheet(4 * 150, 2 * 174, QImage::Format_ARGB32);
  sheet.fill(QColor(200, 200, 190));
  QPainter painter(&sheet);
  int row = 0;
  for (const auto* table : {&bitmaps.pinPictureBitmaps, &bitmaps.pinDrawnBitmaps}) {
    int column = 0;
    for (const auto& [key, png] : *table) painter.drawImage(QPoint(column++ * 150, row * 174), decoded(png));
    ++row;
  }
  painter.end();
  EXPECT_FALSE(scene.isNull());
  const QString path = common::testing::snapshotDir() + "/pin_bitmaps.png";
  EXPECT_TRUE(sheet.save(path)) << path.toStdString();
}

TEST_F(PinBitmapsTest, PinsWithAPointAreRebuiltOnceTheBitmapsExist) {
  std::vector<HomeMapPinKind> refreshed;
  testing::ScopedPortFill<HomeMapCameraPort> port(homeMapCameraPort, [&refreshed](HomeMapCameraPort& p) {
    p.refreshPinMarker = [&refreshed](HomeMapPinKind kind) { refreshed.push_back(kind); };
  });
  // The scene pin alone gets a point, so the refresh has to name that kind once and leave the
  // camera pin out.
  homeMapCameraState().scenePinPoint.setValue(common::GeoPoint{46.5, 7.9});
  testing::runTask(renderPinBitmaps());
  EXPECT_EQ(refreshed, std::vector{HomeMapPinKind::scene});
}

TEST_F(PinBitmapsTest, PictureAssetsByKindAndSelection) {
  EXPECT_EQ(pinPictureAsset(HomeMapPinKind::camera, false), ":/images/view_camera_pin_reverse.png");
  EXPECT_EQ(pinPictureAsset(HomeMapPinKind::scene, true), ":/images/view_scene_pin_reverse_selected.png");
}

}  // namespace
}  // namespace orvane::map
