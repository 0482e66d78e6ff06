/*
 * Runs the depth-of-field calculator inside the fully started application and checks its results,
 * its chips, the distance diagram and the camera field. The fixture puts known values into the
 * settings shared across the process, then walks from the navigator's routes to the home page and
 * opens the calculator from its card. Tests then change either a control on the page or a shared
 * setting, let the event loop settle, and read the result from the other side. Because those
 * settings outlive a single test, set-up and tear-down both have to reset them.
 */
#include "planning/exposure/ui/depth_of_field_calculator_body.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QTest>
#include <cmath>
#include <limits>

#include "common/format/length_formatters.h"
#include "common/settings/camera_preferences.h"
#include "common/settings/exposure_settings.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "equipment/focusers/shared_subject_distance.h"
#include "planning/photo_calculators/controls/distance_sliders.h"
#include "home/locator/feature_target.h"
#include "home/page/home_page.h"
#include "home/shell/ui/home_side_split.h"
#include "planning/photo_calculators/camera/ui/camera_picker_page.h"
#include "planning/photo_calculators/camera/ui/sensor_picker_tile.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"

namespace orvane::planning {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The application on the home page; the calculator opened as the user does,
// from the photo tools' depth-of-field card.
class DepthOfFieldCalculatorPathTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    // Accepted before the base class starts the application, because homePage() expects the
    // privacy gate to hold the home page as its content.
    platform::Preferences::instance().setBool(root::kPrivacyAcceptedKey, true);
    common::exposureSettings().resetForTesting();
    equipment::sharedSubjectDistance().setValue(std::nullopt);
    orvane::testing::AppStartTest::SetUp();
    // Camera, sharpness and focal length are set once the start has settled, so these are the
    // values in force when a test opens the calculator.
    settle();
    // A 36 x 24 mm body at standard sharpness: c = 43.27 / 1500 mm.
    common::selectedCameraNotifier().setValue(common::CameraSensor{.name = "Full frame", .widthMm = 36, .heightMm = 24});
    common::cocPixelLevel().setValue(false);
    common::lensFocalLengthMm().setValue(50);
  }
  // The application is taken down first and the shared values are reset after it. The camera
  // preferences are reset here and not in SetUp, so leaving that call out would carry the 36 x 24
  // mm body into later tests.
  void TearDown() override {
    orvane::testing::AppStartTest::TearDown();
    equipment::sharedSubjectDistance().setValue(std::nullopt);
    common::exposureSettings().resetForTesting();
    common::resetCameraPreferencesForTesting();
  }
  // Walks the routes to the first page that is a side split with a privacy gate in its map slot.
  // Returns null when there is no such route, or when the gate holds something other than the home
  // page.
  home::HomePage* homePage() const {
    for (platform::ui::Route* route : root->navigator().routes()) {
      auto* split = dynamic_cast<home::HomeSideSplit*>(route->page());
      if (split == nullptr) continue;
      if (auto* gate = dynamic_cast<root::PrivacyGate*>(split->map())) {
        return dynamic_cast<home::HomePage*>(gate->content());
      }
    }
    return nullptr;
  }
  // Gives null when the home page is not found, the card cannot be opened or no calculator
  // appears, so each caller asserts on the result before using it. The object name narrows the
  // search and the cast confirms the type.
  DepthOfFieldCalculatorBody* openCalculator() {
    home::HomePage* home = homePage();
    if (home == nullptr || !home::openFeatureTarget(home, "cards.photo.dof")) return nullptr;
    settle();
    for (QWidget* widget : view->findChildren<QWidget*>("depthOfFieldCalculator")) {
      if (auto* body = dynamic_cast<DepthOfFieldCalculatorBody*>(widget)) return body;
    }
    return nullptr;
  }
  // The page on top of the application's navigator.
  QWidget* topPage() const {
    const platform::ui::Route* route = root->navigator().currentRoute();
    return route != nullptr ? route->page() : nullptr;
  }
  // Saves two pictures, one of the whole window and one of the calculator alone, in a folder
  // beside the test program. Calling it again with the same name overwrites them.
  void look(DepthOfFieldCalculatorBody* body, const char* name) {
    settle();
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/dof_calculator_snapshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(view->grab().save(dir + "/" + name + "_window.png"));
    EXPECT_TRUE(body->grab().save(dir + "/" + name + ".png"));
  }
};

