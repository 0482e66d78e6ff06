/*
 * Checks how an answer on the device-information channel becomes a set of window areas, and how a
 * polling object turns those areas into application state. A fake host registered in the channel
 * registry returns a JSON value that the tests change between polls. That value passes through the
 * reader, then shows up in the dual-screen mode, the preferred orientations, the scope on the host
 * widget and the change callback. The channel handler and the dual-screen mode live outside the
 * fixture, so it sets them up before a test body runs and clears them afterwards.
 */
#include "map/surface/window_areas_state.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "map/surface/core/window_regions_answer.h"
#include "platform/core/channel_registry.h"
#include "platform/core/platform_error.h"
#include "platform/services/app_lifecycle.h"
#include "platform/ui/scope.h"
#include "support/task_runner.h"

namespace orvane::map {
namespace {

using nlohmann::json;

// Two 900-wide halves of an 1800 x 1350 window, with a 20-wide division from 890 to 910 that
// overlaps both. Tests copy this value and change single keys.
const json kDuo = {{"width", 1800},
                   {"height", 1350},
                   {"sideControls", false},
                   {"expanded", true},
                   {"foldActive", false},
                   {"isDuo", true},
                   {"regions", json::array({{{"left", 0}, {"top", 0}, {"right", 900}, {"bottom", 1350}},
                                            {{"left", 900}, {"top", 0}, {"right", 1800}, {"bottom", 1350}}})},
                   {"divisions", json::array({{{"left", 890}, {"top", 0}, {"right", 910}, {"bottom", 1350}}})}};

TEST(WindowRegionsAnswer, ReadsTheHostsAnswer) {
  const auto read = readWindowRegionsAnswer(kDuo);
  ASSERT_TRUE(read);
  const auto* regions = std::get_if<WindowRegions>(&*read);
  ASSERT_NE(regions, nullptr);
  EXPECT_EQ(regions->width, 1800);
  EXPECT_TRUE(regions->isDuo);
  EXPECT_TRUE(regions->expanded);
  ASSERT_EQ(regions->regions.size(), 2u);
  EXPECT_EQ(regions->regions[1], (SurfaceRect{900, 0, 1800, 1350}));
  EXPECT_EQ(regions->divisions, (std::vector<SurfaceRect>{{890, 0, 910, 1350}}));

  struct Case {
    json answer;
    const char* reads;  // "none", "unsupported", "areas"
  };
  // Anything but an object reads as no answer, and the unsupported marker has to be true to count.
  // The last case mixes wrong types on purpose: it must still read as areas, with the bad parts
  // dropped or defaulted.
  const std::vector<Case> cases = {
      {nullptr, "none"},
      {"windowRegions", "none"},
      {{{"unsupported", true}}, "unsupported"},
      {{{"unsupported", false}, {"isDuo", "yes"}, {"regions", {1, {{"left", 3}}}}}, "areas"},
  };
  for (const Case& c : cases) {
    const auto answer = readWindowRegionsAnswer(c.answer);
    const std::string kind = !answer ? "none"
                             : std::holds_alternative<WindowRegionsUnsupported>(*answer) ? "unsupported"
                                                                                          : "areas";
    EXPECT_EQ(kind, c.reads) << c.answer.dump();
  }
  // From the list holding 1 and {"left": 3}, the number is skipped and the object becomes (3, 0,
  // 0, 0), since missing edges read as 0. The text "yes" does not make isDuo true.
  const auto loose = std::get<WindowRegions>(*readWindowRegionsAnswer(cases[3].answer));
  EXPECT_FALSE(loose.isDuo) << "only true is true";
  EXPECT_EQ(loose.regions, (std::vector<SurfaceRect>{{3, 0, 0, 0}}));
}

// A host that answers the device-information channel as the test says.
class WindowAreasStateTest : public ::testing::Test {
 protected:
  WindowAreasStateTest() {
    resetDualScreenModeForTesting();
    platform::ChannelRegistry::instance().setMethodHandler(
        kDeviceInfoChannel, [this](const std::string& method, const json&) -> QCoro::Task<json> {
          // Counted before either throw, so a failed question raises the count too and
          // startAndSettle can wait on it in the failing case.
          ++calls;
          if (method != kWindowRegionsMethod) throw platform::NotImplemented();
          if (failing) throw platform::PlatformError("busy", "try later");
          co_return json(answer);  // a copy: the test changes it between polls
        });
  }
  // The handler captures this fixture, so it must leave the registry before the members it reads
  // are destroyed.
  ~WindowAreasStateTest() override {
    platform::ChannelRegistry::instance().setMethodHandler(kDeviceInfoChannel, {});
    resetDualScreenModeForTesting();
  }

  void poll() { orvane::testing::runTask(state.pollWindowAreas()); }
  // The start asks once on the next frame; waits for that question to end.
  void startAndSettle() {
    state.start();
    // The count rises while the poll is still running, so the wait also needs busy() to fall
    // before the result can be checked. A failed ASSERT here leaves just this helper, not the
    // calling test.
    ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return calls >= 1 && !state.busy(); }));
  }

  json answer = kDuo;
  bool failing = false;
  int calls = 0;
  QWidget host;
  // Must stay below host: members are initialised in the order of declaration, and the constructor
  // takes the address of host.
  WindowAreasState& state = *new WindowAreasState(&host);
};

