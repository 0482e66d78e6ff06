/*
 * Drives the whole marker list page in a real window: rows, selection, deletion, filters,
 * renaming, swiping and the online variant. Markers are stored first, then the page is pushed on a
 * navigator and loads them, and the tests act through its state, its widgets or its tasks. Actions
 * that open a sheet hold the test until they end, so the sheet's user is queued on a timer
 * beforehand. Store, preferences and scene history outlive a test, so what matters is reset. Some
 * tests also save pictures of the window.
 */
#include "user_data/lists/ui/user_marker_list_page.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

#include "common/widgets/controls/search_field_with_history.h"
#include "common/widgets/dialogs/app_navigation.h"
#include "common/widgets/lists/chip_strip.h"
#include "common/widgets/lists/kind_filter_chips.h"
#include "marker_list_fixture.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "user_data/lists/marker_list_prefs.h"
#include "common/widgets/controls/labelled_choice_menu.h"
#include "user_data/lists/ui/marker_filter_panel.h"
#include "user_data/lists/ui/marker_section_list.h"
#include "user_data/lists/ui/rating_filter_row.h"
#include "user_data/scene_history/scene_history.h"
#include <QApplication>
#include <QScrollBar>
#include <QCheckBox>
#include <QMouseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

namespace orvane::user_data {
namespace {

using namespace testing_support;
using nlohmann::json;

// Each test gets its own window and navigator, but the stored markers and preferences are shared
// by the process and have to be cleared.
class UserMarkerListPageTest : public ::testing::Test {
 protected:
  UserMarkerListPageTest() {
    platform::ui::provideScope(navigator_, std::make_shared<platform::ui::Theme>());
    provideEnglish(navigator_);
    window_.resize(420, 720);
    navigator_->resize(420, 720);
    navigator_->push(std::make_unique<platform::ui::PageRoute>(new QWidget, platform::ui::RouteSettings{.name = "home"}));
    window_.show();
    removeAllMarkers();
    // The page remembers sort, tab, distance and filters in the preferences; a value left by an
    // earlier test would change which rows are shown.
    for (const char* key : {kMarkerListSortKey, kMarkerListTabKey, kMarkerListDistanceKey, kMarkerListKindKey,
                            kMarkerListSearchKey, kMarkerListAttributesKey, kMarkerListCategoriesKey,
                            kMarkerListRatingsKey}) {
      platform::Preferences::instance().remove(key);
    }
    // The one-time hint would cover the pictures; its own test clears it.
    platform::Preferences::instance().setBool(kMarkerSwipeHintShownKey, true);
  }

  // Pushes a page and returns it once its rows are loaded. The reference place is 46, 8, where
  // storeNumbered puts its first marker. The route owns the page, so the pointer is good only
  // until that route is closed.
  UserMarkerListPage* open(bool online = false,
                           std::function<QCoro::Task<std::vector<common::OnlineMarker>>(common::GeoBox)> fetch = {}) {
    UserMarkerListState::Services services;
    services.sync = &sync();
    // Metric units, so that the expected texts can say km and m.
    services.imperial = [] { return false; };
    services.fetchOnlineMarkers = std::move(fetch);
    auto* page = new UserMarkerListPage({.referenceLatitude = 46, .referenceLongitude = 8, .online = online}, services);
    navigator_->push(std::make_unique<platform::ui::PageRoute>(page, platform::ui::RouteSettings{.name = kUserMarkerListRoute}));
    // The list widget may not exist right after the push, and the callers use it at once.
    EXPECT_TRUE(orvane::testing::runLoopUntil([page] { return page->isVisible() && page->list() != nullptr; }));
    waitForRows(page->state());
    return page;
  }

  // Stores count markers in a line to the north, 0.01 degrees or about 1.1 km apart. Only Spot 0
  // lies within 1 km of the reference place. The sids start at p10 so that they sort as text in
  // the same order as by number, up to p99.
  static void storeNumbered(int count) {
    std::vector<std::pair<std::string, json>> markers;
    for (int i = 0; i < count; ++i) {
      markers.emplace_back("p" + std::to_string(10 + i),
                           json{{"title", "Spot " + std::to_string(i)}, {"lat", 46 + i * 0.01}, {"lng", 8}});
    }
    storeMarkers(markers);
  }

