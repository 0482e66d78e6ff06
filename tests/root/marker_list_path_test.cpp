// The marker list on the user's path: the home menu's Library markers entry
// opens it, its tags button opens the tag list.

#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include "home/menu/list_pages.h"
#include "map/selection/home_selection.h"
#include "support/app_start_fixture.h"
#include "support/task_runner.h"
#include "user_data/lists/ports.h"
#include "user_data/markers/marker_records.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/lists/ui/marker_tag_list_page.h"
#include "user_data/lists/ui/user_marker_list_page.h"

namespace orvane::root {
namespace {

class MarkerListPathTest : public orvane::testing::AppStartTest {
 protected:
  // The focused online marker is a selection of the process: a later test
  // would open with its sheet, whose place lookup it never waits for.
  void TearDown() override {
    // Cleared before the base class takes the started app down, while the selection's surroundings
    // still exist.
    map::clearHomeSelection();
    orvane::testing::AppStartTest::TearDown();
  }
};

TEST_F(MarkerListPathTest, TheLibraryMarkersEntryOpensTheMarkerListAndItsTags) {
  settle();
  home::openUserMarkerList(currentPage());
  settle();
  auto* page = view->findChild<user_data::UserMarkerListPage*>(QStringLiteral("userMarkerListPage"));
  ASSERT_NE(page, nullptr) << "start-up gives the menu its marker list";
  // Being visible is not enough: the page shows before its markers are read, so the wait also asks
  // that loading has ended. The tags button is looked up only after that.
  ASSERT_TRUE(orvane::testing::runLoopUntil([page] { return page->isVisible() && !page->state().loading(); }));
  settle();
  snapshot("marker_list_from_home_menu");
  auto* tags = page->findChild<QToolButton*>(QStringLiteral("markerTags"));
  ASSERT_NE(tags, nullptr);
  tags->click();
  settle();
  // Searched from the view and not from the list page, because the tag list opens as a page of its
  // own.
  auto* tagPage = view->findChild<QWidget*>(QStringLiteral("markerTagListPage"));
  ASSERT_NE(tagPage, nullptr) << "the tags button opens the tag list";
  EXPECT_TRUE(orvane::testing::runLoopUntil([tagPage] { return tagPage->isVisible(); }));
  snapshot("marker_tag_list_from_marker_list");
}

TEST_F(MarkerListPathTest, TheSelectionBarOpensTheBulkEditorAndOnlineMarkersAreFocused) {
  settle();
  for (const char* title : {"North cairn", "South cairn"}) {
    // Saved before the list is opened, so that its first load already finds both.
    orvane::testing::runTask(user_data::saveNewMarker(user_data::userDataSyncService(),
                                                      {{"title", title}, {"lat", 46.0}, {"lng", 8.0}}));
  }
  home::openUserMarkerList(currentPage());
  settle();
  auto* page = view->findChild<user_data::UserMarkerListPage*>(QStringLiteral("userMarkerListPage"));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(orvane::testing::runLoopUntil([page] { return page->isVisible() && !page->state().loading(); }));
  // The recent tab lists them wherever the list measures from.
  page->state().selectLibraryTab(user_data::MarkerTab::recent);
  // Exactly two rows are expected, so the test relies on a store that holds no other markers when
  // it starts.
  ASSERT_TRUE(orvane::testing::runLoopUntil([page] { return page->state().visibleRows()->size() == 2; }));
  // Selects the rows shown at this moment, which is why the wait for both comes first; the bulk
  // edit button below then acts on the two cairns.
  page->state().selectOnly(*page->state().visibleRows());
  settle();
  auto* edit = page->findChild<QPushButton*>(QStringLiteral("bulkEdit"));
  ASSERT_NE(edit, nullptr);
  edit->click();
  QWidget* editor = nullptr;
  // The sheet appears some time after the click, so it is looked up anew on each pass; the null
  // check has to come before isVisible.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    editor = view->findChild<QWidget*>(QStringLiteral("markerBulkEditSheet"));
    return editor != nullptr && editor->isVisible();
  })) << "the bulk editor opens for the selection";
  settle();
  snapshot("marker_bulk_editor_from_marker_list");

  // This marker is made by hand and never stored. It goes straight to the action start-up
  // installed for the list, which both selects it on the home map and returns the point to show.
  common::OnlineMarker online;
  online.objectId = "obj42";
  online.name = "Shared viewpoint";
  online.latitude = 46.5;
  online.longitude = 8.5;
  const common::GeoPoint shown = user_data::markerListActionsPort.get().focusOnlineMarker(online);
  // The selection is kept by its objectId and lasts beyond this test until TearDown clears it.
  EXPECT_EQ(map::selectedOnlineMarkerId().value(), std::optional<std::string>("obj42"));
  EXPECT_DOUBLE_EQ(shown.latitude, 46.5) << "no correction of the user's: the record's own place";
  EXPECT_DOUBLE_EQ(shown.longitude, 8.5);
}

}  // namespace
}  // namespace orvane::root
