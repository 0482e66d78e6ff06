/*
 * Drives the sheets of the camera and scene pins through real widgets: the pin panels with their
 * actions, the distance and azimuth editor, the clearance profile and the scene height sheet.
 * Pins, selection, heights and remembered elevations are global state, so a test places pins, lets
 * the event loop settle, works the widgets and then reads that same state back. The fixture clears
 * pins, selection and tile cache around each test. Values it does not reset by name, such as the
 * scene height, are cleared by the tests that set them.
 */
#include "map/selection/ui/camera/camera_pin_panel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "common/geo/geodesy.h"
#include "common/widgets/dialogs/popup_dismissers.h"
#include "geodata/elevation/hgt_tile_source.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pin_settings.h"
#include "map/pins/home_map_pins.h"
#include "map/pins/pin_radius.h"
#include "map/pins/ui/pin_radius_row.h"
#include "map/regions/map_view_fixture.h"
#include "map/selection/home_selection.h"
#include "map/selection/ui/camera/clearance_chart.h"
#include "map/selection/ui/camera/clearance_profile_sheet.h"
#include "map/selection/ui/camera/scene_height_sheet.h"
#include "map/selection/ui/camera/scene_pin_sheet.h"
#include "map/selection/ui/labeled_number_field.h"
#include "map/selection/ui/location/pin_kind_badge.h"
#include "map/selection/ui/selection_panel.h"
#include "map/selection/ui/selection_sheet_host.h"
#include "map/selection/ui/sheet_action_bar.h"
#include "map/state/home_map_camera_loading.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_controller.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "platform/ui/theme.h"
#include "support/task_runner.h"
#include "user_data/camera_elevation/camera_elevation_store.h"

namespace orvane::map {
namespace {

using common::GeoPoint;
using common::HomeMapPinKind;

// Both points lie in the one-degree tile at 46 north, 7 east, so a single cached tile decides the
// terrain between them. The scene is north-east of the camera.
const GeoPoint kCamera{46.2, 7.2};
const GeoPoint kScene{46.25, 7.3};

std::vector<QString> labels(const std::vector<SheetAction>& actions) {
  std::vector<QString> out;
  for (const auto& a : actions) out.push_back(a.label);
  return out;
}

// The result points into the vector passed in and must not outlive it. Calling onTap() in the same
// statement works even on a temporary, which lasts until the statement ends.
const SheetAction* actionLabelled(const std::vector<SheetAction>& actions, const QString& label) {
  for (const auto& a : actions) {
    if (a.label == label) return &a;
  }
  return nullptr;
}

// The panel leads with the pin's own badge in the pin's colour.
void expectLeadingBadge(const SelectionPanel* panel, HomeMapPinKind kind, const QColor& colour) {
  // Looked up by object name, then cast, so a widget that merely bears the name fails. A failed
  // ASSERT leaves this helper only; the calling test goes on.
  const auto found = panel->findChildren<QWidget*>("pin_kind_badge");
  ASSERT_EQ(found.size(), 1);
  const auto* badge = dynamic_cast<const PinKindBadge*>(found.front());
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->kind(), kind);
  EXPECT_EQ(badge->colour(), colour);
  EXPECT_FALSE(badge->highlight());
  EXPECT_EQ(badge->glyphSize(), 17);
}

class CameraPinSheetsTest : public testing::MapViewTest {
 protected:
  // Selection and controller are reset before the host is built, so it does not start from a pin
  // that an earlier test left selected.
  void SetUp() override {
    MapViewTest::SetUp();
    resetHomeSelectionForTesting();
    HomeMapController::instance().resetForTesting();
    registerCameraPinSheets(SelectionSheetRegistry::instance());
    host = new SelectionSheetHost(home);
    host->place(home->rect());
    geodata::clearHgtMemoryCaches();
  }
  // Runs from the outside in: popups close while the host still exists, the host goes before the
  // registry its sheets came from is cleared, and the base fixture, which owns the map view, comes
  // last.
  void TearDown() override {
    common::dismissAllPopups();
    settle();
    delete host;
    SelectionSheetRegistry::instance().clearForTesting();
    // Placing an empty location removes the pin.
    placeHomeMapPin(HomeMapPinKind::camera, std::nullopt);
    placeHomeMapPin(HomeMapPinKind::scene, std::nullopt);
    resetHomeSelectionForTesting();
    HomeMapController::instance().resetForTesting();
    geodata::clearHgtMemoryCaches();
    MapViewTest::TearDown();
  }
  // A flat tile at 1000 m with a 300 m ridge across the middle column.
  static void cacheRidgeTile() {
    // Column 5 of 20 lies at 7 + 5/20 = 7.25 degrees east, halfway between the camera at 7.2 and
    // the scene at 7.3, so the line between the pins must cross the ridge. Both loops include 20
    // because 20 intervals need 21 samples a side.
    auto tile = std::make_shared<geodata::HgtTile>();
    tile->latitude = 46;
    tile->longitude = 7;
    tile->intervals = 20;
    for (int row = 0; row <= 20; ++row) {
      for (int col = 0; col <= 20; ++col) tile->samples.push_back(static_cast<std::int16_t>(col == 5 ? 1300 : 1000));
    }
    geodata::rememberHgtTile(geodata::formatHgtTileName(46, 7), tile);
  }
  template <typename T>
  T* sheetOf() {
    // Gives null both when no sheet is open and when the open one has another type, so callers
    // assert on it before use and print the host's kind word.
    return dynamic_cast<T*>(host->sheet());
  }

