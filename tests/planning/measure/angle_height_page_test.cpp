/*
 * Drives the angle-height page through its widgets and its state object, and checks the height,
 * caution, chips and curvature row that result. Most tests use a fixture that replaces the map's
 * pins with plain members, while the last one connects the page to the real shared map state.
 * Input goes to the page state, which computes an outcome, and the result area is rebuilt from it
 * once events have been processed. Mode, distance and angles outlive a page, so tests that change
 * them put the defaults back.
 */
#include "planning/measure/ui/angle_height_page.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

#include "common/widgets/view_test_support.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/bound_number_field.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/camera_scene_ground_delta.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera_loading.h"
#include "planning/measure/ui/measure_input_rows.h"
#include "planning/measure/ui/measure_result_tile.h"
#include "root/locales/message_classes.h"

namespace orvane::planning {
namespace {

// Gives null both when no widget has the name and when the widget is of another type, which lets a
// caller probe for one type and then try the next.
template <class T>
T* named(QWidget* root, const char* name) {
  return dynamic_cast<T*>(root->findChild<QWidget*>(QString::fromLatin1(name)));
}

// The page over pins the test places.
struct AngleFixture {
  AngleFixture() {
    AnglePageServices services;
    // These callbacks capture the fixture and read its members at call time, so a test can change
    // a value after the page is built. The fixture must therefore stay at one address.
    services.pinDistance = [this] { return pinDistance; };
    services.eyeHeightAboveGround = [this] { return eyeHeight; };
    services.groundDropToSubject = [this] { return groundDrop; };
    // Keeps the page's listener so that movePins can call it directly. With no real subscription
    // behind it, there are no handles to return.
    services.listenToPins = [this](std::function<void()> listener) {
      pinsMoved = std::move(listener);
      return std::vector<platform::ListenerHandle>{};
    };
    services.usFeet = [] { return false; };
    const auto locale = common::parseLocaleName("en");
    // The texts are attached to the window before the page is created as its child.
    common::LocalizationScope::provide(&window, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window.resize(480, 900);
    page = new AngleHeightPage(std::move(services), &window);
    page->resize(480, 900);
    window.show();
    settle();
  }
  // Deferred deletions are sent explicitly because processEvents alone does not carry them out
  // here, and replaced widgets would still be found by name. Several rounds let work queued by one
  // round run in the next.
  static void settle() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  void movePins() {
    pinsMoved();
    settle();
  }
  // Tries the angle row first, then the distance row. The name must belong to one of the two,
  // since the second lookup is dereferenced unchecked.
  QLineEdit* input(const char* row) const {
    if (auto* angle = named<MeasureAngleField>(page->inputs(), row)) return angle->field()->input();
    return named<MeasureDistanceField>(page->inputs(), row)->field()->input();
  }
  // QLineEdit emits textEdited only for user edits, not for setText, so the signal is raised by
  // hand to imitate typing.
  void type(QLineEdit* field, const QString& text) {
    field->setText(text);
    emit field->textEdited(text);
    settle();
  }
  MeasureResultTile* tile() const { return named<MeasureResultTile>(page->resultArea(), "measureResultTile"); }
  QString caution() const {
    auto* line = page->resultArea()->findChild<QLabel*>(QStringLiteral("measureCaution"));
    return line ? line->text() : QString();
  }
  // The picture is only a by-product: when the folder cannot be made, nothing is saved and the
  // test result does not change.
  void snapshot(const char* name) {
    const QString dir = ::orvane::common::testing::snapshotDir();
    if (QDir().mkpath(dir)) page->grab().save(dir + "/" + name + ".png");
  }

  std::optional<double> pinDistance;
  std::optional<double> eyeHeight;
  std::optional<double> groundDrop;
  std::function<void()> pinsMoved;
  // Declared after the values and the listener, so it is destroyed before them and takes its child
  // page along while everything the callbacks refer to still exists.
  QWidget window;
  AngleHeightPage* page = nullptr;
};

TEST(AngleHeightPage, DefaultsGiveTheTwoAngleHeight) {
  AngleFixture f;
  EXPECT_EQ(f.input("measureDistanceRow")->text(), "200");
  EXPECT_EQ(f.input("measureTopRow")->text(), "15");
  EXPECT_EQ(f.input("measureBaseRow")->text(), "-2");
  ASSERT_NE(f.tile(), nullptr);
  // 200 * (tan 15° - tan -2°) = 200 * (0.26795 + 0.03492) = 60.57.
  EXPECT_EQ(f.tile()->tile()->params().value, "60.57 m");
  EXPECT_TRUE(f.tile()->tile()->params().detail.has_value());
  // No aim source installed: no aim chip.
  EXPECT_EQ(named<MeasureAngleField>(f.page->inputs(), "measureTopRow")->aimChip(), nullptr);
  // The fixture's pin distance is empty, so there is nothing for a chip to offer.
  EXPECT_EQ(named<MeasureDistanceField>(f.page->inputs(), "measureDistanceRow")->pinsChip(), nullptr);
  f.snapshot("angle_height_normal");
}

TEST(AngleHeightPage, BaseAboveTopHasNoHeight) {
  AngleFixture f;
  f.type(f.input("measureBaseRow"), "20");
  EXPECT_EQ(f.tile(), nullptr);
  EXPECT_TRUE(f.caution().startsWith("Check the angles")) << f.caution().toStdString();
  f.snapshot("angle_height_error");
  // Restores the default base angle, which a page opened by a later test would otherwise pick up.
  f.type(f.input("measureBaseRow"), "-2");
}

TEST(AngleHeightPage, TopOnlyAddsEyeHeightAndCurvature) {
  AngleFixture f;
  f.eyeHeight = 1.5;
  f.groundDrop = 2;
  f.pinDistance = 5000;
  // The page learns of the new pin values through its listener, and only then can the distance
  // chip appear.
  f.movePins();
  auto* pins = named<MeasureDistanceField>(f.page->inputs(), "measureDistanceRow")->pinsChip();
  ASSERT_NE(pins, nullptr);
  pins->click();
  f.settle();
  EXPECT_EQ(f.input("measureDistanceRow")->text(), "5000");
  f.page->state().setMode(AngleMode::topOnly);
  f.type(f.input("measureTopRow"), "1");
  ASSERT_NE(f.tile(), nullptr);
  auto* curvature = named<common::LabeledValueRow>(f.page->resultArea(), "measureCurvatureRow");
  ASSERT_NE(curvature, nullptr);
  EXPECT_EQ(curvature->params().value, "+ 1.71 m");
  // 5000 * tan 1° is 87.275; the curvature drop of 1.707 makes 88.982, and eye height 1.5 plus
  // ground drop 2 add the 3.5.
  EXPECT_NEAR(f.page->state().outcome().value->value, 88.982 + 3.5, 1e-3);
  EXPECT_EQ(f.page->state().outcome().verdict.quality, MeasureQuality::fair);
  // A typed eye height overrides the pins' one.
  f.page->state().setTypedEyeHeight(0.5);
  EXPECT_NEAR(f.page->state().outcome().value->value, 88.982 + 2.5, 1e-3);
  f.page->state().setMode(AngleMode::topAndBase);
  f.page->state().setDistance(200);
  f.page->state().setTopAngle(15);
}

TEST(AngleHeightPage, StoredModeAndAnglesReopen) {
  {
    // The inner scope destroys the first page before the second opens, so the mode and angle found
    // there can only come from storage.
    AngleFixture f;
    f.page->state().setMode(AngleMode::topOnly);
    f.page->state().setTopAngle(30);
  }
  AngleFixture f;
  EXPECT_EQ(f.page->state().mode(), AngleMode::topOnly);
  EXPECT_EQ(f.input("measureTopRow")->text(), "30");
  // With only the top sighted there is no base angle to enter, so its row is absent altogether.
  EXPECT_EQ(named<QWidget>(f.page->inputs(), "measureBaseRow"), nullptr);
  f.page->state().setMode(AngleMode::topAndBase);
  f.page->state().setTopAngle(15);
}

TEST(AngleHeightPage, ZeroDistanceHasNoHeight) {
  AngleFixture f;
  f.page->state().setDistance(0);
  EXPECT_FALSE(f.page->state().outcome().value);
  f.page->state().setMode(AngleMode::topOnly);
  EXPECT_FALSE(f.page->state().outcome().value);
  f.page->state().setMode(AngleMode::topAndBase);
  f.page->state().setDistance(200);
}

}  // namespace
}  // namespace orvane::planning

namespace orvane::planning {
namespace {

// The drop grows with the square of the distance: about 0.0493 m at 850 m and 0.0505 m at 860 m,
// so the two cases lie either side of 0.05 m.
TEST(AngleHeightPage, CurvatureRowFromAboutEightHundredFiftySixMetres) {
  AngleFixture f;
  f.page->state().setMode(AngleMode::topOnly);
  const struct {
    double distance;
    bool row;
  } cases[] = {{850, false}, {860, true}};
  for (const auto& c : cases) {
    f.page->state().setDistance(c.distance);
    f.movePins();  // rebuilds the page
    EXPECT_EQ(named<QWidget>(f.page->resultArea(), "measureCurvatureRow") != nullptr, c.row) << c.distance;
  }
  f.page->state().setMode(AngleMode::topAndBase);
  f.page->state().setDistance(200);
}

}  // namespace
}  // namespace orvane::planning

namespace orvane::planning {
namespace {

// The page as the app opens it reads the camera's eye height and the ground
// difference between the pins that the map keeps.
TEST(AngleHeightPage, TheMapsEyeHeightAndPinGroundDifferenceEnterTheHeight) {
  // The map values are shared by the whole process, so they are reset here and again at the end.
  map::resetHomeMapCameraStateForTesting();
  map::cameraMarkerLink().setValue(std::nullopt);
  map::cameraPinLocation().setValue(common::GeoPoint{47.0, 8.0});
  map::scenePinLocation().setValue(common::GeoPoint{47.01, 8.0});
  map::cameraHeight().setValue(1.5);
  map::cameraSceneGroundDelta().setValue(std::nullopt);

  AnglePageServices services = defaultAnglePageServices();
  int heard = 0;
  // A second subscription beside the page's own, used to count notifications.
  const auto handles = services.listenToPins([&heard] { ++heard; });
  QWidget window;
  const auto locale = common::parseLocaleName("en");
  common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
  window.resize(480, 900);
  auto& page = *new AngleHeightPage(defaultAnglePageServices(), &window);
  page.resize(480, 900);
  window.show();
  AngleFixture::settle();
  page.state().setMode(AngleMode::topOnly);
  page.state().setDistance(200);
  page.state().setTopAngle(15);
  // The baseline already contains the 1.5 m eye height but no ground difference; later
  // expectations are offsets from it.
  const double flat = page.state().outcome().value->value;

  map::cameraSceneGroundDelta().setValue(80);
  EXPECT_GT(heard, 0) << "the page hears of a new ground difference";
  // Read without processing events, so the height must follow the map value at once and not wait
  // for a redraw.
  EXPECT_NEAR(page.state().outcome().value->value, flat + 80, 1e-9);
  heard = 0;
  map::cameraHeight().setValue(2.5);
  EXPECT_GT(heard, 0);
  EXPECT_NEAR(page.state().outcome().value->value, flat + 81, 1e-9);
  AngleFixture::settle();
  if (const QString dir = ::orvane::common::testing::snapshotDir(); QDir().mkpath(dir)) {
    page.grab().save(dir + "/angle_height_from_the_map.png");
  }
  map::cameraSceneGroundDelta().setValue(-30);
  // The +1 remains from raising the eye height from 1.5 to 2.5; the new ground difference replaces
  // the 80 and does not add to it.
  EXPECT_NEAR(page.state().outcome().value->value, flat + 1 - 30, 1e-9) << "a subject above the camera's ground";

  page.state().setMode(AngleMode::topAndBase);
  map::cameraSceneGroundDelta().setValue(std::nullopt);
  map::resetHomeMapCameraStateForTesting();
}

}  // namespace
}  // namespace orvane::planning
