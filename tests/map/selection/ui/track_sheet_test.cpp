/*
 * Tests the sheets around a track: the actions and readouts derived from it, the summary sheet
 * that opens when its id is selected, and the sheets that change its kind or trim its points. The
 * action and trim tests build tracks in memory; the others save a JSON document, load the index
 * and refer to the track by id. Selecting an id leads through the sheet host to the sheet, while
 * statistics and writes finish later, so tests drain microtasks, process events or wait for a
 * condition before they look. Selection and map state are shared between tests and are reset by
 * the fixtures that use them.
 */
#include "map/selection/ui/tracks/track_sheet.h"

#include <QLabel>
#include <QPointer>

#include <nlohmann/json.hpp>

#include "map/selection/home_selection.h"
#include "map/selection/ui/selection_sheet_host.h"
#include "map/selection/ui/sheet_action_bar.h"
#include "map/selection/ui/tracks/track_actions.h"
#include "map/selection/ui/tracks/track_time_panel_view.h"
#include "map/selection/ui/tracks/track_time_row.h"
#include "common/context/planning_context.h"
#include "map/selection/ui/tracks/track_kind_sheet.h"
#include "platform/ui/overlay_host.h"
#include "map/selection/ui/tracks/track_stat_readouts.h"
#include "map/pins/ui/letter_badge.h"
#include "map/selection/ui/tracks/track_trim_sheet.h"
#include "map/state/home_map_controller.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/ui/manual_animation_clock.h"
#include "selection_ui_fixture.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"
#include "user_data/sync/user_data_sync_service.h"
#include "user_data/tracks/track_index.h"

