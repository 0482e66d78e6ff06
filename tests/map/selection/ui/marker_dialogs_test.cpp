/*
 * Checks the wording and buttons of the marker dialogs, the selection menu and the rules for a
 * shared file's name. Dialogs are built directly and inspected through their title, body label and
 * buttons, without being run to an answer. The share name rules are plain functions and need no
 * window.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "map/selection/ui/markers/marker_delete_dialog.h"
#include "map/selection/ui/markers/marker_dialog_frame.h"
#include "map/selection/ui/markers/marker_selection_menu.h"
#include "map/selection/ui/markers/share_name_dialog.h"
#include "marker_sheet_test_window.h"

namespace orvane::map {
namespace {

using MarkerDialogsTest = testing::MarkerSheetWindowTest;

// Finds the body by its object name and does not test for null, so it may only be given a dialog
// that has such a label.
QString bodyOf(QWidget* dialog) { return dialog->findChild<QLabel*>("marker_dialog_body")->text(); }

TEST_F(MarkerDialogsTest, DeleteConfirmationNamesTheMarker) {
  // A title of blanks counts as no title, so the general wording is used and no empty quotes
  // appear.
  std::unique_ptr<MarkerDialogFrame> untitled(buildMarkerDeleteDialog(window.get(), "  ", false));
  EXPECT_EQ(untitled->titleText(), "Delete marker?");
  EXPECT_EQ(bodyOf(untitled.get()), "This marker will be deleted.");
  EXPECT_EQ(untitled->button("Deactivate"), nullptr);
  // The blanks around the title are trimmed before it is put in quotes.
  std::unique_ptr<MarkerDialogFrame> titled(buildMarkerDeleteDialog(window.get(), " Old pier ", false));
  EXPECT_EQ(bodyOf(titled.get()), QString::fromUtf8("“Old pier” will be deleted."));
  // The window becomes the parent for the picture, yet the unique_ptr still owns the dialog. It is
  // destroyed at the end of the test, before the window, and a deleted widget leaves its parent,
  // so it is not deleted twice.
  titled->setParent(window.get());
  titled->show();
  snapshot(*titled, "marker_delete_dialog");
}

TEST_F(MarkerDialogsTest, PublishedMarkerCanBeDeactivated) {
  // The last argument marks a published marker, which adds Deactivate and changes both title and
  // body.
  std::unique_ptr<MarkerDialogFrame> dialog(buildMarkerDeleteDialog(window.get(), "Tower", true));
  EXPECT_EQ(dialog->titleText(), "Delete or deactivate marker?");
  EXPECT_TRUE(bodyOf(dialog.get()).startsWith("Delete removes this marker from the server"));
  ASSERT_NE(dialog->button("Cancel"), nullptr);
  ASSERT_NE(dialog->button("Deactivate"), nullptr);
  ASSERT_NE(dialog->button("Delete"), nullptr);
}

TEST_F(MarkerDialogsTest, BulkDeleteCountsTheMarkers) {
  // A count of 1 uses the singular sentence without a number.
  std::unique_ptr<MarkerDialogFrame> one(buildBulkDeleteDialog(window.get(), 1));
  EXPECT_EQ(bodyOf(one.get()), "This marker will be deleted.");
  std::unique_ptr<MarkerDialogFrame> three(buildBulkDeleteDialog(window.get(), 3));
  EXPECT_EQ(bodyOf(three.get()), "3 markers will be deleted.");
}

TEST_F(MarkerDialogsTest, SelectionMenuAnswersItsScope) {
  std::vector<MarkerSelectionScope> chosen;
  auto* menu = new MarkerSelectionMenu([&](MarkerSelectionScope scope) { chosen.push_back(scope); }, window.get(),
                                       window.get());
  menu->show();
  EXPECT_EQ(menu->entry(MarkerSelectionScope::visible)->text(), "All visible");
  EXPECT_EQ(menu->entry(MarkerSelectionScope::category)->text(), "Same category");
  EXPECT_EQ(menu->entry(MarkerSelectionScope::icon)->text(), "Same icon");
  menu->entry(MarkerSelectionScope::category)->click();
  // The second click goes to the same menu, so an answer must not destroy the menu on the spot.
  menu->entry(MarkerSelectionScope::icon)->click();
  EXPECT_EQ(chosen, (std::vector{MarkerSelectionScope::category, MarkerSelectionScope::icon}));
  snapshot(*menu, "marker_selection_menu");
}

TEST(ShareName, DefaultAndAnsweredNames) {
  // Only a single marker with a real title lends its name, trimmed; a blank title, several markers
  // or none give the general word.
  EXPECT_EQ(multiMarkerShareName({"  Pier  "}), "Pier");
  EXPECT_EQ(multiMarkerShareName({"   "}), "markers");
  EXPECT_EQ(multiMarkerShareName({"a", "b", "c"}), "markers");
  EXPECT_EQ(multiMarkerShareName({}), "markers");
  // No answer means the dialog was dismissed and stays empty, so nothing is shared under a default
  // name. A blank answer is still an answer and takes the default.
  EXPECT_EQ(shareNameFromAnswer(std::nullopt, "markers"), std::nullopt);
  EXPECT_EQ(shareNameFromAnswer(std::string("  "), "markers"), "markers");
  EXPECT_EQ(shareNameFromAnswer(std::string(" trip "), "markers"), "trip");
}

TEST_F(MarkerDialogsTest, ShareNameDialogHoldsTheDefault) {
  auto* dialog = new ShareNameDialog("Pier", ".mrk", window.get(), window.get());
  dialog->show();
  // The field holds the bare name; the extension passed to the dialog does not appear in it.
  EXPECT_EQ(dialog->nameField()->text(), "Pier");
  EXPECT_EQ(dialog->frame()->titleText(), "Name");
  EXPECT_NE(dialog->frame()->button("Share"), nullptr);
}

}  // namespace
}  // namespace orvane::map
