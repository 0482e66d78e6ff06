/*
 * Checks the sheet in which the user picks an alignment target around the scene pin. The first
 * tests cover the rules as plain functions: stored choices, filtering and sorting, the target
 * under the pin, scene height and ground, and when a map move needs a search. The fixture's tests
 * run the sheet with a query whose answer, delay and failure the test controls, and with an
 * animation clock moved by hand. A pick is written to the shared scene pin state and the
 * preferences, so the fixture clears the pin state after each test. The last test goes from the
 * ephemeris page's tile through the sheet and back.
 */
#include "planning/alignment/ui/align_target_sheet.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "common/geo/geodesy.h"
#include "common/l10n/message_lookup.h"
#include "common/widgets/messages/toast_card.h"
#include "common/widgets/view_test_support.h"
#include "map/pins/camera_height_state.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera.h"
#include "planning/alignment/alignment_state.h"
#include "planning/alignment/core/align_preferences.h"
#include "planning/alignment/ui/align_sheet_message.h"
#include "planning/alignment/ui/align_target_row.h"
#include "planning/alignment/ui/alignment_tab.h"
#include "planning/ephemeris/ephemeris_page_state.h"
#include "planning/ephemeris/ephemeris_tab_bodies.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "planning/ephemeris/ui/ephemeris_tile.h"
#include "platform/core/async.h"
#include "platform/core/completer.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/overlay_host.h"
#include "root/locales/message_classes.h"
#include "planning/alignment/alignment_tab_registration.h"
#include "support/async_test_helpers.h"
#include "support/in_memory_secure_store.h"
#include "support/task_runner.h"
#include "user_data/account/account_service.h"

namespace orvane::planning {
namespace {

using common::AlignTargetSource;

// The scene pin of the tests, and the origin from which the other points are measured.
constexpr common::GeoPoint kPin{46.0, 8.0};

// A point `metres` north of `from` (south for a negative distance).
common::GeoPoint north(const common::GeoPoint& from, double metres) {
  // The sign only chooses the bearing: -20 becomes 20 m at 180 degrees.
  return common::destinationPoint(from, std::abs(metres), metres < 0 ? 180 : 0);
}

// The distance is passed in on its own and isn't worked out from the point, so a test can set the
// sort order apart from the position. Height, elevation, width and score keep their defaults.
AlignTargetCandidate target(AlignTargetSource source, std::string id, std::string title, common::GeoPoint point,
                            double distance) {
  AlignTargetCandidate t;
  t.source = source;
  t.id = std::move(id);
  t.title = std::move(title);
  t.point = point;
  t.distance = distance;
  return t;
}

// Keeps the order, so one comparison checks both which targets are left and how they are sorted.
std::vector<std::string> ids(const std::vector<AlignTargetCandidate>& targets) {
  std::vector<std::string> out;
  for (const AlignTargetCandidate& t : targets) out.push_back(t.id);
  return out;
}

TEST(AlignTargetSheetRules, StoredChoicesFallBackWhenTheyNameNothingKnown) {
  struct Case {
    std::optional<long long> radius;
    std::optional<std::vector<std::string>> types;
    std::optional<std::string> sort;
    int radiusKm;
    std::set<AlignTargetSource> shown;
    AlignTargetSort sorted;
  };
  const std::set<AlignTargetSource> all{AlignTargetSource::localMarker, AlignTargetSource::parseMarker,
                                        AlignTargetSource::landmark, AlignTargetSource::peak};
  // Each stored choice falls back by itself. A radius of 30 isn't offered and becomes 50, and
  // "sideways" becomes the distance sort. A type list that is empty or names nothing known means
  // all types, while in the last case the unknown "x" is dropped and the two known names stay.
  const Case cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, 50, all, AlignTargetSort::distance},
      {30, std::nullopt, "sideways", 50, all, AlignTargetSort::distance},
      {2, std::vector<std::string>{"nothing"}, "height", 2, all, AlignTargetSort::height},
      {100, std::vector<std::string>{}, "popularity", 100, all, AlignTargetSort::popularity},
      {20, std::vector<std::string>{"peak", "landmark", "x"}, "name", 20,
       {AlignTargetSource::landmark, AlignTargetSource::peak}, AlignTargetSort::name},
  };
  for (const Case& c : cases) {
    const AlignTargetSheetChoices choices = alignTargetSheetChoices(c.radius, c.types, c.sort);
    EXPECT_EQ(choices.radiusKm, c.radiusKm);
    EXPECT_EQ(choices.types, c.shown);
    EXPECT_EQ(choices.sort, c.sorted);
  }
  // Each radius on offer has to come back unchanged, or a user's choice would be lost at the next
  // opening.
  for (const int radius : kAlignRadiusChoicesKm) EXPECT_EQ(alignTargetSheetChoices(radius, {}, {}).radiusKm, radius);
}