namespace orvane::map {
namespace {

using nlohmann::json;
using orvane::testing::runTask;
using user_data::Track;
using user_data::TrackKind;
using user_data::TrackTimeMode;

// An action without an id is listed by its icon, so a missing id shows up as a difference in the
// compared list.
std::vector<std::string> idsOf(const std::vector<SheetAction>& actions) {
  std::vector<std::string> ids;
  for (const auto& action : actions) ids.push_back(action.id.value_or(action.icon));
  return ids;
}

// The track is never stored, and points only sets the count, with no samples behind it. The
// visible flag keeps its default, for which the visibility action reads Show.
Track trackOf(TrackKind kind, bool readOnly, std::int64_t points, TrackTimeMode mode = TrackTimeMode::absolute) {
  Track track;
  track.id = "t";
  track.title = "Ridge";
  track.kind = kind;
  track.readOnly = readOnly;
  track.sampleCount = points;
  track.timeMode = mode;
  track.recordedStart = 1'700'000'000'000;
  track.recordedEnd = 1'700'000'600'000;
  return track;
}

class TrackActionsTest : public testing::SelectionUiTest {};

TEST_F(TrackActionsTest, ActionsFollowTheTrack) {
  user_data::TrackStats stats;
  stats.gain = 120;
  stats.loss = 80;
  // The buttons run up to more and the readouts follow. A trail has five of them from its times
  // and speeds, and gain and loss join only because the statistics hold both values.
  EXPECT_EQ(idsOf(trackActions(&window, trackOf(TrackKind::trail, false, 10), stats, {})),
            (std::vector<std::string>{"open", "rename", "trim", "kind", "visibility", "delete", "more", "start",
                                      "end", "duration", "avgSpeed", "maxSpeed", "gain", "loss"}));
  // Read-only: no rename, trim or delete.
  EXPECT_EQ(idsOf(trackActions(&window, trackOf(TrackKind::flight, true, 10), std::nullopt, {})),
            (std::vector<std::string>{"open", "kind", "visibility", "more", "start", "end", "duration",
                                      "maxSpeed", "maxAltitude"}));
  // Two points: no trim.
  EXPECT_EQ(idsOf(trackActions(&window, trackOf(TrackKind::rocket, false, 2), std::nullopt, {}))[1], "rename");
  // With trim gone, kind moves up from index 3 to index 2.
  EXPECT_EQ(idsOf(trackActions(&window, trackOf(TrackKind::rocket, false, 2), std::nullopt, {}))[2], "kind");
  // A region: no open, no times or speeds, still the top altitude of a flight.
  Track region = trackOf(TrackKind::flight, false, 10);
  region.regionDigest = "d";
  // The region still has ten points and is not read-only, so trim, rename and delete stay.
  EXPECT_EQ(idsOf(trackActions(&window, region, std::nullopt, {})),
            (std::vector<std::string>{"rename", "trim", "kind", "visibility", "delete", "more", "maxAltitude"}));
  // A trail without altitudes has no gain or loss.
  EXPECT_EQ(idsOf(trackStatReadouts(&window, trackOf(TrackKind::trail, false, 10), user_data::TrackStats{})).size(),
            5u);
}

TEST_F(TrackActionsTest, KindIconsLabelsAndEmptyValues) {
  EXPECT_EQ(trackKindIcon(TrackKind::trail), "hiking");
  // An editable trail of more than two points has the full list, so index 3 is the kind, 4 the
  // visibility and 5 the deletion. Any action dropped before them would shift these indexes.
  const auto actions = trackActions(&window, trackOf(TrackKind::trail, false, 10), std::nullopt, {});
  EXPECT_EQ(actions[3].icon, "hiking");
  EXPECT_EQ(actions[3].label, "Change kind");
  EXPECT_EQ(actions[4].label, "Show");
  EXPECT_TRUE(actions[5].destructive);
  EXPECT_EQ(trackSpeedText(std::nullopt), "--");
  // An infinite length is treated like an unknown one, so no "inf" reaches the sheet.
  EXPECT_EQ(trackLengthText(std::numeric_limits<double>::infinity()), "--");
  Track zero = trackOf(TrackKind::trail, false, 10);
  // Start and end coincide. The duration readout must still be there, third after start and end,
  // although the span is zero.
  zero.recordedEnd = zero.recordedStart;
  const auto readouts = trackStatReadouts(&window, zero, std::nullopt);
  // Asserted, because the icon check below means something only if the third readout is the
  // duration.
  ASSERT_EQ(*readouts[2].id, "duration");
  EXPECT_TRUE(readouts[2].iconBuilder);
}

// Looks every 5 ms and gives up after 500 rounds, about 2.5 seconds, leaving the failure to the
// caller's checks. The sheet can be destroyed during a delay; the QPointer then turns null and
// ends the loop, where a plain pointer would dangle. It is taken by value, so it lives as long as
// the coroutine.
QCoro::Task<> untilStatsArrive(QPointer<TrackSheet> sheet) {
  for (int i = 0; i < 500 && sheet && sheet->computing(); ++i) co_await platform::delay(std::chrono::milliseconds(5));
}

// A stored track shown through the real sheet host.
class TrackSheetTest : public testing::SelectionUiTest {
 protected:
  // Old selection and map state go first, so the host starts with nothing selected. The track is
  // in the index and the sheet types are registered before the host exists, so a test only has to
  // set the id.
  void SetUp() override {
    SelectionUiTest::SetUp();
    resetHomeSelectionForTesting();
    HomeMapController::instance().resetForTesting();
    json samples = json::array();
    for (int i = 0; i < 5; ++i) {
      // The samples are a minute apart. Altitudes from 1000 to 1040 m make the gain of 40, and the
      // last field, running from 5 to 9, makes the top speed of 9.
      samples.push_back(json::array({46.0 + i * 0.001, 7.0, 2, 1000.0 + i * 10, 1'700'000'000'000 + i * 60'000,
                                     nullptr, 5.0 + i}));
    }
    // The end is 240'000 ms after the start, the time of the fifth sample: 4 · 60'000.
    const json document = {{"t", "Ridge walk"}, {"s", samples}, {"os", 1'700'000'000'000},
                           {"oe", 1'700'000'240'000}, {"k", 2}, {"tm", 0}, {"n", 5}, {"vis", true}};
    runTask(user_data::userDataSyncService().saveUserDataItem(document.dump(), user_data::OrvaneUserDataKind::track,
                                                              sid));
    runTask(user_data::trackIndex().load());
    registerTrackSheets(SelectionSheetRegistry::instance());
    host = new SelectionSheetHost(&window);
    window.show();
    host->place(window.rect());
  }
  // The host goes first, while the registry, the track and the selection behind its sheet still
  // exist. Reset under a live host, they could make it react once more.
  void TearDown() override {
    delete host;
    SelectionSheetRegistry::instance().clearForTesting();
    if (user_data::trackIndex().findTrack(sid)) runTask(user_data::trackIndex().deleteTrack(sid));
    resetHomeSelectionForTesting();
    HomeMapController::instance().resetForTesting();
  }
  // Microtasks and events can each queue the other, so they take turns. Twenty rounds are a fixed
  // number and no wait for a result: work on another thread needs a wait of its own.
  void settle() {
    for (int i = 0; i < 20; ++i) {
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
    }
  }
  // Null when no sheet is open and also when the open one is of another type, so a null check
  // covers both.
  TrackSheet* sheet() { return dynamic_cast<TrackSheet*>(host->sheet()); }

