// The home menu's Tracks tile opens the user's Tracks list, whose rows show,
// hide, delete and open tracks.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDateTime>
#include <QLabel>
#include <QTest>

#include <nlohmann/json.hpp>

#include "home/menu/ui/home_menu.h"
#include "home/menu/ui/home_menu_library_row.h"
#include "home/menu/ui/home_menu_tiles.h"
#include "home/page/home_page.h"
#include "home/page/map_presentation.h"
#include "home/rail/glass_rail_button.h"
#include "home/rail/home_menu_button.h"
#include "home/shell/ui/home_side_split.h"
#include "map/selection/ui/tracks/user_track_list_page.h"
#include "common/widgets/controls/themed_text.h"
#include "common/widgets/lists/bottom_action_bar.h"
#include "common/widgets/lists/filter_summary_bar.h"
#include "common/widgets/lists/option_menu_chip.h"
#include "common/widgets/lists/sectioned_list_view.h"
#include "common/widgets/lists/sort_menu_button.h"
#include "map/selection/ui/tracks/track_list_row.h"
#include "map/regions/ui/action_text_button.h"
#include "map/selection/ui/tracks/track_times_dialog.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/add_track_button.h"
#include "user_data/tracks/recording/track_recorder.h"
#include "user_data/tracks/track_index.h"

namespace orvane::home {
namespace {

using nlohmann::json;
using orvane::testing::runLoopUntil;
using orvane::testing::runTask;

// Drives the started app through its widgets. Tests write tracks with storeTrack, load the index
// and only then call openTracks, which clicks its way from the home page to the list. Saves,
// dialogs and page changes finish later than the click that starts them, so results are awaited
// with settle and runLoopUntil instead of being read at once.
class TrackListPathTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    // Set before the base SetUp runs, so that the consent is already stored when the privacy gate
    // comes up and homePage() finds the home page behind it.
    platform::Preferences::instance().setBool(root::kPrivacyAcceptedKey, true);
    orvane::testing::AppStartTest::SetUp();
    // The tests count rows and tracks exactly, so each has to begin with none stored.
    clearTracks();
    settle();
  }
  void TearDown() override {
    // Deletes while what the base class set up is still there.
    clearTracks();
    orvane::testing::AppStartTest::TearDown();
  }
  static void clearTracks() {
    user_data::TrackIndex& index = user_data::trackIndex();
    runTask(index.load());
    // Walks over a copy, because each deletion changes the index's own list. The load before it
    // brings in tracks that were stored but not yet read by the index.
    for (const user_data::Track& track : std::vector<user_data::Track>(index.tracks())) {
      runTask(index.deleteTrack(track.id));
    }
  }
  // Saves a track document under `sid` directly through the sync service, past the index, so the
  // caller has to load the index to see it. Of the time modes the tests use, 0 gives a track with
  // a start, 1 one whose start is asked for on opening, and 2 one without a start.
  static void storeTrack(const std::string& sid, const std::string& title, int timeMode, bool visible, bool readOnly,
                         std::int64_t startMs = 1'700'000'000'000) {
    json samples = json::array();
    // Three samples, at 46.00, 46.01 and 46.02 with the second value fixed at 7.0. The document's
    // "n" states the same count, so the two have to change together.
    for (int i = 0; i < 3; ++i) samples.push_back(json::array({46.0 + i * 0.01, 7.0, 0, nullptr, nullptr, nullptr, nullptr}));
    // "oe" lies 1,800,000 ms, half an hour, after "os". Both are written for every time mode, even
    // where the list then treats the track as having no start.
    json document = {{"t", title}, {"s", samples}, {"os", startMs}, {"oe", startMs + 1'800'000},
                     {"k", 2}, {"tm", timeMode}, {"n", 3}, {"src", "walks.gpx"}};
    // Both flags are written only when true; a missing key stands for false.
    if (visible) document["vis"] = true;
    if (readOnly) document["ro"] = true;
    runTask(user_data::userDataSyncService().saveUserDataItem(document.dump(), user_data::OrvaneUserDataKind::track,
                                                              sid));
  }
  // Looks through the routes for the side split whose map side is a privacy gate and returns the
  // gate's content. The result is null if there is no such route, or if the gate holds something
  // other than the home page.
  HomePage* homePage() const {
    for (platform::ui::Route* route : root->navigator().routes()) {
      auto* split = dynamic_cast<HomeSideSplit*>(route->page());
      if (split == nullptr) continue;
      if (auto* gate = dynamic_cast<root::PrivacyGate*>(split->map())) return dynamic_cast<HomePage*>(gate->content());
    }
    return nullptr;
  }
  // The home menu's Tracks tile, tapped; the list page once it is shown.
  // A recording cut off by the end of the app is offered when the list
  // opens; Keep makes it a track, Discard drops it.
  void answerRecovery(bool keep);
  // Goes from the rail's menu button to the home menu, its library row and the Tracks tile. It
  // returns null as soon as a step does not find its widget, so callers have to check the result
  // before using it.
  map::UserTrackListPage* openTracks() {
    HomePage* home = homePage();
    if (home == nullptr) return nullptr;
    QTest::mouseClick(home->mapPresentation()->menuButton()->button(), Qt::LeftButton);
    settle();
    auto* menu = dynamic_cast<HomeMenu*>(currentPage());
    if (menu == nullptr) return nullptr;
    // The row has no meta-object of its own: it is told apart by type.
    HomeMenuLibraryRow* library = nullptr;
    for (QWidget* widget : menu->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<HomeMenuLibraryRow*>(widget)) library = found;
    }
    if (library == nullptr) return nullptr;
    // Tiles are picked by position: Tracks is the third, so a new order of the tiles has to be
    // followed here.
    QAbstractButton* tap = library->tiles()[2]->tapArea();
    QTest::mouseClick(tap, Qt::LeftButton, {}, tap->rect().center());
    map::UserTrackListPage* page = nullptr;
    // The outcome of the wait is not looked at: if the page never turns up, `page` is still null
    // and the caller's assertion reports it.
    runLoopUntil([&] {
      settle();
      page = view->findChild<map::UserTrackListPage*>();
      return page != nullptr && page->isVisible();
    });
    settle();
    return page;
  }
};

