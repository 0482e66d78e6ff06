#include "user_data/plan_saving/ui/batch_save_destination.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "support/scoped_port_fill.h"
#include "support/task_runner.h"
#include "user_data/plan_saving/ui/ports.h"
#include "user_data/plan_saving/ui/save_plan_panel_opening.h"

namespace orvane::user_data {
namespace {

using nlohmann::json;
using std::chrono::minutes;
using testing::runTask;

TEST(ReadBatchSaveDestination, EachDestinationComesBackWithItsTitleAndReminders) {
  const struct {
    const char* name;
    json answer;
    std::optional<BatchSaveDestination> expected;
  } cases[] = {
      {"the active plan",
       {{"title", "Eiger"}, {"target", {{"mode", "active"}}}},
       BatchSaveDestination{.title = "Eiger", .creator = {.kind = ShotParentKind::active}}},
      {"an existing plan",
       {{"title", "Eiger"}, {"target", {{"mode", "existing"}, {"sid", "plan0001"}, {"title", "Alps"}}}},
       BatchSaveDestination{.title = "Eiger",
                            .creator = {.kind = ShotParentKind::existing, .sid = "plan0001", .title = "Alps"}}},
      {"a new plan with its title and reminders",
       {{"title", "Eiger"},
        {"target", {{"mode", "newPlan"}, {"title", "Alps 2030"}}},
        {"reminders", true},
        {"leadMinutes", {30, -5, "x", 0}}},
       BatchSaveDestination{.title = "Eiger",
                            .creator = {.kind = ShotParentKind::newPlan, .title = "Alps 2030"},
                            .reminders = true,
                            .leadTimes = {minutes(30), minutes(0)}}},
      {"an empty title takes the proposed one",
       {{"title", ""}, {"target", {{"mode", "active"}}}, {"reminders", false}, {"leadMinutes", {60}}},
       BatchSaveDestination{.title = "Proposed", .creator = {.kind = ShotParentKind::active}, .leadTimes = {minutes(60)}}},
      {"no destination", {{"title", "Eiger"}}, std::nullopt},
      {"an existing plan without its sid", {{"target", {{"mode", "existing"}}}}, std::nullopt},
      {"no object", json::array(), std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<BatchSaveDestination> read = readBatchSaveDestination(c.answer, "Proposed");
    ASSERT_EQ(read.has_value(), c.expected.has_value()) << c.name;
    if (!read) continue;
    EXPECT_EQ(read->title, c.expected->title) << c.name;
    EXPECT_EQ(read->creator, c.expected->creator) << c.name;
    EXPECT_EQ(read->reminders, c.expected->reminders) << c.name;
    EXPECT_EQ(read->leadTimes, c.expected->leadTimes) << c.name;
  }
}

// A save-plan panel that records what it was asked for and answers `answer`
// (none: dismissed); it can close its context while it is open.
struct BatchPanel {
  std::optional<SavePlanPanelInput> shown;
  std::optional<json> answer;
  std::unique_ptr<QWidget>* closeWhileOpen = nullptr;
  void fill(SavePlanPanelPort& p) {
    p = {};
    p.showSavePlanPanel = [this](QWidget*, SavePlanPanelInput input,
                                 SavePlanPresenter) -> QCoro::Task<std::optional<json>> {
      shown = std::move(input);
      if (closeWhileOpen != nullptr) closeWhileOpen->reset();
      std::optional<json> copy = answer;
      co_return copy;
    };
  }
};

TEST(ChooseBatchSaveDestination, ThePanelProposesTheTitleForTheCountAndDismissingGivesNone) {
  BatchPanel panel;
  testing::ScopedPortFill port(savePlanPanelPort, [&](SavePlanPanelPort& p) { panel.fill(p); });
  auto context = std::make_unique<QWidget>();

  panel.answer = json{{"title", "Eiger"}, {"target", {{"mode", "newPlan"}, {"title", "Trip"}}}, {"reminders", true},
                      {"leadMinutes", {20}}};
  const std::optional<BatchSaveDestination> chosen = runTask(chooseBatchSaveDestination(context.get(), 4, "Eiger"));
  ASSERT_TRUE(panel.shown);
  EXPECT_EQ(panel.shown->batchSize, 4);
  EXPECT_EQ(panel.shown->title, "Eiger");
  EXPECT_TRUE(panel.shown->events.empty()) << "no sky events for several shots";
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->creator.kind, ShotParentKind::newPlan);
  EXPECT_EQ(chosen->leadTimes, std::vector{std::chrono::seconds(minutes(20))});

  panel.answer.reset();
  EXPECT_FALSE(runTask(chooseBatchSaveDestination(context.get(), 2, "Eiger"))) << "dismissed";

  panel.answer = json{{"title", "Eiger"}, {"target", {{"mode", "active"}}}};
  panel.closeWhileOpen = &context;
  QWidget* gone = context.get();
  EXPECT_FALSE(runTask(chooseBatchSaveDestination(gone, 2, "Eiger"))) << "the page closed meanwhile";
  EXPECT_FALSE(runTask(chooseBatchSaveDestination(nullptr, 2, "Eiger"))) << "no context";
}

TEST(ChooseBatchSaveDestination, WithoutThePanelItSaysSo) {
  testing::ScopedPortFill port(savePlanPanelPort, [](SavePlanPanelPort& p) { p = {}; });
  QWidget context;
  EXPECT_THROW(runTask(chooseBatchSaveDestination(&context, 2, "Eiger")), SavePlanPanelUnavailable);
}

}  // namespace
}  // namespace orvane::user_data
