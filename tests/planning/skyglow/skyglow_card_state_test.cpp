/*
 * Runs the load, refresh and move handling behind the skyglow card on a bare SkyglowCardState,
 * without a widget. The fixture serves drawn night-light tiles and flat terrain from a local
 * server, passes the dome-loader port on to getSkyglowAt and replaces the state's message lookup
 * and rebuild callback. A test first sets the observer's place in the process-wide
 * PlanningContext, then runs a task to its end and reads the state, its issue log, the server's
 * requests and SkyglowLayerState. Those singletons outlive a test, so changed values are put back
 * and the layer's revision is compared with its value at the start.
 */
#include "planning/skyglow/skyglow_card_state.h"

#include "planning/skyglow/night_light_source.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "common/context/planning_context.h"
#include "planning/skyglow/ports.h"
#include "platform/core/async.h"
#include "platform/core/http_error.h"
#include "skyglow_test_fixture.h"
#include "support/async_test_helpers.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::planning {
namespace {

// Zurich (47.37, 8.54) lies in night-light tile column 67, row 44; Lyon
// (45.76, 4.84) in column 65, row 45.
constexpr double kLatitude = 47.37, kLongitude = 8.54;
// Far beyond the 0.02° move limit from Zurich, and its own tile is not among the nine that a
// Zurich load fetches, so an offline load here cannot be answered from Zurich's tiles.
constexpr double kOtherLatitude = 45.76, kOtherLongitude = 4.84;

// The card's texts are the message keys in angle brackets.
std::string keyText(std::string_view key) { return "<" + std::string(key) + ">"; }

// Tests start loads themselves: setting the place does not reach the bare state, which is why the
// move test calls onObserverMoved by hand.
class SkyglowCardStateTest : public SkyglowServiceTest {
 protected:
  SkyglowCardStateTest() {
    // Returning the key itself lets a test check which message was chosen without depending on a
    // translation.
    state->messages = [](std::string_view key) { return keyText(key); };
    state->rebuild = [this] { ++rebuilds; };
    placeBefore = common::PlanningContext::instance().place().value();
    // The layer is shared by the whole process, so tests check the difference from this value, not
    // an absolute number.
    revisionBefore = SkyglowLayerState::instance().revision.value();
    // Covers the 3 x 3 tiles around both places: columns 66 to 68 and rows 43 to 45 for Zurich,
    // columns 64 to 66 and rows 44 to 46 for Lyon.
    serveNightLights({64, 65, 66, 67, 68}, {43, 44, 45, 46});
    // A lit block in Zurich's tile east of the place, dark elsewhere.
    nightLights = [](int d, int column, int row) -> std::optional<std::string> {
      // The first argument counts candidate dates from 0, so two dates have imagery and later ones
      // have no tile.
      if (d >= 2) return std::nullopt;
      const bool city = column == 67 && row == 44;
      // The place is pixel (9, 211) of this tile. Rows 206 to 215 straddle that row, which puts
      // the block almost due east, near azimuth 92.
      return pngOf(256, 256,
                   [&](int x, int y) { return city && x >= 120 && x < 130 && y >= 206 && y < 216 ? 200 : 3; });
    };
    elevation = [](const std::string&) -> std::optional<std::string> {
      // The same height everywhere, whichever tile is asked for, so no ridge shapes the horizon.
      return elevationReply([](int, int) { return std::int16_t(400); });
    };
  }
  ~SkyglowCardStateTest() override { common::PlanningContext::instance().place().setValue(placeBefore); }

  void placeAt(double latitude, double longitude) {
    common::PlanningContext::instance().place().setValue(common::GeoPoint{latitude, longitude});
  }
  // Tests compare the whole list, so a second entry for the same failure fails them as well as a
  // wrong text.
  std::vector<std::string> issueTexts() const {
    std::vector<std::string> texts;
    for (const common::IssueLogEntry& entry : state->issues.issueLogEntries()) texts.push_back(entry.message);
    return texts;
  }

