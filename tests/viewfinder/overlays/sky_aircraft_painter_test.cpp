#include "viewfinder/overlays/sky_aircraft_painter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include "common/format/core/color_ramps.h"

namespace orvane::viewfinder {
namespace {

// Looking south, 30° up, through a 60° × 45° rectilinear lens.
LensProjectionState southView() {
  return {.projection = LensProjection::rectilinear, .horizontalFov = 60, .verticalFov = 45, .heading = 180,
          .altitude = 30};
}

SkyAircraftItem aircraft(std::string label, double azimuth, double distance, double feet = 35000) {
  return {.label = std::move(label), .azimuth = azimuth, .altitude = 30, .aheadAzimuth = azimuth + 1,
          .aheadAltitude = 30, .distance = distance, .altitudeFeet = feet, .glyph = "",
          .trail = {{azimuth - 8, 30}, {azimuth - 4, 30}, {azimuth, 30}}};
}

QImage painted(const SkyAircraftScene& scene) {
  QImage image(400, 300, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  paintSkyAircraft(painter, QSizeF(400, 300), scene);
  return image;
}

TEST(SkyAircraftPainter, NothingWhileTheLayerIsInactive) {
  const QImage image = painted({.layerActive = false, .transitMode = true, .items = {aircraft("A", 180, 1)},
                                .projection = southView()});
  for (int y = 0; y < 300; y += 4) {
    for (int x = 0; x < 400; x += 4) ASSERT_EQ(image.pixelColor(x, y).alpha(), 0);
  }
}

TEST(SkyAircraftPainter, APlaneInItsAltitudeColourWithItsTrailInTransitMode) {
  const SkyAircraftScene scene{.layerActive = true, .transitMode = true, .items = {aircraft("DLH4AB", 180, 1)},
                               .projection = southView()};
  const QImage image = painted(scene);
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/viewfinder_view_snapshots");
  QDir().mkpath(dir);
  EXPECT_TRUE(image.save(dir + "/sky_aircraft.png"));
  const QColor colour = QColor::fromRgba(common::pickAltitudeColor(35000));
  const QColor centre = image.pixelColor(200, 150);
  EXPECT_GT(centre.alpha(), 200) << "the plane at the middle of the view";
  EXPECT_NEAR(centre.red(), colour.red(), 20);
  EXPECT_NEAR(centre.green(), colour.green(), 20);
  EXPECT_NEAR(centre.blue(), colour.blue(), 20);
  // The trail runs to the left (east of south is left when looking south), at alpha 120.
  int trail = 0;
  for (int x = 60; x < 180; ++x) {
    for (int y = 140; y < 160; ++y) trail += image.pixelColor(x, y).alpha() > 60;
  }
  EXPECT_GT(trail, 40);
  // The label under it.
  int label = 0;
  for (int y = 158; y < 175; ++y) {
    for (int x = 150; x < 250; ++x) label += image.pixelColor(x, y).alpha() > 100;
  }
  EXPECT_GT(label, 20);

  SkyAircraftScene quiet = scene;
  quiet.transitMode = false;
  const QImage plain = painted(quiet);
  int plainTrail = 0;
  for (int x = 60; x < 180; ++x) {
    for (int y = 140; y < 160; ++y) plainTrail += plain.pixelColor(x, y).alpha() > 60;
  }
  EXPECT_EQ(plainTrail, 0) << "no trails outside transit mode";
}

TEST(SkyAircraftPainter, OfTwoCloseAircraftOnlyTheNearerIsLabelled) {
  // 0.5° apart: a few pixels on screen. The farther one comes first in the list.
  const auto labelInk = [](const QImage& image) {
    int ink = 0;
    for (int y = 158; y < 178; ++y) {
      for (int x = 120; x < 280; ++x) ink += image.pixelColor(x, y).alpha() > 100;
    }
    return ink;
  };
  const QImage one = painted({.layerActive = true, .items = {aircraft("AAA111", 180, 5)}, .projection = southView()});
  const QImage two = painted({.layerActive = true,
                              .items = {aircraft("BBB222", 180.5, 9), aircraft("AAA111", 180, 5)},
                              .projection = southView()});
  EXPECT_NEAR(labelInk(two), labelInk(one), labelInk(one) / 3) << "one label, not two overlapping";
}

}  // namespace
}  // namespace orvane::viewfinder
