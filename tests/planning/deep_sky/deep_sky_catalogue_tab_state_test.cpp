/*
 * Drives the state behind the catalogue tab without a widget: the fixture supplies the catalogue,
 * the planning readiness and clock, and the workspace flag as callbacks, and counts the rebuild
 * requests that come back. A state is built, then started, and the tests run the event loop until
 * the loading phase ends before they act on it. Choosing an object goes out through the global
 * selection and target slots, and what those hold decides whether a new state opens on the
 * selected target.
 */
#include "planning/deep_sky/deep_sky_catalogue_tab_state.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "planning/deep_sky/deep_sky_selection.h"
#include "planning/ephemeris/astro/astro_target_slots.h"
#include "platform/core/value_notifier.h"
#include "platform/ui/text_controller.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

using testing::runLoopUntil;

common::DeepSkyObject galaxy(std::string id) {
  common::DeepSkyObject object;
  object.id = std::move(id);
  object.type = "G";
  return object;
}

class DeepSkyCatalogueTabStateTest : public ::testing::Test {
 protected:
  // The target slots and the selected object are global, so they are cleared on both sides of a
  // test: before, against leftovers, and after, for the next one.
  void SetUp() override { clearSelection(); }
  void TearDown() override { clearSelection(); }

  static void clearSelection() {
    AstroTargetSlots::instance().resetForTesting();
    selectedDeepSkyObject().setValue(std::nullopt);
  }

  // The two flags are read through the fixture at each call, so a test can flip them after a state
  // is built. The clock is lent as a raw pointer and must outlive the states; as locals of the
  // test body they go before the fixture does.
  DeepSkyCatalogueTabServices services() {
    DeepSkyCatalogueTabServices s;
    s.loadCatalogue = [catalogue = catalogue]() -> QCoro::Task<std::shared_ptr<const DeepSkyCatalogue>> {
      co_return catalogue;
    };
    s.planningReady = [this] { return planningReady; };
    s.planningChanges = [this] { return std::vector<platform::Listenable*>{&planningClock}; };
    s.workspaceActive = [this] { return workspaceActive; };
    return s;
  }

  // The load itself asks for a rebuild, so the counter is not zero on return; tests that count
  // take a baseline first.
  std::unique_ptr<DeepSkyCatalogueTabState> started() {
    auto state = std::make_unique<DeepSkyCatalogueTabState>(services(), [this] { ++rebuilds; });
    state->start();
    // EXPECT, because ASSERT needs a function returning void. A failed load ends the wait too.
    EXPECT_TRUE(runLoopUntil(
        [&] { return state->cataloguePhase() != DeepSkyCatalogueTabState::CataloguePhase::loading; }));
    return state;
  }

  std::shared_ptr<DeepSkyCatalogue> catalogue = std::make_shared<DeepSkyCatalogue>();
  bool planningReady = true;
  bool workspaceActive = true;
  platform::ValueNotifier<int> planningClock{0};
  // Shared by all the states a test creates, not kept per state.
  int rebuilds = 0;
};

TEST_F(DeepSkyCatalogueTabStateTest, StartsEmptyAndLoadsTheCatalogueOnce) {
  catalogue->objects = {galaxy("NGC0224")};
  auto state = std::make_unique<DeepSkyCatalogueTabState>(services(), [this] { ++rebuilds; });
  EXPECT_EQ(state->cataloguePhase(), DeepSkyCatalogueTabState::CataloguePhase::loading);
  EXPECT_EQ(state->query(), "");
  EXPECT_TRUE(state->selectedTypes().empty());
  EXPECT_FALSE(state->expandedObjectId());
  EXPECT_FALSE(state->typeChipsShown());
  EXPECT_FALSE(state->showSelectedTarget());
  EXPECT_EQ(state->searchController()->text(), QString());
  state->start();
  ASSERT_TRUE(runLoopUntil([&] { return state->cataloguePhase() == DeepSkyCatalogueTabState::CataloguePhase::ready; }));
  EXPECT_EQ(state->catalogue(), catalogue);
  EXPECT_EQ(rebuilds, 1);
}

TEST_F(DeepSkyCatalogueTabStateTest, FailedLoadStaysFailed) {
  DeepSkyCatalogueTabServices failing = services();
  // With no co_await or co_return this is a plain function: the exception leaves the call itself
  // instead of travelling in a task, and the state has to turn that into the failed phase as well.
  failing.loadCatalogue = []() -> QCoro::Task<std::shared_ptr<const DeepSkyCatalogue>> {
    throw std::runtime_error("deep-sky catalogue test.json: not JSON");
  };
  DeepSkyCatalogueTabState state(std::move(failing), [this] { ++rebuilds; });
  state.start();
  ASSERT_TRUE(runLoopUntil([&] { return rebuilds > 0; }));
  EXPECT_EQ(state.cataloguePhase(), DeepSkyCatalogueTabState::CataloguePhase::failed);
  EXPECT_EQ(state.catalogue(), nullptr);
}

