#include "map/selection/ui/disc_size_label.h"

#include <QPainter>

#include "astronomy/sky/sky_body_computation.h"
#include "common/context/planning_context.h"
#include "common/context/sky_body_positions.h"
#include "common/geo/geodesy.h"
#include "common/markers/ports.h"
#include "common/widgets/messages/snack_messages.h"
#include "map/pins/home_map_pins.h"
#include "map/regions/map_view_fixture.h"
#include "map/selection/ui/camera/scene_pin_sheet.h"
#include "map/selection/ui/sheet_action.h"

namespace orvane::map {
namespace {

using common::GeoPoint;

const GeoPoint kScene{46.25, 7.3};

// The sky of the planning context with the Sun and the Moon where given.
void setSky(double sunAltitude, double sunRadius, double moonAltitude) {
  astro::sky::SkyBodyComputation computed;
  computed.numbers.sunAltitude = sunAltitude;
  computed.numbers.sunRadius = sunRadius;
  computed.numbers.moonAltitude = moonAltitude;
  common::applySkyBodyPositions(common::PlanningContext::instance().skyBodyPositions(), computed, true);
}

TEST(DiscSizeLabel, TheDiscsExtentAtTheScenesDistance) {
  // At 45 degrees the disc covers d (tan(45° + r) − tan(45° − r)) of a
  // vertical subject d away, about 4 r d: twice what it would at the
  // horizon. So high, refraction hardly squashes it.
  struct Case {
    double distanceM;
    double sunRadius;
    const char* expected;
  };
  for (const Case& c : {Case{1000, 0.2665, "19 m"}, Case{10000, 0.2665, "186 m"},
                        // A radius that is not positive falls back to the mean solar radius.
                        Case{10000, 0, "186 m"}, Case{100000, 0.2665, "1859 m"}}) {
    setSky(45, c.sunRadius, 45);
    const GeoPoint camera = common::destinationPoint(kScene, c.distanceM, 200);
    const DiscSizeLabel label{.camera = camera, .scene = kScene, .sun = true};
    EXPECT_EQ(label.text(common::PlanningContext::instance().skyBodyPositions()), c.expected) << c.distanceM;
  }
}

TEST(DiscSizeLabel, TheMoonIsSizedFromItsDistanceAndRefractionSquashesALowDisc) {
  setSky(45, 0.2665, 45);
  const GeoPoint camera = common::destinationPoint(kScene, 10000, 90);
  const auto& positions = common::PlanningContext::instance().skyBodyPositions();
  // Between perigee and apogee the Moon's radius lies within 0.245 … 0.28
  // degrees: 171 … 196 m at 45 degrees and 10 km.
  const double high = DiscSizeLabel{camera, kScene, false}.text(positions).chopped(2).toDouble();
  EXPECT_GE(high, 170);
  EXPECT_LE(high, 197);
  setSky(45, 0.2665, 0.5);
  const double low = DiscSizeLabel{camera, kScene, false}.text(positions).chopped(2).toDouble();
  EXPECT_LT(low, high * 0.9) << "near the horizon the lower limb is lifted more than the upper";
}

TEST(DiscSizeLabel, ItsIconPaintsTheCurrentValue) {
  setSky(45, 0.2665, 45);
  const DiscSizeLabel label{common::destinationPoint(kScene, 1000, 0), kScene, true};
  const SheetActionIconPainter paint = label.iconPainter();
  QImage image(60, 24, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  paint(painter, QRectF(0, 0, 60, 24), Qt::black);
  painter.end();
  bool inked = false;
  for (int y = 0; y < image.height() && !inked; ++y) {
    for (int x = 0; x < image.width() && !inked; ++x) inked = qAlpha(image.pixel(x, y)) > 0;
  }
  EXPECT_TRUE(inked);
}

class SceneDiscSizeTest : public testing::MapViewTest {
 protected:
  void TearDown() override {
    placeHomeMapPin(common::HomeMapPinKind::camera, std::nullopt);
    placeHomeMapPin(common::HomeMapPinKind::scene, std::nullopt);
    common::pinMapServicesPort.exchange(std::nullopt);
    MapViewTest::TearDown();
  }
};

TEST_F(SceneDiscSizeTest, TheSunAndMoonEntriesTellTheComparisonInFull) {
  common::SnackBarMessenger messenger(window.get());
  const GeoPoint camera = common::destinationPoint(kScene, 2000, 250);
  placeHomeMapPin(common::HomeMapPinKind::camera, camera);
  placeHomeMapPin(common::HomeMapPinKind::scene, kScene);
  setSky(20, 0.2665, 30);
  auto* sheet = new ScenePinSheet(kScene, {}, home);
  sheet->show();
  settle();
  const auto actions = sheet->actions();
  auto entry = [&](const QString& label) {
    return std::find_if(actions.begin(), actions.end(), [&](const SheetAction& a) { return a.label == label; });
  };
  ASSERT_NE(entry("Sun Size"), actions.end());
  ASSERT_NE(entry("Moon Size"), actions.end());
  EXPECT_TRUE(entry("Sun Size")->iconBuilder);

  // Without the distance formatter the tap tells nothing and logs.
  entry("Sun Size")->onTap();
  EXPECT_EQ(messenger.current(), nullptr);

  common::PinMapServices services;
  services.formatPinDistance = [](double metres) { return QString::number(metres / 1000, 'f', 1) + " km"; };
  common::pinMapServicesPort.fill(services);
  for (const char* label : {"Sun Size", "Moon Size"}) {
    entry(label)->onTap();
    ASSERT_NE(messenger.current(), nullptr) << label;
    const QString text = messenger.current()->text();
    // Every value lands in its place: no placeholder is left over.
    EXPECT_FALSE(text.contains('{')) << text.toStdString();
    EXPECT_TRUE(text.contains("2.0 km")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString(label).startsWith("Sun") ? "Sun" : "Moon")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString(label).startsWith("Sun") ? "Elevation 20.0°" : "Elevation 30.0°"))
        << text.toStdString();
  }
  EXPECT_TRUE(window->grab().save(snapshotPath("scene_disc_size_message")));
  delete sheet;
}

}  // namespace
}  // namespace orvane::map