  SelectionSheetHost* host = nullptr;
};

TEST_F(CameraPinSheetsTest, SelectingTheCameraPinShowsItsPanelWithSixActions) {
  placeHomeMapPin(HomeMapPinKind::camera, kCamera);
  selectedPin().setValue(HomeMapPinKind::camera);
  settle();
  auto* panel = sheetOf<CameraPinPanel>();
  ASSERT_NE(panel, nullptr) << host->kindWord();
  EXPECT_EQ(labels(panel->actions()),
            (std::vector<QString>{"Height", "Direction", "Lens", "DOF", "Move", "Delete"}));
  EXPECT_EQ(panel->panel()->content().identifier, "home.selection.camera.coordinates");
  EXPECT_EQ(panel->panel()->content().title, "Camera");
  expectLeadingBadge(panel->panel(), HomeMapPinKind::camera, QColor(63, 109, 181));
  EXPECT_TRUE(panel->actions().back().destructive);
  settle();  // the host lays the built sheet out on the next turn
  settle();
  EXPECT_TRUE(window->grab().save(snapshotPath("camera_pin_panel")));

  // The Direction button opens the direction sheet in the overlay.
  actionLabelled(panel->actions(), "Direction")->onTap();
  settle();
  // Searched from the window, not the panel, because the overlay is not part of the panel.
  EXPECT_NE(window->findChild<QWidget*>("home.selection.camera.direction"), nullptr);
  EXPECT_TRUE(window->grab().save(snapshotPath("camera_direction_sheet")));
  common::dismissAllPopups();
  settle();

  actionLabelled(panel->actions(), "Delete")->onTap();
  settle();
  // Delete acts on the global pin location, not just on the panel.
  EXPECT_FALSE(cameraPinLocation().value());
}

TEST(CameraPinReadouts, DirectionAndLens) {
  // The angle is wrapped first and rounded afterwards: -30 becomes 330 and 725 becomes 5, but
  // 359.6 is already within a turn and rounds up to 360 rather than showing 0.
  EXPECT_EQ(directionReadoutText(-30), "330°");
  EXPECT_EQ(directionReadoutText(359.6), "360°");
  EXPECT_EQ(directionReadoutText(725), "5°");
}

TEST_F(CameraPinSheetsTest, SceneSheetOffersCameraEntriesOnlyWithTheCameraPin) {
  placeHomeMapPin(HomeMapPinKind::scene, kScene);
  selectedPin().setValue(HomeMapPinKind::scene);
  settle();
  auto* sheet = sheetOf<ScenePinSheet>();
  ASSERT_NE(sheet, nullptr) << host->kindWord();
  // With no camera pin there is nothing to measure from, so the entries relating the scene to the
  // camera, and the aim action, are absent.
  EXPECT_EQ(labels(sheet->actions()), (std::vector<QString>{"Height", "Move", "Delete"}));
  EXPECT_FALSE(sheet->panel()->content().extraAction);
  expectLeadingBadge(sheet->panel(), HomeMapPinKind::scene, QColor(236, 54, 96));

  placeHomeMapPin(HomeMapPinKind::camera, kCamera);
  settle();
  // Fetched again because the host may have replaced the sheet when the camera pin appeared; the
  // earlier pointer must not be relied on.
  sheet = sheetOf<ScenePinSheet>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(labels(sheet->actions()),
            (std::vector<QString>{"Height", "Sun Size", "Moon Size", "Gain", "Distance", "Azimuth", "Move", "Delete"}));
  ASSERT_TRUE(sheet->panel()->content().extraAction);
  EXPECT_EQ(sheet->panel()->content().extraAction->tooltip, "Aim scene");
  settle();
  // The aim action carries the target glyph: its centre dot in the accent colour.
  auto* glyph = sheet->findChild<QWidget*>("sceneTargetGlyph");
  ASSERT_NE(glyph, nullptr);
  EXPECT_EQ(glyph->size(), QSize(18, 18));
  // The grabbed image is in device pixels, so the logical centre (9, 9) of the 18 px glyph is
  // scaled by the pixel ratio before the lookup.
  EXPECT_EQ(glyph->grab().toImage().pixelColor(QPoint(9, 9) * glyph->devicePixelRatio()).rgb(),
            platform::ui::Theme::of(glyph).colors().accent.rgb());
  settle();
  EXPECT_TRUE(window->grab().save(snapshotPath("scene_pin_sheet")));

  sheet->panel()->content().extraAction->action(nullptr);
  // Aiming turns the camera to the bearing from camera pin to scene pin; neither pin has to move
  // for it.
  EXPECT_NEAR(map::homeMapCameraState().cameraDirectionDeg.value(), common::bearingBetween(kCamera, kScene), 1e-9);
}

TEST_F(CameraPinSheetsTest, DistanceEditorMovesTheSceneAlongTheSameBearing) {
  placeHomeMapPin(HomeMapPinKind::camera, kCamera);
  placeHomeMapPin(HomeMapPinKind::scene, kScene);
  const double bearing = common::bearingBetween(kCamera, kScene);
  // The editor runs as a task that stays open while the test types. It is run to its end only
  // after Done, so the pin is read after the editor has written it. The flag picks distance (true)
  // or azimuth (false).
  auto task = editScenePinByDistanceOrAzimuth(home, kCamera, true, kScene);
  settle();
  auto* field = window->findChild<QLineEdit*>("sceneEditField");
  auto* done = window->findChild<QPushButton*>("sceneEditDone");
  ASSERT_NE(field, nullptr);
  // Zero is refused, since a scene on top of the camera would have no bearing to keep.
  field->setText("0");
  EXPECT_FALSE(done->isEnabled());
  // The field takes kilometres: 0.01 is the 10 m expected below.
  field->setText("0.01");
  EXPECT_TRUE(done->isEnabled());
  done->click();
  orvane::testing::runTask(std::move(task));
  const GeoPoint moved = *scenePinLocation().value();
  EXPECT_NEAR(common::distanceBetween(kCamera, moved), 10, 1e-3);
  EXPECT_NEAR(common::bearingBetween(kCamera, moved), bearing, 1e-3);
}

TEST_F(CameraPinSheetsTest, AzimuthEditorRefusesAFullTurn) {
  placeHomeMapPin(HomeMapPinKind::camera, kCamera);
  placeHomeMapPin(HomeMapPinKind::scene, kScene);
  auto task = editScenePinByDistanceOrAzimuth(home, kCamera, false, kScene);
  settle();
  auto* field = window->findChild<QLineEdit*>("sceneEditField");
  auto* done = window->findChild<QPushButton*>("sceneEditDone");
  // A full turn is out of range, as it would name the same direction as 0.
  field->setText("360");
  EXPECT_FALSE(done->isEnabled());
  QTest::keyClick(field, Qt::Key_Return);  // refused from the keyboard too
  settle();
  // The field still being there shows that Return did not close the editor with the refused value.
  EXPECT_NE(window->findChild<QLineEdit*>("sceneEditField"), nullptr);
  field->setText("90");
  done->click();
  orvane::testing::runTask(std::move(task));
  EXPECT_NEAR(common::bearingBetween(kCamera, *scenePinLocation().value()), 90, 1e-3);
}

// Walks one sheet from noPins to unavailable by changing the global pins and the tile cache under
// it, without rebuilding it.
TEST_F(CameraPinSheetsTest, ClearanceSheetStates) {
  auto* sheet = new ClearanceProfileSheet(home);
  sheet->resize(420, 360);
  sheet->show();
  settle();
  EXPECT_EQ(sheet->state(), ClearanceProfileSheet::State::noPins);
  EXPECT_NE(sheet->findChild<QLabel*>("clearanceHint"), nullptr);

  // Both pins, but no tile can be had: the profile is unavailable.
  geodata::rememberHgtTile(geodata::formatHgtTileName(46, 7), nullptr);
  placeHomeMapPin(HomeMapPinKind::camera, kCamera);
  placeHomeMapPin(HomeMapPinKind::scene, kScene);
  // noPins would satisfy this wait as well, so the next check also depends on the sheet having
  // noticed the pins by now.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return sheet->state() != ClearanceProfileSheet::State::computing; }));
  EXPECT_EQ(sheet->state(), ClearanceProfileSheet::State::unavailable);
  settle();
  EXPECT_TRUE(sheet->grab().save(snapshotPath("clearance_unavailable")));
  delete sheet;
}

TEST_F(CameraPinSheetsTest, ClearanceSelectionMovesTheMapAndPinsASample) {
  cacheRidgeTile();
  std::vector<HomeMapCamera::CameraMove> moves;
  // The mover keeps a reference to the local vector, so it has to be taken off again before this
  // test returns.
  homeMapCamera().setCameraMover([&](const HomeMapCamera::CameraMove& m) { moves.push_back(m); });
  placeHomeMapPin(HomeMapPinKind::camera, kCamera);
  placeHomeMapPin(HomeMapPinKind::scene, kScene);
  auto* sheet = new ClearanceProfileSheet(home);
  sheet->resize(420, 380);
  sheet->show();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return sheet->state() == ClearanceProfileSheet::State::ready; }));
  // The spinner of the computing state goes with the next deferred deletion.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  settle();
  ASSERT_TRUE(sheet->profile());
  // The line is cut into 96 samples, with indices 0 to 95.
  EXPECT_EQ(sheet->profile()->samples.size(), 96u);
  // Nothing is selected yet, so there is no sample to put a pin on.
  EXPECT_FALSE(sheet->pinCameraButton()->isEnabled());
  ASSERT_NE(sheet->chart(), nullptr);
  QTest::mousePress(sheet->chart(), Qt::LeftButton, {}, QPoint(sheet->chart()->width() / 2, 50));
  QTest::mouseRelease(sheet->chart(), Qt::LeftButton, {}, QPoint(sheet->chart()->width() / 2, 50));
  ASSERT_TRUE(sheet->selectedIndex());
  // The middle of indices 0 to 95 is 47.5. The tolerance of 1.5 admits 46 to 49, which leaves room
  // for rounding the press to a pixel.
  EXPECT_NEAR(static_cast<double>(*sheet->selectedIndex()), 47.5, 1.5);
  EXPECT_FALSE(sheet->readoutText().isEmpty());
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back().target, sheet->profile()->samples[*sheet->selectedIndex()].point);
  // The map jumps instead of animating, so it can keep up with a pointer dragged over the chart.
  EXPECT_FALSE(moves.back().animate);
  EXPECT_TRUE(sheet->grab().save(snapshotPath("clearance_profile")));

  // Copied before pinning, because pinning drops the selected index and moves an end of the
  // profile itself.
  const GeoPoint sample = sheet->profile()->samples[*sheet->selectedIndex()].point;
  sheet->pinAtProfileSample(HomeMapPinKind::scene);
  EXPECT_EQ(scenePinLocation().value(), sample);
  EXPECT_EQ(selectedPin().value(), HomeMapPinKind::scene);
  EXPECT_FALSE(sheet->selectedIndex());
  // Detaches the lambda while the vector it refers to is still alive.
  homeMapCamera().setCameraMover({});
  delete sheet;
}