  // A picture of the window once the page's route has come in.
  void shoot(const char* name) {
    orvane::testing::runLoopUntil([this] {
      const auto pages = navigator_->findChildren<QWidget*>("userMarkerListPage");
      // A page that is still sliding in has its left edge away from x 0, and the picture would
      // catch it halfway.
      return !pages.isEmpty() && pages.back()->isVisible() && pages.back()->mapTo(&window_, QPoint(0, 0)).x() == 0;
    });
    // Widgets made by the last rebuild are shown by queued events.
    for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // The picture goes beside the test program for people to look at; no check depends on it.
    window_.grab().save(QCoreApplication::applicationDirPath() + "/" + name);
  }

  // The shown widget of that name once the queued shows ran.
  QWidget* findShown(const char* name) {
    // Returns null when nothing of that name becomes visible within 300 ms, so checks that
    // something is absent use up that whole time. When several match, the last one found wins,
    // because an old widget can still exist beside its replacement.
    QWidget* found = nullptr;
    orvane::testing::runLoopUntil(
        [&] {
          for (QWidget* widget : navigator_->findChildren<QWidget*>(name)) {
            if (widget->isVisible()) found = widget;
          }
          return found != nullptr;
        },
        std::chrono::milliseconds(300));
    return found;
  }

  QWidget window_;
  platform::ui::Navigator* navigator_ = new platform::ui::Navigator(&window_);
};

TEST_F(UserMarkerListPageTest, RowsSelectionAndTheBulkBar) {
  storeNumbered(12);
  UserMarkerListPage* page = open();
  EXPECT_EQ(page->title()->text(), "Markers");
  EXPECT_EQ(page->subtitle()->text(), "12 markers");
  // Entry 0 is a section header and the rows follow it. With the numbered markers, entry 1 is Spot
  // 0, entry 2 the next header and entry 3 Spot 1.
  ASSERT_EQ(page->list()->headerAt(0), "Within 1 km (1)");
  EXPECT_EQ(page->list()->rowAt(1)->title, "Spot 0");
  EXPECT_TRUE(page->searchBar()->isVisible());
  shoot("marker_list.png");

  page->state().toggleSelected("p10");
  EXPECT_EQ(page->title()->text(), "1 selected");
  // isVisibleTo asks whether the page itself hides the bar, whatever the state of the window
  // around it.
  EXPECT_FALSE(page->searchBar()->isVisibleTo(page));
  EXPECT_TRUE(page->bulkBar()->isVisibleTo(page));
  shoot("marker_list_selecting.png");
  page->state().clearSelection();
  EXPECT_TRUE(page->searchBar()->isVisibleTo(page));
}

TEST_F(UserMarkerListPageTest, DeletingTwoAsksNothingThreeAskFirstAndTenShowProgress) {
  storeNumbered(15);
  UserMarkerListPage* page = open();
  // The pair of iterators picks the first two shown rows. Two markers are below the limit for
  // asking, so the task ends without a sheet: 15 - 2 = 13.
  page->state().selectOnly({page->state().visibleRows()->begin(), page->state().visibleRows()->begin() + 2});
  orvane::testing::runTask(page->deleteSelected());
  EXPECT_EQ(page->state().totalCount(), 13);
  EXPECT_TRUE(page->state().selection().empty());

  page->state().selectOnly({page->state().visibleRows()->begin(), page->state().visibleRows()->begin() + 3});
  bool asked = false;
  // Queued before deleteSelected runs, because that task waits for the sheet's answer and the test
  // could not click afterwards.
  QTimer::singleShot(0, navigator_, [&] {
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return findShown("confirmDeletion") != nullptr; }));
    asked = true;
    QWidget* sheet = findShown("confirmDeletion");
    EXPECT_EQ(sheet->findChild<QLabel*>()->text(), "Delete 3 markers? This cannot be undone.");
    sheet->findChild<QPushButton*>("delete")->click();
  });
  orvane::testing::runTask(page->deleteSelected());
  // Guards against a deletion that went through without the sheet, which the count alone would not
  // show.
  EXPECT_TRUE(asked);
  EXPECT_EQ(page->state().totalCount(), 10);

  page->state().selectOnly(*page->state().visibleRows());
  bool progressShown = false;
  QTimer::singleShot(0, navigator_, [&] {
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return findShown("confirmDeletion") != nullptr; }));
    findShown("confirmDeletion")->findChild<QPushButton*>("delete")->click();
    // Looked for from inside the running deletion, right after the click, since the progress sheet
    // belongs to the work and not to its result.
    progressShown = orvane::testing::runLoopUntil([&] { return findShown("progressSheet") != nullptr; });
  });
  orvane::testing::runTask(page->deleteSelected());
  EXPECT_TRUE(progressShown);
  EXPECT_EQ(page->state().totalCount(), 0);
  // The empty state appears after the list has followed the deletion, so the test waits for it.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return findShown("emptyStateText") != nullptr; }));
  EXPECT_EQ(static_cast<QLabel*>(findShown("emptyStateText"))->text(), "No markers");
  EXPECT_EQ(findShown("emptyStateAction"), nullptr) << "no filters: no clear button";
  shoot("marker_list_empty.png");
}

