#include "user_data/plan_saving/ui/save_plan_panel_opening.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "platform/core/completer.h"
#include "support/scoped_port_fill.h"
#include "support/task_runner.h"

namespace orvane::user_data {
namespace {

using testing::runTask;
using Answer = std::optional<nlohmann::json>;

// A port whose panel records what it was opened with and answers {"saved": true}.
struct RecordingPanel {
  int popupsClosed = 0;
  int chipRequests = 0;
  std::optional<SavePlanPanelInput> shown;
  std::optional<SavePlanActivePlan> activePlan = SavePlanActivePlan{"plan0123", "Eiger at dawn"};

  void fill(SavePlanPanelPort& p) {
    p.closeFloatingPopup = [this] { ++popupsClosed; };
    p.mapViewTarget = [] { return common::GeoPoint{46.577, 8.005}; };
    p.conditionChips = [this](QWidget*) {
      ++chipRequests;
      return std::vector<ConditionChip>{{"wb_twilight", "Blue hour", 0xff3366ff}};
    };
    p.readActivePlan = [this]() -> QCoro::Task<std::optional<SavePlanActivePlan>> {
      std::optional<SavePlanActivePlan> copy = activePlan;  // co_return of a member may move from it (GCC 12)
      co_return copy;
    };
    p.countChildPlans = [](std::string sid) -> QCoro::Task<std::int64_t> { co_return sid == "plan0123" ? 4 : 0; };
    p.showSavePlanPanel = [this](QWidget*, SavePlanPanelInput input, SavePlanPresenter) -> QCoro::Task<Answer> {
      shown = std::move(input);
      co_return nlohmann::json{{"saved", true}};
    };
  }
};

TEST(OpenSavePlanPanel, TheCurrentPlanGetsChipsTheActivePlansTitleAndItsChildCount) {
  RecordingPanel panel;
  testing::ScopedPortFill port(savePlanPanelPort, [&](SavePlanPanelPort& p) { panel.fill(p); });
  QWidget context;
  const Answer answer = runTask(openSavePlanPanel(&context));
  EXPECT_EQ(answer, (nlohmann::json{{"saved", true}}));
  EXPECT_EQ(panel.popupsClosed, 1);
  ASSERT_TRUE(panel.shown);
  EXPECT_EQ(panel.shown->chips.size(), 1u);
  EXPECT_LE(panel.shown->events.size(), 6u);
  EXPECT_EQ(panel.shown->activePlan, panel.activePlan);
  EXPECT_EQ(panel.shown->childCount, 4);
  EXPECT_EQ(panel.shown->title, "Eiger at dawn");
  EXPECT_EQ(panel.shown->batchSize, 0);
}

TEST(OpenSavePlanPanel, ABatchOfShotsProposesTheFirstShotsTitleWithoutEventsOrChips) {
  RecordingPanel panel;
  testing::ScopedPortFill port(savePlanPanelPort, [&](SavePlanPanelPort& p) { panel.fill(p); });
  QWidget context;
  runTask(openSavePlanPanel(&context, {}, 3, std::string("Shot 1")));
  ASSERT_TRUE(panel.shown);
  EXPECT_EQ(panel.chipRequests, 0);
  EXPECT_TRUE(panel.shown->events.empty());
  EXPECT_EQ(panel.shown->title, "Shot 1");
  EXPECT_EQ(panel.shown->batchSize, 3);
}

TEST(OpenSavePlanPanel, AViewGoneWhileGatheringOpensNoPanel) {
  RecordingPanel panel;
  platform::Completer<std::optional<SavePlanActivePlan>> activePlan;
  testing::ScopedPortFill port(savePlanPanelPort, [&](SavePlanPanelPort& p) {
    panel.fill(p);
    p.readActivePlan = [&]() -> QCoro::Task<std::optional<SavePlanActivePlan>> { co_return co_await activePlan; };
  });
  auto context = std::make_unique<QWidget>();
  auto opening = openSavePlanPanel(context.get(), {}, 2);
  context.reset();
  activePlan.complete(std::nullopt);
  EXPECT_EQ(runTask(std::move(opening)), std::nullopt);
  EXPECT_FALSE(panel.shown);
}

TEST(OpenSavePlanPanel, WithoutThePanelItFailsSayingSo) {
  testing::ScopedPortFill port(savePlanPanelPort, [](SavePlanPanelPort& p) { p = {}; });
  QWidget context;
  EXPECT_TRUE(testing::failureOf<SavePlanPanelUnavailable>(openSavePlanPanel(&context, {}, 1)));
}

}  // namespace
}  // namespace orvane::user_data
