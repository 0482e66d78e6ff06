/*
 * Puts a real viewfinder page through several distances, focal lengths and apertures and checks
 * the lens that sceneDepthOfFieldLens makes of them. Each case writes the focus distance and field
 * of view into the page state and the f-number into the shared exposure setting, then reads all
 * three back from the lens. The aperture outlives the page, so it is saved first and restored
 * last.
 */
#include "viewfinder/page/ui/scene_depth_of_field.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cmath>

#include "common/context/planning_context.h"
#include "common/l10n/message_lookup.h"
#include "common/settings/exposure_settings.h"
#include "l10n/generated/cards_locales.h"
#include "l10n/generated/viviz_locales.h"
#include "map/pins/home_map_pins.h"
#include "viewfinder/page/core/viewfinder_camera_frame.h"
#include "viewfinder/page/ui/viewfinder_page.h"

namespace orvane::viewfinder {
namespace {

TEST(SceneDepthOfField, TheBlurLensIsHeldToTheModelsRange) {
  common::context::PlanningContext::instance().place().setValue(std::nullopt);
  map::cameraPinLocation().setValue(std::nullopt);
  QWidget window;
  window.resize(900, 600);
  common::LocalizationScope::provide(&window, l10n::cards::makeLocaleMessages("en"),
                                     l10n::viviz::makeLocaleMessages("en"));
  auto* page = new ViewfinderPage({.key = "vr"}, &window);
  page->resize(900, 600);
  const double aperture = common::exposureAperture().value();
  const ViewfinderFrameInputs frame = page->frameInputs();
  const double side = frameWidthMm(frame);
  struct Case {
    double distanceM;
    double focalMm;
    double fNumber;
    double lensDistanceM;
    double lensFocalMm;
    double lensFNumber;
  };
  const Case cases[] = {
      {0.2, 50, 2.8, 0.2, 50, 2.8},    // 20 cm: 200 mm for the model
      {0.04, 50, 2.8, 0.05, 50, 2.8},  // nearer than 5 cm
      {2e6, 50, 2.8, 1e6, 50, 2.8},    // 2000 km
      {10, 2000, 0.7, 10, 1200, 1},    // past the longest lens, below f/1
      {10, 14, 45, 10, 14, 32},        // above f/32
  };
  for (const Case& c : cases) {
    page->update([&](ViewfinderPageState& state) {
      state.dofBokehOn = true;
      state.focusTarget = FocusTarget{.distance = c.distanceM};
      // The pose holds an angle, not a focal length: 50 mm goes in as the field of view it gives
      // across the frame's width, and the lens has to turn it back into 50 mm.
      state.pose.fieldOfView = frameFieldOfView(side, c.focalMm);
    });
    common::exposureAperture().setValue(c.fNumber);
    const std::optional<DepthOfFieldLens> lens = sceneDepthOfFieldLens(*page, true);
    ASSERT_TRUE(lens.has_value());
    EXPECT_NEAR(lens->focusDistanceMetres * 1000, c.lensDistanceM * 1000, 1e-6) << c.distanceM;
    EXPECT_NEAR(lens->focalLengthMm, c.lensFocalMm, 1e-6) << c.focalMm;
    EXPECT_DOUBLE_EQ(lens->fNumber, c.lensFNumber);
  }
  // The state still has the blur on and a focus target, so the empty result comes from the second
  // argument alone.
  EXPECT_FALSE(sceneDepthOfFieldLens(*page, false).has_value()) << "nothing while the plan draws no blur";
  common::exposureAperture().setValue(aperture);
  delete page;
}

}  // namespace
}  // namespace orvane::viewfinder
