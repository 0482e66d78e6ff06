/*
 * Drives the ephemeris page state against a fake map camera and a fake panel, and checks what it
 * does to the panel, the shared header slots, the alignment selection and the map. The page
 * reaches the panel through host callbacks and the rest through process-wide singletons and ports,
 * so the fixture resets these around each test. Most tests create a page, run its first-frame
 * work, act on it or on a shared slot, and read the result at once; only the test in which the map
 * view answers by coroutine has to run the event loop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "map/overlays/alignment_marks/alignment_marks.h"
#include "map/overlays/controller/core/camera_projection.h"
#include "map/state/home_map_camera_state.h"
#include "map/state/home_map_controller.h"
#include "planning/alignment/alignment_state.h"
#include "planning/ephemeris/ephemeris_page_state.h"
#include "planning/ephemeris/map_view_offsets.h"
#include "planning/ephemeris/ports.h"
#include "planning/ephemeris/tides/tide_map_focus.h"
#include "planning/ephemeris/tides/tide_marker_overlay.h"
#include "platform/core/preferences.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

// Must equal the preferenceKey of the search results profile, because the tests write the stored
// level under this key and look it up in the panel's memory.
constexpr const char* kRestKey = "PREF_SKY_SEARCH_RESULTS_REST";

// A flat map camera that takes every move at once.
class CameraView : public map::MapEngineView {
 public:
  std::optional<common::GeoPoint> cameraTarget() const override { return target; }
  std::optional<double> cameraZoom() const override { return zoom; }
  void moveCamera(const map::HomeMapCamera::CameraMove& move) override {
    moves.push_back(move);
    // Only the target is applied. A zoom in the move is recorded but leaves the zoom at 12, so
    // offsets computed before and after a move share one scale.
    if (move.target) target = *move.target;
  }
  // Gives no answer, so with this view a point can be placed only by projecting it from the camera
  // target and zoom.
  QCoro::Task<std::optional<common::PlanePoint>> screenPointForLatLng(common::GeoPoint) override { co_return std::nullopt; }
  void resetCameraOrientation() override {}

  std::optional<common::GeoPoint> target = common::GeoPoint{47.0, 8.0};
  // Optional so that a test can clear it and leave the camera impossible to project from.
  std::optional<double> zoom = 12;
  std::vector<map::HomeMapCamera::CameraMove> moves;
};

// The panel's memory of rest levels and its moves.
struct Panel {
  std::map<std::string, double> held;
  common::ScaleStepProfile profile{};
  double level = 4;
  // Logs each level set through the host, which lets a test tell "moved to the same level" from
  // "not moved at all".
  std::vector<double> levels;

  // The callbacks capture this object's address, so the Panel must stay in place and outlive the
  // page that holds the host. The fixture keeps it as a member, while pages are locals of the
  // tests.
  EphemerisPanelHost host() {
    EphemerisPanelHost h;
    h.level = [this] { return level; };
    h.setLevel = [this](double l) {
      levels.push_back(l);
      level = l;
    };
    h.profile = [this] { return profile; };
    // Stores the profile and nothing else: the flag is ignored and the level stays, so an entry in
    // levels comes from an explicit setLevel call.
    h.setProfile = [this](const common::ScaleStepProfile& p, bool) { profile = p; };
    // An absent key gives nullopt, which keeps "no level remembered" apart from a remembered level
    // of 0.
    h.heldRestLevel = [this](const std::string& key) -> std::optional<double> {
      const auto found = held.find(key);
      return found == held.end() ? std::nullopt : std::optional<double>(found->second);
    };
    h.holdRestLevel = [this](const std::string& key, double l) { held[key] = l; };
    return h;
  }
};

class EphemerisPageStateTest : public ::testing::Test {
 protected:
  // Slots, preferences, camera and marks outlive a test, so leftovers such as a selected mark or a
  // stored tab would change the next page's start. The view is attached after the controller reset
  // so that the reset cannot undo it.
  void SetUp() override {
    EphemerisSlots::instance().resetForTesting();
    platform::Preferences::instance().remove(EphemerisPageState::kTabIndexKey);
    platform::Preferences::instance().remove(kRestKey);
    map::HomeMapController::instance().resetForTesting();
    map::homeMapCamera().attachMapView(view);
    map::alignmentMarks().setResults({});
    map::alignmentMarks().selectedIndex().setValue(std::nullopt);
    map::homeMapCameraState().cameraPinPoint.setValue(std::nullopt);
  }
  void TearDown() override {
    // The view is a member of the fixture, so the global camera has to let go of it before the
    // fixture is destroyed.
    map::homeMapCamera().detachMapView(view);
    map::HomeMapController::instance().resetForTesting();
    map::alignmentMarks().setResults({});
    map::alignmentMarks().clearAlignmentMarks();
    EphemerisSlots::instance().resetForTesting();
  }

  // Builds a page and runs its first-frame work, where the stored tab and rest level take effect.
  // Tests that want to control when the rest level is restored construct the page directly
  // instead.
  std::unique_ptr<EphemerisPageState> start() {
    auto model = std::make_unique<EphemerisPageState>(panel.host());
    model->afterFirstFrame(this);
    return model;
  }

  // The view offset of a point under the camera as it is now.
  common::PlanePoint offsetOf(const common::GeoPoint& point) const {
    // Dereferences the target, the zoom and the projection unchecked, so it may be used only while
    // the view has both. The 400 × 800 size matches the one the map size hook reports.
    return *map::projectOnCamera(point, {*view.target, *view.zoom, 0, 0}, 400, 800);
  }
  // A point at a view offset under the camera as it is now.
  common::GeoPoint pointAt(double x, double y) const { return *pointAtViewOffset({x, y}, {400, 800}); }

  CameraView view;
  Panel panel;
  int prefetches = 0;
  // Declared after the members its callbacks use. Members are destroyed in reverse order, so the
  // port fill ends before the counter it captures goes away.
  testing::ScopedPortFill<EphemerisPageHooks> hooks{ephemerisPageHooksPort, [this](EphemerisPageHooks& h) {
    h.prefetchEclipseFiles = [this](int) { ++prefetches; };
    h.mapViewSize = [] { return std::optional<std::pair<double, double>>({400, 800}); };
  }};
};

TEST_F(EphemerisPageStateTest, ARestoredAstroPagePrefetchesTheEclipsesAndOtherPagesDoNot) {
  // Only a stored 0 starts a prefetch. A missing value does not count as 0, and 7 triggers nothing
  // either.
  const struct {
    std::optional<std::int64_t> stored;
    int prefetches;
  } cases[] = {{0, 1}, {3, 0}, {std::nullopt, 0}, {7, 0}};
  for (const auto& c : cases) {
    prefetches = 0;
    if (c.stored) {
      platform::Preferences::instance().setInt(EphemerisPageState::kTabIndexKey, *c.stored);
    } else {
      // The preference outlives an iteration, so the case without a stored value has to erase the
      // 3 written just before it.
      platform::Preferences::instance().remove(EphemerisPageState::kTabIndexKey);
    }
    auto model = start();
    EXPECT_EQ(prefetches, c.prefetches) << c.stored.value_or(-99);
  }
}

TEST_F(EphemerisPageStateTest, TheResultsRestLevelIsReadOncePerProcessClampedAndAppliedWhileResultsShow) {
  platform::Preferences::instance().setDouble(kRestKey, 7.5);
  auto model = start();
  // Read at start although no results show: held, clamped to 4, the panel unmoved.
  EXPECT_EQ(panel.held.at(kRestKey), 4);
  EXPECT_TRUE(panel.levels.empty());

  // A second page in the same process does not read it again.
  platform::Preferences::instance().setDouble(kRestKey, 0.5);
  // An empty panel memory would allow a new read, so what stops the second page here is the
  // process-wide record that the key was already requested.
  panel.held.clear();
  // The first page is destroyed before the second is built, so two pages never hold the shared
  // slots at once.
  model.reset();
  model = start();
  EXPECT_FALSE(panel.held.contains(kRestKey));
  EXPECT_FALSE(model->readSkySearchResultsRest());
}

TEST_F(EphemerisPageStateTest, AStoredRestLevelMovesThePanelUnderTheResultsProfile) {
  // 0.5 is kept, as the results profile allows levels between its stops. 7.5 ends at 1.8, the
  // default step of that profile, and -3 is raised to 0.
  const struct {
    double stored;
    double level;
  } cases[] = {{0.5, 0.5}, {7.5, 1.8}, {-3, 0}};
  for (const auto& c : cases) {
    // Without this only the first case would read the preference, since a key is requested once
    // per process.
    EphemerisSlots::instance().requestedRestKeys.clear();
    panel.held.clear();
    panel.levels.clear();
    platform::Preferences::instance().setDouble(kRestKey, c.stored);
    auto model = std::make_unique<EphemerisPageState>(panel.host());
    // Results have to show before the restore: with none showing, a stored level is held in the
    // panel's memory but the panel does not move. The single entry expected below covers both
    // calls.
    model->showSkySearchResults(true);
    model->restoreSkySearchResultsRest();
    ASSERT_EQ(panel.levels.size(), 1u) << c.stored;
    EXPECT_DOUBLE_EQ(panel.levels.back(), c.level) << c.stored;
  }
  // Already held in the panel's memory: nothing is read and nothing moves.
  EphemerisSlots::instance().requestedRestKeys.clear();
  // The panel's memory is deliberately left filled by the last case, while the requested keys are
  // cleared, so the held level alone prevents the read.
  panel.levels.clear();
  auto model = std::make_unique<EphemerisPageState>(panel.host());
  model->showSkySearchResults(true);
  model->restoreSkySearchResultsRest();
  EXPECT_TRUE(panel.levels.empty());
}

TEST_F(EphemerisPageStateTest, ATideToolInstallsTheMarkersAndBackClosesItThroughThePage) {
  auto model = start();
  EphemerisSlots& shared = EphemerisSlots::instance();
  // With no tide tool open the back request is declined, so the caller can handle it in another
  // way.
  EXPECT_FALSE(shared.handleTideToolBack());
  int returns = 0;
  shared.tideToolReturn = [&] { ++returns; };

  model->openTideTool(EmbedKind::tideStation);
  EXPECT_EQ(model->currentTool(), EmbedKind::tideStation);
  EXPECT_TRUE(tideMarkerOverlayInstalled());
  // Back closes the tool and runs the return callback once, which the two checks below confirm.
  EXPECT_TRUE(shared.handleTideToolBack());
  EXPECT_EQ(model->currentTool(), std::nullopt);
  EXPECT_EQ(returns, 1);
  // Closed: back is no longer the tide tool's.
  EXPECT_FALSE(shared.handleTideToolBack());

  // A tide card request opens the tool the same way; an ended page lets go of the hook.
  shared.embedCardRequest.setValue(EphemerisEmbedCard::tideModel);
  // The slot's listener runs inside setValue, so the tool is already open here without running an
  // event loop.
  EXPECT_EQ(model->currentTool(), EmbedKind::tideModel);
  model.reset();
  // The hook calls into the page, so it has to be emptied when the page ends; otherwise a later
  // back request would reach a destroyed object.
  EXPECT_FALSE(static_cast<bool>(shared.tideToolBack));
}

TEST_F(EphemerisPageStateTest, SteppingThroughAlignmentResultsStopsAtTheEnds) {
  auto model = start();
  const std::vector<map::AlignmentMarkResult> results{
      {.point = pointAt(100, 100)}, {.point = pointAt(200, 200)}, {.point = pointAt(300, 300)}};
  // From no selection, -1 picks the last index 2 and 1 picks the first index 0. At either end the
  // index stays, and a step of 0 changes nothing.
  const struct {
    std::optional<int> selected;
    int step;
    std::optional<int> after;
  } cases[] = {{std::nullopt, -1, 2}, {std::nullopt, 1, 0}, {2, 1, 2}, {0, -1, 0}, {1, 1, 2}, {1, 0, 1}};
  for (const auto& c : cases) {
    // Results and selection are set afresh, so a case does not depend on where the previous one
    // ended.
    map::alignmentMarks().setResults(results);
    map::alignmentMarks().selectedIndex().setValue(c.selected);
    model->stepAlignmentResult(c.step);
    EXPECT_EQ(map::alignmentMarks().selectedIndex().value(), c.after) << c.selected.value_or(-1) << " " << c.step;
  }
  // The step from 1 to 2 left this value. The last case sets only the index of the marks and then
  // steps by 0, so the overlay state is not updated and still holds 2.
  EXPECT_EQ(alignmentOverlayState().selectedHit.value(), 2);
  // Every result lay in view: the map never moved.
  EXPECT_TRUE(view.moves.empty());
  // With no results a step has no target, so neither the selection nor the map has anything to
  // follow.
  map::alignmentMarks().setResults({});
  model->stepAlignmentResult(1);
  EXPECT_TRUE(view.moves.empty());
}

TEST_F(EphemerisPageStateTest, APointOutOfViewComesToThePinOrTheMiddleOfTheVisiblePart) {
  // Leaves 800 - 300 = 500 uncovered, so the middle of the visible part is (200, 250).
  map::homeMapObstructions().bottomInset().setValue(300);
  const struct {
    const char* name;
    common::PlanePoint point;
    std::optional<common::PlanePoint> pin;
    std::optional<common::PlanePoint> landsAt;  // none: the map stays
  } cases[] = {
      {"visible", {200, 200}, std::nullopt, std::nullopt},
      {"under the sheet", {200, 700}, std::nullopt, common::PlanePoint{200, 250}},
      {"under the sheet, pin shown", {200, 700}, common::PlanePoint{100, 120}, common::PlanePoint{100, 120}},
      // A pin under the sheet is no anchor.
      {"under the sheet, pin hidden", {350, 650}, common::PlanePoint{100, 600}, common::PlanePoint{200, 250}},
      {"off to the left", {-150, 100}, std::nullopt, common::PlanePoint{200, 250}},
  };
  for (const auto& c : cases) {
    // Offsets are converted under the current camera. The previous case may have moved it, so the
    // target goes back to the start before the points are derived.
    view.target = common::GeoPoint{47.0, 8.0};
    view.moves.clear();
    const common::GeoPoint point = pointAt(c.point.x, c.point.y);
    const std::optional<common::GeoPoint> pin =
        c.pin ? std::optional(pointAt(c.pin->x, c.pin->y)) : std::nullopt;
    keepPointInView(point, MapViewSize{400, 800}, pin);
    if (!c.landsAt) {
      EXPECT_TRUE(view.moves.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(view.moves.size(), 1u) << c.name;
    // Projects the same geographic point under the moved camera, which checks where it ends up on
    // screen and not just that a move was sent.
    const common::PlanePoint landed = offsetOf(point);
    EXPECT_NEAR(landed.x, c.landsAt->x, 0.01) << c.name;
    EXPECT_NEAR(landed.y, c.landsAt->y, 0.01) << c.name;
  }
}

TEST_F(EphemerisPageStateTest, ATidePointIsCentredInThePartOfTheMapAboveTheSheet) {
  // The uncovered part is 800 - 200 = 600 high, so the point belongs at (200, 300).
  map::homeMapObstructions().bottomInset().setValue(200);
  const struct {
    common::PlanePoint point;
  } cases[] = {{{50, 700}}, {{200, 300}}, {{390, 10}}};
  for (const auto& c : cases) {
    view.target = common::GeoPoint{47.0, 8.0};
    view.moves.clear();
    const common::GeoPoint point = pointAt(c.point.x, c.point.y);
    centreMapOnTidePoint({"9447130", "Seattle", point.latitude, point.longitude}, false);
    // One move is sent even for the point already at (200, 300). Centring does not skip visible
    // points, unlike keepPointInView.
    ASSERT_EQ(view.moves.size(), 1u);
    const common::PlanePoint landed = offsetOf(point);
    EXPECT_NEAR(landed.x, 200, 0.01);
    EXPECT_NEAR(landed.y, 300, 0.01);
  }
}

TEST_F(EphemerisPageStateTest, APanelOverHalfTheMapPutsTheTidePointAQuarterDownAndOneTallerThanTheMapAtTheTop) {
  // The point lands at half the uncovered height: (800 - 400) / 2 = 200, and 400 with nothing
  // covered. With 1000 covered the uncovered height is held at 0 instead of going negative, so it
  // lands at the top.
  const struct {
    double covered;
    double landedY;
  } cases[] = {{400, 200}, {1000, 0}, {0, 400}};
  for (const auto& c : cases) {
    map::homeMapObstructions().bottomInset().setValue(c.covered);
    view.target = common::GeoPoint{47.0, 8.0};
    view.moves.clear();
    const common::GeoPoint point = pointAt(120, 650);
    centreMapOnTidePoint({"9447130", "Seattle", point.latitude, point.longitude}, false);
    ASSERT_EQ(view.moves.size(), 1u);
    EXPECT_FALSE(view.moves[0].zoom) << "the target alone moves";
    const common::PlanePoint landed = offsetOf(point);
    EXPECT_NEAR(landed.x, 200, 0.01) << c.covered;
    EXPECT_NEAR(landed.y, c.landedY, 0.01) << c.covered;
  }
}

// A map that cannot be placed from the camera (a web engine): it answers
// screen points itself, in global coordinates of a view at (100, 50).
class AnsweringView : public CameraView {
 public:
  // Projects as the flat camera would and then adds (100, 50), so the caller must subtract the
  // view's origin to get back to view offsets.
  QCoro::Task<std::optional<common::PlanePoint>> screenPointForLatLng(common::GeoPoint point) override {
    ++screenQuestions;
    const auto local = map::projectOnCamera(point, {*target, *zoom, 0, 0}, 400, 800);
    if (!local) co_return std::nullopt;
    co_return common::PlanePoint{local->x + 100, local->y + 50};
  }
  // The inverse of the question above: takes the origin off again before turning the offset into a
  // geographic point.
  QCoro::Task<std::optional<common::GeoPoint>> latLngAtScreenPoint(common::PlanePoint global) override {
    ++pointQuestions;
    co_return pointAtViewOffset({global.x - 100, global.y - 50}, {400, 800});
  }
  int screenQuestions = 0;
  int pointQuestions = 0;
};

TEST_F(EphemerisPageStateTest, WhenTheCameraCannotPlaceTheTidePointTheMapViewIsAsked) {
  map::HomeMapCamera& camera = map::homeMapCamera();
  // The fixture's view has to leave first so that the questions and moves go to the answering
  // view.
  camera.detachMapView(view);
  AnsweringView web;
  camera.attachMapView(web, false);
  testing::ScopedPortFill<EphemerisPageHooks> origin{ephemerisPageHooksPort, [](EphemerisPageHooks& h) {
    // Must equal the (100, 50) that the view adds; a different origin would shift the landing
    // point by the difference.
    h.mapViewOrigin = [] { return std::optional<std::pair<double, double>>({100, 50}); };
  }};
  // Half the map is covered, so the point should land at (200, 400 / 2) = (200, 200).
  map::homeMapObstructions().bottomInset().setValue(400);
  const common::GeoPoint point = *pointAtViewOffset({300, 500}, {400, 800});
  centreMapOnTidePoint({"9447130", "Seattle", point.latitude, point.longitude}, false);
  // The view answers through coroutines, so the move may come after the call returns. The loop
  // runs until it has arrived.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !web.moves.empty(); }));
  // One question finds the point on screen and one turns the new centre back into a geographic
  // point. The point at (300, 500) has to shift by (-100, -300), so the centre becomes (300, 700),
  // which is (400, 750) in global coordinates.
  EXPECT_EQ(web.screenQuestions, 1);
  EXPECT_EQ(web.pointQuestions, 1);
  const common::PlanePoint landed = *map::projectOnCamera(point, {*web.target, *web.zoom, 0, 0}, 400, 800);
  EXPECT_NEAR(landed.x, 200, 0.01);
  EXPECT_NEAR(landed.y, 200, 0.01);
  // The answering view is a local, so it is detached before it goes out of scope. The fixture's
  // view is put back because TearDown detaches it.
  camera.detachMapView(web);
  camera.attachMapView(view);
}

TEST_F(EphemerisPageStateTest, WithoutAScreenPositionTheMapMovesToThePoint) {
  map::homeMapCamera().detachMapView(view);
  CameraView blind;
  // Without a zoom nothing can be projected, and this view does not answer screen questions
  // either, so both ways of placing a point fail.
  blind.zoom.reset();
  map::homeMapCamera().attachMapView(blind);
  const common::GeoPoint point{46.5, 7.5};
  keepPointInView(point, MapViewSize{400, 800}, std::nullopt);
  centreMapOnTidePoint({"model", "Marine model", point.latitude, point.longitude}, false);
  // Both functions fall back to sending the point itself as the target. Insets are ignored then,
  // as there is no screen position to correct.
  ASSERT_EQ(blind.moves.size(), 2u);
  EXPECT_EQ(blind.moves[0].target, point);
  EXPECT_EQ(blind.moves[1].target, point);
  map::homeMapCamera().detachMapView(blind);
  map::homeMapCamera().attachMapView(view);
}

TEST_F(EphemerisPageStateTest, TheResultsToolHeaderCountsAndStepsThroughTheHits) {
  std::vector<AlignmentHit> hits;
  for (double offset : {100.0, 200.0, 300.0}) hits.push_back({.spot = pointAt(offset, offset), .distance = 800});
  // Published before the page opens the tool, so the header has to pick up hits that already exist
  // and not only later changes.
  publishAlignmentHits(hits, pointAt(200, 100), "Sun", {}, AlignmentTarget::sun, std::nullopt);
  auto model = start();
  model->openEmbeddedTool(EmbedKind::alignmentResults);
  EphemerisSlots& shared = EphemerisSlots::instance();
  EXPECT_EQ(panel.profile, ephemerisPanelProfile(EphemerisShown::tallTool));

  // Fetches the header's current record on each call, because a step replaces it. A missing
  // navigator throws, which fails the test with a message instead of dereferencing null.
  const auto navigator = [&]() -> ResultNavigatorRecord {
    const auto accessory = shared.ephemerisHeaderAccessory.value();
    if (!accessory || !accessory->navigator) throw std::runtime_error("no navigator in the header");
    return *accessory->navigator;
  };
  const ResultNavigatorRecord first = navigator();
  EXPECT_EQ(first.countKey, "station_passes_result_count");
  EXPECT_EQ(first.previousTooltipKey, "align_results_previous_spot");
  EXPECT_EQ(first.nextTooltipKey, "align_results_next_spot");

  // The first row performs no step and shows the state without a selection: both directions
  // enabled and the bare count in the title. The repeated "next" at 3 / 3 checks that the end
  // holds and does not wrap to 1 / 3.
  const struct {
    const char* step;
    std::optional<std::string> position;
    bool previous, next;
    const char* title;
  } steps[] = {
      {"none selected", std::nullopt, true, true, "align_results_handle_title · 3"},
      {"next", "1 / 3", false, true, "align_results_handle_title · 1 / 3"},
      {"next", "2 / 3", true, true, "align_results_handle_title · 2 / 3"},
      {"next", "3 / 3", true, false, "align_results_handle_title · 3 / 3"},
      {"next", "3 / 3", true, false, "align_results_handle_title · 3 / 3"},
      {"previous", "2 / 3", true, true, "align_results_handle_title · 2 / 3"},
  };
  for (const auto& c : steps) {
    if (std::string(c.step) == "next") navigator().onNext();
    if (std::string(c.step) == "previous") navigator().onPrevious();
    const ResultNavigatorRecord shown = navigator();
    EXPECT_EQ(shown.positionText, c.position) << c.step;
    EXPECT_EQ(shown.count, 3) << c.step;
    EXPECT_EQ(shown.previousEnabled, c.previous) << c.step;
    EXPECT_EQ(shown.nextEnabled, c.next) << c.step;
    EXPECT_EQ(shared.headerTitle.value(), QString::fromUtf8(c.title)) << c.step;
  }
  // Positions in the header are one-based and the index is zero-based, so 2 / 3 is index 1.
  EXPECT_EQ(map::alignmentMarks().selectedIndex().value(), 1) << "the map shows the same selection";
  EXPECT_TRUE(view.moves.empty()) << "every hit lay in view";

  navigator().onToggleLevel();
  EXPECT_FALSE(panel.levels.empty());

  // The tool stays open while its hits vanish. The navigator remains with a count of 0 and both
  // directions disabled, and the panel falls back to the ordinary tool profile.
  clearAlignmentResults();
  const ResultNavigatorRecord none = navigator();
  EXPECT_EQ(none.count, 0);
  EXPECT_FALSE(none.previousEnabled);
  EXPECT_FALSE(none.nextEnabled);
  EXPECT_EQ(panel.profile, ephemerisPanelProfile(EphemerisShown::otherTool)) << "no hits: no tall tool";

  // The header of an ended page steps nothing.
  const ResultNavigatorRecord kept = none;
  // The copied record outlives the page, so its callback runs after the page has been destroyed
  // and must not reach into it.
  model.reset();
  kept.onNext();
}

}  // namespace
}  // namespace orvane::planning

namespace orvane::planning {
namespace {

// A search's results kept outside the page, as the tide search keeps its hits.
struct OutsideResults {
  bool searched = false;
  int count = 0;
  std::optional<int> selected{};
  platform::ValueNotifier<int> changes{0};
  // The fields are written before the counter changes, because listeners read them back while
  // setValue is still running. The counter's value has no meaning of its own; raising it is the
  // signal.
  void set(bool s, int n, std::optional<int> i) {
    searched = s;
    count = n;
    selected = i;
    changes.setValue(changes.value() + 1);
  }
};

TEST_F(EphemerisPageStateTest, TheTideSearchHeaderFollowsTheSearchResults) {
  // Declared before the port fill and the page, so it is destroyed after both and the page never
  // listens to a notifier that is gone.
  OutsideResults results;
  testing::ScopedPortFill<EphemerisTideSearchResultsPort> tide{
      ephemerisTideSearchResultsPort, [&](EphemerisTideSearchResultsPort& h) {
    // The readers return the live fields, so the page sees new results without copies of its own.
    // Selecting goes through set, which raises the counter and so refreshes the header after a
    // step.
    h.tideSearchResults = {.searched = [&] { return results.searched; },
                           .count = [&] { return results.count; },
                           .selected = [&] { return results.selected; },
                           .select = [&](int index) { results.set(true, results.count, index); },
                           .changes = &results.changes};
  }};
  auto model = start();
  EphemerisSlots& shared = EphemerisSlots::instance();
  model->openTideTool(EmbedKind::tideSearch);
  // Unlike the alignment results, this tool gets the tall profile before there are any hits.
  EXPECT_EQ(panel.profile, ephemerisPanelProfile(EphemerisShown::tallTool));
  // Not searched yet: the title alone, no navigator.
  EXPECT_EQ(shared.headerTitle.value(), QStringLiteral("title_tide_search"));
  EXPECT_EQ(shared.ephemerisHeaderAccessory.value(), nullptr);
  // Searched without hits: the count in the title, still no navigator.
  results.set(true, 0, std::nullopt);
  // Zero hits after a search differ from no search at all: the count appears, but there is nothing
  // to step through.
  EXPECT_EQ(shared.headerTitle.value(), QStringLiteral("title_tide_search · 0"));
  EXPECT_EQ(shared.ephemerisHeaderAccessory.value(), nullptr);

  results.set(true, 3, std::nullopt);
  const auto navigator = [&]() -> ResultNavigatorRecord {
    const auto accessory = shared.ephemerisHeaderAccessory.value();
    if (!accessory || !accessory->navigator) throw std::runtime_error("no navigator in the header");
    return *accessory->navigator;
  };
  ResultNavigatorRecord shown = navigator();
  EXPECT_EQ(shown.countKey, "tsearch_count");
  EXPECT_EQ(shown.count, 3);
  EXPECT_EQ(shown.positionText, std::nullopt);
  EXPECT_EQ(shown.previousTooltipKey, "align_results_previous_date");
  EXPECT_EQ(shown.nextTooltipKey, "align_results_next_date");
  EXPECT_TRUE(shown.previousEnabled);
  EXPECT_TRUE(shown.nextEnabled);
  EXPECT_EQ(shared.headerTitle.value(), QStringLiteral("title_tide_search · 3"));

  // Without a selection a step back takes the last hit, forward the first.
  shown.onPrevious();
  EXPECT_EQ(results.selected, 2);
  // The record is a snapshot, so it is fetched again after a step to see the new position and
  // enabled flags.
  shown = navigator();
  EXPECT_EQ(shown.positionText, "3 / 3");
  EXPECT_TRUE(shown.previousEnabled);
  EXPECT_FALSE(shown.nextEnabled);
  EXPECT_EQ(shared.headerTitle.value(), QStringLiteral("title_tide_search · 3 / 3"));
  shown.onPrevious();
  EXPECT_EQ(results.selected, 1);

  // Another tool: the results no longer touch the header.
  model->openEmbeddedTool(EmbedKind::cloudProfile);
  // The notifier still fires and the port is still filled, so the title stays only because the
  // page checks which tool is open.
  results.set(true, 5, std::nullopt);
  EXPECT_EQ(shared.headerTitle.value(), QStringLiteral("title_cloud_profile"));
}

TEST_F(EphemerisPageStateTest, ClosingATideToolClearsItsReturnAfterRunningIt) {
  auto model = start();
  EphemerisSlots& shared = EphemerisSlots::instance();
  int returns = 0;
  shared.tideToolReturn = [&] { ++returns; };
  model->openTideTool(EmbedKind::tideSearch);
  // The header's close button closes without going back.
  model->closeTool();
  // Closing drops the return callback without running it, so it cannot fire for a tool opened
  // later from somewhere else.
  EXPECT_EQ(returns, 0);
  EXPECT_FALSE(static_cast<bool>(shared.tideToolReturn));
  EXPECT_FALSE(static_cast<bool>(shared.tideToolBack));

  // The earlier close emptied the slot, so the callback has to be set again before the tool is
  // opened for the back case.
  shared.tideToolReturn = [&] { ++returns; };
  model->openTideTool(EmbedKind::tideSearch);
  EXPECT_TRUE(shared.handleTideToolBack());
  EXPECT_EQ(returns, 1);
  EXPECT_FALSE(static_cast<bool>(shared.tideToolReturn));
}

TEST_F(EphemerisPageStateTest, TheToolExpansionFollowsThePanelLevel) {
  auto model = start();
  EphemerisSlots& shared = EphemerisSlots::instance();
  // The expansion is 1 minus the level, held at 0 from level 1 upwards: 0.75 gives 0.25, while 2
  // and 4 both give 0.
  const struct {
    double level, expansion;
  } cases[] = {{0, 1}, {0.5, 0.5}, {0.75, 0.25}, {1, 0}, {2, 0}, {4, 0}};
  for (const auto& c : cases) {
    model->setPanelLevel(c.level);
    EXPECT_DOUBLE_EQ(shared.toolExpansion.value(), c.expansion) << c.level;
  }
}

}  // namespace
}  // namespace orvane::planning
