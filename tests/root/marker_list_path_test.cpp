// The marker list on the user's path: the home menu's Library markers entry
// opens it, its tags button opens the tag list.

#include <QToolButton>
#include <gtest/gtest.h>

#include "home/menu/list_pages.h"
#include "support/app_start_fixture.h"
#include "user_data/lists/ui/marker_tag_list_page.h"
#include "user_data/lists/ui/user_marker_list_page.h"

namespace orvane::root {
namespace {

class MarkerListPathTest : public orvane::testing::AppStartTest {};

TEST_F(MarkerListPathTest, TheLibraryMarkersEntryOpensTheMarkerListAndItsTags) {
  settle();
  home::openUserMarkerList(currentPage());
  settle();
  auto* page = view->findChild<user_data::UserMarkerListPage*>(QStringLiteral("userMarkerListPage"));
  ASSERT_NE(page, nullptr) << "start-up gives the menu its marker list";
  ASSERT_TRUE(orvane::testing::runLoopUntil([page] { return page->isVisible() && !page->state().loading(); }));
  settle();
  snapshot("marker_list_from_home_menu");
  auto* tags = page->findChild<QToolButton*>(QStringLiteral("markerTags"));
  ASSERT_NE(tags, nullptr);
  tags->click();
  settle();
  auto* tagPage = view->findChild<QWidget*>(QStringLiteral("markerTagListPage"));
  ASSERT_NE(tagPage, nullptr) << "the tags button opens the tag list";
  EXPECT_TRUE(orvane::testing::runLoopUntil([tagPage] { return tagPage->isVisible(); }));
  snapshot("marker_tag_list_from_marker_list");
}

}  // namespace
}  // namespace orvane::root