  // Loads take the real path through memory, tile cache and server. A test that needs another
  // loader puts its own fill over this one.
  testing::ScopedPortFill<SkyglowDomeLoaderPort> loader{skyglowDomeLoaderPort, [](SkyglowDomeLoaderPort& port) {
                                                          port.loadSkyglowDome = [](double lat, double lng, bool force) {
                                                            return getSkyglowAt(lat, lng, force);
                                                          };
                                                        }};
  // Shared ownership because the tasks take the state by shared_ptr; a running load must still not
  // keep it alive, which the removal test checks through a weak_ptr.
  std::shared_ptr<SkyglowCardState> state = std::make_shared<SkyglowCardState>();
  int rebuilds = 0;
  std::optional<common::GeoPoint> placeBefore;
  std::int64_t revisionBefore = 0;
};

TEST_F(SkyglowCardStateTest, WithoutAPlaceNothingLoadsAndNothingFails) {
  common::PlanningContext::instance().place().setValue(std::nullopt);
  testing::runTask(loadSkyglowCard(state));
  // A new state starts out loading, so the early exit has to clear the flag too, or a card without
  // a place would show its loading text for good.
  EXPECT_FALSE(state->loading);
  EXPECT_FALSE(state->dome);
  EXPECT_TRUE(state->issues.issueLogEntries().empty());
  // A refresh clears the spinning at once and asks nobody.
  state->refreshing = true;
  testing::runTask(refreshSkyglowCard(state));
  EXPECT_FALSE(state->refreshing);
  // Counts the requests of the load and of the refresh together.
  EXPECT_TRUE(server.requests().empty());
}

TEST_F(SkyglowCardStateTest, ALoadShowsTheDomeOfThePlaceWithoutPublishingIt) {
  placeAt(kLatitude, kLongitude);
  // Makes sure the flag really goes from true to false during the load, rather than having been
  // false from the start.
  ASSERT_TRUE(state->loading);
  testing::runTask(loadSkyglowCard(state));
  ASSERT_TRUE(state->dome);
  EXPECT_FALSE(state->loading);
  EXPECT_DOUBLE_EQ(state->loadedLatitude, kLatitude);
  EXPECT_DOUBLE_EQ(state->loadedLongitude, kLongitude);
  // Grid columns are 4° wide, so the tolerance of 8 allows the peak to land two columns off.
  EXPECT_NEAR(brightestGlow(*state->dome).azimuth, 92, 8);
  EXPECT_GT(rebuilds, 0);
  EXPECT_FALSE(SkyglowLayerState::instance().currentDome) << "only a forced load becomes the current dome";
  EXPECT_EQ(SkyglowLayerState::instance().revision.value(), revisionBefore);
}

TEST_F(SkyglowCardStateTest, ALoadAsksForTheSkyBrightnessOnlyWhileItIsUnknown) {
  std::vector<std::pair<double, double>> asked;
  testing::ScopedPortFill<SkyglowBrightnessRequestPort> request(
      skyglowBrightnessRequestPort, [&](SkyglowBrightnessRequestPort& port) {
        port.requestBrightness = [&](double lat, double lng) { asked.emplace_back(lat, lng); };
      });
  platform::ValueNotifier<std::optional<double>>& brightness = SkyglowLayerState::instance().brightness;
  const std::optional<double> before = brightness.value();
  placeAt(kLatitude, kLongitude);
  // The recorder never sets a brightness, so a pass sees exactly the value set here: the unset one
  // asks, -1 and 2 do not, which leaves one entry after three loads.
  for (const std::optional<double> known : {std::optional<double>(), std::optional<double>(-1), std::optional<double>(2)}) {
    brightness.setValue(known);
    testing::runTask(loadSkyglowCard(state));
  }
  // Put back before the check, so that a failing check cannot leave 2 behind for later tests.
  brightness.setValue(before);
  EXPECT_EQ(asked, (std::vector<std::pair<double, double>>{{kLatitude, kLongitude}})) << "a lookup running (-1) counts as known";
}

TEST_F(SkyglowCardStateTest, ARefreshKeepsTheDomeShownAndPublishesTheNewOne) {
  placeAt(kLatitude, kLongitude);
  testing::runTask(loadSkyglowCard(state));
  ASSERT_TRUE(state->dome);
  // The first load has already fetched this terrain, so a higher count afterwards can come only
  // from the forced path going past what is stored.
  const std::size_t terrainBefore = elevationAsked.size();
  bool sawSpinningWithDome = false;
  // The flag stays set once one rebuild has seen a spinning button over a dome. The last rebuild
  // may come after refreshing is cleared, so the final state alone would not show it.
  state->rebuild = [&] { sawSpinningWithDome |= state->refreshing && state->dome && !state->loading; };
  testing::runTask(refreshSkyglowCard(state));
  EXPECT_TRUE(sawSpinningWithDome) << "the button spins over the dome still shown";
  EXPECT_FALSE(state->refreshing);
  EXPECT_FALSE(state->loading);
  EXPECT_GT(elevationAsked.size(), terrainBefore) << "the terrain is fetched again";
  const SkyglowLayerState& layer = SkyglowLayerState::instance();
  ASSERT_TRUE(layer.currentDome);
  EXPECT_EQ(layer.currentDome->glowGrid, state->dome->glowGrid);
  EXPECT_EQ(layer.currentKey, skyglowPlaceKey(kLatitude, kLongitude));
  // Exactly one step: the unforced load before it published nothing, and the refresh publishes
  // once.
  EXPECT_EQ(layer.revision.value(), revisionBefore + 1);
}

TEST_F(SkyglowCardStateTest, AFailedLoadKeepsTheLastDomeWithOneErrorUntilALoadSucceeds) {
  placeAt(kLatitude, kLongitude);
  testing::runTask(loadSkyglowCard(state));
  ASSERT_TRUE(state->dome);
  // A copy, because the state's own dome is what a later load replaces.
  const SkyglowDome shown = *state->dome;
  // Elsewhere, with the link down and nothing in the tile cache there.
  failing = true;
  placeAt(kOtherLatitude, kOtherLongitude);
  testing::runTask(loadSkyglowCard(state));
  ASSERT_TRUE(state->dome);
  EXPECT_EQ(state->dome->glowGrid, shown.glowGrid);
  EXPECT_DOUBLE_EQ(state->loadedLatitude, kLatitude) << "the shown dome is still Zurich's";
  EXPECT_FALSE(state->loading);
  // The failed load leaves the dome and its coordinates together; moving the coordinates alone
  // would label Zurich's dome as Lyon's and make later move checks measure from the wrong place.
  EXPECT_EQ(issueTexts(), std::vector<std::string>{keyText("sun_err_unreachable")});
  failing = false;
  // The same place again with the link up: the coordinates move to Lyon and the log empties, so an
  // old error does not stand over a fresh dome.
  testing::runTask(loadSkyglowCard(state));
  EXPECT_DOUBLE_EQ(state->loadedLatitude, kOtherLatitude);
  EXPECT_TRUE(issueTexts().empty());
}

TEST_F(SkyglowCardStateTest, EachKindOfFailureHasItsText) {
  // The function throws inside the loader; the outcome is checked twice, as the state's failure
  // and through fetchOutcomeMessageKey as the logged text.
  struct Case {
    const char* name;
    std::function<void()> fail;
    common::FetchOutcome outcome;
  };
  // Errors of two families have to meet in one set of outcomes: a 503 wrapped in a NightLightError
  // ends as server just like a plain HTTP 500, and an exception of neither family ends as unknown.
  const Case cases[] = {
      {"time-out", [] { throw platform::TimeoutError(std::chrono::milliseconds(500)); }, common::FetchOutcome::timeout},
      {"refused",
       [] { throw platform::HttpError(platform::HttpErrorKind::unreachable, "http://127.0.0.1/t", {}, "refused"); },
       common::FetchOutcome::unreachable},
      {"HTTP 500", [] { throw platform::HttpError(platform::HttpErrorKind::server, "http://127.0.0.1/t", 500, ""); },
       common::FetchOutcome::server},
      {"bad reply",
       [] { throw platform::HttpError(platform::HttpErrorKind::badData, "http://127.0.0.1/t", {}, "framing"); },
       common::FetchOutcome::badData},
      {"night-light tiles answered 503",
       [] { throw NightLightError(common::sourceErrorOfStatus(kNightLightSource, 503)); },
       common::FetchOutcome::server},
      {"night-light tiles unreadable",
       [] {
         throw NightLightError({.kind = common::SourceErrorKind::badReply, .source = kNightLightSource, .detail = "x"});
       },
       common::FetchOutcome::badData},
      {"anything else", [] { throw std::runtime_error("skyglow dome loading is not available"); },
       common::FetchOutcome::unknown},
  };
  placeAt(kLatitude, kLongitude);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::ScopedPortFill<SkyglowDomeLoaderPort> failingLoader(
        skyglowDomeLoaderPort, [&c](SkyglowDomeLoaderPort& port) {
          // The co_return makes this a coroutine, so the exception is held in the task and reaches
          // the load that awaits it instead of leaving the call. The captured function lives in
          // the lambda, so the fill has to outlast the task, as it does within one pass.
          port.loadSkyglowDome = [fail = c.fail](double, double, bool) -> QCoro::Task<SkyglowDome> {
            fail();
            co_return SkyglowDome{};
          };
        });
    // An empty log at the start of a case means the text found afterwards is not left over from
    // the case before.
    state->issues.clearIssueLog();
    testing::runTask(loadSkyglowCard(state));
    EXPECT_EQ(issueTexts(), std::vector<std::string>{keyText(common::fetchOutcomeMessageKey(c.outcome))});
    EXPECT_EQ(state->failure, c.outcome);
    EXPECT_FALSE(state->loading);
  }
}