TEST_F(WindowAreasStateTest, TheFirstDuoAnswerSwitchesModesAndEqualAnswersRebuildNothing) {
  int rebuilds = 0;
  state.onChanged = [&] { ++rebuilds; };
  EXPECT_EQ(preferredScreenOrientations(), std::vector<std::string>{"portraitUp"});
  startAndSettle();
  EXPECT_TRUE(dualScreenMode());
  EXPECT_TRUE(preferredScreenOrientations().empty());
  EXPECT_EQ(rebuilds, 1);
  const WindowRegions* provided = platform::ui::findScope<WindowRegions>(&host);
  ASSERT_NE(provided, nullptr);
  EXPECT_EQ(provided->width, 1800);
  poll();
  EXPECT_EQ(rebuilds, 1) << "the same areas again";
  // One differing field is enough to make the areas unequal, so the next poll has to rebuild and
  // provide the new value.
  answer["expanded"] = false;
  poll();
  EXPECT_EQ(rebuilds, 2);
  EXPECT_FALSE(platform::ui::findScope<WindowRegions>(&host)->expanded);
  EXPECT_TRUE(state.polling());
  EXPECT_FALSE(state.busy());
}

TEST_F(WindowAreasStateTest, HostsThatAreNoDualScreenStopThePolling) {
  struct Case {
    const char* name;
    json answer;
    bool removeHandler;
  };
  // The handler is not installed again inside the loop, so the case that removes it has to stay
  // last.
  const std::vector<Case> cases = {
      {"unsupported", {{"unsupported", true}}, false},
      {"not a duo", {{"width", 800}, {"height", 600}, {"isDuo", false}}, false},
      {"no handler, as on the desktop", nullptr, true},
  };
  for (const Case& c : cases) {
    QWidget window;
    auto* areas = new WindowAreasState(&window);
    answer = c.answer;
    if (c.removeHandler) platform::ChannelRegistry::instance().setMethodHandler(kDeviceInfoChannel, {});
    areas->start();
    // Polling is on as soon as start() returns, before an answer has arrived. The poll below is
    // what turns it off.
    ASSERT_TRUE(areas->polling());
    orvane::testing::runTask(areas->pollWindowAreas());
    EXPECT_FALSE(areas->polling()) << c.name;
    EXPECT_FALSE(areas->regions()) << c.name;
    EXPECT_FALSE(dualScreenMode()) << c.name;
    EXPECT_EQ(platform::ui::findScope<WindowRegions>(&window), nullptr) << c.name;
    // The start's own poll may have begun on a frame during the run: let it
    // finish so no question is left waiting when the case ends.
    orvane::testing::runLoopUntil([&] { return !areas->busy(); }, std::chrono::seconds(30));
  }
}

TEST_F(WindowAreasStateTest, OnlyAResumedApplicationPolls) {
  using platform::services::AppLifecycle;
  using platform::services::AppLifecycleState;
  startAndSettle();
  ASSERT_TRUE(state.polling());
  // The first report, inactive, already stops the polling. The two that follow check that it stays
  // stopped while the application moves further away.
  for (const AppLifecycleState away : {AppLifecycleState::inactive, AppLifecycleState::hidden,
                                       AppLifecycleState::paused}) {
    AppLifecycle::instance().report(away);
    EXPECT_FALSE(state.polling()) << static_cast<int>(away);
  }
  // Taken before the resume, so the wait below can end only on a new question and not on the one
  // from the start.
  const int before = calls;
  AppLifecycle::instance().report(AppLifecycleState::resumed);
  EXPECT_TRUE(state.polling());
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return calls > before && !state.busy(); }))
      << "a resume asks again after the next frame";
}

TEST_F(WindowAreasStateTest, APlatformErrorOrANullAnswerKeepsPolling) {
  // A PlatformError is treated as passing trouble: the poll ends and polling stays on, unlike the
  // missing handler above, which stops it.
  failing = true;
  startAndSettle();
  EXPECT_TRUE(state.polling());
  EXPECT_FALSE(state.busy());
  failing = false;
  answer = nullptr;
  poll();
  EXPECT_TRUE(state.polling());
  // No earlier poll in this test delivered areas, so a null answer leaves regions() empty until
  // kDuo arrives.
  EXPECT_FALSE(state.regions());
  answer = kDuo;
  poll();
  EXPECT_TRUE(state.regions());
}

TEST_F(WindowAreasStateTest, APollWhileOneRunsAsksNothing) {
  // A QCoro task starts running when it is called, so busy() is already true here without a turn
  // of the event loop.
  QCoro::Task<> first = state.pollWindowAreas();
  EXPECT_TRUE(state.busy());
  // Has to run while first is still unfinished. It returns without reaching the handler, which
  // leaves the count at 1 once first has ended.
  orvane::testing::runTask(state.pollWindowAreas());
  orvane::testing::runTask(std::move(first));
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(state.busy());
}

}  // namespace
}  // namespace orvane::map
