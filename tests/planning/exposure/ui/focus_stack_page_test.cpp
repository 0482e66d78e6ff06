/*
 * Opens the focus stacking page from its tool card and checks the frames it plans between a near
 * and a far distance. Input arrives by typing, by dragging the diagram's handle, from stored
 * preferences or from the shared camera and lens settings. After each change the tests settle and
 * then compare the page's state, its rows and the stored values. An infinite far distance has
 * three forms that must agree: infinity in the state, an empty field, and 0 in the preferences.
 */
#include "planning/exposure/ui/focus_stack_page.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <cmath>
#include <limits>

#include "common/widgets/controls/bound_number_field.h"
#include "common/widgets/view_test_support.h"
#include "planning/photo_calculators/controls/distance_sliders.h"
#include "planning/exposure/ui/routes.h"
#include "planning/photo_calculators/camera/ui/sensor_picker_tile.h"
#include "platform/core/preferences.h"
#include "planning/exposure/ui/exposure_tool_page_fixture.h"

namespace orvane::planning {
namespace {

using FocusStackPageTest = testing::ExposureToolPageTest;

QString snapshot(const char* name) { return common::testing::snapshotDir() + "/" + name; }

// Replaces the field's text the way typing does.
void typeInto(common::BoundNumberField* field, const QString& text) {
  // Backspace on the selected text empties the field before the new keys arrive, so an empty
  // string can be "typed" too. The page therefore sees an empty field on the way to each new
  // value.
  QLineEdit* input = field->input();
  input->setFocus();
  input->selectAll();
  QTest::keyClick(input, Qt::Key_Backspace);
  QTest::keyClicks(input, text);
}

TEST_F(FocusStackPageTest, TheToolCardOpensThePlanOfTheDefaults) {
  auto* page = openToolCard<FocusStackPage>("focus_stack_calculator");
  ASSERT_NE(page, nullptr);
  // 50 mm at f/8 on a full-frame body from 0.3 m to 0.5 m.
  ASSERT_EQ(page->rows().size(), 9u);
  EXPECT_EQ(page->nearField()->input()->text(), "0.3");
  EXPECT_EQ(page->farField()->input()->text(), "0.5");
  ASSERT_NE(page->diagram(), nullptr);
  auto* table = page->findChild<QScrollArea*>("frameTable");
  ASSERT_NE(table, nullptr);
  // Rows are 30 pixels high and the table stops growing at eight of them: nine frames give 240
  // pixels and a scroll bar's worth of hidden rows, two frames give 60.
  EXPECT_EQ(table->height(), 30 * 8) << "nine frames scroll within eight rows";
  auto* total = page->findChild<QLabel*>("totalFrames");
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->text(), "9 frames in total");
  EXPECT_TRUE(window->grab().save(snapshot("focus_stack_normal.png")));
}

TEST_F(FocusStackPageTest, TypedDistancesReplanAndAreStored) {
  auto* page = openToolCard<FocusStackPage>("focus_stack_calculator");
  ASSERT_NE(page, nullptr);
  // Changed while the page is open, so the plan must follow the shared lens setting as well as the
  // fields.
  common::lensFocalLengthMm().setValue(24);
  typeInto(page->nearField(), "1");
  // An empty far field is a valid entry and means infinity, whereas an empty near field is
  // ignored, as the loop at the end shows.
  typeInto(page->farField(), "");
  settle();
  EXPECT_TRUE(std::isinf(page->state().farDistanceOrInfinity()));
  ASSERT_EQ(page->rows().size(), 2u) << "24 mm from 1 m to infinity";
  EXPECT_TRUE(page->rows().back().range.endsWith("∞"));
  // Infinity is stored as 0, which cannot be mistaken for a real far distance.
  EXPECT_EQ(platform::Preferences::instance().getDouble("fstack.far"), 0.0);
  EXPECT_EQ(platform::Preferences::instance().getDouble("fstack.near"), 1.0);
  auto* table = page->findChild<QScrollArea*>("frameTable");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->height(), 60);
  EXPECT_TRUE(window->grab().save(snapshot("focus_stack_infinity.png")));

  // Nothing readable as a positive number leaves the plan as it was.
  for (const char* bad : {"0", "", "abc"}) {
    // Each attempt starts from the text the previous one left, yet the state must keep the last
    // good near distance of 1 m and its two frames.
    typeInto(page->nearField(), bad);
    settle();
    EXPECT_DOUBLE_EQ(page->state().nearDistance(), 1.0) << bad;
    EXPECT_EQ(page->rows().size(), 2u) << bad;
  }
}