TEST_F(CameraPinSheetsTest, SceneHeightSheetSavesClampedValuesAndFollowsItsOwnText) {
  placeHomeMapPin(HomeMapPinKind::scene, kScene);
  saveSceneHeight(12.5);
  auto* sheet = new SceneHeightSheet(home);
  sheet->resize(400, 300);
  sheet->show();
  settle();
  // Lengths are written with two decimals, so 12.5 reads 12.50.
  EXPECT_EQ(sheet->heightField()->text(), "12.50");
  // The sheet's own text follows an outside change; the user's is kept.
  saveSceneHeight(20);
  EXPECT_EQ(sheet->heightField()->text(), "20.00");
  // This stands for typing: 33 is no longer the text the sheet wrote, so the saved 40 must not
  // overwrite it.
  sheet->heightField()->setText("33");
  saveSceneHeight(40);
  EXPECT_EQ(sheet->heightField()->text(), "33");
  EXPECT_TRUE(sheet->grab().save(snapshotPath("scene_height_sheet")));

  sheet->heightField()->setText("12000");
  sheet->elevationField()->setText("812.4");
  sheet->saveSceneHeightSheet();
  // The entered 12000 is cut to the upper limit of 10000, while the elevation is stored as typed.
  EXPECT_DOUBLE_EQ(*sceneHeight().value(), 10000);
  EXPECT_DOUBLE_EQ(*sceneGroundElevation().value(), 812.4);
  // Saving with the remember switch off leaves no applied spot behind.
  EXPECT_FALSE(sceneAppliedElevation().value());
  delete sheet;
  // TearDown removes the pins but does not reset these two by name, so they are cleared here to
  // keep them out of later tests.
  saveSceneHeight(std::nullopt);
  setSceneGroundElevation(std::nullopt);
}

