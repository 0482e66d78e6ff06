/*
 * Checks how the scale bar turns the camera's zoom and the unit system into a label and a width,
 * and how it corrects its resolution by asking the camera where ground points fall on the screen.
 * The fixture holds the camera, the on/off preference and a screen-point query whose answer the
 * test chooses. A bar may measure as soon as it is built, so tests of the correction set the query
 * first. The bars are local children of the fixture's window and are destroyed before it.
 */
#include "map/state/home_map_controller.h"
#include "map/state/map_preferences.h"
#include "map/surface/home_scale_bar.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <deque>
#include <QDir>
#include <QTest>

#include "common/l10n/message_lookup.h"
#include "common/settings/display_settings.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "platform/core/completer.h"

namespace orvane::map {
namespace {

class HomeScaleBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The unit system belongs to a process-wide instance, so the old value is kept for TearDown().
    // Without that, a test in US units would change the labels that later tests expect.
    savedUnits = common::DisplaySettings::instance().unitSystem();
    common::DisplaySettings::instance().setUnitSystem(common::UnitSystem::metric);
    controller.camera().setCameraTarget(common::GeoPoint{0, 0});
    controller.camera().setCameraZoom(0);
    common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                       l10n::viviz::makeLocaleMessages("en"));
  }
  void TearDown() override { common::DisplaySettings::instance().setUnitSystem(savedUnits); }

  // The engine shows a 100-px ground step as `stepPixels` px.
  void projectStepAs(double stepPixels) {
    // Both points get y 40 and differ only in x: 10 for the camera's target, 10 + stepPixels for a
    // point on another longitude. With 101 they lie 101 px apart, which gives the factor 100 /
    // 101.
    controller.camera().setScreenPointQuery([this, stepPixels](common::GeoPoint point) -> QCoro::Task<std::optional<common::PlanePoint>> {
      ++queries;
      const auto target = controller.camera().currentCameraTarget();
      co_return common::PlanePoint{point.longitude == target->longitude ? 10.0 : 10.0 + stepPixels, 40.0};
    });
  }

  QWidget window;
  HomeMapController controller;
  MapPreference shown{"PREF_MAP_SCALE_BAR", true};
  common::UnitSystem savedUnits{};
  int queries = 0;
};

TEST_F(HomeScaleBarTest, EquatorAtZoomZeroShowsTenThousandKilometres) {
  HomeScaleBar bar(controller.camera(), shown, common::DisplaySettings::instance(), &window);
  const auto drawn = bar.bar();
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->label, QStringLiteral("10,000 km"));
  // At about 156,543 m per pixel, 100 px would cover some 15,654 km. The 10,000 km of the label
  // take 1e7 / 156543.03 = 63.88 px.
  EXPECT_NEAR(drawn->width, 1e7 / 156543.03392804097, 0.01);
  EXPECT_NEAR(drawn->width, 63.88, 0.05);
}

TEST_F(HomeScaleBarTest, UsUnitsChooseFeetOrMiles) {
  common::DisplaySettings::instance().setUnitSystem(common::UnitSystem::us);
  HomeScaleBar bar(controller.camera(), shown, common::DisplaySettings::instance(), &window);
  struct Case {
    double groundMetresPer100Px;
    const char* label;
    double metres;
  };
  // 400 m per 100 px is 4 m per pixel, so 1,000 ft (304.8 m) take 76.2 px. 900 m per 100 px is 9 m
  // per pixel, so half a mile (804.672 m) takes about 89.4 px.
  for (const Case& c : {Case{400, "1,000 ft", 304.8}, Case{900, "0.5 mi", 804.672}}) {
    // The zoom at which 100 px cover the ground length at the equator.
    const double zoom = std::log2(kEquatorMetres / 256 / (c.groundMetresPer100Px / 100));
    controller.camera().setCameraZoom(zoom);
    const auto drawn = bar.bar();
    ASSERT_TRUE(drawn) << c.label;
    EXPECT_EQ(drawn->label, QString::fromLatin1(c.label));
    EXPECT_NEAR(drawn->width, c.metres / (c.groundMetresPer100Px / 100), 1e-6) << c.label;
  }
}

TEST_F(HomeScaleBarTest, NothingIsDrawnWhileOffOrWithoutCamera) {
  HomeScaleBar bar(controller.camera(), shown, common::DisplaySettings::instance(), &window);
  // The bar is already built when the preference and the zoom change, so bar() must follow their
  // present values, not those at construction.
  shown.setValue(false);
  EXPECT_FALSE(bar.bar());
  shown.setValue(true);
  controller.camera().setCameraZoom(std::nullopt);
  EXPECT_FALSE(bar.bar());
  EXPECT_FALSE(bar.metresPerPixel());
}