  std::string sid = "tracksheet01";
  SelectionSheetHost* host = nullptr;
};

TEST_F(TrackSheetTest, SelectingATrackShowsItsSummaryAndStatistics) {
  // Writing the id is all that selecting takes. The host hears of it in a microtask, so the sheet
  // exists only after the drain.
  selectedTrackId().setValue(sid);
  platform::drainMicrotasks();
  ASSERT_NE(sheet(), nullptr);
  EXPECT_EQ(host->sheetKey(), "track:" + sid);
  // While the first computation runs: "--" and the progress bar. The worker
  // can finish before this check on a busy machine; then there is nothing to see.
  ASSERT_NE(sheet()->summaryCard(), nullptr);
  if (!sheet()->stats()) {
    EXPECT_EQ(sheet()->summaryCard()->routeCell()->value(), "--");
    EXPECT_NE(sheet()->progressBar(), nullptr);
  }
  // The statistics come from a worker: run the loop until they are in.
  runTask(untilStatsArrive(sheet()));
  settle();
  // Asserted, because the checks below dereference the statistics.
  ASSERT_TRUE(sheet()->stats());
  EXPECT_EQ(sheet()->progressBar(), nullptr);
  EXPECT_DOUBLE_EQ(*sheet()->stats()->gain, 40);
  EXPECT_DOUBLE_EQ(*sheet()->stats()->maxSpeed, 9);
  EXPECT_EQ(sheet()->summaryCard()->pointsCell()->value(), "5");
  EXPECT_NE(sheet()->summaryCard()->routeCell()->value(), "--");
  EXPECT_TRUE(sheet()->summaryCard()->routeCell()->label().startsWith("Ridge walk · "));
  EXPECT_EQ(sheet()->actionBar()->visibleKeys().front(), "open");
  settle();
  grabTo(host, "track_sheet");
}

TEST_F(TrackSheetTest, APlacedTrackShowsItsTimePanelThroughIndexChanges) {
  selectedTrackId().setValue(sid);
  platform::drainMicrotasks();
  ASSERT_NE(sheet(), nullptr);
  settle();
  // The address is kept to be compared after the rebuild: the same pointer means that the widget
  // itself survived, along with the pinning state it holds.
  TrackTimePanelView* panel = sheet()->timePanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->row(), nullptr);
  // This fixture does not fix the time zone, so the exact clock time is unknown and only the
  // fallback text is ruled out.
  EXPECT_NE(panel->row()->timeLabel()->text(), "No time set");
  EXPECT_NE(panel->scrubber(), nullptr);
  // Pinning writes to the index, which rebuilds the sheet: the panel and its
  // pinning stay.
  panel->panel().pinStart();
  // A rename changes the index without touching the times, so the panel has to outlast a rebuild
  // that it did not cause.
  runTask(user_data::trackIndex().renameTrack(sid, "Ridge walk again"));
  settle();
  EXPECT_EQ(sheet()->timePanel(), panel);
  EXPECT_EQ(panel->panel().pinEdge(), user_data::TrackTimePinEdge::start);
  // The chips exist only while an edge is pinned, so this one shows that the row was drawn in that
  // state.
  ASSERT_NE(panel->row()->startChip(), nullptr);
  grabTo(host, "track_sheet_time_pinning");
  // Pinning ends and its follow-up work runs while the track is still stored; TearDown deletes it.
  panel->panel().finishPinning();
  settle();
  // The planning time is shared and this fixture's TearDown does not clear it, so the test does.
  common::context::PlanningContext::instance().clearPlanningTime();
}

TEST_F(TrackSheetTest, AVanishedTrackShowsOnlyTheDefaultTitle) {
  // The selection holds only an id, which need not be in the index. The host opens the sheet all
  // the same, and the sheet falls back to a single label.
  selectedTrackId().setValue("notrack00001");
  platform::drainMicrotasks();
  ASSERT_NE(sheet(), nullptr);
  settle();
  EXPECT_EQ(sheet()->summaryCard(), nullptr);
  auto* missing = sheet()->findChild<QLabel*>("missingTrack");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->text(), "Track");
  grabTo(host, "track_sheet_missing");
}

