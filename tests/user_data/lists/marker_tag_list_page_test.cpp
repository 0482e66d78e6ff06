/*
 * Tests the tag counts behind the marker tag page, then the page itself inside a navigator. Rows
 * go in as plain data; the page counts their tags, and typing, sorting and eye clicks change what
 * it shows. Those changes arrive through the event loop, so the tests wait for a condition before
 * they read the result. Hidden tags live outside the page, as a shared value and a stored
 * preference, which the fixture clears before each test.
 */
#include "user_data/lists/ui/marker_tag_list_page.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "common/markers/hidden_marker_tags.h"
#include "common/widgets/controls/labelled_choice_menu.h"
#include "common/widgets/controls/search_field_with_history.h"
#include "common/widgets/lists/chip_strip.h"
#include "marker_list_fixture.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "user_data/lists/ui/marker_tag_row.h"

namespace orvane::user_data {
namespace {

using namespace testing_support;

UserDataListRow tagged(std::vector<std::string> tags) {
  UserDataListRow row;
  row.tags = std::move(tags);
  return row;
}

// Joins tag and count, as in "cherry:3", so one comparison covers order, spelling and number.
std::vector<std::string> tagsOf(const std::vector<MarkerTagCount>& entries) {
  std::vector<std::string> tags;
  for (const auto& entry : entries) tags.push_back(entry.tag + ":" + std::to_string(entry.count));
  return tags;
}

TEST(MarkerTagCountsTest, CountsSearchAndBothSorts) {
  const std::vector<UserDataListRow> rows = {tagged({"cherry", "Beach"}), tagged({"apple"}), tagged({"Banana", "beach"}),
                                             tagged({"maybe", "cherry"}), tagged({}), tagged({"cherry"})};
  // Spellings that differ in case are counted apart, but sorting ignores case: "Banana" comes
  // before "beach", and "Beach" goes ahead of "beach" when they tie. The row without tags adds
  // nothing.
  EXPECT_EQ(tagsOf(markerTagCounts(rows, "", TagSort::name)),
            (std::vector<std::string>{"apple:1", "Banana:1", "Beach:1", "beach:1", "cherry:3", "maybe:1"}));
  // The search text is trimmed, ignores case and matches inside a tag, so "  Be " also finds
  // "maybe".
  EXPECT_EQ(tagsOf(markerTagCounts(rows, "  Be ", TagSort::name)),
            (std::vector<std::string>{"Beach:1", "beach:1", "maybe:1"}));
  // Only the front is checked, since the other five tags all have a count of 1 and tie.
  EXPECT_EQ(tagsOf(markerTagCounts(rows, "", TagSort::count)).front(), "cherry:3");
  EXPECT_TRUE(markerTagCounts(rows, "zzz", TagSort::name).empty());
  EXPECT_TRUE(markerTagCounts({tagged({})}, "", TagSort::name).empty());
}

class MarkerTagListPageTest : public ::testing::Test {
 protected:
  MarkerTagListPageTest() {
    platform::ui::provideScope(navigator_, std::make_shared<platform::ui::Theme>());
    provideEnglish(navigator_);
    window_.resize(420, 640);
    navigator_->resize(420, 640);
    window_.show();
    // Both the stored preference and the value in memory outlive a single test. Clearing only one
    // would let a tag hidden by an earlier test show up in the other.
    platform::Preferences::instance().remove(common::kHiddenMarkerTagsPref);
    common::hiddenMarkerTags().setValue({});
  }

  MarkerTagListPage* open(std::vector<UserDataListRow> rows) {
    auto* page = new MarkerTagListPage(46, 8, std::move(rows));
    navigator_->push(std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = kMarkerTagListRoute}));
    // The page is usable only once it is visible and has its search field. EXPECT is used because
    // ASSERT needs a function returning void, so a timeout is reported but the page is still
    // returned.
    EXPECT_TRUE(orvane::testing::runLoopUntil([page] { return page->isVisible() && page->searchField() != nullptr; }));
    return page;
  }

  // The shown rows, once the queued shows of a rebuild ran.
  std::vector<MarkerTagRow*> rowsOf(MarkerTagListPage* page, std::size_t expected) {
    std::vector<MarkerTagRow*> rows;
    // Each try collects the visible rows from scratch, so rows from before a rebuild don't add up.
    // On a timeout the last try's rows are returned, whatever their number, which is why callers
    // check the size themselves.
    orvane::testing::runLoopUntil([&] {
      rows.clear();
      for (QWidget* widget : page->findChildren<QWidget*>()) {
        if (auto* row = dynamic_cast<MarkerTagRow*>(widget); row != nullptr && row->isVisible()) rows.push_back(row);
      }
      return rows.size() == expected;
    });
    return rows;
  }