TEST_F(UserMarkerListPageTest, FiltersThatHideEverythingOfferTheirClearing) {
  storeNumbered(3);
  UserMarkerListPage* page = open();
  // The numbered markers have no icon and count as General, so the camera category hides the three
  // of them.
  page->state().setCategories({IconCategory::camera});
  settle(page->state());
  ASSERT_NE(findShown("resultCountRow"), nullptr);
  // Only the first 24 characters are compared, up to and including the two spaces; the rest of the
  // button's text is left open.
  EXPECT_EQ(static_cast<QPushButton*>(findShown("resultCountRow"))->text().left(24), "Showing 0 of 3 markers  ");
  EXPECT_EQ(findShown("emptyStateAction"), nullptr) << "the count row offers the clearing";
  shoot("marker_list_filtered.png");
  static_cast<QPushButton*>(findShown("resultCountRow"))->click();
  settle(page->state());
  EXPECT_EQ(page->state().visibleRows()->size(), 3U);
}

TEST_F(UserMarkerListPageTest, TheKindChipsScrollInOneRowWithTheirCountsAndThePicturesChipLast) {
  storeNumbered(3);
  UserMarkerListPage* page = open();
  auto* kinds = dynamic_cast<common::KindFilterChips*>(findShown("markerKinds"));
  ASSERT_NE(kinds, nullptr);
  // Four kind chips but five items in the strip: the pictures chip shares the row without being a
  // kind.
  ASSERT_EQ(kinds->chips().size(), 4u);
  EXPECT_TRUE(kinds->chips()[0]->isSelected()) << "all kinds at first";
  EXPECT_EQ(kinds->chips()[0]->countText(), "3");
  EXPECT_EQ(kinds->chips()[1]->countText(), "0");
  const std::vector<QWidget*>& items = kinds->strip()->items();
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items.back()->objectName(), "picturesChip");
  // QRect's right() is the last pixel inside the item, so one more is taken off to get the true
  // gap of 6.
  EXPECT_EQ(items[1]->x() - items[0]->geometry().right() - 1, 6);
  for (QWidget* item : items) EXPECT_EQ(item->y(), items[0]->y()) << "one line, never wrapped";
  shoot("marker_list_kind_chips.png");

  QTest::mouseClick(kinds->chips()[1], Qt::LeftButton);
  settle(page->state());
  EXPECT_EQ(page->state().filters().kind, MarkerKind::camera);
  // The chips are looked up again, because the page may have built new ones for the changed
  // filter.
  auto* again = dynamic_cast<common::KindFilterChips*>(findShown("markerKinds"));
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->chips()[1]->isSelected());
  EXPECT_FALSE(again->chips()[0]->isSelected());
  // The pictures chip sets an attribute filter, separate from the kind chosen above.
  QTest::mouseClick(again->strip()->items().back(), Qt::LeftButton);
  settle(page->state());
  EXPECT_TRUE(page->state().filters().attributes.contains(MarkerAttribute::hasPictures));
}

TEST_F(UserMarkerListPageTest, TheOnlineListHasNoTabsAndAFailedQueryShowsTheEmptyState) {
  // The lambda captures nothing, so the coroutine does not depend on the lambda object staying
  // alive.
  UserMarkerListPage* page = open(true, [](common::GeoBox) -> QCoro::Task<std::vector<common::OnlineMarker>> {
    co_return std::vector<common::OnlineMarker>{};  // what a failed query gives
  });
  EXPECT_EQ(page->title()->text(), "Online Markers");
  EXPECT_EQ(findShown("markerTabs"), nullptr);
  EXPECT_EQ(findShown("onlineMarkers"), nullptr);
  EXPECT_EQ(findShown("markerTags"), nullptr);
  ASSERT_NE(findShown("emptyStateText"), nullptr);
  shoot("online_marker_list_empty.png");
}