TEST(AlignTargetSheetRules, VisibleTargetsFilterByTypeAndTextAndSortFourWays) {
  AlignTargetCandidate peak = target(AlignTargetSource::peak, "p", "Rigi", kPin, 3000);
  peak.elevation = 1798;
  peak.height = 5;
  AlignTargetCandidate tower = target(AlignTargetSource::landmark, "l", "tower", kPin, 1000);
  tower.height = 120;
  tower.score = 7;
  tower.subtitle = "Fernsehturm";
  AlignTargetCandidate famous = target(AlignTargetSource::landmark, "f", "Abbey", kPin, 2000);
  famous.score = 7;
  AlignTargetCandidate mine = target(AlignTargetSource::localMarker, "m", "bench", kPin, 500);
  mine.score = 50;  // a marker's score is no popularity
  const std::vector<AlignTargetCandidate> all{peak, tower, famous, mine};
  const std::set<AlignTargetSource> every{AlignTargetSource::localMarker, AlignTargetSource::parseMarker,
                                          AlignTargetSource::landmark, AlignTargetSource::peak};
  using V = std::vector<std::string>;
  // By distance: 500, 1000, 2000 and 3000 m.
  EXPECT_EQ(ids(visibleAlignTargets(all, "", every, AlignTargetSort::distance)), (V{"m", "l", "f", "p"}));
  // Names are compared without regard to case: Abbey, bench, Rigi, tower. Plain byte order would
  // put "Rigi" before "bench".
  EXPECT_EQ(ids(visibleAlignTargets(all, "", every, AlignTargetSort::name)), (V{"f", "m", "p", "l"}));
  // A peak ranks by its elevation of 1798 and not by its height of 5, so it comes before the tower
  // of 120. The two targets without a height come last.
  EXPECT_EQ(ids(visibleAlignTargets(all, "", every, AlignTargetSort::height)), (V{"p", "l", "f", "m"}));
  // Both landmarks score 7 and the nearer one comes first. The marker's score of 50 doesn't count,
  // so it and the peak follow, again nearest first.
  EXPECT_EQ(ids(visibleAlignTargets(all, "", every, AlignTargetSort::popularity)), (V{"l", "f", "m", "p"}));
  // Text: the name or the secondary name, any case, trimmed.
  EXPECT_EQ(ids(visibleAlignTargets(all, "  FERNSEH ", every, AlignTargetSort::distance)), (V{"l"}));
  // The text may stand anywhere in the name: "b" finds both "bench" and "Abbey".
  EXPECT_EQ(ids(visibleAlignTargets(all, "b", every, AlignTargetSort::distance)), (V{"m", "f"}));
  EXPECT_EQ(ids(visibleAlignTargets(all, "", {AlignTargetSource::peak, AlignTargetSource::localMarker},
                                    AlignTargetSort::distance)),
            (V{"m", "p"}));
}

TEST(AlignTargetSheetRules, TheTargetUnderTheScenePinFollowsWidthAndSourceOrder) {
  const std::string scene = "Scene";
  // A peak and one of my markers, both 20 m away: the marker wins.
  const AlignTargetCandidate peak = target(AlignTargetSource::peak, "p", "Peak", north(kPin, 20), 900);
  const AlignTargetCandidate mine = target(AlignTargetSource::localMarker, "m", "Mine", north(kPin, 20), 900);
  // Both orders of the list are tried, so the answer must come from the kind of source and not
  // from the position in the list.
  EXPECT_EQ(alignTargetUnderScenePin({peak, mine}, kPin, scene).id, "m");
  EXPECT_EQ(alignTargetUnderScenePin({mine, peak}, kPin, scene).id, "m");
  // 30 m away: a width of 50 m reaches 35 m, one of 10 m only 15 m.
  AlignTargetCandidate wide = target(AlignTargetSource::parseMarker, "w", "Wide", north(kPin, 30), 0);
  // The limits fit half the width plus 10 m: 50 / 2 + 10 = 35 reaches the target at 30 m, and 10 /
  // 2 + 10 = 15 doesn't.
  wide.width = 50;
  AlignTargetCandidate narrow = wide;
  narrow.id = "n";
  narrow.width = 10;
  EXPECT_EQ(alignTargetUnderScenePin({wide}, kPin, scene).id, "w");
  // With no target close enough the answer is a made-up candidate on the pin itself. It carries
  // the peak source and a distance of 0, so code that has to tell it from a real peak needs the
  // id.
  const AlignTargetCandidate bare = alignTargetUnderScenePin({narrow}, kPin, scene);
  EXPECT_EQ(bare.id, "scene-pin");
  EXPECT_EQ(bare.title, "Scene");
  EXPECT_EQ(bare.source, AlignTargetSource::peak);
  EXPECT_EQ(bare.point, kPin);
  EXPECT_EQ(bare.distance, 0);
  EXPECT_FALSE(bare.height);
  // Without a width the limit is 25 m, on both sides of it.
  EXPECT_EQ(alignTargetUnderScenePin({target(AlignTargetSource::landmark, "a", "A", north(kPin, 24.9), 0)}, kPin,
                                     scene)
                .id,
            "a");
  EXPECT_EQ(alignTargetUnderScenePin({target(AlignTargetSource::landmark, "a", "A", north(kPin, 25.1), 0)}, kPin,
                                     scene)
                .id,
            "scene-pin");
}