TEST_F(TrackSheetTest, HidingTheTrackClearsTheTrackSelection) {
  selectedTrackId().setValue(sid);
  platform::drainMicrotasks();
  // The track is dereferenced, which relies on SetUp having loaded it. Hiding leaves it in the
  // index with visible off; only the selection is emptied.
  runTask(toggleTrackVisibility(*user_data::trackIndex().findTrack(sid), false));
  EXPECT_FALSE(selectedTrackId().value());
  EXPECT_FALSE(user_data::trackIndex().findTrack(sid)->visible);
}

// The kind action's sheet, opened in the window's overlay.
class TrackKindSheetTest : public testing::SelectionUiTest {
 protected:
  // The kind sheet works without samples, so the track is stored with none. Its kind is the trail
  // that the test finds marked at the start.
  void SetUp() override {
    SelectionUiTest::SetUp();
    const json document = {{"t", "Ridge walk"}, {"s", json::array()}, {"os", 1'700'000'000'000},
                           {"oe", 1'700'000'240'000}, {"k", 2}, {"tm", 0}, {"n", 0}};
    runTask(user_data::userDataSyncService().saveUserDataItem(document.dump(), user_data::OrvaneUserDataKind::track,
                                                              sid));
    runTask(user_data::trackIndex().load());
    // The page has to sit inside an overlay host, because the sheet is opened from the page and
    // shown in that overlay.
    overlay = new platform::ui::OverlayHost(&window);
    overlay->resize(window.size());
    page = new QWidget;
    overlay->setContent(page);
    window.show();
  }
  void TearDown() override {
    if (user_data::trackIndex().findTrack(sid)) runTask(user_data::trackIndex().deleteTrack(sid));
  }
  // The sheets rise and slide away on the test's clock: a click lands on
  // the row it aims at however slowly the machine runs.
  void settle() {
    // Twenty steps of 50 ms move the clock on by one second per call, however long the loop really
    // takes.
    for (int i = 0; i < 20; ++i) {
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      clock.advance(std::chrono::milliseconds(50));
    }
  }
  // The choice is started without waiting for it, since it depends on a click that the caller
  // makes later. The counter is captured by reference and must outlive the sheet. The lookup takes
  // a kind sheet found anywhere in the window, so an earlier one has to be gone before this is
  // called again.
  TrackKindSheet* open(int& changed) {
    platform::runDetached(chooseTrackKind(page, *user_data::trackIndex().findTrack(sid), [&changed] { ++changed; }));
    settle();
    return window.findChild<TrackKindSheet*>();
  }
  platform::ui::ManualAnimationClock clock;
  std::string sid = "trackkind001";
  platform::ui::OverlayHost* overlay = nullptr;
  QWidget* page = nullptr;
};

TEST_F(TrackKindSheetTest, MarksTheCurrentKindAndStoresAnother) {
  int changed = 0;
  TrackKindSheet* kinds = open(changed);
  ASSERT_NE(kinds, nullptr);
  settle();
  grabTo(&window, "track_kind_sheet");
  // The current kind (trail) again: nothing is written.
  const QPointer<TrackKindSheet> first = kinds;
  // Rows stand in the order of the kinds: 2 is trail, and 0, clicked further down, is flight.
  click(kinds, kinds->rowRect(2).center());
  settle();
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(user_data::trackIndex().findTrack(sid)->kind, TrackKind::trail);
  // The closed sheet is gone before the next one opens, so the next click
  // reaches the new sheet and not the one still sliding away.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] {
    settle();
    return first.isNull();
  }));
  kinds = open(changed);
  ASSERT_NE(kinds, nullptr);
  click(kinds, kinds->rowRect(0).center());
  // The kind is stored off the loop: wait for the write, not for a number of turns.
  EXPECT_TRUE(orvane::testing::runLoopUntil([&] {
    settle();
    return changed == 1;
  }));
  // The callback has been awaited by now, so the index must already hold the new kind.
  EXPECT_EQ(user_data::trackIndex().findTrack(sid)->kind, TrackKind::flight);
}