TEST_F(UserMarkerListPageTest, RenamingStoresTheNewTitleAndKeepsTheOtherValues) {
  // Stored without a title, to get the untitled label, and with a height that the renaming must
  // leave alone.
  storeMarkers({{"ren1", {{"lat", 46.001}, {"lng", 8.0}, {"height", 12}}}});
  UserMarkerListPage* page = open();
  // A copy, because the renaming reloads the rows and a reference into the old ones could dangle.
  const UserDataListRow row = page->state().visibleRows()->front();
  EXPECT_EQ(row.title, "Untitled marker");
  TextEntryPresenter presenter = [this](const QWidget*, common::SheetBuilder builder) {
    QWidget* dialog = builder();
    // Queued on the dialog before it is pushed; it fires once the loop runs, when the dialog is
    // part of the route.
    QTimer::singleShot(0, dialog, [dialog] {
      auto* entry = dynamic_cast<TextEntryDialog*>(dialog);
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(entry->field()->text(), "") << "an untitled marker starts empty";
      entry->field()->setText("  Old mill ");
      entry->findChild<QPushButton*>("save")->click();
    });
    return navigator_->push(std::make_unique<platform::ui::PageRoute>(dialog, platform::ui::RouteSettings{.name = "rename"}));
  };
  orvane::testing::runTask(page->renameMarker(row, presenter));
  EXPECT_EQ(page->state().visibleRows()->front().title, "Old mill");
  // Reads the record back from the store, not from the page, to show that the title was written
  // trimmed and the height was kept.
  const std::string text =
      readStoredItem(*orvane::testing::runTask(sync().getUserDataStore()), OrvaneUserDataKind::marker, "ren1")->data;
  const auto stored = nlohmann::json::parse(text);
  EXPECT_EQ(stored["title"], "Old mill");
  EXPECT_EQ(stored["height"], 12);
}

// The panel is built by hand on the online page's state, so a change made through the state must
// reach it without any click in the panel.
TEST_F(UserMarkerListPageTest, TheFilterPanelOffersTheListsDistancesAndFollowsTheState) {
  UserMarkerListPage* online = open(true, [](common::GeoBox) -> QCoro::Task<std::vector<common::OnlineMarker>> {
    co_return std::vector<common::OnlineMarker>{};
  });
  MarkerFilterPanel panel(online, online->state(), online);
  auto* menu = panel.findChild<common::ChoiceMenuButton*>("distanceMenu");
  ASSERT_NE(menu, nullptr);
  QStringList offered;
  for (const auto& entry : menu->entries()) offered << entry.text;
  EXPECT_EQ(offered, (QStringList{"1 km", "10 km", "25 km", "50 km", "75 km", "100 km", "150 km"}));
  // The online list starts at its widest distance, the last entry of the menu.
  EXPECT_TRUE(menu->entries().back().checked) << "the online default";
  online->state().setCategories({IconCategory::camera, IconCategory::nature});
  // The panel answers a state change through posted events, so these have to run before its chips
  // are read.
  QCoreApplication::sendPostedEvents();
  const auto chips = panel.findChildren<QPushButton*>("categoryChip");  // the newest last
  ASSERT_FALSE(chips.isEmpty());
  QPushButton* categories = chips.back();
  // The number counts the chosen categories, here camera and nature.
  EXPECT_EQ(categories->text(), "Category 2") << "the panel follows the state";
}

TEST_F(UserMarkerListPageTest, TheRatingSheetAppliesItsCopyOnlyOnApply) {
  storeNumbered(1);
  UserMarkerListPage* page = open();
  // Plays the user of the sheet; it is queued first because openRatingFilterSheet ends only when
  // the sheet closes.
  QTimer::singleShot(0, navigator_, [&] {
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return findShown("ratingFilterSheet") != nullptr; }));
    QWidget* sheet = findShown("ratingFilterSheet");
    const auto rows = sheet->findChildren<QWidget*>("ratingFilterRow");
    ASSERT_EQ(rows.size(), 6);
    auto* value = rows[0]->findChild<QComboBox*>("ratingValue");
    // Entry 0 is "Any" and entry 1 the number 0, so entry 3 stands for 2.
    emit value->activated(3);  // the number 2
    EXPECT_FALSE(page->state().filters().ratings[0].active()) << "nothing applies before Apply";
    sheet->findChild<QPushButton*>("apply")->click();
  });
  orvane::testing::runTask(openRatingFilterSheet(page, page->state()));
  // The operator menu was not touched, so the rating keeps the default operator, at least.
  EXPECT_EQ(page->state().filters().ratings[0], (RatingFilter{2, RatingOperator::atLeast}));
}

