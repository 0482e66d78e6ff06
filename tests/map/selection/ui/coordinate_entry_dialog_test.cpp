/*
 * Checks how coordinate text is formatted, filtered and read back as a point. The plain tests call
 * the two text functions directly, while the fixture tests build the dialog over the test window,
 * write into its fields and read the Set button, the error line and typedPoint(). The button and
 * the error line are derived from both fields together, so they are compared only after both texts
 * are in place.
 */
#include "map/selection/ui/markers/coordinate_entry_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "map/selection/ui/markers/coordinate_text_field.h"
#include "marker_sheet_test_window.h"

namespace orvane::map {
namespace {

using CoordinateEntryDialogTest = testing::MarkerSheetWindowTest;

TEST(CoordinateInput, SixDecimalsWithoutTrailingZeros) {
  EXPECT_EQ(formatCoordinateInput(35.5), "35.5");
  EXPECT_EQ(formatCoordinateInput(139.0), "139");
  // The smallest step that six decimals can hold keeps its sign and stays in plain notation.
  EXPECT_EQ(formatCoordinateInput(-0.000001), "-0.000001");
  // The seventh decimal rounds the sixth: 12.3456789 becomes 12.345679.
  EXPECT_EQ(formatCoordinateInput(12.3456789), "12.345679");
}

TEST(CoordinateInput, FieldKeepsOnlyCoordinateCharacters) {
  // The brackets, the letters of the word and the x go, but the spaces around the brackets stay,
  // hence two spaces at the end.
  EXPECT_EQ(coordinateFieldText(QString::fromUtf8("35°30′12″N (Tokyo) x")), QString::fromUtf8("35°30′12″N  "));
  EXPECT_EQ(coordinateFieldText("-12.5;+4,e W s n"), "-12.5;+4,e W s n");
}

TEST_F(CoordinateEntryDialogTest, FieldsStartFromTheInitialPoint) {
  auto* dialog = new CoordinateEntryDialog({35.5, 139.0}, window.get(), window.get());
  dialog->show();
  EXPECT_EQ(dialog->latitudeField()->text(), "35.5");
  EXPECT_EQ(dialog->longitudeField()->text(), "139");
  EXPECT_TRUE(dialog->latitudeField()->takesFocusWhenShown());
  EXPECT_FALSE(dialog->longitudeField()->takesFocusWhenShown());
  EXPECT_TRUE(dialog->setButton()->isEnabled());
  EXPECT_TRUE(dialog->errorLine()->isHidden());
  snapshot(*dialog, "coordinate_entry_dialog");
}

TEST_F(CoordinateEntryDialogTest, ErrorLineAndSetFollowTheText) {
  auto* dialog = new CoordinateEntryDialog({35.5, 139.0}, window.get(), window.get());
  dialog->show();
  struct Case {
    const char* latitude;
    const char* longitude;
    bool valid;
    bool error;
  };
  // Two empty fields turn Set off without an error, whereas a half-filled pair shows one. 95 and
  // 200 fit in neither order, since a latitude ends at 90 and a longitude at 180. 139.7 with 35.6
  // is accepted because it fits once swapped.
  const Case cases[] = {
      {"", "", false, false},
      {"35.6", "", false, true},
      {"95", "200", false, true},
      {"139.7", "35.6", true, false},
      {"35 30 0N", "139:45E", true, false},
  };
  for (const Case& c : cases) {
    dialog->latitudeField()->setText(c.latitude);
    dialog->longitudeField()->setText(c.longitude);
    EXPECT_EQ(dialog->setButton()->isEnabled(), c.valid) << c.latitude << " / " << c.longitude;
    EXPECT_EQ(!dialog->errorLine()->isHidden(), c.error) << c.latitude << " / " << c.longitude;
  }
  dialog->latitudeField()->setText("139.7");
  dialog->longitudeField()->setText("35.6");
  const auto point = dialog->typedPoint();
  ASSERT_TRUE(point);
  // The pair was typed longitude first, so the point comes back with the two values exchanged.
  EXPECT_DOUBLE_EQ(point->latitude, 35.6);
  EXPECT_DOUBLE_EQ(point->longitude, 139.7);
  dialog->latitudeField()->setText("95");
  dialog->longitudeField()->setText("200");
  snapshot(*dialog, "coordinate_entry_dialog_error");
}

TEST_F(CoordinateEntryDialogTest, TypedLettersOtherThanCompassPointsAreDropped) {
  auto* dialog = new CoordinateEntryDialog({1, 2}, window.get(), window.get());
  dialog->show();
  dialog->latitudeField()->clear();
  dialog->latitudeField()->setFocus();
  // Real key events pass through the field's own input handling: a, x, q and z are dropped and
  // 35.5N remains.
  QTest::keyClicks(dialog->latitudeField(), "3a5.xq5Nz");
  EXPECT_EQ(dialog->latitudeField()->text(), "35.5N");
}

}  // namespace
}  // namespace orvane::map