TEST_F(TrackListPathTest, TheTracksTileShowsTheEmptyList) {
  map::UserTrackListPage* page = openTracks();
  ASSERT_NE(page, nullptr) << "the Tracks tile opens the list";
  // Finding the widget does not tell whether it is in front; the name of the current route does.
  EXPECT_EQ(root->navigator().currentRoute()->name(), "UserTrackListPage");
  // The title is null whenever the page shows something other than the empty state, so the pointer
  // is checked before its text.
  ASSERT_NE(page->emptyTitle(), nullptr);
  EXPECT_EQ(page->emptyTitle()->text(), "No tracks yet");
  EXPECT_TRUE(page->rows().empty());
  snapshot("track_list_empty");
}

// While an import started from the page runs, its body is a progress
// indicator and the add button is off; the list comes back when it ends.
TEST_F(TrackListPathTest, AnImportUnderWayShowsItsProgressInPlaceOfTheList) {
  map::UserTrackListPage* page = openTracks();
  ASSERT_NE(page, nullptr);
  // Sets the busy state on the button itself, so no file has to be imported. The page follows the
  // button.
  page->addButton()->setBusy(true);
  settle();
  EXPECT_TRUE(page->busy());
  EXPECT_FALSE(page->addButton()->isEnabled());
  auto* spinner = page->findChild<QWidget*>("trackListBusy");
  ASSERT_NE(spinner, nullptr);
  EXPECT_TRUE(spinner->isVisible());
  EXPECT_EQ(page->emptyTitle(), nullptr) << "no empty state while importing";
  snapshot("track_list_importing");
  page->addButton()->setBusy(false);
  settle();
  // Looked up by name again, since the earlier pointer may belong to a widget that is gone by now.
  EXPECT_EQ(page->findChild<QWidget*>("trackListBusy"), nullptr);
  ASSERT_NE(page->emptyTitle(), nullptr);
  EXPECT_EQ(page->emptyTitle()->text(), "No tracks yet");
}