TEST(AlignTargetSheetRules, ChoosingSetsSceneHeightAndGroundBySource) {
  struct Case {
    AlignTargetSource source;
    bool fromSeaLevel;
    std::optional<double> height;
    std::optional<double> ground;
  };
  // A peak gives a scene height of 0 even though the candidate has 120, because the scene is the
  // summit itself and its ground is the elevation. A landmark keeps its height and stands on the
  // elevation. A marker has a known ground only when its height counts from sea level, and then it
  // is the bottom height of 430, not the elevation.
  const Case cases[] = {
      {AlignTargetSource::peak, false, 0.0, 1798.0},       {AlignTargetSource::landmark, false, 120.0, 1798.0},
      {AlignTargetSource::localMarker, false, 120.0, {}},  {AlignTargetSource::localMarker, true, 120.0, 430.0},
      {AlignTargetSource::parseMarker, true, 120.0, 430.0}, {AlignTargetSource::parseMarker, false, 120.0, {}},
  };
  for (const Case& c : cases) {
    AlignTargetCandidate t = target(c.source, "x", "X", kPin, 0);
    // Every case gets the same numbers, so only the source and the sea-level flag can make a
    // difference.
    t.height = 120;
    t.elevation = 1798;
    t.bottomHeight = 430;
    t.fromSeaLevel = c.fromSeaLevel;
    EXPECT_EQ(alignTargetSceneHeight(t), c.height);
    EXPECT_EQ(alignTargetGroundElevation(t), c.ground);
  }
  AlignTargetCandidate noHeight = target(AlignTargetSource::landmark, "x", "X", kPin, 0);
  EXPECT_EQ(alignTargetSceneHeight(noHeight), std::nullopt);  // clears the scene height
}