TEST_F(CameraPinSheetsTest, SceneHeightSheetKeepsOrForgetsTheRememberedSpot) {
  placeHomeMapPin(HomeMapPinKind::scene, kScene);
  const auto store = orvane::testing::runTask(user_data::openCameraElevationStore());
  ASSERT_TRUE(store);
  // Saving a spot at the pin also makes it the applied one, which is why the sheet below opens
  // with its switch on and a radius of 10.
  orvane::testing::runTask(homeMapPinSettings().saveSceneElevationHere(4, 700, 10));
  ASSERT_TRUE(user_data::findCameraElevation(*store, kScene));

  // While a remembered spot applies, saving remembers the new value there.
  auto* sheet = new SceneHeightSheet(home);
  sheet->show();
  settle();
  EXPECT_TRUE(sheet->rememberHere());
  EXPECT_EQ(sheet->rememberRadiusM(), 10);
  sheet->elevationField()->setText("705");
  sheet->saveSceneHeightSheet();
  settle();
  // The stored spot and the applied one must both move to 705; updating just one would leave the
  // sheet and the store disagreeing.
  EXPECT_EQ(user_data::findCameraElevation(*store, kScene)->elevation, 705);
  EXPECT_EQ(sceneAppliedElevation().value()->elevation, 705);
  delete sheet;

  // Without one, the user's value replaces every spot around the pin.
  sceneAppliedElevation().setValue(std::nullopt);
  sheet = new SceneHeightSheet(home);
  sheet->show();
  settle();
  // Only the applied match was cleared; the spot is still in the store. The switch therefore
  // follows the applied match, and saving with it off is what removes the stored spot.
  EXPECT_FALSE(sheet->rememberHere());
  sheet->elevationField()->setText("690");
  sheet->saveSceneHeightSheet();
  settle();
  EXPECT_DOUBLE_EQ(*sceneGroundElevation().value(), 690);
  EXPECT_FALSE(user_data::findCameraElevation(*store, kScene));
  delete sheet;
  saveSceneHeight(std::nullopt);
  setSceneGroundElevation(std::nullopt);
}