// One track for each time mode: a visible one, a hidden one and a read-only one. The steps build
// on each other: the second track is shown, opened and dismissed, kept, and finally deleted.
// Opening the read-only track comes last because it closes the list.
TEST_F(TrackListPathTest, RowsShowHideDeleteAndOpenTracks) {
  storeTrack("tracklist0001", "Morning ridge walk along the eastern crest of the valley", 0, true, false);
  storeTrack("tracklist0002", "Ferry crossing", 1, false, false);
  storeTrack("tracklist0003", "Club glider route", 2, false, true);
  runTask(user_data::trackIndex().load());
  map::UserTrackListPage* page = openTracks();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->rows().size(), 3u);
  EXPECT_EQ(page->emptyTitle(), nullptr);
  snapshot("track_list_rows");

  // Finds the row anew for each use, because a change in the index may replace the rows and leave
  // an older pointer dangling. Null means that the track has no row.
  const auto rowOf = [&](const std::string& id) -> map::TrackListRow* {
    for (map::TrackListRow* row : page->rows()) {
      if (row->track().id == id) return row;
    }
    return nullptr;
  };
  // The eye shows a hidden track.
  ASSERT_NE(rowOf("tracklist0002"), nullptr);
  QTest::mouseClick(rowOf("tracklist0002")->eyeButton(), Qt::LeftButton);
  // The click only starts the change, so the index is polled until it has arrived there.
  ASSERT_TRUE(runLoopUntil([&] { return user_data::trackIndex().findTrack("tracklist0002")->visible; }));
  settle();
  ASSERT_NE(rowOf("tracklist0002"), nullptr);
  // The tooltip names what the next click does, so a visible track offers to hide.
  EXPECT_EQ(rowOf("tracklist0002")->eyeButton()->toolTip(), "Hide on map and viewfinder");

  // A track without a start asks for one first; dismissing that leaves the
  // list open and the track as it was.
  map::TrackListRow* unplaced = rowOf("tracklist0002");
  // Clicks the row itself, which opens the track, and not its eye button, which only switches the
  // visibility.
  QTest::mouseClick(unplaced, Qt::LeftButton, {}, QPoint(unplaced->width() / 2, unplaced->height() / 2));
  map::TrackTimesDialog* dialog = nullptr;
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    // Searches the whole view, not just the page, and tells the dialog by its type. A hidden one
    // does not count.
    for (QWidget* widget : view->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<map::TrackTimesDialog*>(widget); found && found->isVisible()) dialog = found;
    }
    return dialog != nullptr;
  })) << "the times dialog asks the start";
  snapshot("track_list_start_time_dialog");
  QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton, {}, dialog->cancelButton()->rect().center());
  settle();
  EXPECT_EQ(root->navigator().currentRoute()->name(), "UserTrackListPage");
  // Still visible from the eye click, and without a chosen start: cancelling wrote nothing.
  EXPECT_TRUE(user_data::trackIndex().findTrack("tracklist0002")->visible);
  EXPECT_FALSE(user_data::trackIndex().findTrack("tracklist0002")->overrideStart);

  // Delete, from the row's swipe actions, asks first; Cancel keeps the track.
  auto actions = rowOf("tracklist0002")->swipeActions();
  // Delete is taken by position, as the second action, so the count is checked before indexing.
  ASSERT_EQ(actions.size(), 2u);
  // Calls the action directly, without acting out the swipe.
  actions[1].callback();
  QAbstractButton* cancel = nullptr;
  QAbstractButton* confirm = nullptr;
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    // The buttons are told apart by their visible text, so this depends on the English labels.
    // Both have to be on screen before the wait ends.
    for (QAbstractButton* button : view->findChildren<QAbstractButton*>()) {
      if (!button->isVisible()) continue;
      if (button->text() == "Cancel") cancel = button;
      if (button->text() == "Delete") confirm = button;
    }
    return cancel != nullptr && confirm != nullptr;
  })) << "the delete confirmation shows";
  bool titled = false;
  for (QLabel* label : view->findChildren<QLabel*>()) {
    if (label->isVisible() && label->text() == "Delete track?") titled = true;
  }
  EXPECT_TRUE(titled);
  snapshot("track_list_delete_confirmation");
  QTest::mouseClick(cancel, Qt::LeftButton);
  settle();
  EXPECT_TRUE(user_data::trackIndex().findTrack("tracklist0002"));
  // Taken from the current row again, as the row may have been replaced since the first dialog.
  actions = rowOf("tracklist0002")->swipeActions();
  actions[1].callback();
  // Without this reset the pointer left from the first dialog would end the wait at once, before
  // the second dialog is up.
  confirm = nullptr;
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    for (QAbstractButton* button : view->findChildren<QAbstractButton*>()) {
      if (button->isVisible() && button->text() == "Delete") confirm = button;
    }
    return confirm != nullptr;
  }));
  QTest::mouseClick(confirm, Qt::LeftButton);
  ASSERT_TRUE(runLoopUntil([&] { return !user_data::trackIndex().findTrack("tracklist0002"); }));
  settle();
  // Three tracks were stored and one was deleted.
  EXPECT_EQ(page->rows().size(), 2u);

  // A read-only track without a start opens without asking: the list closes
  // and the track is shown.
  map::TrackListRow* readOnly = rowOf("tracklist0003");
  ASSERT_NE(readOnly, nullptr);
  readOnly->resize(readOnly->width(), readOnly->height());
  QTest::mouseClick(readOnly, Qt::LeftButton, {}, QPoint(readOnly->width() / 2, readOnly->height() / 2));
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return root->navigator().currentRoute()->name() != "UserTrackListPage";
  })) << "the list closes";
  // It was stored hidden, so being visible now is the result of opening it.
  EXPECT_TRUE(user_data::trackIndex().findTrack("tracklist0003")->visible);
}