TEST_F(HomeScaleBarTest, CalibrationAdoptsOnlyAMeasurableChange) {
  struct Case {
    double measured;
    double correction;
  };
  // The factor is 100 / measured. Adopted are 101 (0.990), 50 (2) and the last case (1.006). Left
  // at 1 are changes below 0.005, such as 100.3 (0.997), and factors far from 1: 250 gives 0.4, 40
  // gives 2.5 and 0.5 gives 200.
  for (const Case& c : {Case{101, 100.0 / 101}, Case{100, 1}, Case{100.3, 1}, Case{250, 1}, Case{0.5, 1},
                        Case{40, 1}, Case{50, 2}, Case{100 / 1.004, 1}, Case{100 / 1.006, 1.006}}) {
    projectStepAs(c.measured);
    HomeScaleBar bar(controller.camera(), shown, common::DisplaySettings::instance(), &window);
    QTest::qWait(0);
    EXPECT_NEAR(bar.state().scaleCorrection, c.correction, 1e-12) << c.measured;
    EXPECT_EQ(bar.state().calibrationGeneration, 1);
  }
  // The width follows the corrected resolution.
  projectStepAs(101);
  HomeScaleBar bar(controller.camera(), shown, common::DisplaySettings::instance(), &window);
  EXPECT_NEAR(bar.bar()->width, 1e7 / (156543.03392804097 * 100 / 101), 0.01);
}

TEST_F(HomeScaleBarTest, OnlyTheLaterOfTwoQuickCalibrationsApplies) {
  // Each projection waits until the test answers it with the step it measures.
  std::deque<platform::Completer<double>> answers;
  controller.camera().setScreenPointQuery([&](common::GeoPoint point) -> QCoro::Task<std::optional<common::PlanePoint>> {
    platform::Completer<double> answer;
    // The queue gets a copy of the completer, and the test relies on completing that copy to
    // resume the wait on this one.
    answers.push_back(answer);
    const double step = co_await answer;
    const auto target = controller.camera().currentCameraTarget();
    co_return common::PlanePoint{point.longitude == target->longitude ? 10.0 : 10.0 + step, 40.0};
  });
  const auto answerFirst = [&](double step) {
    ASSERT_FALSE(answers.empty());
    // Copied and popped before it completes, because a resumed calibration queues its next point
    // at the back.
    const platform::Completer<double> answer = answers.front();
    answers.pop_front();
    answer.complete(step);
    QTest::qWait(5);
  };
  HomeScaleBar bar(controller.camera(), shown, common::DisplaySettings::instance(), &window);
  // Starts a second calibration while the constructor's one still waits for its target. Each asks
  // for its step only after its target is answered, so the queue runs target 1, target 2, step 1,
  // step 2. The number given for a target has no effect, as its x is 10 either way.
  bar.calibrate();
  EXPECT_EQ(bar.state().calibrationGeneration, 2);
  answerFirst(0);    // the first calibration's target
  answerFirst(0);    // the second one's target
  answerFirst(50);   // the first one's step: factor 2, but stale
  EXPECT_EQ(bar.state().scaleCorrection, 1);
  answerFirst(101);  // the second one's step
  EXPECT_NEAR(bar.state().scaleCorrection, 100.0 / 101, 1e-12);
}

TEST_F(HomeScaleBarTest, NoCalibrationNearThePolesOrWhileOff) {
  projectStepAs(101);
  controller.camera().setCameraTarget(common::GeoPoint{90, 0});
  HomeScaleBar nearPole(controller.camera(), shown, common::DisplaySettings::instance(), &window);
  EXPECT_EQ(nearPole.state().calibrationGeneration, 0);
  controller.camera().setCameraTarget(common::GeoPoint{10, 0});
  shown.setValue(false);
  HomeScaleBar off(controller.camera(), shown, common::DisplaySettings::instance(), &window);
  EXPECT_EQ(off.state().calibrationGeneration, 0);
  // Checked before the bar is switched on, so zero shows that neither bar asked the camera for a
  // point.
  EXPECT_EQ(queries, 0);
  // Switching the bar on measures.
  shown.setValue(true);
  EXPECT_EQ(off.state().calibrationGeneration, 1);
  EXPECT_NEAR(off.state().scaleCorrection, 100.0 / 101, 1e-12);
}

TEST_F(HomeScaleBarTest, ANewViewResetsTheCorrectionAndMeasuresAgain) {
  projectStepAs(101);
  HomeScaleBar bar(controller.camera(), shown, common::DisplaySettings::instance(), &window);
  ASSERT_NEAR(bar.state().scaleCorrection, 100.0 / 101, 1e-12);
  // 100 / 100.2 is 0.998, which is 0.0079 away from the old factor 0.9901 but only 0.002 from 1.
  // Ending at exactly 1 therefore shows that the factor was reset before the new measurement was
  // compared.
  projectStepAs(100.2);
  // The settling after a newly attached view counts a view revision.
  const_cast<platform::ValueNotifier<int>&>(controller.camera().viewRevision()).setValue(controller.camera().viewRevision().value() + 1);
  // 100.2 px differs from the reset factor 1 by less than 0.005.
  EXPECT_EQ(bar.state().scaleCorrection, 1);
  EXPECT_GE(bar.state().calibrationGeneration, 2);
}

}  // namespace
}  // namespace orvane::map