TEST_F(FocusStackPageTest, ANearPointAtTheFocalLengthShowsTheWarning) {
  common::lensFocalLengthMm().setValue(100);
  // 0.1 m equals the 100 mm focal length, where no image can be formed. The value is stored before
  // the page opens because the page takes its starting distances from the preferences.
  platform::Preferences::instance().setDouble("fstack.near", 0.1);
  auto* page = openToolCard<FocusStackPage>("focus_stack_calculator");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->rows().empty());
  // With no valid plan there is no slider at all, so diagram() can be null and must be checked
  // before use.
  EXPECT_EQ(page->diagram(), nullptr);
  auto* warning = page->findChild<QLabel*>("focusStackInvalid");
  ASSERT_NE(warning, nullptr);
  EXPECT_EQ(warning->text(), "Check the focal length, aperture and distances.");
  EXPECT_TRUE(window->grab().save(snapshot("focus_stack_error.png")));
}

TEST_F(FocusStackPageTest, DraggingTheFarHandleToTheAxisEndPlansToInfinity) {
  auto* page = openToolCard<FocusStackPage>("focus_stack_calculator");
  ASSERT_NE(page, nullptr);
  NearFarSlider* diagram = page->diagram();
  ASSERT_NE(diagram, nullptr);
  const double y = NearFarSlider::kHeight / 2.0;
  // The drag has to begin on the far handle, so its position is worked out from the current far
  // distance with the slider's own scale.
  const double xf = sliderXOf(diagram->bounds(), diagram->width(), page->state().farDistanceOrInfinity());
  // The drag goes on across the rebuilds it causes: the slider stays the same.
  common::testing::press(diagram, QPointF(xf, y));
  for (int i = 1; i <= 8; ++i) {
    // Eight equal steps from the handle to the axis end, 13 pixels inside the right edge; at i = 8
    // the pointer is exactly there. Settling after each step lets the page rebuild in the middle
    // of the drag.
    common::testing::moveTo(diagram, QPointF(xf + (diagram->width() - 13 - xf) * i / 8.0, y));
    settle();
    // If a rebuild replaced the slider, the rest of the drag would go to a widget no longer in
    // use, so the test stops here.
    ASSERT_EQ(page->diagram(), diagram);
  }
  common::testing::release(diagram, QPointF(diagram->width() - 13, y));
  settle();
  EXPECT_TRUE(std::isinf(page->state().farDistanceOrInfinity()));
  EXPECT_TRUE(page->farField()->input()->text().isEmpty());
  EXPECT_EQ(platform::Preferences::instance().getDouble("fstack.far"), 0.0);
}

TEST_F(FocusStackPageTest, UsUnitsShowAndReadFeet) {
  // Set before the page opens, so the first text is already in feet: 0.3 m is 0.984 ft, shown as
  // 0.98. The state stays in metres, so typing 1 gives 0.3048.
  common::DisplaySettings::instance().setUnitSystem(common::UnitSystem::us);
  auto* page = openToolCard<FocusStackPage>("focus_stack_calculator");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->nearField()->input()->text(), "0.98");
  typeInto(page->nearField(), "1");
  settle();
  EXPECT_NEAR(page->state().nearDistance(), 0.3048, 1e-4);
}

TEST_F(FocusStackPageTest, TheCameraFieldPicksTheCameraForTheWholeApplication) {
  auto* page = openToolCard<FocusStackPage>("focus_stack_calculator");
  ASSERT_NE(page, nullptr);
  auto* tile = dynamic_cast<SensorPickerTile*>(page->findChild<QWidget*>(QStringLiteral("sensorPickerTile")));
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->nameText(), QStringLiteral("Full frame (36×24)"));
  QTest::mouseClick(tile, Qt::LeftButton, {}, tile->boxRect().center());
  settle();
  ASSERT_NE(navigator->currentRoute(), nullptr);
  EXPECT_EQ(navigator->currentRoute()->name(), "CameraPickerPage");
  // Leaves the picker without choosing, so the new name below can come only from the shared camera
  // setting. The tile pointer is used again afterwards, so the page must keep the same tile.
  navigator->pop();
  settle();
  // A camera chosen elsewhere shows in the field.
  common::saveSelectedCamera({.name = "Z8", .maker = "Nikon", .widthMm = 35.9, .heightMm = 23.9, .megapixels = 45.7});
  settle();
  EXPECT_EQ(tile->nameText(), QStringLiteral("Z8"));
  EXPECT_EQ(tile->labelText(), QStringLiteral("Full frame · 35.9×23.9 mm · 45.7 MP"));
}

TEST_F(FocusStackPageTest, TheRouteOpensThePage) {
  // A fresh registry without a navigator or window: the route must be found by name and built with
  // a null second argument.
  platform::ui::RouteRegistry registry;
  registerExposureRoutes(registry);
  const auto route = registry.create(kFocusStackRoute, nullptr);
  ASSERT_NE(route, nullptr);
  EXPECT_EQ(route->name(), kFocusStackRoute);
}

}  // namespace
}  // namespace orvane::planning