// The trim sheet puts its start and end badges on the shared home map, so the map state is reset
// before and after each test.
class TrackTrimSheetTest : public testing::SelectionUiTest {
 protected:
  void SetUp() override {
    SelectionUiTest::SetUp();
    HomeMapController::instance().resetForTesting();
  }
  void TearDown() override { HomeMapController::instance().resetForTesting(); }
  // Gives pending events and due timers a few turns. It does not sleep, so a timer with a longer
  // delay would not be waited for.
  static void settleTimers() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  // The latitude grows by 0.001 per point, so a marker's latitude tells which point it stands on:
  // 46.005 is index 5. Without times the sheet has to fall back to point numbers.
  static std::vector<user_data::KmlPoint> points(int n, bool timed) {
    std::vector<user_data::KmlPoint> list;
    for (int i = 0; i < n; ++i) {
      user_data::KmlPoint p;
      p.latitude = 46 + i * 0.001;
      p.longitude = 7;
      if (timed) p.time = 1'700'000'000'000 + i * 60'000;
      list.push_back(p);
    }
    return list;
  }
};

TEST_F(TrackTrimSheetTest, AThreePointTrackKeepsAllUntilTheStartMoves) {
  Track track = trackOf(TrackKind::trail, false, 3);
  auto* trim = new TrackTrimSheet(track, points(3, false), &window);
  trim->resize(440, 260);
  EXPECT_EQ(trim->keepText(), "Keep 3 of 3 points");
  // Without times the text numbers the points from 1, while range() and setTrimRange() count from
  // 0.
  EXPECT_EQ(trim->trimRangeText(), "1 - 3");
  // Nothing is cut yet, so there is nothing to apply, and the start cannot move below the first
  // point.
  EXPECT_FALSE(trim->applyButton()->isEnabled());
  EXPECT_FALSE(trim->startTile()->decreaseButton()->isEnabled());
  trim->startTile()->increaseButton()->click();
  EXPECT_EQ(trim->keepText(), "Keep 2 of 3 points");
  EXPECT_TRUE(trim->applyButton()->isEnabled());
  // Start one below end at most.
  EXPECT_FALSE(trim->startTile()->increaseButton()->isEnabled());
  // Start and end on index 2 would keep a single point. The start gives way to 1, so two points
  // remain.
  trim->setTrimRange(2, 2);
  EXPECT_EQ(trim->range().first(), 1);
  EXPECT_EQ(trim->range().last(), 2);
}

TEST_F(TrackTrimSheetTest, TimesOnBothEndsShowDatesAndBadgesComeAndGo) {
  Track track = trackOf(TrackKind::trail, false, 6);
  auto* trim = new TrackTrimSheet(track, points(6, true), &window);
  trim->resize(440, 260);
  window.show();
  trim->show();
  EXPECT_TRUE(trim->trimRangeText().contains(" - "));
  // "1 - 6" is what six points without times would show, so the text must come from the times.
  EXPECT_NE(trim->trimRangeText(), "1 - 6");
  trim->renderBadges();
  ASSERT_TRUE(trim->badgesReady());
  const auto& markers = homeMapItems().markers();
  // The marker ids end in the track's id, here "t". Both are asserted, since at() would throw for
  // a missing one.
  ASSERT_TRUE(markers.contains("trim_start_t"));
  ASSERT_TRUE(markers.contains("trim_end_t"));
  EXPECT_EQ(markers.at("trim_start_t").drawingOrder, 70);
  EXPECT_DOUBLE_EQ(markers.at("trim_end_t").position.latitude, 46.005);
  // Index 4 is the fifth point, at 46 + 4 · 0.001 = 46.004.
  trim->setTrimRange(1, 4);
  settleTimers();
  EXPECT_DOUBLE_EQ(homeMapItems().markers().at("trim_end_t").position.latitude, 46.004);
  grabTo(trim, "track_trim_sheet");
  // Deleting the sheet must take its markers off the map at once; the loop does not run before the
  // checks.
  delete trim;
  EXPECT_FALSE(homeMapItems().markers().contains("trim_start_t"));
  EXPECT_FALSE(homeMapItems().markers().contains("trim_end_t"));
}

TEST(TrimBadge, IsAPngOfTheBadgeSize) {
  const auto png = renderLetterBadge(QColor(255, 137, 123), "S", 2.0);
  ASSERT_TRUE(png);
  QImage image;
  ASSERT_TRUE(image.loadFromData(QByteArray::fromStdString(*png), "PNG"));
  // 76 pixels at a scale of 2.0 make a badge 38 units wide. Pixel column 38, read next, is
  // therefore its middle.
  EXPECT_EQ(image.width(), 76);
  EXPECT_EQ(image.pixelColor(38, 16).red(), 255);  // inside the disc, above the letter
}

}  // namespace
}  // namespace orvane::map