// Takes the other way out of the dialog that the previous test cancels. The times it proposes are
// accepted unchanged.
TEST_F(TrackListPathTest, AnUnplacedTrackOpensAtTheStartChosenForIt) {
  storeTrack("tracklist0004", "Ferry crossing", 1, false, false);
  runTask(user_data::trackIndex().load());
  map::UserTrackListPage* page = openTracks();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->rows().size(), 1u);
  map::TrackListRow* row = page->rows().front();
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() / 2, row->height() / 2));
  // Waits for a visible widget of the given type and returns it, or null if the wait ends without
  // one. The argument only tells the compiler the type: callers pass a null pointer, and it is
  // never dereferenced.
  const auto shownPanel = [this]<typename Panel>(Panel*) -> Panel* {
    Panel* found = nullptr;
    runLoopUntil([&] {
      settle();
      for (QWidget* widget : view->findChildren<QWidget*>()) {
        if (auto* panel = dynamic_cast<Panel*>(widget); panel && panel->isVisible()) found = panel;
      }
      return found != nullptr;
    });
    return found;
  };
  auto* dialog = shownPanel(static_cast<map::TrackTimesDialog*>(nullptr));
  ASSERT_NE(dialog, nullptr) << "the times dialog asks the start and end";
  QTest::mouseClick(dialog->openButton(), Qt::LeftButton, {}, dialog->openButton()->rect().center());
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return root->navigator().currentRoute()->name() != "UserTrackListPage";
  })) << "the list closes once the track is placed";
  const auto placed = user_data::trackIndex().findTrack("tracklist0004");
  ASSERT_TRUE(placed);
  // Accepting sets the override that cancelling leaves unset, and the track, stored hidden,
  // becomes visible.
  EXPECT_TRUE(placed->overrideStart);
  EXPECT_TRUE(placed->visible);
}