TEST(AlignTargetSheetRules, AMoveSearchesFromAFifthOfTheRadiusAndDragsRememberFromPointFour) {
  // A fifth of 50 km is 10 km: 9,900 m stays below it, and 10,000 m is enough for a new search.
  // Without an earlier centre there is nothing to compare with, so a search is needed.
  EXPECT_FALSE(alignTargetMoveNeedsSearch(kPin, north(kPin, 9'900), 50));
  EXPECT_TRUE(alignTargetMoveNeedsSearch(kPin, north(kPin, 10'000), 50));
  EXPECT_TRUE(alignTargetMoveNeedsSearch(std::nullopt, kPin, 50));
  // The first number is the extent remembered so far, the second the one just dragged to. From 0.4
  // up the new one replaces the old; 0.39 leaves 0.6 in place.
  EXPECT_EQ(rememberedAlignTargetExtent(0.6, 0.3), 0.6);
  EXPECT_EQ(rememberedAlignTargetExtent(0.6, 0.4), 0.4);
  EXPECT_EQ(rememberedAlignTargetExtent(0.6, 0.39), 0.6);
}

// The sheet in an English window whose overlay host stands for the page's
// scaffold; the query answers from `answer_`, one pending call at a time.
class AlignTargetSheetTest : public ::testing::Test {
 protected:
  // Shared map state is put in order before the sheet exists: the camera is reset, the pin is set,
  // and queued work is drained so that it doesn't run in the middle of a test.
  void SetUp() override {
    map::homeMapCamera().resetForTesting();
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_.resize(420, 640);
    host_ = new platform::ui::OverlayHost(&window_);
    host_->resize(window_.size());
    auto* map = new QWidget;
    map->setStyleSheet("background:#3a5a40;");
    host_->setContent(map);
    map::scenePinLocation().setValue(kPin);
    platform::drainMicrotasks();
    // The tower stands 5 m from the pin but reports 1200 m. The point makes it the target under
    // the pin, while the reported distance sorts it after the roof at 900 m.
    AlignTargetCandidate tower = target(AlignTargetSource::landmark, "l1", "Tower", north(kPin, 5), 1200);
    tower.height = 120;
    tower.elevation = 430;
    tower.score = 12.6;
    AlignTargetCandidate rigi = target(AlignTargetSource::peak, "p1", "Rigi", north(kPin, 4000), 4000);
    rigi.elevation = 1798;
    AlignTargetCandidate roof = target(AlignTargetSource::localMarker, "m1", "Roof", north(kPin, 900), 900);
    roof.height = 18;
    roof.bottomHeight = 440;
    roof.fromSeaLevel = true;
    // The order of this list matters: tests pick from targets() by index, where 1 is Rigi and 2 is
    // Roof.
    answer_ = {tower, rigi, roof};
  }
  void TearDown() override {
    // The sheet may already be gone, closed and deleted by the test; the QPointer is null then.
    if (sheet_) sheet_->close();
    // Deferred deletions are asked for by type, so that a closed sheet is destroyed here and not
    // at some later event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // These values are shared by the whole process and would otherwise leak into the next test.
    map::scenePinLocation().setValue(std::nullopt);
    map::sceneLabel().setValue(std::nullopt);
    map::sceneHeight().setValue(std::nullopt);
    map::sceneGroundElevation().setValue(std::nullopt);
    map::homeMapCamera().resetForTesting();
  }

  // Makes a sheet over the test's own query and shows it. Calling it again after a close replaces
  // sheet_, so tests that reopen go on through the member and not through their first pointer.
  AlignTargetSheet* open(double extent = 0.45) {
    AlignTargetSheetInputs inputs;
    inputs.scenePin = kPin;
    inputs.initialExtent = extent;
    inputs.onPick = [this](const AlignTargetCandidate& t) { picked_ = t; };
    inputs.query = [this](double radius, common::GeoPoint centre) -> QCoro::Task<std::vector<AlignTargetCandidate>> {
      // Noted before the gate, so a search that is still waiting already shows its radius and
      // centre.
      radii_.push_back(radius);
      centres_.push_back(centre);
      if (gate_) {
        // The coroutine waits on its own copy, because the test may reset gate_ while it is
        // suspended. Completing the member still wakes the copy.
        platform::Completer<void> gate = *gate_;
        co_await gate;
      }
      // Thrown after the gate, inside the coroutine, so it reaches the sheet as the failure of the
      // awaited search.
      if (failure_) throw std::runtime_error(*failure_);
      std::vector<AlignTargetCandidate> found = answer_;  // a copy: co_return would move the member
      co_return found;
    };
    sheet_ = new AlignTargetSheet(std::move(inputs), host_);
    sheet_->showIn(*host_);
    window_.show();
    return sheet_;
  }
  // Runs the event loop until the search is done, settling the animations on each pass since the
  // clock doesn't move by itself. It returns false when the wait runs out, which is also what
  // happens if the sheet has been deleted.
  bool settled() {
    return testing::runLoopUntil([&] {
      clock_.settle();
      return sheet_ && !sheet_->isLoading();
    });
  }
  // Moves the map's camera as a view would report it.
  static void panTo(common::GeoPoint point) {
    map::HomeMapCamera& camera = map::homeMapCamera();
    // The target goes first: whoever reacts to the new revision reads the camera's target and has
    // to find the new centre there.
    camera.setCameraTarget(point);
    camera.bumpCameraMoveRevision();
  }
  // Searches all widgets below the window for a toast, because the message isn't a child the test
  // holds a pointer to. A part of the text is enough.
  bool shows(const QString& fragment) const {
    for (QWidget* child : window_.findChildren<QWidget*>()) {
      if (auto* toast = dynamic_cast<common::ToastCard*>(child); toast && toast->text().contains(fragment)) return true;
    }
    return false;
  }
  void snapshot(const char* name) {
    // Moves the running animations on by 400 ms and handles the pending events before the window
    // is grabbed, so the picture shows the updated layout.
    clock_.advance(std::chrono::milliseconds(400));
    QCoreApplication::processEvents();
    EXPECT_TRUE(window_.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  // Declared before the window, so it is destroyed after the window and the widgets in it.
  platform::ui::ManualAnimationClock clock_;
  std::vector<AlignTargetCandidate> answer_;
  // While set, each query fails with this text instead of returning answer_.
  std::optional<std::string> failure_;
  // While set, queries stop here until the test completes it; when empty they answer without
  // waiting.
  std::optional<platform::Completer<void>> gate_;
  std::vector<double> radii_;
  std::vector<common::GeoPoint> centres_;
  std::optional<AlignTargetCandidate> picked_;
  QWidget window_;
  platform::ui::OverlayHost* host_ = nullptr;
  // Turns null when the sheet is deleted, which lets a test see that a closed sheet is really
  // gone.
  QPointer<AlignTargetSheet> sheet_;
};

TEST_F(AlignTargetSheetTest, OpensLoadingThenListsTheTargetsUnderTheScenePinRow) {
  platform::Preferences::instance().setInt(kPrefAlignTargetRadiusKm, 30);  // not a choice: 50
  // Holds the query back, so the loading state can be checked and photographed.
  gate_.emplace();
  AlignTargetSheet* sheet = open();
  EXPECT_TRUE(sheet->isLoading());
  ASSERT_NE(sheet->progress(), nullptr);
  snapshot("alignment_target_sheet_loading");
  gate_->complete();
  // Taken away after completing, so a later query wouldn't wait on it.
  gate_.reset();
  ASSERT_TRUE(settled());
  // The choice is kept in kilometres and the query gets metres: 50 becomes 50,000.
  EXPECT_EQ(radii_, std::vector<double>{50'000});
  EXPECT_EQ(centres_.front(), kPin);  // no map view: the scene pin
  // The sheet's height is its extent times the host's height: 640 * 0.45 = 288.
  EXPECT_EQ(sheet->geometry().height(), static_cast<int>(640 * 0.45));
  // Three targets and the scene pin row on top. The tower shows twice, in the pin's row and at its
  // place in the list.
  ASSERT_EQ(sheet->rows().size(), 4u);
  // The tower stands 5 m from the pin: it is the target under it.
  EXPECT_EQ(sheet->scenePinRow(), sheet->rows()[0]);
  EXPECT_EQ(sheet->rows()[0]->title(), "Tower");
  EXPECT_EQ(sheet->rows()[1]->title(), "Roof");  // by distance
  // The tower again, second by distance; its score of 12.6 rounds to 13.
  EXPECT_EQ(sheet->rows()[2]->popularity(), 13);
  snapshot("alignment_target_sheet");
  // The rows keep their height and the list scrolls.
  EXPECT_EQ(sheet->rows()[2]->y() - sheet->rows()[1]->y(), sheet->rows()[1]->sizeHint().height());
}

TEST_F(AlignTargetSheetTest, TheChooserIsTitledAndAsksOnlySignedOutUsersToSignIn) {
  // Keeps the session in memory for this test, so signing in and out leaves the system's keyring
  // alone.
  testing::ScopedInMemorySecureStore keyring;
  user_data::AccountService& account = user_data::accountService();
  // Starts from signed out, whatever session an earlier test left behind.
  testing::runTask(account.clearStoredSession());
  AlignTargetSheet* sheet = open();
  ASSERT_TRUE(settled());
  EXPECT_EQ(sheet->titleLabel()->text(), "Choose target");
  EXPECT_EQ(sheet->titleLabel()->font().pixelSize(), 16);
  EXPECT_EQ(sheet->signInNote()->text(), "Sign in to include known landmarks.");
  EXPECT_TRUE(sheet->signInNote()->isVisibleTo(sheet));
  // Below the list, the title above the search field.
  EXPECT_GT(sheet->signInNote()->y(), sheet->searchField()->y());
  EXPECT_LT(sheet->titleLabel()->y(), sheet->searchField()->y());

  testing::runTask(account.adoptCloudUser({.objectId = "U1", .username = "ann", .sessionToken = "r:abc"}));
  // The sheet stays open and follows the account, so the note goes and comes back without a new
  // sheet. The change may arrive through the event loop, hence the waits.
  ASSERT_TRUE(testing::runLoopUntil([&] { return !sheet->signInNote()->isVisibleTo(sheet); }));
  testing::runTask(account.clearStoredSession());
  ASSERT_TRUE(testing::runLoopUntil([&] { return sheet->signInNote()->isVisibleTo(sheet); }));
}

TEST_F(AlignTargetSheetTest, NothingFoundShowsTheNote) {
  answer_.clear();
  AlignTargetSheet* sheet = open();
  ASSERT_TRUE(settled());
  ASSERT_NE(sheet->noTargetsNote(), nullptr);
  // With nothing found even the scene pin row is left out; only the note shows.
  EXPECT_TRUE(sheet->rows().empty());
  snapshot("alignment_target_sheet_empty");
}

TEST_F(AlignTargetSheetTest, AFailedSearchSaysSoAndKeepsTheList) {
  AlignTargetSheet* sheet = open();
  ASSERT_TRUE(settled());
  // Set after the first search has succeeded, so there is a list to keep.
  failure_ = "the backend is away";
  sheet->chooseRadius(100);
  ASSERT_TRUE(settled());
  EXPECT_EQ(radii_.back(), 100'000);
  // The radius is stored when it is chosen, so it stays even though its search fails.
  EXPECT_EQ(platform::Preferences::instance().getInt(kPrefAlignTargetRadiusKm), 100);
  // The toast carries the exception's own text after the prefix.
  EXPECT_TRUE(shows("Search failed: the backend is away"));
  EXPECT_EQ(sheet->targets().size(), 3u);  // the previous list stays
  snapshot("alignment_target_sheet_error");
}

TEST_F(AlignTargetSheetTest, MapMovesSearchAgainOnlyPastAFifthOfTheRadius) {
  AlignTargetSheet* sheet = open();
  ASSERT_TRUE(settled());
  ASSERT_EQ(sheet->searchesStarted(), 1);
  panTo(north(kPin, 9'900));
  // The sheet reacts to a move at once, so the count can be read without running the event loop.
  EXPECT_EQ(sheet->searchesStarted(), 1);
  panTo(north(kPin, 10'050));
  EXPECT_EQ(sheet->searchesStarted(), 2);
  // A search started by a map move doesn't count as loading, so the list stays usable while it
  // runs.
  EXPECT_FALSE(sheet->isLoading());  // silent
  ASSERT_TRUE(settled());
  // The query gets the new centre of the map and not the scene pin.
  EXPECT_NEAR(common::distanceBetween(centres_.back(), north(kPin, 10'050)), 0, 0.01);

  // Showing a target moves the map there without a search when it arrives.
  ASSERT_EQ(sheet->targets().size(), 3u) << sheet->searchesStarted() << " " << radii_.size();
  // targets() keeps the query's order, so index 1 is Rigi although the rows are sorted by
  // distance.
  const AlignTargetCandidate rigi = sheet->targets()[1];
  sheet->showTargetOnMap(rigi);
  EXPECT_EQ(sheet->selectedId(), "p1");
  // The sheet only leaves a camera move for the map to carry out. With no view in this test, panTo
  // below plays the arrival.
  const auto& move = map::homeMapCamera().pendingCameraMove();
  ASSERT_TRUE(move);
  EXPECT_EQ(move->target, rigi.point);
  EXPECT_EQ(move->zoom, 13);
  panTo(rigi.point);
  EXPECT_EQ(sheet->searchesStarted(), 2);
  // The row shows selected.
  bool selected = false;
  for (AlignTargetRow* row : sheet->rows()) selected |= row->title() == "Rigi" && row->isSelected();
  EXPECT_TRUE(selected);
}

TEST_F(AlignTargetSheetTest, ARowTapLowersAHighSheetToShowTheMap) {
  AlignTargetSheet* sheet = open(0.9);
  ASSERT_TRUE(settled());
  ASSERT_EQ(sheet->targets().size(), 3u) << radii_.size() << " " << answer_.size();
  sheet->showTargetOnMap(sheet->targets()[0]);
  // The lowering is animated and the clock is manual, so the time has to be moved on by hand.
  clock_.advance(std::chrono::milliseconds(300));
  // From 0.9 the sheet comes down to 0.46. That is 294.4 of 640 pixels, and the height is whole,
  // so the next check allows a pixel.
  EXPECT_NEAR(sheet->currentExtent(), 0.46, 1e-9);
  EXPECT_NEAR(sheet->geometry().height(), 640 * 0.46, 1);
}

TEST_F(AlignTargetSheetTest, ChoosingATargetMovesTheScenePinAndSetsItsHeightAndGround) {
  AlignTargetSheet* sheet = open();
  ASSERT_TRUE(settled());
  // An old ground value that the pick has to overwrite, so a missing write would show.
  map::sceneGroundElevation().setValue(99.0);
  const AlignTargetCandidate roof = sheet->targets()[2];
  sheet->chooseTarget(roof);
  ASSERT_TRUE(picked_);
  EXPECT_EQ(picked_->id, "m1");
  EXPECT_EQ(map::scenePinLocation().value(), roof.point);
  EXPECT_EQ(map::sceneLabel().value(), "Roof");
  EXPECT_EQ(map::sceneHeight().value(), 18);
  // The roof's heights count from sea level, so the ground is its bottom height of 440.
  EXPECT_EQ(map::sceneGroundElevation().value(), 440);
  EXPECT_TRUE(sheet->isClosed());
  // Closing after a pick stores the extent too, here the untouched one of 0.45.
  EXPECT_EQ(platform::Preferences::instance().getDouble(kPrefAlignTargetSheetExtent), 0.45);
}

TEST_F(AlignTargetSheetTest, TheScenePinRowPicksTheBarePinAndLeavesItAlone) {
  // The targets left are 900 m and 4000 m away, too far to be the one under the pin.
  answer_.erase(answer_.begin());  // no tower at the pin
  AlignTargetSheet* sheet = open();
  ASSERT_TRUE(settled());
  ASSERT_NE(sheet->scenePinRow(), nullptr);
  EXPECT_EQ(sheet->scenePinRow()->title(), "Scene");
  EXPECT_EQ(sheet->scenePinRow()->subtitle(), "46.00000, 8.00000");
  sheet->scenePinRow()->trailingButton()->click();
  ASSERT_TRUE(picked_);
  EXPECT_EQ(picked_->id, "scene-pin");
  EXPECT_EQ(picked_->point, kPin);
  EXPECT_EQ(map::scenePinLocation().value(), kPin);
  // A bare pin has no height to give, so the pick leaves the scene height unset.
  EXPECT_EQ(map::sceneHeight().value(), std::nullopt);
}

TEST_F(AlignTargetSheetTest, TypesSortAndTextFilterWithoutSearchingAndTheLastTypeStays) {
  AlignTargetSheet* sheet = open();
  ASSERT_TRUE(settled());
  // All types are on at first, so these three toggles switch them off and leave only peaks.
  sheet->toggleType(AlignTargetSource::landmark);
  sheet->toggleType(AlignTargetSource::parseMarker);
  sheet->toggleType(AlignTargetSource::localMarker);
  EXPECT_EQ(sheet->types(), std::set<AlignTargetSource>{AlignTargetSource::peak});
  sheet->toggleType(AlignTargetSource::peak);  // refused: no type would be left
  EXPECT_EQ(sheet->types(), std::set<AlignTargetSource>{AlignTargetSource::peak});
  EXPECT_EQ(platform::Preferences::instance().getString(kPrefAlignTargetTypes), R"(["peak"])");
  // Filtering works on the targets already loaded, so Rigi shows at once.
  EXPECT_EQ(ids(sheet->visibleTargets()), std::vector<std::string>{"p1"});
  sheet->toggleType(AlignTargetSource::landmark);
  sheet->chooseSort(AlignTargetSort::height);
  EXPECT_EQ(platform::Preferences::instance().getString(kPrefAlignTargetSort), "height");
  // Rigi comes first by its elevation of 1798, before the tower of 120.
  EXPECT_EQ(ids(sheet->visibleTargets()), (std::vector<std::string>{"p1", "l1"}));
  sheet->searchField()->setText("tow");
  // setText() doesn't emit textEdited, which is for typing by the user, so the test emits it.
  emit sheet->searchField()->textEdited("tow");
  EXPECT_EQ(ids(sheet->visibleTargets()), std::vector<std::string>{"l1"});
  // Types, sort and text have all changed, and the first search is still the only one.
  EXPECT_EQ(sheet->searchesStarted(), 1);
  // The next sheet starts from the stored choices.
  sheet->close();
  open();
  // The sheet wrote the types as JSON text in one string and reads them back from it.
  EXPECT_EQ(sheet_->types(), (std::set<AlignTargetSource>{AlignTargetSource::landmark, AlignTargetSource::peak}));
  EXPECT_EQ(sheet_->sort(), AlignTargetSort::height);
  // A native list under the key is accepted.
  sheet_->close();
  platform::Preferences::instance().setStringList(kPrefAlignTargetTypes, {"localMarker"});
  open();
  EXPECT_EQ(sheet_->types(), std::set<AlignTargetSource>{AlignTargetSource::localMarker});
}

TEST_F(AlignTargetSheetTest, ClosingStoresTheLastExtentOfPointFourOrMore) {
  AlignTargetSheet* sheet = open();
  ASSERT_TRUE(settled());
  // Dragging the handle up by a tenth of the host's height raises the sheet by 0.1.
  QWidget* handle = sheet->dragHandle();
  // Measured once while the handle is at rest, and used for both drags.
  const QPointF start = QRectF(handle->rect()).center();
  common::testing::press(handle, start);
  // 64 pixels is a tenth of the host's 640, taking the extent from 0.45 to 0.55.
  common::testing::moveTo(handle, start - QPointF(0, 64));
  common::testing::release(handle, start - QPointF(0, 64));
  EXPECT_NEAR(sheet->currentExtent(), 0.55, 1e-9);
  EXPECT_NEAR(sheet->geometry().height(), 640 * 0.55, 1);
  sheet->dragToExtent(0.6);
  // 0.6 is remembered and 0.3 isn't, being under 0.4, although the sheet does follow the drag
  // there.
  sheet->dragToExtent(0.3);
  EXPECT_EQ(sheet->currentExtent(), 0.3);
  sheet->dragToExtent(0.1);
  // The extent stops at 0.25, so a request for 0.1 can't make the sheet smaller.
  EXPECT_EQ(sheet->currentExtent(), 0.25);
  // Pulled down well past its lowest extent, the sheet closes.
  common::testing::press(handle, start);
  common::testing::moveTo(handle, start + QPointF(0, 640 * 0.3));
  // The pull alone doesn't close the sheet; that is decided when the handle is released.
  EXPECT_FALSE(sheet->isClosed());
  common::testing::release(handle, start + QPointF(0, 640 * 0.3));
  EXPECT_TRUE(sheet->isClosed());
  // Neither 0.3 nor 0.25 replaced the last extent of 0.4 or more, so the next sheet opens at 0.6.
  EXPECT_EQ(platform::Preferences::instance().getDouble(kPrefAlignTargetSheetExtent), 0.6);
}

TEST_F(AlignTargetSheetTest, ALateAnswerOfAClosedSheetIsDropped) {
  gate_.emplace();
  AlignTargetSheet* sheet = open();
  // Closed while its query is still waiting at the gate.
  sheet->close();
  // Wakes the query after the close. Its answer must not touch the sheet, which is about to be
  // deleted.
  gate_->complete();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The finished query doesn't keep the sheet alive, and the late answer made no pick.
  EXPECT_EQ(sheet_, nullptr);
  EXPECT_FALSE(picked_);
}

// The user's way there: the ephemeris page's Alignment tab, its target tile.
TEST_F(AlignTargetSheetTest, TheTargetTileOfTheAlignmentTabOpensTheSheetAndAPickBecomesTheTarget) {
  resetAlignmentStateForTesting();
  // Marks the preferences as loaded already, so the tab works with the state reset above.
  alignmentState().preferencesLoaded = true;
  // Registering the tab changes a table shared by the process, so a copy is kept for the end.
  const EphemerisTabBodies saved = ephemerisTabBodies();
  registerAlignmentTab();
  // Gives the pin a name before the page is built; the pick below has to replace it.
  map::sceneLabel().setValue("Tower");
  EphemerisPanelHost panel;
  panel.level = [] { return 0.0; };
  auto* page = new EphemerisPage(panel);
  host_->setContent(page);
  window_.show();
  page->model().selectTab(2);
  // The tab's body isn't there as soon as the tab is selected, so the test waits until it has the
  // right type.
  ASSERT_TRUE(testing::runLoopUntil([&] { return dynamic_cast<AlignmentTab*>(page->tabBody(2)) != nullptr; }));
  auto* tab = dynamic_cast<AlignmentTab*>(page->tabBody(2));
  EphemerisTileView* targetTile = tab->tileRow()->tileViews()[0];
  common::testing::click(targetTile, QRectF(targetTile->rect()).center());
  // The tab opens this sheet itself, so it is reached through the test accessor and sheet_ stays
  // null.
  ASSERT_TRUE(testing::runLoopUntil([&] {
    clock_.settle();
    AlignTargetSheet* open = openAlignTargetSheetForTesting();
    return open != nullptr && open->isVisible() && !open->isLoading();
  }));
  AlignTargetSheet* sheet = openAlignTargetSheetForTesting();
  EXPECT_TRUE(tab->tabState().targetChooserOpen);
  // No marker, landmark or peak source is reachable here: the sheet says so.
  EXPECT_NE(sheet->noTargetsNote(), nullptr);
  snapshot("alignment_target_sheet_from_tab");
  // A pick from the sheet becomes the finder's target, and names the pin it stands on.
  AlignTargetCandidate peak = target(AlignTargetSource::peak, "pk", "Pilatus", north(kPin, 3000), 3000);
  peak.elevation = 2128;
  sheet->chooseTarget(peak);
  // The tab takes the pick over after the sheet has closed, so the finder's state is read only
  // once the chooser counts as shut.
  ASSERT_TRUE(testing::runLoopUntil([&] { return !tab->tabState().targetChooserOpen; }));
  EXPECT_EQ(alignmentState().targetName, "Pilatus");
  EXPECT_EQ(alignmentState().targetPoint, peak.point);
  EXPECT_EQ(alignmentState().peakPoint, peak.point);
  EXPECT_EQ(map::sceneLabel().value(), "Pilatus");
  // A peak sets the scene height to 0 and the ground to its elevation, 2128.
  EXPECT_EQ(map::sceneHeight().value(), 0);
  EXPECT_EQ(map::sceneGroundElevation().value(), 2128);
  EXPECT_EQ(tab->headerTiles()[0].value, "Pilatus");
  // The bare scene pin from the row on top keeps the pin's own name.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The first sheet's deferred deletion has run by now, so the accessor can only find the new one.
  tab->openTargetChooser();
  ASSERT_TRUE(testing::runLoopUntil([&] {
    clock_.settle();
    AlignTargetSheet* open = openAlignTargetSheetForTesting();
    return open != nullptr && open->isVisible() && !open->isLoading();
  }));
  const std::optional<AlignTargetCandidate> bare = openAlignTargetSheetForTesting()->targetUnderScenePin();
  ASSERT_TRUE(bare);
  // The search finds no targets here, so the candidate under the pin is the bare one.
  EXPECT_EQ(bare->id, "scene-pin");
  openAlignTargetSheetForTesting()->chooseScenePinTarget();
  ASSERT_TRUE(testing::runLoopUntil([&] { return !tab->tabState().targetChooserOpen; }));
  // The pin already stands on Pilatus from the first pick. Its label stays, and the finder takes
  // that name rather than the candidate's own "Scene".
  EXPECT_EQ(map::sceneLabel().value(), "Pilatus");
  EXPECT_EQ(alignmentState().targetName, "Pilatus");
  EXPECT_EQ(alignmentState().targetPoint, peak.point);
  host_->setContent(nullptr);  // deletes the page
  // Put back after the page is gone, since the page takes its tab bodies from this table.
  ephemerisTabBodies() = saved;
  resetAlignmentStateForTesting();
}

}  // namespace
}  // namespace orvane::planning
