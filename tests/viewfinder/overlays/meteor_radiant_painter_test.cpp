#include "viewfinder/overlays/meteor_radiant_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <optional>

#include "common/widgets/view_test_support.h"
#include "support/scoped_port_fill.h"
#include "viewfinder/overlays/ports.h"

namespace orvane::viewfinder {
namespace {

const QColor kYellow(253, 216, 53);
constexpr int kWidth = 400;
constexpr int kHeight = 200;

// Looking south at the horizon through a 90° vertical field: 100 px per unit
// of the image plane, the centre at (200, 100).
const LensProjectionState kSouth{.horizontalFov = 127, .verticalFov = 90, .heading = 180, .altitude = 0};

class MeteorRadiantPainterTest : public ::testing::Test {
 protected:
  QImage paint(MeteorOverlayMode mode, std::string_view language = "en") {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintMeteorRadiants(painter, &view_, QSizeF(kWidth, kHeight), kSouth, mode, language);
    return image;
  }

  // Pixels of `area` painted in the radiant yellow; `solidOnly` leaves out
  // the partly covered edges of shapes and glyphs.
  static int yellowPixels(const QImage& image, const QRect& area, bool solidOnly = true) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        const QColor pixel = QColor::fromRgba(image.pixel(x, y));
        if (pixel.alpha() < (solidOnly ? 250 : 60)) continue;
        const QColor opaque = QColor(image.pixel(x, y));
        if (!solidOnly || opaque == kYellow) ++count;
      }
    }
    return count;
  }

  QWidget view_;
  std::vector<MeteorRadiant> radiants_;
  MeteorShowerNameTables names_{{"en", {{"GEM", "Geminids"}}}, {"de", {{"GEM", "Geminiden"}}}};
  std::optional<MeteorOverlayMode> requested_;
  orvane::testing::ScopedPortFill<OverlaysMeteorShowersPort> showers_{
      overlaysMeteorShowersPort, [this](OverlaysMeteorShowersPort& port) {
        port.viewfinderMeteorShowers = [this](MeteorOverlayMode mode) {
          requested_ = mode;
          return radiants_;
        };
        port.meteorShowerNames = [this]() -> const MeteorShowerNameTables& { return names_; };
      }};
};

TEST_F(MeteorRadiantPainterTest, DrawsThePictogramAndTheNameBelowIt) {
  radiants_ = {{"GEM", 180, 0.5}};
  const QImage image = paint(MeteorOverlayMode::active);
  EXPECT_EQ(requested_, MeteorOverlayMode::active);
  // The glyph (22 px, thin trails drawn with anti-aliased edges) around the centre, the name 15.4 px below it.
  EXPECT_GT(yellowPixels(image, QRect(189, 88, 22, 22), false), 20);
  EXPECT_GT(yellowPixels(image, QRect(160, 110, 80, 14), false), 20);
  EXPECT_EQ(yellowPixels(image, QRect(0, 0, 150, kHeight), false), 0);

  // The name follows the language; a longer name reaches further out.
  const QImage german = paint(MeteorOverlayMode::active, "de_AT");
  EXPECT_NE(german, image);
  EXPECT_EQ(german.copy(189, 88, 22, 18), image.copy(189, 88, 22, 18));
}

TEST_F(MeteorRadiantPainterTest, DrawsNothingWhenOffOrBelowTheHorizonOrWithoutShowers) {
  radiants_ = {{"GEM", 180, 20}};
  QImage blank(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  blank.fill(Qt::transparent);
  EXPECT_EQ(paint(MeteorOverlayMode::off), blank);
  // The showers are not even asked for when the overlay is off.
  EXPECT_FALSE(requested_.has_value());

  radiants_ = {{"QUA", 180, -5}};
  EXPECT_EQ(paint(MeteorOverlayMode::all), blank);

  const orvane::testing::ScopedPortFill<OverlaysMeteorShowersPort> none(
      overlaysMeteorShowersPort, [](OverlaysMeteorShowersPort& port) { port = {}; });
  EXPECT_EQ(paint(MeteorOverlayMode::all), blank);
}

TEST_F(MeteorRadiantPainterTest, Snapshot) {
  names_["en"]["PER"] = "Perseids";
  names_["en"]["QUA"] = "Quadrantids";
  radiants_ = {{"GEM", 180, 25}, {"PER", 140, 10}, {"QUA", 225, 35}, {"LYR", 205, 5}, {"ETA", 180, -10}};
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(12, 18, 40));
  QPainter painter(&image);
  paintMeteorRadiants(painter, &view_, QSizeF(kWidth, kHeight), kSouth, MeteorOverlayMode::all, "en");
  painter.end();
  const QString path = common::testing::snapshotDir() + "/viewfinder_meteor_radiants.png";
  EXPECT_TRUE(image.save(path)) << path.toStdString();
}

}  // namespace
}  // namespace orvane::viewfinder
