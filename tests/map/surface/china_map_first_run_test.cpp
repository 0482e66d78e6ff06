
/*
 * Tests the first-run check that may offer a Chinese map while the Google map has not loaded. The
 * check sees its surroundings through hooks, waits, and looks again before it asks. Here the hooks
 * read and count in a World, so a test can change a field during the wait. Two things keep the
 * check from asking again: a flag in the preferences and a mark that it has started in this
 * process, which the tests clear separately.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "map/surface/china_map_first_run.h"
#include "platform/core/preferences.h"
#include "support/async_test_helpers.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using namespace std::chrono_literals;

// A first run in China with the Google engine whose map has not loaded; each
// case changes what it needs.
struct World {
  bool china = true;
  bool chosen = false;
  bool loaded = false;
  bool raster = false;
  std::optional<HomeMapStyle> substitute{};
  bool background = false;
  std::optional<bool> answer = false;  // none: no prompt available
  int asked = 0;
  int switched = 0;
  int kept = 0;
};

// The lambdas refer to the caller's world, so it has to outlive the task, and changes made during
// the wait are seen.
ChinaMapFirstRunHooks hooksOf(World& world) {
  ChinaMapFirstRunHooks hooks{
      .likelyInChina = [&] { return world.china; },
      .mapEngineChosenByUser = [&] { return world.chosen; },
      .googleWebMapLoaded = [&] { return world.loaded; },
      .rasterEngineShown = [&] { return world.raster; },
      .substituteStyle = [&] { return world.substitute; },
      .appInBackground = [&] { return world.background; },
      .ask = {},
      .switchToChinaMap = [&] { ++world.switched; },
      .keepGoogle = [&] { ++world.kept; },
      .wait = 30ms,
  };
  // Without an answer the ask hook stays empty, which tells the check that there is no prompt.
  if (world.answer) {
    hooks.ask = [&world](QWidget*) -> QCoro::Task<bool> {
      ++world.asked;
      co_return *world.answer;
    };
  }
  return hooks;
}

class ChinaMapFirstRunTest : public ::testing::Test {
 protected:
  void SetUp() override { resetChinaMapFirstRunForTesting(); }
  void run(World& world) { testing::runTask(runChinaMapFirstRunCheck(view.get(), hooksOf(world))); }
  std::optional<bool> done() const { return prefs.getBool(kPrefChinaMapFirstRunCheckComplete); }

  platform::Preferences& prefs = platform::Preferences::instance();
  std::unique_ptr<QWidget> view = std::make_unique<QWidget>();
};

TEST_F(ChinaMapFirstRunTest, QuietCasesRecordOrLeaveTheFlagWithoutAsking) {
  // A flag of true means the question is settled for good; an absent one leaves a later start free
  // to ask.
  const struct {
    const char* name;
    World world;
    std::optional<bool> flag;
  } cases[] = {
      {"a stored engine choice", {.chosen = true}, std::nullopt},
      {"outside China", {.china = false}, true},
      {"the raster engine", {.raster = true}, true},
      {"a Google raster style over the engine", {.substitute = HomeMapStyle::googleSatellite}, true},
      {"the Google map loaded already", {.loaded = true}, true},
      {"no prompt to show", {.answer = std::nullopt}, std::nullopt},
  };
  for (const auto& c : cases) {
    // Both the mark and the stored flag have to go, or one case would silence the next.
    resetChinaMapFirstRunForTesting();
    prefs.remove(kPrefChinaMapFirstRunCheckComplete);
    World world = c.world;
    run(world);
    EXPECT_EQ(world.asked, 0) << c.name;
    EXPECT_EQ(done(), c.flag) << c.name;
  }
}

TEST_F(ChinaMapFirstRunTest, AsksOnceAfterTheWaitAndSwitchesOnTheAnswer) {
  World world{.answer = true};
  run(world);
  EXPECT_EQ(world.asked, 1);
  EXPECT_EQ(world.switched, 1);
  EXPECT_EQ(done(), true);
  // Clears the process mark but not the stored flag, which has to hold back the second run by
  // itself.
  resetChinaMapFirstRunForTesting();
  run(world);
  EXPECT_EQ(world.asked, 1) << "the stored answer keeps it from asking again";

  prefs.remove(kPrefChinaMapFirstRunCheckComplete);
  resetChinaMapFirstRunForTesting();
  World keep{.answer = false};
  run(keep);
  EXPECT_EQ(keep.kept, 1);
  EXPECT_EQ(keep.switched, 0);
  EXPECT_EQ(done(), true);
}

TEST_F(ChinaMapFirstRunTest, AGoogleMapLoadingDuringTheWaitEndsIt) {
  World world{.answer = true};
  // A QCoro task starts at once, so the check is already waiting when the map counts as loaded on
  // the next line.
  auto task = runChinaMapFirstRunCheck(view.get(), hooksOf(world));
  world.loaded = true;
  testing::runTask(std::move(task));
  EXPECT_EQ(world.asked, 0);
  EXPECT_EQ(done(), true);
}

TEST_F(ChinaMapFirstRunTest, InTheBackgroundNothingIsAskedAndALaterStartMayAsk) {
  World world{.background = true, .answer = true};
  run(world);
  EXPECT_EQ(world.asked, 0);
  EXPECT_EQ(done(), std::nullopt);
  world.background = false;
  // No reset comes before this run: a check that ended in the background has to give its mark
  // back.
  run(world);
  EXPECT_EQ(world.asked, 1);
}

TEST_F(ChinaMapFirstRunTest, AViewGoneOrAnEngineChosenDuringTheWaitStopsIt) {
  World world{.answer = true};
  auto gone = runChinaMapFirstRunCheck(view.get(), hooksOf(world));
  // The widget is destroyed while the check waits, so the check has to notice before it uses the
  // pointer it was given.
  view.reset();
  testing::runTask(std::move(gone));
  EXPECT_EQ(world.asked, 0);

  resetChinaMapFirstRunForTesting();
  view = std::make_unique<QWidget>();
  auto chosen = runChinaMapFirstRunCheck(view.get(), hooksOf(world));
  world.chosen = true;
  testing::runTask(std::move(chosen));
  EXPECT_EQ(world.asked, 0);
  EXPECT_EQ(done(), std::nullopt);

  // Unlike the run that ended in the background, the one stopped by a chosen engine keeps its
  // mark, so this run stays quiet although no flag is stored.
  world.chosen = false;
  run(world);
  EXPECT_EQ(world.asked, 0) << "the check started once in this run";
}

}  // namespace
}  // namespace orvane::map