// The stored choices have to be in place before the list opens, since the test expects the page to
// come up with them. Later steps reuse the same page, so each one undoes the filter or search of
// the one before.
TEST_F(TrackListPathTest, TheListSortsFiltersAndSearchesAndKeepsTheChoices) {
  platform::Preferences& prefs = platform::Preferences::instance();
  prefs.setString("user_data_track_list_sort_v2", "name");
  prefs.setString("user_data_track_list_sort_dir_v2", "ascending");
  prefs.setString("user_data_track_list_visibility", "visible");  // no member: stays at all
  storeTrack("tracklist0011", "Ridge walk", 0, true, false);
  storeTrack("tracklist0012", "Ferry crossing", 1, false, false);
  storeTrack("tracklist0013", "Alpine glider route", 2, false, false);
  runTask(user_data::trackIndex().load());
  map::UserTrackListPage* page = openTracks();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->choices().sortKey, user_data::TrackSortKey::name);
  // A stored value that cannot be read falls back on its own, while the sort key stored beside it
  // still takes effect.
  EXPECT_EQ(page->choices().visibilityFilter, user_data::TrackVisibilityFilter::all);
  // Titles of the tracks left after filtering, in the order the list shows them.
  const auto titles = [&] {
    std::vector<std::string> shown;
    for (const user_data::Track* track : page->displayed()) shown.push_back(track->title);
    return shown;
  };
  // The exact reverse of the order in which they were stored, so the order of storing cannot pass
  // for sorting.
  EXPECT_EQ(titles(), (std::vector<std::string>{"Alpine glider route", "Ferry crossing", "Ridge walk"}));
  auto* sort = page->findChild<common::SortMenuButton*>("sortMenuButton");
  ASSERT_NE(sort, nullptr);
  EXPECT_EQ(sort->toolTip(), "Sort: Name \u2191");
  snapshot("track_list_sorted_by_name");

  // A search in capitals with spaces around finds the track; the summary bar counts it.
  page->searchFor("  FERRY ");
  settle();
  EXPECT_EQ(titles(), std::vector<std::string>{"Ferry crossing"});
  // Stored without the outer spaces but still in capitals: case is ignored when matching, not
  // removed from the text.
  EXPECT_EQ(prefs.getString("user_data_track_list_search"), "FERRY");
  auto* summary = page->findChild<common::FilterSummaryBar*>("filterSummaryBar");
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->text()->text(), "Showing 1 of 3 tracks");

  page->searchFor("nothing like this");
  settle();
  ASSERT_NE(page->emptyTitle(), nullptr);
  // A different text from the "No tracks yet" of a list that has no tracks at all.
  EXPECT_EQ(page->emptyTitle()->text(), "No matching tracks");
  snapshot("track_list_search_no_match");

  // Tapping the summary bar clears the search and every filter.
  summary = page->findChild<common::FilterSummaryBar*>("filterSummaryBar");
  ASSERT_NE(summary, nullptr);
  QTest::mouseClick(summary, Qt::LeftButton, {}, summary->rect().center());
  settle();
  EXPECT_EQ(page->displayed().size(), 3u);
  EXPECT_EQ(prefs.getString("user_data_track_list_search"), "");

  // A kind filter alone narrows the list without the summary bar.
  page->chooseKind(user_data::TrackKindFilter::trail);
  settle();
  EXPECT_EQ(page->displayed().size(), 3u) << "every stored track is a trail";
  // No stored track is of this kind, so the list becomes empty through the filter alone.
  page->chooseKind(user_data::TrackKindFilter::rocket);
  settle();
  EXPECT_TRUE(page->displayed().empty());
  EXPECT_EQ(page->findChild<common::FilterSummaryBar*>("filterSummaryBar"), nullptr);
  EXPECT_EQ(prefs.getString("user_data_track_list_kind"), "rocket");
  EXPECT_EQ(prefs.getString("user_data_track_list_visibility"), "all") << "the six keys are written together";

  // The filter sheet's chips follow the page while it stays open.
  page->chooseKind(user_data::TrackKindFilter::all);
  page->openFilters();
  common::OptionMenuChip* visibility = nullptr;
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    // The chips share one object name, so the start of the tooltip picks out the right one.
    for (auto* chip : view->findChildren<common::OptionMenuChip*>("optionMenuChip")) {
      if (chip->isVisible() && chip->toolTip().startsWith("Visibility")) visibility = chip;
    }
    return visibility != nullptr;
  }));
  EXPECT_FALSE(visibility->highlighted());
  page->chooseVisibility(user_data::TrackVisibilityFilter::shown);
  // Forgets the chip found before, as it would end the wait at once even if it was replaced or
  // still shows the old choice.
  visibility = nullptr;
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    for (auto* chip : view->findChildren<common::OptionMenuChip*>("optionMenuChip")) {
      if (chip->isVisible() && chip->toolTip() == "Visibility: Shown") visibility = chip;
    }
    return visibility != nullptr;
  }));
  EXPECT_TRUE(visibility->highlighted());
  // Only "Ridge walk" was stored as visible.
  EXPECT_EQ(titles(), std::vector<std::string>{"Ridge walk"});
  snapshot("track_list_filter_sheet");
}