TEST_F(DepthOfFieldCalculatorPathTest, OpensFromThePhotoToolsAndComputesTheZone) {
  DepthOfFieldCalculatorBody* body = openCalculator();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isVisible());
  // Without a subject distance there is no subject chip.
  EXPECT_FALSE(body->subjectChip()->isVisible());
  look(body, "empty");

  // At f/8 with 50 mm and c = 0.0288 mm the hyperfocal distance is about 10.9 m. A subject at 5 m
  // lies nearer than that, which is why the far limit below must be finite.
  common::setExposureApertureSnapped(8);
  equipment::sharedSubjectDistance().setValue(5.0);
  body->subjectChip()->click();
  settle();
  EXPECT_TRUE(body->subjectChip()->isVisible());
  EXPECT_TRUE(body->subjectChip()->isChecked());
  EXPECT_FALSE(body->infinityChip()->isChecked());
  EXPECT_DOUBLE_EQ(body->focusDistanceM(), 5.0);
  // A copy of the f/8 result, kept so that the zone at f/16 can be compared with it further down.
  const DepthOfFieldZone zone = body->zone();
  EXPECT_TRUE(std::isfinite(zone.farM));
  // The expected text comes from the shared formatter, so a change of number format does not break
  // this check, while a wrong total does.
  EXPECT_EQ(body->totalValue()->text().toStdString(), common::formatDistanceMetres(zone.totalM));
  EXPECT_TRUE(body->rangeText()->text().contains(" to "));
  look(body, "normal");

  // The aperture is the shared one: a change elsewhere shows here.
  common::setExposureApertureSnapped(16);
  settle();
  EXPECT_DOUBLE_EQ(body->aperturePicker()->params().value, 16);
  // Stopping down widens the zone: with the subject still at 5 m the near limit moves from about
  // 3.4 m at f/8 to about 2.6 m at f/16.
  EXPECT_LT(body->zone().nearM, zone.nearM);

  // Hyperfocal and infinity chips.
  body->hyperfocalChip()->click();
  settle();
  EXPECT_TRUE(body->hyperfocalChip()->isChecked());
  // Focused at the hyperfocal distance the zone reaches to infinity, so the total has no finite
  // length and is shown as the infinity sign.
  EXPECT_EQ(body->zone().farM, kInfinity);
  EXPECT_EQ(body->totalValue()->text(), "∞");
  body->infinityChip()->click();
  settle();
  EXPECT_TRUE(body->infinityChip()->isChecked());
  EXPECT_FALSE(body->hyperfocalChip()->isChecked());
  // With the focus at infinity, sharpness begins at the hyperfocal distance, so the two numbers
  // must agree.
  EXPECT_DOUBLE_EQ(body->zone().nearM, body->zone().hyperfocalM);
  EXPECT_EQ(body->focusField()->text(), "∞");
  look(body, "infinity");
  // Typing a distance leaves infinity; the top of the field is infinity again.
  body->focusField()->setValue(20);
  EXPECT_DOUBLE_EQ(body->focusDistanceM(), 20);
  EXPECT_FALSE(body->infinityChip()->isChecked());
  // The field's largest value stands for infinity and is not read as a distance in metres.
  body->focusField()->setValue(body->focusField()->maximum());
  EXPECT_EQ(body->focusDistanceM(), kInfinity);
}

