/*
 * Opens the candidate chooser over the map view fixture and follows a candidate from its fields to
 * its list row and, after a click, to its action. The sheet is started detached and settle() lets
 * it open or close, so the test can look at the list in between. A second test closes the sheet
 * from outside and expects no action to run.
 */
#include "map/overlays/controller/ui/candidate_chooser_sheet.h"

#include <QTest>

#include "common/widgets/dialogs/popup_dismissers.h"
#include "common/widgets/sheets/choice_sheet.h"
#include "map/regions/map_view_fixture.h"
#include "platform/core/async.h"

namespace orvane::map {
namespace {

class CandidateChooserSheetTest : public testing::MapViewTest {};

TEST_F(CandidateChooserSheetTest, ChoosingARowClosesTheSheetAndRunsItsAction) {
  std::vector<std::string> ran;
  std::vector<SelectionCandidate> candidates{
      {.title = "Lac de Moiry", .subtitle = std::string("Viewpoint"), .id = "m1", .action = [&] { ran.push_back("m1"); }},
      {.title = "", .id = "m2", .action = [&] { ran.push_back("m2"); }},
      {.title = "Hidden", .enabled = false, .id = "m3", .action = [&] { ran.push_back("m3"); }},
      {.title = "Map center", .icon = std::string("crop_free"), .id = "map_center",
       .action = [&] { ran.push_back("centre"); }},
      {.title = "Dawn shot", .badge = 2, .subtitle = std::string("Jun 1 05:10"), .colour = 0xFF14A05Au,
       .icon = std::string("event_note"), .id = "plan:p1", .action = [&] { ran.push_back("p1"); }}};
  platform::runDetached(showCandidateChooserSheet(home, candidates, "Choose a point"));
  settle();
  auto* list = window->findChild<common::ChoiceListView*>();
  ASSERT_NE(list, nullptr);
  // Rows are numbered after the disabled candidate is dropped, so "Map center", fourth in the
  // input, is row 2 and "Dawn shot" is row 3.
  EXPECT_EQ(list->rowCount(), 4) << "the disabled candidate is left out";
  // A row shows its icon in the candidate's colour and its priority badge.
  EXPECT_EQ(list->row(2).icon, "crop_free");
  // A candidate without a colour leaves an invalid QColor, which differs from a row coloured
  // black.
  EXPECT_FALSE(list->row(2).iconColour.isValid());
  EXPECT_EQ(list->row(3).icon, "event_note");
  EXPECT_EQ(list->row(3).iconColour, QColor::fromRgba(0xFF14A05Au));
  EXPECT_EQ(list->row(3).priorityBadge, 2);
  EXPECT_EQ(list->row(0).priorityBadge, 0);
  EXPECT_TRUE(window->grab().save(snapshotPath("candidate_chooser")));

  // The second row is the untitled marker.
  const int y = list->rowTop(1) + list->rowHeight(1) / 2 - list->scrollOffset();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(list->viewport()->width() / 2, y));
  settle();
  // An empty title does not stop a candidate from being chosen.
  EXPECT_EQ(ran, (std::vector<std::string>{"m2"}));
  EXPECT_EQ(window->findChild<common::ChoiceListView*>(), nullptr) << "the sheet closed";
}

TEST_F(CandidateChooserSheetTest, DismissingRunsNothing) {
  int runs = 0;
  platform::runDetached(showCandidateChooserSheet(
      home, {{.title = "A", .id = "a", .action = [&] { ++runs; }}, {.title = "B", .id = "b", .action = [&] { ++runs; }}},
      "Choose a marker"));
  settle();
  // Without an open sheet the dismissal below would prove nothing.
  ASSERT_NE(window->findChild<common::ChoiceListView*>(), nullptr);
  common::dismissAllPopups();
  settle();
  EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace orvane::map