// Counts visible labels with exactly this text in the whole application, not just in one page, so
// a second hint is found wherever it is shown.
int shownLabelsWith(const QString& text) {
  int count = 0;
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* label = dynamic_cast<QLabel*>(widget);
    if (label != nullptr && label->isVisible() && label->text() == text) ++count;
  }
  return count;
}

TEST_F(UserMarkerListPageTest, TheSwipeHintShowsOnceOnTheFirstOwnListThatLoadsAMarker) {
  // The fixture marks the hint as shown; this test needs it fresh.
  platform::Preferences::instance().remove(kMarkerSwipeHintShownKey);
  const QString hint = "Swipe left on a marker to edit, rename, share or delete it.";
  open();
  // An empty list must not use up the hint: the key stays unset until a list with a marker has
  // loaded.
  EXPECT_FALSE(platform::Preferences::instance().getBool(kMarkerSwipeHintShownKey).has_value()) << "no markers yet";
  EXPECT_EQ(shownLabelsWith(hint), 0);
  // Closes the empty page, so that the next one loads the markers stored below.
  common::closeSheetOrPop(navigator_->findChildren<QWidget*>("userMarkerListPage").back());

  storeNumbered(2);
  open();
  EXPECT_EQ(platform::Preferences::instance().getBool(kMarkerSwipeHintShownKey), true);
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return shownLabelsWith(hint) == 1; }));
  UserMarkerListPage* again = open();
  // Changing the tab loads the rows again, which gives a wrongly repeated hint one more chance to
  // appear.
  again->state().selectLibraryTab(MarkerTab::recent);
  settle(again->state());
  QCoreApplication::processEvents();
  EXPECT_EQ(shownLabelsWith(hint), 1) << "shown once per installation";
}

TEST_F(UserMarkerListPageTest, RowsShowTheirSortValueOrModifiedTimeAndFollowTheSelection) {
  storeNumbered(3);
  UserMarkerListPage* page = open();
  MarkerListRow* row = page->list()->rowWidgetAt(1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->inputs().title, "Spot 0");
  EXPECT_EQ(row->inputs().subtitle, "General");
  ASSERT_TRUE(row->inputs().distanceBadge);
  // Spot 0 lies exactly on the reference place, so its distance is 0.
  EXPECT_TRUE(row->inputs().distanceBadge->startsWith("0 m"));
  EXPECT_TRUE(row->inputs().bearing) << "the way from the planning place";
  EXPECT_EQ(row->swipeActions().size(), 4U);

  page->state().toggleSelected("p10");
  // Fetched again, because the list may replace its row widgets when the selection changes; the
  // old pointer must not be used.
  row = page->list()->rowWidgetAt(1);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->inputs().selectionMode);
  EXPECT_TRUE(row->inputs().selected);
  EXPECT_TRUE(row->swipeActions().empty()) << "no swiping while selecting";
  // The rows below are built once the page's layout has run.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return page->list()->rowWidgetAt(3) != nullptr; }));
  EXPECT_FALSE(page->list()->rowWidgetAt(3)->inputs().selected);
  page->state().clearSelection();

  struct Case {
    MarkerSort key;
    const char* subtitle;
  };
  // The markers have neither height nor pictures, so those sorts show 0 m and 0 B. Sorting by name
  // adds nothing, as the title already shows the value.
  for (const Case& c : {Case{MarkerSort::height, "General \u00B7 0 m"}, Case{MarkerSort::size, "General \u00B7 0 B"},
                        Case{MarkerSort::name, "General"}}) {
    page->state().setExplicitSort(c.key, SortDirection::ascending);
    settle(page->state());
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return page->list()->rowWidgetAt(1) != nullptr; }));
    EXPECT_EQ(page->list()->rowWidgetAt(1)->inputs().subtitle, c.subtitle);
  }
  // An explicit sort would put its own value in the subtitle, so it is cleared before the recent
  // tab is checked.
  page->state().clearExplicitSort();
  page->state().selectLibraryTab(MarkerTab::recent);
  settle(page->state());
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return page->list()->rowWidgetAt(1) != nullptr; }));
  row = page->list()->rowWidgetAt(1);
  // Only the start is compared, as the time after it depends on when the test runs.
  EXPECT_TRUE(QString::fromStdString(row->inputs().subtitle).startsWith(QString::fromUtf8("General \u00B7 Modified ")))
      << row->inputs().subtitle;
  EXPECT_FALSE(row->inputs().distanceBadge) << "no distance on the recent tab";
}