// Four hidden tracks, "Walk 0" to "Walk 3", are all selected. A search then narrows the display,
// which separates what is selected from what a bulk action may touch.
TEST_F(TrackListPathTest, BulkActionsTouchOnlyTheDisplayedSelectionAndAskBeforeDeletingThree) {
  for (int i = 0; i < 4; ++i) {
    storeTrack("tracklist002" + std::to_string(i), "Walk " + std::to_string(i), 0, false, false);
  }
  runTask(user_data::trackIndex().load());
  map::UserTrackListPage* page = openTracks();
  ASSERT_NE(page, nullptr);
  for (int i = 0; i < 4; ++i) page->toggleSelection("tracklist002" + std::to_string(i));
  settle();
  EXPECT_NE(page->findChild<common::BottomActionBar*>("bottomActionBar"), nullptr);
  snapshot("track_list_selection");
  // A search hides Walk 3: it stays hidden from the bulk show.
  page->searchFor("walk 0");
  settle();
  runTask(page->setSelectedVisible(true));
  EXPECT_TRUE(user_data::trackIndex().findTrack("tracklist0020")->visible);
  EXPECT_FALSE(user_data::trackIndex().findTrack("tracklist0023")->visible);
  EXPECT_TRUE(page->selectedIds().empty()) << "the selection is cleared afterwards";

  // Brings all four back into the display, so that selecting all covers them.
  page->searchFor("");
  settle();
  page->selectAll();
  settle();
  EXPECT_EQ(page->selectedIds().size(), 4u);
  bool done = false;
  // Runs detached because the deletion waits for an answer that this test gives further down;
  // waiting for it here would never reach that click. The page and the flag are parameters and not
  // captures: a coroutine keeps its parameters in its own frame, while captures live in the lambda
  // object, which is gone after this statement.
  platform::runDetached([](map::UserTrackListPage* p, bool* finished) -> QCoro::Task<> {
    co_await p->deleteSelectedTracks();
    *finished = true;
  }(page, &done));
  QAbstractButton* confirm = nullptr;
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    confirm = view->findChild<QAbstractButton*>("confirmDeletionDelete");
    return confirm != nullptr && confirm->isVisible();
  })) << "four tracks are deleted only once confirmed";
  auto* message = view->findChild<QLabel*>("confirmDeletionMessage");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text(), "Delete 4 tracks? This cannot be undone.");
  QTest::mouseClick(confirm, Qt::LeftButton);
  // Waits for the flag and not for an empty index, as the flag is set only after the whole
  // deletion has returned, including its work on the selection.
  ASSERT_TRUE(runLoopUntil([&] {
    settle();
    return done;
  }));
  EXPECT_TRUE(user_data::trackIndex().tracks().empty());
  EXPECT_TRUE(page->selectedIds().empty());
}