// The radius circle drawn around the scene pin, or none.
std::optional<MapPolygon> sceneRadiusCircle() {
  // Counts a missing owner and an owner without polygons alike as no circle, and returns a copy,
  // so the result stays valid when the overlay changes.
  const auto& owners = homeMapItems().overlayShapes();
  if (!owners.contains(kPinRadiusOwner)) return std::nullopt;
  const auto& polygons = owners.at(kPinRadiusOwner).polygons;
  if (polygons.empty()) return std::nullopt;
  return polygons.front();
}

double circleRadiusAround(const MapPolygon& circle, const GeoPoint& centre) {
  // Measures to the first point of the ring only, so the ring must not be empty. A circle drawn
  // around another centre would give a wrong distance, which lets the same check cover position
  // and size.
  return common::distanceBetween(centre, circle.outerRing.front());
}

void chooseRadius(PinRadiusRow* row, const QString& text) {
  QMenu* menu = row->radiusButton()->menu();
  // The menu is never opened here, so the signal is sent by hand to let a menu that fills itself
  // on opening build its choices.
  emit menu->aboutToShow();
  for (QAction* action : menu->actions()) {
    if (action->text() == text) return action->trigger();
  }
  ADD_FAILURE() << "no radius choice " << text.toStdString();
}

TEST_F(CameraPinSheetsTest, SceneHeightSheetRememberSwitchDrawsItsRadiusAndSavesWithIt) {
  placeHomeMapPin(HomeMapPinKind::scene, kScene);
  const auto store = orvane::testing::runTask(user_data::openCameraElevationStore());
  ASSERT_TRUE(store);
  auto* sheet = new SceneHeightSheet(home);
  sheet->resize(420, 320);
  sheet->show();
  settle();
  PinRadiusRow* row = sheet->radiusRow();
  ASSERT_NE(row, nullptr);
  // Without a remembered spot the row offers 5 m, and the radius cannot be changed until the
  // switch is on.
  EXPECT_EQ(row->textLabel()->text(), "Always use this elevation and height within 5 m of the scene pin");
  EXPECT_FALSE(row->radiusButton()->isEnabled());
  EXPECT_FALSE(sceneRadiusCircle()) << "no circle while the switch is off";

  QTest::mouseClick(row->checkBox(), Qt::LeftButton);
  EXPECT_TRUE(sheet->rememberHere());
  // Read straight after the click, without settling: the circle has to be drawn during the click
  // itself.
  ASSERT_TRUE(sceneRadiusCircle());
  EXPECT_NEAR(circleRadiusAround(*sceneRadiusCircle(), kScene), 5, 0.1);
  chooseRadius(row, "50 m");
  EXPECT_EQ(sheet->rememberRadiusM(), 50);
  EXPECT_NEAR(circleRadiusAround(*sceneRadiusCircle(), kScene), 50, 0.5);
  EXPECT_TRUE(sheet->grab().save(snapshotPath("scene_height_sheet_remember")));

  // A remembered spot arriving later does not undo the user's own choice.
  sceneAppliedElevation().setValue(CameraElevationMatch{.elevation = 650, .radius = 10});
  // The applied spot brings a radius of 10, but the 50 chosen by hand stays.
  EXPECT_EQ(sheet->rememberRadiusM(), 50);

  // Moving the pin away takes the circle with it; removing it clears the circle.
  const GeoPoint moved{46.3, 7.35};
  placeHomeMapPin(HomeMapPinKind::scene, moved);
  ASSERT_TRUE(sceneRadiusCircle());
  EXPECT_NEAR(circleRadiusAround(*sceneRadiusCircle(), moved), 50, 0.5);

  sheet->heightField()->setText("6");
  sheet->elevationField()->setText("733");
  sheet->saveSceneHeightSheet();
  settle();
  // Looked up at the moved position: saving uses where the pin is now, not where it stood when the
  // sheet opened.
  const auto kept = user_data::findCameraElevation(*store, moved);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->elevation, 733);
  delete sheet;
  EXPECT_FALSE(sceneRadiusCircle()) << "closing the sheet removes the circle";
  sceneAppliedElevation().setValue(std::nullopt);
  saveSceneHeight(std::nullopt);
  setSceneGroundElevation(std::nullopt);
}