TEST_F(DeepSkyCatalogueTabStateTest, ActionsChangeTheStateAndRebuild) {
  auto state = started();
  const int before = rebuilds;
  state->changeQuery("  orion ");
  // The query is kept as typed, surrounding spaces included.
  EXPECT_EQ(state->query(), "  orion ");

  state->toggleType("G");
  EXPECT_EQ(state->selectedTypes(), (std::set<std::string>{"G"}));
  state->toggleType("PN");
  state->toggleType("G");
  EXPECT_EQ(state->selectedTypes(), (std::set<std::string>{"PN"})) << "the same chip twice leaves the set as it was";

  state->toggleExpanded("NGC0224");
  EXPECT_EQ(state->expandedObjectId(), "NGC0224");
  state->toggleExpanded("NGC1976");
  EXPECT_EQ(state->expandedObjectId(), "NGC1976") << "one row at a time";
  state->toggleExpanded("NGC1976");
  EXPECT_FALSE(state->expandedObjectId());

  state->toggleTypeChips();
  EXPECT_TRUE(state->typeChipsShown());
  state->toggleTypeChips();
  EXPECT_FALSE(state->typeChipsShown());
  // One rebuild per action: 1 query, 3 type toggles, 3 row toggles and 2 chip toggles make 9.
  EXPECT_EQ(rebuilds - before, 9);
}

TEST_F(DeepSkyCatalogueTabStateTest, ChoosingPublishesTheSelectionOnlyOnTheDesktopWorkspace) {
  workspaceActive = false;
  auto elsewhere = started();
  EXPECT_FALSE(elsewhere->canChooseObject());
  // Off the workspace the call does nothing: neither the selection nor the slots change.
  elsewhere->chooseObject(galaxy("NGC0224"));
  EXPECT_FALSE(selectedDeepSkyObject().value());
  EXPECT_FALSE(AstroTargetSlots::instance().flags().deepSkyShown);

  workspaceActive = true;
  auto desktop = started();
  EXPECT_TRUE(desktop->canChooseObject());
  desktop->chooseObject(galaxy("NGC0224"));
  ASSERT_TRUE(selectedDeepSkyObject().value());
  EXPECT_EQ(selectedDeepSkyObject().value()->id, "NGC0224");
  const AstroTargetFlags flags = AstroTargetSlots::instance().flags();
  EXPECT_TRUE(flags.deepSkyShown);
  EXPECT_TRUE(flags.deepSkyChosen);
  EXPECT_EQ(flags.deepSkyListMode, "catalog");
  EXPECT_EQ(chooseAstroTargetPanelView(flags), AstroTargetPanelView::deepSkyCatalogue);
}

TEST_F(DeepSkyCatalogueTabStateTest, OpensInSelectedTargetModeOnlyForACatalogueSelectionOnTheWorkspace) {
  struct Case {
    std::string_view source;
    bool workspace;
    bool selected;
  };
  // Both conditions are needed: the second case fails on the source of the selection, the third on
  // the workspace.
  for (const Case& c : {Case{kDeepSkySourceCatalogue, true, true}, Case{kDeepSkySourceNight, true, false},
                        Case{kDeepSkySourceCatalogue, false, false}}) {
    clearSelection();
    selectDeepSkyObject(galaxy("NGC7000"), c.source);
    workspaceActive = c.workspace;
    auto state = started();
    EXPECT_EQ(state->showSelectedTarget(), c.selected) << c.source << " " << c.workspace;
    EXPECT_EQ(state->selectedTarget().has_value(), c.selected) << c.source << " " << c.workspace;
  }
  // Without a selected object there is nothing to show alone.
  clearSelection();
  // The slots alone say that a catalogue target is shown; the missing object is what keeps the
  // mode off.
  AstroTargetSlots::instance().setDeepSkyListMode(std::string(kDeepSkySourceCatalogue));
  AstroTargetSlots::instance().setShown(AstroTargetKind::deepSky, true);
  EXPECT_FALSE(started()->showSelectedTarget());
}

TEST_F(DeepSkyCatalogueTabStateTest, FollowsThePlanningContextOnlyWhenItIsSetUpAndUntilDisposed) {
  planningReady = false;
  auto early = started();
  int before = rebuilds;
  planningClock.setValue(1);
  EXPECT_EQ(rebuilds, before);

  planningReady = true;
  auto state = started();
  // Dropped before the baseline is taken, so that the shared counter follows the second state
  // alone.
  early.reset();
  before = rebuilds;
  planningClock.setValue(2);
  EXPECT_EQ(rebuilds, before + 1);
  // The disposed object is still alive and may be called: neither the clock nor an action asks for
  // a rebuild any more.
  state->dispose();
  planningClock.setValue(3);
  state->toggleTypeChips();
  EXPECT_EQ(rebuilds, before + 1);
}

}  // namespace
}  // namespace orvane::planning