TEST_F(UserMarkerListPageTest, RowActionsEditInTheEditorAndDeleteAfterAsking) {
  storeNumbered(3);
  UserMarkerListPage* page = open();
  nlohmann::json editorArguments;
  navigator_->routeRegistry().add("MarkerEditorPage", [&](const nlohmann::json& arguments) {
    editorArguments = arguments;
    auto* editor = new QWidget;
    editor->setObjectName("fakeMarkerEditor");
    // The editor closes itself on the next turn of the loop; otherwise the edit action would wait
    // for it without end.
    QTimer::singleShot(0, editor, [editor] { common::closeSheetOrPop(editor); });
    return std::make_unique<platform::ui::PageRoute>(editor, platform::ui::RouteSettings{.name = "MarkerEditorPage"});
  });
  // Drops steps of earlier tests, so that the next undo found below is this test's deletion.
  sceneHistory().reset();
  // Copied, because it is used again after the edit and the cancelled deletion, when the list may
  // hold new rows.
  const UserDataListRow first = *page->list()->rowAt(1);
  orvane::testing::runTask(page->runMarkerRowAction(first, MarkerRowAction::edit));
  EXPECT_EQ(editorArguments["sid"], first.sid);
  ASSERT_TRUE(editorArguments["record"].is_object());
  EXPECT_EQ(editorArguments["record"]["title"], "Spot 0");

  // Cancelled: nothing goes.
  QTimer::singleShot(0, navigator_, [&] {
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return findShown("confirmDeletion") != nullptr; }));
    findShown("confirmDeletion")->findChild<QPushButton*>("cancel")->click();
  });
  orvane::testing::runTask(page->runMarkerRowAction(first, MarkerRowAction::remove));
  // The action ends normally on Cancel, so only the unchanged count shows that nothing was
  // deleted.
  EXPECT_EQ(page->state().totalCount(), 3);

  QString asked;
  QTimer::singleShot(0, navigator_, [&] {
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return findShown("confirmDeletion") != nullptr; }));
    QWidget* sheet = findShown("confirmDeletion");
    asked = sheet->findChild<QLabel*>()->text();
    sheet->findChild<QPushButton*>("delete")->click();
  });
  orvane::testing::runTask(page->runMarkerRowAction(first, MarkerRowAction::remove));
  // A single marker is named in the question, in curly quotes, where the bulk deletion gives a
  // number.
  EXPECT_EQ(asked, QString::fromUtf8("\u201CSpot 0\u201D will be deleted."));
  EXPECT_EQ(page->state().totalCount(), 2);
  // The section of Spot 0 went with its only row, so entry 1 is now the first row of the next
  // section.
  EXPECT_EQ(page->list()->rowAt(1)->title, "Spot 1");

  // The deletion is a step of the scene history: undoing it brings the marker back.
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [] { return sceneHistory().nextUndo() == std::optional(SceneChangeKind::deleteMarker); }));
  orvane::testing::runTask(sceneHistory().undo());
  // The undo writes to the store, and the page takes the marker up again through its own reload.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return page->state().totalCount() == 3; }));
  EXPECT_EQ(page->list()->rowAt(1)->title, "Spot 0");
}

// A leftward drag of 200 px over the row's line, slow at the end.
void dragOpen(MarkerListRow* row, platform::ui::ManualAnimationClock& clock) {
  QWidget* target = row->swipe()->content();
  QPointF at(300, 20);
  const auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
    // The position is kept relative to the swipe strip, which stays still. The content moves with
    // the drag, so positions based on it would shift with each move.
    const QPointF global = row->swipe()->mapToGlobal(at);
    QMouseEvent event(type, target->mapFromGlobal(global), global,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  };
  send(QEvent::MouseButtonPress, Qt::LeftButton);
  // Ten moves of 20 px, one every 16 ms, take the pointer from x 300 to x 100.
  for (int i = 0; i < 10; ++i) {
    clock.advance(std::chrono::milliseconds(16));
    at += QPointF(-20, 0);
    send(QEvent::MouseMove, Qt::LeftButton);
  }
  // The pause and a last move on the spot bring the speed down, so that the distance and not a
  // fling decides whether the row opens.
  clock.advance(std::chrono::milliseconds(200));
  send(QEvent::MouseMove, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, Qt::NoButton);
}