TEST_F(DepthOfFieldCalculatorPathTest, TheCameraFieldOpensTheCameraPicker) {
  DepthOfFieldCalculatorBody* body = openCalculator();
  ASSERT_NE(body, nullptr);
  SensorPickerTile* tile = body->cameraTile();
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->nameText(), QStringLiteral("Full frame"));
  look(body, "dof_camera_field");
  // The click is aimed at the middle of the tile's box, taken from the tile itself, so it does not
  // depend on the layout.
  QTest::mouseClick(tile, Qt::LeftButton, {}, tile->boxRect().center());
  // The picker may need several rounds to arrive, so this settles up to 20 times and stops as soon
  // as it is on top.
  for (int i = 0; i < 20 && dynamic_cast<CameraPickerPage*>(topPage()) == nullptr; ++i) settle();
  EXPECT_NE(dynamic_cast<CameraPickerPage*>(topPage()), nullptr);
  settle();
  settle();
  // Relies on the earlier look() call having created the snapshot folder, as save() does not make
  // directories.
  EXPECT_TRUE(view->grab().save(QCoreApplication::applicationDirPath() + "/dof_calculator_snapshots/camera_picker.png"));
}

TEST_F(DepthOfFieldCalculatorPathTest, TheZoneDiagramFollowsTheFocusAndSetsIt) {
  DepthOfFieldCalculatorBody* body = openCalculator();
  ASSERT_NE(body, nullptr);
  FocusDistanceSlider* slider = body->focusSlider();
  ASSERT_NE(slider, nullptr);
  EXPECT_TRUE(slider->isVisible());
  body->focusField()->setValue(4.0);
  settle();
  const DepthOfFieldZone zone = body->zone();
  EXPECT_DOUBLE_EQ(slider->inputs().focus, 4.0);
  // The diagram has to be given the same limits the body computed, not values of its own.
  EXPECT_DOUBLE_EQ(slider->inputs().near, zone.nearM);
  EXPECT_DOUBLE_EQ(slider->inputs().far, zone.farM);
  EXPECT_EQ(slider->inputs().focusText.toStdString(), common::formatDistanceMetres(4.0));

  // A tap on the diagram focuses at the distance under it; the end of the scale is infinity.
  const double x = sliderXOf(slider->bounds(), slider->width(), 2.0);
  // The tap lands on a whole pixel, so the distance read back can differ slightly from 2 m; hence
  // the tolerance of 0.05 m below.
  QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(static_cast<int>(std::lround(x)), 60));
  settle();
  EXPECT_NEAR(body->focusDistanceM(), 2.0, 0.05);
  // 13 pixels in from the right edge is the end of the scale, which means infinity.
  QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() - 13, 60));
  settle();
  EXPECT_EQ(body->focusDistanceM(), kInfinity);
  EXPECT_TRUE(body->infinityChip()->isChecked());
  EXPECT_EQ(slider->inputs().focusText, QStringLiteral("\u221E"));
  look(body, "diagram_infinity");
}

TEST_F(DepthOfFieldCalculatorPathTest, TypedFocusDistanceAndBadSubjectDistances) {
  DepthOfFieldCalculatorBody* body = openCalculator();
  ASSERT_NE(body, nullptr);
  body->focusField()->setValue(3.0);
  EXPECT_DOUBLE_EQ(body->focusDistanceM(), 3.0);
  // A subject distance that is not a positive finite number offers no chip.
  for (const double bad : {0.0, -2.0, kInfinity, std::nan("")}) {
    // The shared distance changes while the page is open, so the chip has to react to each value.
    // NaN is in the list because it compares false with everything, and a plain "not above zero"
    // test would let it through.
    equipment::sharedSubjectDistance().setValue(bad);
    settle();
    EXPECT_FALSE(body->subjectChip()->isVisible()) << bad;
  }
  // The focal-length wheel publishes the lens focal length and follows it.
  body->focalPicker()->params().onChanged(85);
  // Checked without settling, so the wheel has to publish the new length at once. The opposite
  // direction, from the setting to the wheel, is given time to settle.
  EXPECT_DOUBLE_EQ(common::lensFocalLengthMm().value(), 85);
  common::setFocalLengthMm(135);
  settle();
  EXPECT_DOUBLE_EQ(body->focalPicker()->params().value, 135);
  look(body, "error");
}

}  // namespace
}  // namespace orvane::planning
