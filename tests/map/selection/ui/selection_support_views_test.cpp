/*
 * Checks the helpers around the selection sheets: the marker drawn at the selected point, the
 * crosshair press recorder, a widget that listens while shown, the readout and pin actions, and
 * the rows, fields and cards that sheets are made of. Many of these read or write shared map
 * state, so the fixture resets it both before and after a test. The others get their values and
 * callbacks through constructors, and the tests watch what they report.
 */
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "common/widgets/controls/number_field.h"
#include "map/selection/crosshair_press_record.h"
#include "map/selection/home_selection.h"
#include "map/selection/ui/crosshair_press_recorder.h"
#include "map/selection/ui/listener_attachment.h"
#include "map/selection/ui/point_readouts.h"
#include "map/selection/ui/readout_action.h"
#include "map/selection/ui/selection_marker_view.h"
#include "map/selection/ui/sheet_action_bar.h"
#include "map/selection/ui/sheet_building_blocks.h"
#include "map/state/home_map_controller.h"
#include "platform/core/value_notifier.h"
#include "selection_ui_fixture.h"

namespace orvane::map {
namespace {

using common::GeoPoint;

class SelectionSupportViewsTest : public testing::SelectionUiTest {
 protected:
  void SetUp() override {
    SelectionUiTest::SetUp();
    resetHomeSelectionForTesting();
    HomeMapController::instance().resetForTesting();
    cameraPinLocation().setValue(std::nullopt);
    scenePinLocation().setValue(std::nullopt);
  }
  void TearDown() override {
    resetHomeSelectionForTesting();
    HomeMapController::instance().resetForTesting();
    cameraPinLocation().setValue(std::nullopt);
    scenePinLocation().setValue(std::nullopt);
    // The last press is kept on purpose after its recorder is deleted, so it has to be cleared
    // here or the next test would still see it.
    resetCrosshairPressForTesting();
  }
  static bool hasMarker() {
    return homeMapItems().markers().contains(SelectionMarkerView::kMarkerId);
  }
};

TEST_F(SelectionSupportViewsTest, TheSelectionMarkerFollowsTheSelectedLocation) {
  // The argument is the pixel ratio: a marker 40 wide needs an image of 40 × 2 = 80 pixels, which
  // is checked below.
  auto view = std::make_unique<SelectionMarkerView>(2.0);
  EXPECT_FALSE(hasMarker());
  selectMapLocation(GeoPoint{45, 6});
  ASSERT_TRUE(hasMarker());
  const MapMarker& marker = homeMapItems().markers().at(SelectionMarkerView::kMarkerId);
  EXPECT_EQ(marker.width, 40);
  EXPECT_DOUBLE_EQ(marker.anchorY, 0.95);
  EXPECT_EQ(marker.drawingOrder, 30);
  EXPECT_TRUE(marker.bitmap.empty()) << "until the picture has loaded the map draws its default marker";
  QCoreApplication::processEvents();
  // The marker is looked up afresh, since loading the picture may have replaced the entry that the
  // earlier reference points to.
  EXPECT_FALSE(homeMapItems().markers().at(SelectionMarkerView::kMarkerId).bitmap.empty());
  EXPECT_EQ(QImage::fromData(QByteArray::fromStdString(view->image())).width(), 80);

  selectionMarkerSuppressed().setValue(true);
  EXPECT_FALSE(hasMarker()) << "a plan shot suppresses it";
  selectionMarkerSuppressed().setValue(false);
  // The last argument marks the point as the device's own location, which must remove the
  // selection marker although a location is selected.
  selectMapLocation(GeoPoint{45, 6}, std::nullopt, std::nullopt, true);
  EXPECT_FALSE(hasMarker()) << "my location has its own dot";
  selectMapLocation(GeoPoint{45, 6});
  // Two views (a rebuilt presentation): the marker goes with the last.
  auto second = std::make_unique<SelectionMarkerView>(2.0);
  // The marker is shared by the views, so the first one to go must leave it in place for the
  // second.
  view.reset();
  EXPECT_TRUE(hasMarker());
  second.reset();
  EXPECT_FALSE(hasMarker());
}

TEST_F(SelectionSupportViewsTest, ThePressRecorderKeepsTheLastPressAndTheCrosshairBox) {
  auto* recorder = new CrosshairPressRecorder(new QLabel("+"), &window);
  recorder->setGeometry(200, 300, 40, 40);
  window.show();
  QCoreApplication::processEvents();
  ASSERT_TRUE(crosshairBox());
  // The middle of a 40 by 40 widget, taken in screen coordinates because presses are recorded in
  // those.
  const QPoint centre = recorder->mapToGlobal(QPoint(20, 20));
  // The press is sent to the window. For an even size QRect::center lies half a pixel short, here
  // 219 for 200 to 239; adding 0.5 gives 219.5 against an expected 220, well inside the tolerance
  // of 1.5.
  mouse(&window, QEvent::MouseButtonPress, QPointF(recorder->geometry().center()) + QPointF(0.5, 0.5));
  ASSERT_TRUE(lastPointerPress());
  EXPECT_NEAR(lastPointerPress()->x, centre.x(), 1.5);
  EXPECT_TRUE(wasCrosshairPressed());
  delete recorder;
  EXPECT_FALSE(crosshairBox()) << "its box goes with it";
  EXPECT_TRUE(lastPointerPress()) << "the press stays";
}

TEST_F(SelectionSupportViewsTest, ListenerAttachmentFollowsItsListenableWhileShown) {
  platform::ValueNotifier<int> first(0);
  platform::ValueNotifier<int> second(0);
  int calls = 0;
  auto* attachment = new ListenerAttachment(&first, [&calls] { ++calls; }, new QLabel("child"), &window);
  // The attachment subscribes when it is shown, so this change goes unheard and is not delivered
  // later either.
  first.setValue(1);
  EXPECT_EQ(calls, 0) << "not shown yet";
  window.show();
  first.setValue(2);
  EXPECT_EQ(calls, 1);
  int newCalls = 0;
  // Passing the same listenable again must still replace the callback; the old counter receives
  // nothing from here on.
  attachment->setListenable(&first, [&newCalls] { ++newCalls; });
  first.setValue(3);
  EXPECT_EQ(newCalls, 1) << "the new callback with the same listenable";
  attachment->setListenable(&second, [&newCalls] { ++newCalls; });
  // The first notifier has been let go, so of these two changes just the second is counted and the
  // total goes from 1 to 2.
  first.setValue(4);
  second.setValue(1);
  EXPECT_EQ(newCalls, 2);
  // The notifiers are locals and the attachment belongs to the window, which outlives them.
  // Deleting it here ends the subscription while the notifier still exists.
  delete attachment;
  second.setValue(2);
  EXPECT_EQ(newCalls, 2);
}

TEST_F(SelectionSupportViewsTest, PointReadoutsNameEachPlacedReference) {
  const GeoPoint point{46.0, 7.0};
  // With no pin, map centre or device location known there is nothing to measure to, and the list
  // is empty rather than filled with blanks.
  EXPECT_TRUE(pointDistanceReadouts(&window, point).empty());
  cameraPinLocation().setValue(GeoPoint{46.0, 7.01});
  homeMapCamera().setCameraTarget(GeoPoint{46.01, 7.0});
  std::vector<SheetAction> readouts = pointDistanceReadouts(&window, point);
  ASSERT_EQ(readouts.size(), 2u);
  EXPECT_EQ(readouts[0].label, QStringLiteral("Camera"));
  EXPECT_EQ(readouts[1].label, QStringLiteral("Center"));
  // A result of 0 from rfind with start 0 means that the id begins with this prefix.
  EXPECT_EQ(readouts[0].id->rfind("readout:", 0), 0u);
  // Readouts share the action type with real buttons; the empty onTap is what makes them display
  // only.
  EXPECT_FALSE(readouts[0].onTap);
  homeMapItems().shownDeviceLocation().setValue(GeoPoint{46.0, 7.02});
  EXPECT_EQ(pointDistanceReadouts(&window, point).size(), 3u);
  EXPECT_EQ(pointDistanceReadouts(&window, point, false).size(), 2u) << "no device readout";

  auto* bar = new SheetActionBar(pointDistanceReadouts(&window, point), std::nullopt, &window);
  bar->resize(430, bar->sizeHint().height());
  grabTo(bar, "point_distance_readouts");
}

TEST_F(SelectionSupportViewsTest, PinActionsLeaveOutAPinAlreadyThere) {
  const GeoPoint point{46.0, 7.0};
  std::vector<SheetAction> actions = pinPlacementActions(&window, point);
  ASSERT_EQ(actions.size(), 2u);
  EXPECT_EQ(actions[0].id, "pinCamera");
  EXPECT_EQ(actions[1].label, QStringLiteral("Pin scene"));
  // Half a metre to the north, taking 111195 m for a degree of latitude. Pinning again so close
  // would change nothing useful, so the action is left out.
  cameraPinLocation().setValue(GeoPoint{46.0 + 0.5 / 111195.0, 7.0});
  actions = pinPlacementActions(&window, point);
  ASSERT_EQ(actions.size(), 1u) << "the camera pin is within a metre";
  EXPECT_EQ(actions[0].id, "pinScene");
  bool custom = false;
  // A handler passed in replaces the default placing, so the scene pin must still be unset after
  // the tap.
  actions = pinPlacementActions(&window, point, {.includeCamera = false, .onPinScene = [&custom] { custom = true; }});
  actions[0].onTap();
  EXPECT_TRUE(custom);
  EXPECT_FALSE(scenePinLocation().value());
}

TEST_F(SelectionSupportViewsTest, AuthorNotes) {
  // A name of spaces counts as no author, the same as a missing one. Outer spaces are trimmed from
  // a real name, and one particular account name is replaced by a display name.
  EXPECT_EQ(markerAuthorNote(&window, std::string("  ")), std::nullopt);
  EXPECT_EQ(markerAuthorNote(&window, std::nullopt), std::nullopt);
  EXPECT_EQ(markerAuthorNote(&window, std::string(" Ana ")), QStringLiteral("Submitted by Ana"));
  EXPECT_EQ(markerAuthorNote(&window, std::string("orvanephoto")), QStringLiteral("Submitted by Orvane Zuzur team"));
}

TEST_F(SelectionSupportViewsTest, CheckboxRowReportsTheOppositeAndKeepsNoState) {
  std::vector<bool> reported;
  auto* row = new CheckboxRow(false, "Show in viewfinder", [&reported](bool value) { reported.push_back(value); },
                              &window);
  row->resize(300, row->sizeHint().height());
  window.show();
  click(row, QPointF(20, row->height() / 2.0));
  EXPECT_EQ(reported, std::vector<bool>{true});
  // The row reports the opposite of its value, here true, and keeps showing false. Whoever owns
  // the state has to set the new value, so the box cannot drift from it.
  EXPECT_FALSE(row->value());
  grabTo(row, "checkbox_row");
}

TEST_F(SelectionSupportViewsTest, BuildingBlocks) {
  auto* empty = new LabelValueRow("Height", "", &window);
  window.show();
  EXPECT_EQ(empty->valueText(), QStringLiteral("Not set"));

  auto* stacked = new StackedLabelValue(
      "Description", "A very long value that certainly cannot fit on two lines of a narrow column of the grid",
      &window);
  // At a width of 90 the text needs more than two lines and must end in an ellipsis. The cut
  // depends on the laid-out width, so the widget is shown and its events are run first.
  stacked->resize(90, 80);
  stacked->show();
  QCoreApplication::processEvents();
  EXPECT_TRUE(stacked->shownValue().endsWith(QStringLiteral("…")));

  QStringList changes;
  // The controller is shared between the test and the field, so text typed into the field can be
  // read here without asking the widget.
  auto controller = std::make_shared<platform::ui::TextController>();
  int resets = 0;
  auto* field = new ResettableNumberField({.controller = controller,
                                           .label = "Offset",
                                           .onReset = [&resets] { ++resets; },
                                           .onChanged = [&changes](const QString& text) { changes << text; },
                                           .unit = "m"},
                                          &window);
  window.show();
  QTest::keyClicks(field->edit(), "-1.5");
  EXPECT_EQ(controller->text(), QStringLiteral("-1.5"));
  QTest::keyClicks(field->edit(), "x");
  EXPECT_EQ(controller->text(), QStringLiteral("-1.5")) << "letters leave the text unchanged";
  EXPECT_EQ(changes.last(), QStringLiteral("-1.5"));
  static_cast<QToolButton*>(field->resetButton())->click();
  EXPECT_EQ(resets, 1);

  std::vector<double> values;
  auto* valueRow = new ResettableValueRow(
      {.label = "Rotation",
       .value = 10,
       .onChanged = [&values](double v) { values.push_back(v); },
       .onReset = {},
       .unit = "°",
       .min = 0,
       .max = 360},
      &window);
  valueRow->field()->input()->setFocus();
  // The text is out of range but is not judged while the field is being edited. Leaving the field
  // commits it, reduces 400 to the maximum of 360 and reports once.
  valueRow->field()->controller().setText("400");
  valueRow->field()->input()->clearFocus();
  window.setFocus();
  QCoreApplication::processEvents();
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0], 360) << "clamped to the maximum";

  // The parts are created without a parent and handed to the card. The empty model value is among
  // them so that the picture also shows how an unset row looks.
  auto* card = new SheetCard({new LabelValueRow("Name", "Old mill"), new LabelValueRow("Model", ""),
                              new LabelValueGrid({{"Height", "12 m"}, {"Base", "3 m"}}),
                              new SheetNote("Heights count from the ground.")},
                             &window);
  card->resize(360, card->sizeHint().height());
  card->show();
  grabTo(card, "sheet_card");
}

}  // namespace
}  // namespace orvane::map
