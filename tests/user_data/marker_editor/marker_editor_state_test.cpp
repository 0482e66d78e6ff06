/*
 * Checks the marker editor's state: its text fields, the test for unsaved changes, reverting,
 * units, titles and viewfinder visibility. The state edits the caller's MarkerRecord in place
 * through the page's shared pointer, and a typed name stays in its field until the fields are
 * applied. Reverting writes the old values back into that same object. Opening can itself change
 * the record, so the tests for changes and reverting open the state before they compare.
 */
#include "user_data/marker_editor/marker_editor_state.h"

#include <gtest/gtest.h>

#include "user_data/marker_editor/marker_rating_choice.h"
#include "user_data/markers/core/marker_json.h"

namespace orvane::user_data {
namespace {

MarkerEditorPage pageFor(MarkerRecord record, bool isNew = false) {
  MarkerEditorPage page;
  page.record = std::make_shared<MarkerRecord>(std::move(record));
  page.isNew = isNew;
  return page;
}

// The sid ends up in the draft key; tags and the extra entry give the revert test nested values to
// restore.
MarkerRecord storedMarker() {
  MarkerRecord record = newMarkerRecord({47.5, 8.25}, {.sid = std::string("s1"), .title = "Tower", .icon = 308});
  record.tags = {"a", "b"};
  record.height = 12.0;
  record.extra["parseObjectId"] = "x";
  return record;
}

QString text(std::string_view key) { return QString::fromUtf8(key.data(), static_cast<int>(key.size())); }

TEST(MarkerEditorState, FieldsStartFromTheRecordAndTrimmedTextIsNoChange) {
  MarkerEditorState state(pageFor(storedMarker()));
  // Fixes the unit to metres, so the expected texts do not depend on the user's setting.
  state.setUsesFeetForTesting(false);
  state.open();
  EXPECT_EQ(state.nameField().text(), "Tower");
  EXPECT_EQ(state.heightField().text(), "12");
  EXPECT_EQ(state.draftKey, "marker_editor_draft_s1");
  EXPECT_FALSE(state.hasUnsavedChanges());
  state.nameField().setText("Tower  ");
  EXPECT_FALSE(state.hasUnsavedChanges());
  state.nameField().setText("Tower 2");
  EXPECT_TRUE(state.hasUnsavedChanges());
  state.applyTextFields();
  EXPECT_EQ(state.record().title, "Tower 2");
}

TEST(MarkerEditorState, RevertPutsEveryFieldBackInTheCallersObject) {
  MarkerEditorPage page = pageFor(storedMarker());
  // The page is moved away below; this second pointer to the same record shows whether the revert
  // reaches the caller's object.
  const std::shared_ptr<MarkerRecord> callers = page.record;
  MarkerEditorState state(std::move(page));
  state.open();  // applies the automatic viewfinder visibility first
  // Compared as JSON text, so that tags, extra data, position and rating are checked together.
  const std::string before = markerToJson(*callers).dump();
  callers->tags.push_back("c");
  callers->extra["more"] = 1;
  callers->position = {1, 2};
  applyRatingChoice(*callers, kRatingKinds[0], 3);
  state.notesField().setText("note");
  EXPECT_TRUE(state.hasUnsavedChanges());
  state.revertEdits();
  EXPECT_EQ(markerToJson(*callers).dump(), before);
  EXPECT_EQ(state.notesField().text(), "");
  EXPECT_FALSE(state.hasUnsavedChanges());
  // Leaving without save or discard restores too.
  callers->title = "changed";
  state.restoreUnlessLeaveAllowed();
  EXPECT_EQ(callers->title, "Tower");
  callers->title = "kept";
  state.leaveAllowed = true;
  state.restoreUnlessLeaveAllowed();
  EXPECT_EQ(callers->title, "kept");
}

TEST(MarkerEditorState, RotationIsStoredInRangeAndShownWhole) {
  MarkerEditorState state(pageFor(storedMarker()));
  // -90 + 360 = 270; the stored angle is kept from 0 up to below 360.
  state.setModelRotation(-90);
  EXPECT_DOUBLE_EQ(state.record().modelRotate, 270);
  EXPECT_EQ(state.rotationField().text(), "270");
  // 359.6 rounds to 360 for the field, which wraps to 0, while the record keeps the exact angle.
  state.setModelRotation(359.6);
  EXPECT_DOUBLE_EQ(state.record().modelRotate, 359.6);
  EXPECT_EQ(state.rotationField().text(), "0");
}

TEST(MarkerEditorState, LengthFieldsKeepTheUsersSpellingAndReadFeet) {
  MarkerEditorState state(pageFor(storedMarker()));
  state.setUsesFeetForTesting(false);
  // 12.004 and the record's 12 agree to two decimals, so the typed spelling is left alone; 12.02
  // below differs and replaces it.
  state.heightField().setText("12.004");
  state.syncDimensionFields();
  EXPECT_EQ(state.heightField().text(), "12.004");
  state.record().height = 12.02;
  state.syncDimensionFields();
  EXPECT_EQ(state.heightField().text(), "12.02");
  EXPECT_EQ(state.heightField().value().cursor(), 5);
  state.setUsesFeetForTesting(true);
  // 3.048 m is 10 ft.
  state.record().width = 3.048;
  state.syncDimensionFields();
  EXPECT_EQ(state.widthField().text(), "10");
  // Without a model mesh the model's size is the record's.
  EXPECT_EQ(state.modelWidthField().text(), "10");
  // Once extents are set, the model's height comes from them and no longer from the record's
  // 12.02.
  state.setModelExtents(MarkerModelExtents{.width = 2, .depth = 1, .height = 5});
  EXPECT_EQ(state.modelHeight(), 5);
}

TEST(MarkerEditorState, TitlesAndDeleteOffer) {
  struct Case {
    bool isNew;
    bool placementOnly;
    int icon;
    const char* title;
    bool offersDelete;
  };
  for (const Case& c : {Case{false, false, 0, "me_title_edit", true}, Case{true, false, 0, "me_title_add", false},
                        Case{false, true, 216, "me_card_camera_position", false},
                        Case{false, true, 220, "me_card_camera_position", false},
                        Case{false, true, 215, "pe_title_edit_model", false},
                        Case{false, true, 1, "pe_title_edit_model", false}}) {
    MarkerRecord record = storedMarker();
    record.icon = c.icon;
    MarkerEditorPage page = pageFor(record, c.isNew);
    page.placementOnly = c.placementOnly;
    MarkerEditorState state(std::move(page));
    // The text helper returns the key itself, so titles are compared as keys, without a
    // translation.
    EXPECT_EQ(state.title(text), c.title);
    EXPECT_EQ(state.offersDelete(), c.offersDelete);
  }
  MarkerEditorState named(pageFor(storedMarker()));
  EXPECT_EQ(named.subtitle(), QString("Tower"));
  named.nameField().setText("  ");
  EXPECT_FALSE(named.subtitle());
}

TEST(MarkerEditorState, ViewfinderVisibilityFollowsTheDefaultUntilChosen) {
  MarkerRecord record = newMarkerRecord({1, 2}, {.icon = 0, .width = 4.0});
  MarkerEditorState state(pageFor(record, true));
  state.open();
  EXPECT_TRUE(state.record().showInViewfinder);  // a width makes it visible by default
  // Without a sid the draft key is built from the position, written with five decimals.
  EXPECT_EQ(state.draftKey, "marker_editor_draft_1.00000_2.00000_general");
  state.record().icon = 210;
  // The width is still 4, but the default for icon 210 is hidden, and no choice by hand has been
  // made yet.
  state.onIconChanged();
  EXPECT_FALSE(state.record().showInViewfinder);
  // A choice by hand sets a flag that stops later icon changes from applying the default.
  state.setViewfinderVisibility(true);
  EXPECT_TRUE(state.record().viewfinderVisibilityManuallySet);
  state.onIconChanged();
  EXPECT_TRUE(state.record().showInViewfinder);
}

}  // namespace
}  // namespace orvane::user_data