TEST_F(SkyglowCardStateTest, ALoadThatEndsAfterTheCardWentChangesNothing) {
  placeAt(kLatitude, kLongitude);
  // A QCoro task starts running when it is called, so the refresh is already under way when the
  // state is dropped below.
  QCoro::Task<> load = refreshSkyglowCard(state);
  const std::weak_ptr<SkyglowCardState> gone = state;
  state.reset();
  // Holds only if the suspended task has no owning reference; with one, the state would live on
  // and the rest of the test would prove nothing.
  ASSERT_TRUE(gone.expired());
  testing::runTask(std::move(load));
  EXPECT_FALSE(SkyglowLayerState::instance().currentDome) << "a removed card publishes nothing";
  EXPECT_EQ(SkyglowLayerState::instance().revision.value(), revisionBefore);
}

// The limit counts as moved, applies in both directions and is checked for latitude and longitude
// separately.
TEST_F(SkyglowCardStateTest, TheObserverMovesFarEnoughAtTwoHundredthsOfADegree) {
  SkyglowCardState loaded;
  EXPECT_TRUE(skyglowCardMoved(loaded, kLatitude, kLongitude)) << "nothing loaded yet counts as moved";
  loaded.loadedLatitude = kLatitude;
  loaded.loadedLongitude = kLongitude;
  struct Case {
    double north, east;
    bool moved;
  };
  // The last case tells separate axes from a distance: 0.019° on both is about 0.027° along the
  // diagonal, over the limit, yet does not count as moved.
  const Case cases[] = {{0, 0, false},      {0.019, 0, false}, {0.02, 0, true},  {-0.02, 0, true},
                        {0, 0.019, false},  {0, -0.02, true},  {0.019, -0.019, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(skyglowCardMoved(loaded, kLatitude + c.north, kLongitude + c.east), c.moved) << c.north << " " << c.east;
  }
}

TEST_F(SkyglowCardStateTest, ADomeIsCleanWithoutABrightCellAndWithLittleLocalGlowAtThePlacesLevel) {
  platform::ValueNotifier<std::optional<double>>& brightness = SkyglowLayerState::instance().brightness;
  const std::optional<double> before = brightness.value();
  // The brightness of skyglow level 0.2 on the scale from 0.00174 to 7.13 mcd/m².
  brightness.setValue(0.00174 * std::pow(7.13 / 0.00174, 0.2));
  struct Case {
    const char* name;
    double localGlow, brightestCell;
    bool clean;
  };
  // The pairs enclose two separate limits: weighted local glow turns between 0.06 and 0.1, a
  // weighted cell between 0.18 and 0.22. In each case the other value is 0, so one of them alone
  // decides.
  const Case cases[] = {
      {"local glow 0.3 (0.06 weighted)", 0.3, 0, true},
      {"local glow 0.5 (0.1 weighted)", 0.5, 0, false},
      {"a cell of 0.9 (0.18 weighted)", 0, 0.9, true},
      {"a cell of 1.1 (0.22 weighted)", 0, 1.1, false},
  };
  for (const Case& c : cases) {
    SkyglowDome dome = emptySkyglowDome();
    dome.localGlow = c.localGlow;
    // A single cell is enough to spoil a clean dome, wherever the rest of the grid stands at zero.
    dome.glowGrid[10][3] = c.brightestCell;
    EXPECT_EQ(isCleanDome(dome), c.clean) << c.name;
  }
  brightness.setValue(before);
}

TEST_F(SkyglowCardStateTest, AMoveOfThePlaceReloadsWithoutForce) {
  placeAt(kLatitude, kLongitude);
  testing::runTask(loadSkyglowCard(state));
  const std::size_t asked = server.requests().size();
  // Just under the 0.02° limit, so the call below must keep the loaded place.
  placeAt(kLatitude + 0.019, kLongitude);
  onObserverMoved(state);
  EXPECT_DOUBLE_EQ(state->loadedLatitude, kLatitude);
  placeAt(kOtherLatitude, kOtherLongitude);
  // Starts the load and returns before it ends, so the loop has to run until the new latitude
  // arrives.
  onObserverMoved(state);
  ASSERT_TRUE(testing::runLoopUntil([&] { return state->loadedLatitude == kOtherLatitude; },
                                    std::chrono::seconds(10)));
  EXPECT_GT(server.requests().size(), asked);
  EXPECT_FALSE(SkyglowLayerState::instance().currentDome) << "a move is no forced load";
}

}  // namespace
}  // namespace orvane::planning

namespace orvane::planning {
namespace {

// The NaN coordinates are what make a fresh state count as moved, and they need isnan because NaN
// equals nothing, itself included.
TEST(SkyglowCardStateStartTest, ANewCardStateLoadsWithNothingShownYet) {
  const SkyglowCardState state;
  EXPECT_TRUE(state.issues.issueLogEntries().empty());
  EXPECT_TRUE(state.loading);
  EXPECT_FALSE(state.refreshing);
  EXPECT_TRUE(std::isnan(state.loadedLatitude));
  EXPECT_TRUE(std::isnan(state.loadedLongitude));
  EXPECT_FALSE(state.showDome);
  EXPECT_FALSE(state.dome);
}

}  // namespace
}  // namespace orvane::planning