TEST_F(CameraPinSheetsTest, SceneHeightSheetDrawsTheSaveForRadiusCircle) {
  // Tests for the owner entry alone, so clearing the circle has to remove the entry and not just
  // empty its polygons.
  const auto hasCircle = [] { return homeMapItems().overlayShapes().contains(kPinRadiusOwner); };
  placeHomeMapPin(HomeMapPinKind::scene, kScene);
  sceneAppliedElevation().setValue(std::nullopt);
  auto* sheet = new SceneHeightSheet(home);
  sheet->resize(420, 260);
  sheet->show();
  settle();
  ASSERT_NE(sheet->radiusRow(), nullptr);
  EXPECT_FALSE(sheet->rememberHere());
  EXPECT_FALSE(hasCircle());
  EXPECT_TRUE(sheet->radiusRow()->textLabel()->text().contains("of the scene pin"))
      << sheet->radiusRow()->textLabel()->text().toStdString();

  // Checking the row draws the circle around the scene pin; unchecking removes it.
  QTest::mouseClick(sheet->radiusRow()->checkBox(), Qt::LeftButton);
  EXPECT_TRUE(sheet->rememberHere());
  ASSERT_TRUE(hasCircle());
  EXPECT_TRUE(sheet->grab().save(snapshotPath("scene_height_sheet_radius")));

  // A spot applied after the user set the row does not change it.
  QTest::mouseClick(sheet->radiusRow()->checkBox(), Qt::LeftButton);
  EXPECT_FALSE(hasCircle());
  sceneAppliedElevation().setValue(CameraElevationMatch{.elevation = 700, .radius = 10});
  // Two clicks bring the row back to its first state, yet it still counts as set by the user, so
  // the applied spot does not switch it on.
  EXPECT_FALSE(sheet->rememberHere());
  EXPECT_FALSE(hasCircle());
  delete sheet;

  // A fresh sheet adopts the applied spot, with its circle, and takes it away when it goes.
  sheet = new SceneHeightSheet(home);
  sheet->show();
  settle();
  EXPECT_TRUE(sheet->rememberHere());
  EXPECT_TRUE(sheet->radiusRow()->checkBox()->isChecked());
  EXPECT_TRUE(hasCircle());
  delete sheet;
  EXPECT_FALSE(hasCircle());

  // Without a scene pin nothing is drawn even when the row is on.
  placeHomeMapPin(HomeMapPinKind::scene, std::nullopt);
  // The applied spot is still set at this point, so the missing pin is what keeps the circle away.
  sheet = new SceneHeightSheet(home);
  sheet->show();
  settle();
  EXPECT_FALSE(hasCircle());
  delete sheet;
  sceneAppliedElevation().setValue(std::nullopt);
}

TEST(SceneLengthField, FeetRoundTripIsNotExact) {
  EXPECT_EQ(formatSceneLengthField(10, true), "32.81");
  // 10 m is 32.8084 ft, written as 32.81; read back, 32.81 x 0.3048 gives 10.000488 m. Saving an
  // untouched feet text would thus shift the value by about half a millimetre.
  EXPECT_NEAR(*parseSceneLengthField("32.81", true), 10.00049, 1e-5);
  EXPECT_FALSE(parseSceneLengthField("abc", false));
  EXPECT_FALSE(parseSceneLengthField("", false));
  // Spaces around a number are ignored, while empty or non-numeric text gives no value instead of
  // zero.
  EXPECT_DOUBLE_EQ(*parseSceneLengthField(" 4.5 ", false), 4.5);
}

}  // namespace
}  // namespace orvane::map
