/*
 * Checks the small readout widgets of the selection sheets: azimuth text, the distance row between
 * the two pins, the number field, and the tile and text that display a value. The distance row
 * listens to the shared pin locations, so its test changes these and reads the row straight
 * afterwards. The number field is driven with key events, which keeps the user's edits apart from
 * text set by code.
 */
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "map/selection/home_selection.h"
#include "map/selection/ui/labeled_number_field.h"
#include "map/selection/ui/pin_distance_row.h"
#include "map/selection/ui/readout_text.h"
#include "map/selection/ui/readout_tile.h"
#include "selection_ui_fixture.h"

namespace orvane::map {
namespace {

using common::GeoPoint;
using common::HomeMapPinKind;

class ReadoutsTest : public testing::SelectionUiTest {
 protected:
  // The pin locations are shared between tests, and the distance row test relies on starting with
  // neither pin placed.
  void SetUp() override {
    SelectionUiTest::SetUp();
    resetHomeSelectionForTesting();
    cameraPinLocation().setValue(std::nullopt);
    scenePinLocation().setValue(std::nullopt);
  }
  void TearDown() override {
    cameraPinLocation().setValue(std::nullopt);
    scenePinLocation().setValue(std::nullopt);
  }
};

TEST_F(ReadoutsTest, AzimuthIsReducedRoundedAndNamed) {
  // -90 plus 360 gives 270. 359.6 rounds to 360, which must wrap to 0 and read as north, so the
  // reduction has to hold after rounding too. 44.6 rounds to 45.
  EXPECT_EQ(azimuthReadout(&window, -90), QStringLiteral("270° W"));
  EXPECT_EQ(azimuthReadout(&window, 359.6), QStringLiteral("0° N"));
  EXPECT_EQ(azimuthReadout(&window, 44.6), QStringLiteral("45° NE"));
}

TEST_F(ReadoutsTest, PinDistanceRowFollowsTheOtherPin) {
  auto* row = new PinDistanceRow(HomeMapPinKind::camera, GeoPoint{46.0, 7.0}, &window);
  EXPECT_FALSE(row->distanceText()) << "empty while the scene pin is not placed";
  // The scene pin lies 0.1 degrees due east on the same latitude. The great-circle bearing is a
  // few hundredths below 90 and rounds to it; the comparison stops after three characters and
  // leaves the compass name open.
  scenePinLocation().setValue(GeoPoint{46.0, 7.1});
  ASSERT_TRUE(row->distanceText());
  EXPECT_EQ(row->azimuthText()->left(3), QStringLiteral("90°"));
  EXPECT_FALSE(row->distanceText()->isEmpty());
  row->resize(400, row->sizeHint().height());
  grabTo(row, "pin_distance_row");
  // Seen from the scene pin the bearing is from the camera still.
  auto* sceneRow = new PinDistanceRow(HomeMapPinKind::scene, GeoPoint{46.0, 7.1}, &window);
  // The scene pin is placed, but this row depends on the camera pin, which is still missing.
  EXPECT_FALSE(sceneRow->distanceText());
  cameraPinLocation().setValue(GeoPoint{46.0, 7.0});
  EXPECT_EQ(sceneRow->azimuthText()->left(3), QStringLiteral("90°"));
  // Removing a pin must empty the row again, not leave the last distance standing.
  scenePinLocation().setValue(std::nullopt);
  EXPECT_FALSE(row->distanceText());
}

TEST_F(ReadoutsTest, NumberFieldTakesSignedDecimalsOnly) {
  QStringList changes;
  auto* field = new LabeledNumberField(
      {.label = "Height", .unit = "m", .onChanged = [&changes](const QString& text) { changes << text; }}, &window);
  window.show();
  QTest::keyClicks(field->edit(), "-12.5");
  EXPECT_EQ(field->text(), QStringLiteral("-12.5"));
  QTest::keyClicks(field->edit(), "ab");
  EXPECT_EQ(field->text(), QStringLiteral("-12.5")) << "letters are ignored";
  EXPECT_EQ(changes.last(), QStringLiteral("-12.5"));
  const qsizetype before = changes.size();
  // Were this reported as an edit, a sheet that writes a text in answer to a change could set off
  // its own handler again.
  field->setText("3");
  EXPECT_EQ(changes.size(), before) << "a text set by the sheet is not the user's change";
}

TEST_F(ReadoutsTest, NumberFieldSourceButtonShowsBusyAndTooltip) {
  int presses = 0;
  // The suffix action is given no tooltip, so the field has to supply its own.
  auto* field = new LabeledNumberField(
      {.label = "Ground", .unit = "ft", .suffix = LabeledNumberField::SuffixAction{.onPressed = [&presses] { ++presses; }}},
      &window);
  window.show();
  ASSERT_NE(field->suffixButton(), nullptr);
  EXPECT_EQ(field->suffixButton()->toolTip(), QStringLiteral("Sources"));
  field->suffixButton()->click();
  EXPECT_EQ(presses, 1);
  // While busy the button is hidden, so it cannot be pressed a second time.
  field->setSuffixBusy(true);
  EXPECT_FALSE(field->suffixButton()->isVisible());
  field->resize(300, field->sizeHint().height());
  grabTo(field, "labeled_number_field_busy");
}

TEST_F(ReadoutsTest, TileAndTextKeepTheirValues) {
  auto* tile = new ReadoutTile("straighten", "Distance", "12.4 km", &window);
  tile->resize(180, tile->sizeHint().height());
  tile->setValue("3.1 km");
  EXPECT_EQ(tile->value(), QStringLiteral("3.1 km"));
  grabTo(tile, "readout_tile");
  ReadoutText text("1,234 m", Qt::white);
  text.setText("999 m");
  EXPECT_EQ(text.text(), QStringLiteral("999 m"));
}

}  // namespace
}  // namespace orvane::map