  QWidget window_;
  // Its initializer uses the window as parent, so the window has to be declared first; the window
  // also deletes it.
  platform::ui::Navigator* navigator_ = new platform::ui::Navigator(&window_);
};

TEST_F(MarkerTagListPageTest, TitleSearchAndTheEmptyState) {
  MarkerTagListPage* page = open({tagged({"Beach"}), tagged({"beach", "maybe"}), tagged({"apple"})});
  // Four distinct tags over three markers, as "Beach" and "beach" count separately.
  EXPECT_EQ(page->findChild<QLabel*>("tagListTitle")->text(), "Tags (4)");
  EXPECT_EQ(rowsOf(page, 4).size(), 4U);
  // The sort menu sits in the page's chip strip, made anew with each choice.
  ASSERT_NE(page->toolbar(), nullptr);
  ASSERT_EQ(page->toolbar()->items().size(), 1u);
  EXPECT_EQ(page->toolbar()->items()[0], page->sortButton());
  // Choosing an entry replaces the button, so this old pointer is only compared, never followed;
  // later calls fetch the current button again.
  const QAbstractButton* before = page->sortButton();
  page->sortButton()->chooseEntry(1);
  ASSERT_TRUE(orvane::testing::runLoopUntil([page, before] { return page->sortButton() != before; }));
  ASSERT_EQ(page->toolbar()->items().size(), 1u);
  EXPECT_EQ(page->toolbar()->items()[0], page->sortButton());
  EXPECT_TRUE(page->sortButton()->entries()[1].checked);
  window_.grab().save(QCoreApplication::applicationDirPath() + "/marker_tag_list.png");
  QTest::keyClicks(page->searchField()->field(), "zzz");
  ASSERT_TRUE(orvane::testing::runLoopUntil([page] { return page->shownEntries().empty(); }));
  // The title counts the tags that pass the search, not all those on the markers.
  EXPECT_EQ(page->findChild<QLabel*>("tagListTitle")->text(), "Tags (0)");
  EXPECT_TRUE(orvane::testing::runLoopUntil([page] {
    auto* empty = page->findChild<QLabel*>("emptyStateText");
    return empty != nullptr && empty->isVisible() && empty->text() == "No tags";
  }));
  window_.grab().save(QCoreApplication::applicationDirPath() + "/marker_tag_list_empty.png");
  page->searchField()->field()->clear();
  QTest::keyClicks(page->searchField()->field(), " Be ");
  // "Beach", "beach" and "maybe" match; "apple" drops out. Clearing the field alone would give
  // four entries, so waiting for three proves the new text was applied.
  ASSERT_TRUE(orvane::testing::runLoopUntil([page] { return page->shownEntries().size() == 3; }));
}

TEST_F(MarkerTagListPageTest, TheEyeHidesAndShowsATagAndWritesOnlyChanges) {
  MarkerTagListPage* page = open({tagged({"Beach"}), tagged({"Cliff"})});
  auto rows = rowsOf(page, 2);
  ASSERT_EQ(rows.size(), 2U);
  rows[0]->eyeButton()->click();
  ASSERT_TRUE(orvane::testing::runLoopUntil([] { return common::hiddenMarkerTags().value().contains("Beach"); }));
  // Read straight after the value changed, with no further wait, so the preference must be written
  // by then. It holds a JSON array.
  EXPECT_EQ(platform::Preferences::instance().getString(common::kHiddenMarkerTagsPref), R"(["Beach"])");
  // Hiding again changes nothing and writes nothing.
  platform::Preferences::instance().setString(common::kHiddenMarkerTagsPref, "untouched");
  orvane::testing::runTask(common::setMarkerTagHidden("Beach", true));
  orvane::testing::runTask(common::setMarkerTagHidden("Nowhere", false));
  EXPECT_EQ(platform::Preferences::instance().getString(common::kHiddenMarkerTagsPref), "untouched");
  // The set in memory goes from Beach to Beach and Gone, then to Gone alone. The stored text is no
  // JSON list at this point, so the result has to come from the value in memory.
  orvane::testing::runTask(common::setMarkerTagHidden("Gone", true));
  orvane::testing::runTask(common::setMarkerTagHidden("Beach", false));
  EXPECT_EQ(platform::Preferences::instance().getString(common::kHiddenMarkerTagsPref), R"(["Gone"])")
      << "a tag no marker carries stays hidden";
}

}  // namespace
}  // namespace orvane::user_data