TEST_F(UserMarkerListPageTest, OneRowIsOpenAtATime) {
  // Animations advance only when the test moves this clock, so the drags do not depend on the
  // machine's speed.
  platform::ui::ManualAnimationClock clock;
  storeNumbered(3);
  UserMarkerListPage* page = open();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    return page->list()->rowWidgetAt(3) != nullptr && page->list()->rowWidgetAt(3)->isVisible();
  }));
  // Entry 2 is a section header, so the second row with a swipe strip is entry 3.
  MarkerListRow* first = page->list()->rowWidgetAt(1);
  MarkerListRow* second = page->list()->rowWidgetAt(3);
  // The strip's width follows the row's: wait until both rows are laid out.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return first->swipe()->width() > 0 && second->swipe()->width() > 0; }));
  dragOpen(first, clock);
  EXPECT_TRUE(first->swipe()->isOpen());
  // This drag also moves the clock on by 360 ms, which lets the first row finish closing.
  dragOpen(second, clock);
  EXPECT_TRUE(second->swipe()->isOpen());
  EXPECT_FALSE(first->swipe()->isOpen()) << "opening one row closes the other";
}

TEST_F(UserMarkerListPageTest, ScrollingTheListClosesTheOpenRow) {
  platform::ui::ManualAnimationClock clock;
  // Forty markers are far more than the window can show, so the list has room to scroll.
  storeNumbered(40);
  UserMarkerListPage* page = open();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    MarkerListRow* row = page->list()->rowWidgetAt(1);
    // A drag on a row without a width could not open it, so the layout has to have run.
    return row != nullptr && row->isVisible() && row->swipe()->width() > 0;
  }));
  MarkerListRow* row = page->list()->rowWidgetAt(1);
  dragOpen(row, clock);
  ASSERT_TRUE(row->swipe()->isOpen());
  QScrollBar* bar = page->list()->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 10);
  bar->setValue(10);
  // Scrolling starts an animated closing, not a jump: the row is still sliding until the clock has
  // run the animation out.
  EXPECT_TRUE(row->swipe()->isSliding()) << "closing";
  clock.settle();
  EXPECT_FALSE(row->swipe()->isOpen());
}

TEST_F(UserMarkerListPageTest, ASwipedRowShowsItsActions) {
  // A mix of rows for the picture: a title too long for one line, a marker with a picture, one
  // without a title, and several sections up to about 22 km away.
  storeMarkers({{"s1", {{"title", "Seceda ridge"}, {"lat", 46.0}, {"lng", 8.0}, {"icon", 100}}},
                {"s2", {{"title", "Camera spot above the lake at the old boathouse, facing the north face"},
                        {"lat", 46.02}, {"lng", 8.0}, {"icon", 216}, {"pictures", {"p.jpg"}}}},
                {"s3", {{"title", "Clock tower"}, {"lat", 46.03}, {"lng", 8.01}, {"icon", 308}}},
                {"s4", {{"title", "Larch wood"}, {"lat", 46.05}, {"lng", 8.0}, {"icon", 402}}},
                {"s5", {{"lat", 46.07}, {"lng", 8.02}, {"icon", 5}}},
                {"s6", {{"title", "Hut"}, {"lat", 46.2}, {"lng", 8.0}, {"icon", 210}}}});
  UserMarkerListPage* page = open();
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    return page->list()->rowWidgetAt(1) != nullptr && page->list()->rowWidgetAt(1)->isVisible();
  }));
  MarkerListRow* row = page->list()->rowWidgetAt(1);
  // Opened directly instead of by a drag, since only the look of the open row matters here.
  row->swipe()->setOpen(true);
  EXPECT_TRUE(row->swipe()->actionButtons().front()->isVisible());
  shoot("marker_list_swipe_open.png");
}

}  // namespace
}  // namespace orvane::user_data