// The tracks lie close to both sides of midnight, so grouping by anything but the local day would
// put them under wrong headers.
TEST_F(TrackListPathTest, SortedByStartTheTracksStandInSectionsOfTheirLocalDay) {
  const QDateTime midnight(QDate::currentDate(), QTime(0, 0));
  // Counts from today's local midnight, and the seconds may be negative: at(0, -30) is 23:59:30
  // yesterday, and at(0, 43'200) is twelve hours in, at noon. addDays moves by calendar day, so a
  // clock change does not shift the result.
  const auto at = [&](int days, int seconds) { return midnight.addDays(days).addSecs(seconds).toMSecsSinceEpoch(); };
  storeTrack("tracklist0031", "Late walk", 0, false, false, at(0, -30));     // yesterday, 30 s before midnight
  storeTrack("tracklist0032", "Night walk", 0, false, false, at(0, 30));     // today, 30 s after midnight
  storeTrack("tracklist0033", "Noon walk", 0, false, false, at(0, 43'200));  // today
  storeTrack("tracklist0034", "Next walk", 0, false, false, at(1, 30));      // tomorrow
  // The document still carries the default start, but with time mode 2 the list treats the track
  // as having none.
  storeTrack("tracklist0035", "Untimed walk", 2, false, false);
  runTask(user_data::trackIndex().load());
  map::UserTrackListPage* page = openTracks();
  ASSERT_NE(page, nullptr);
  // The day sections appear only when sorting by start. Ascending order puts yesterday first.
  page->chooseSort(user_data::TrackSortKey::start, user_data::TrackSortDirection::ascending);
  settle();
  auto* list = page->findChild<common::SectionedListView*>("sectionedListView");
  ASSERT_NE(list, nullptr);
  std::vector<std::string> headers;
  for (common::SectionHeaderRow* header : list->headers()) {
    auto* label = header->findChild<common::ThemedText*>("sectionHeaderLabel");
    auto* count = header->findChild<QLabel*>("sectionHeaderCount");
    // A header without a label is noted as "-", and its count is not read. The labelled ones cover
    // 1 + 2 + 1 = 4 tracks, and the untimed track is the fifth.
    headers.push_back(label ? (label->text() + " " + count->text()).toStdString() : "-");
  }
  EXPECT_EQ(headers, (std::vector<std::string>{"Yesterday 1", "Today 2", "Tomorrow 1", "-"}))
      << "a track without a start forms its own run without a label";
  snapshot("track_list_day_sections");
  // Sorted by name there is one section without a label.
  page->chooseSort(user_data::TrackSortKey::name, user_data::TrackSortDirection::ascending);
  settle();
  // Fetched again, since a new sort order may replace the list widget.
  list = page->findChild<common::SectionedListView*>("sectionedListView");
  ASSERT_NE(list, nullptr);
  // The single section still has its header row; only the label inside is missing.
  ASSERT_EQ(list->headers().size(), 1u);
  EXPECT_EQ(list->headers()[0]->findChild<common::ThemedText*>("sectionHeaderLabel"), nullptr);
}

TEST_F(TrackListPathTest, AnInterruptedRecordingIsKeptAsATrack) { answerRecovery(true); }

TEST_F(TrackListPathTest, AnInterruptedRecordingIsDiscarded) { answerRecovery(false); }

// Body of the two recovery tests, which differ only in the button pressed. A failed ASSERT returns
// from this function alone, which is enough because the callers do nothing after it.
void TrackListPathTest::answerRecovery(bool keep) {
  const std::string record =
      R"({"activity":"hike","started":"2024-05-03T07:05:12.345Z","samples":[)"
      R"({"lat":47,"lon":8,"altMode":"clampToGround","utc":1714719912345},)"
      R"({"lat":47.01,"lon":8,"altMode":"clampToGround","utc":1714719922345}]})";
  {
    // Stored before the list opens, as that is when the offer is made. The first sample has the
    // same instant as "started", and the second follows 10,000 ms later.
    platform::Preferences::instance().setString(user_data::kTrackRecordingInProgressKey, record);
    map::UserTrackListPage* page = openTracks();
    ASSERT_NE(page, nullptr);
    QLabel* body = nullptr;
    ASSERT_TRUE(runLoopUntil([&] {
      settle();
      body = view->findChild<QLabel*>("recordingRecoveryBody");
      return body != nullptr && body->isVisible();
    })) << "the list offers to keep the recording";
    // Only the two ends of the text are compared. "hike" comes from the record's activity and "2
    // points" from its two samples.
    EXPECT_TRUE(body->text().startsWith("A hike from ")) << body->text().toStdString();
    EXPECT_TRUE(body->text().endsWith(" was interrupted with 2 points recorded. Keep it?"));
    // Both runs show the same dialog, so one picture is enough.
    if (keep) snapshot("track_list_recovery_dialog");
    auto* button = view->findChild<QAbstractButton*>(keep ? "recordingRecoveryKeep" : "recordingRecoveryDiscard");
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(runLoopUntil([&] {
      settle();
      // The lookup yields no value once the key is removed, which has to happen for either answer.
      return !platform::Preferences::instance().getString(user_data::kTrackRecordingInProgressKey);
    })) << "the stored recording is gone either way";
    if (keep) {
      // The stored recording may be gone before the new track has its row, so this is a wait of
      // its own. The index is then checked as well, to show that the track is there and not just
      // displayed.
      ASSERT_TRUE(runLoopUntil([&] {
        settle();
        return page->rows().size() == 1;
      })) << "the recovered track shows up in the list";
      EXPECT_EQ(user_data::trackIndex().tracks().size(), 1u);
    } else {
      EXPECT_TRUE(user_data::trackIndex().tracks().empty());
    }
  }
}

}  // namespace
}  // namespace orvane::home
