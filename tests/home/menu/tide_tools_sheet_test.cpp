/*
 * Runs the tide tools sheet against a faked home menu port that records each request for a group
 * sheet and the widget it came from. Opening the sheet installs a process-wide action; calling
 * that action asks for one tool's panel and leaves a return callback, which opens the sheet again
 * on the same tool. The action and the ephemeris slots outlive a test, so the fixture clears both
 * before and after each one.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "common/l10n/message_lookup.h"
#include "common/widgets/test_messages.h"
#include "home/menu/ports.h"
#include "home/menu/tide_tools_sheet.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "support/scoped_port_fill.h"
#include "weather/tides/tide_tool_actions.h"

namespace orvane::home {
namespace {

using Ids = std::vector<std::string>;
using orvane::testing::ScopedPortFill;
using Texts = std::map<std::string, std::string, std::less<>>;

// Window with the texts the sheet's title is looked up in. It goes away with the context, which
// the last test uses to end a home page early.
struct HomeContext {
  HomeContext() {
    common::LocalizationScope::provide(
        &window,
        std::make_shared<common::testing::TestMessages>("cards", Texts{{"persona_tide_tools", "Tide Tools"}}),
        std::make_shared<common::testing::TestMessages>("viviz", Texts{}));
  }
  QWidget window;
};

class TideToolsSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    planning::EphemerisSlots::instance().resetForTesting();
    weather::openTideToolOnMainPage() = nullptr;
  }
  void TearDown() override {
    planning::EphemerisSlots::instance().resetForTesting();
    weather::openTideToolOnMainPage() = nullptr;
  }

  std::vector<ToolGroupRequest> shown;
  std::vector<const QWidget*> shownFrom;
  // Declared after the two vectors its lambdas write to, so it is destroyed before them.
  ScopedPortFill<HomeMenuPort> fill{homeMenuPort, [this](HomeMenuPort& port) {
    // One of the group's three cards is refused, which leaves two in the list expected below.
    port.isToolCardAvailable = [](const std::string& id) { return id != "noaa_tides"; };
    port.showToolGroupSheet = [this](const QWidget* context, ToolGroupRequest request) {
      shownFrom.push_back(context);
      shown.push_back(std::move(request));
    };
  }};
};

TEST_F(TideToolsSheetTest, TheSheetListsTheAvailableTideToolsInGroupOrder) {
  HomeContext home;
  EXPECT_FALSE(static_cast<bool>(weather::openTideToolOnMainPage()));
  openTideToolsSheet(&home.window, "tide_search");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].cardIds, (Ids{"tides", "tide_search"}));
  EXPECT_EQ(shown[0].groupId, "tide_tools");
  EXPECT_EQ(shown[0].initialCard, "tide_search");
  EXPECT_EQ(shown[0].title, "Tide Tools");
  // The cards' button is offered from now on.
  EXPECT_TRUE(static_cast<bool>(weather::openTideToolOnMainPage()));
}

TEST_F(TideToolsSheetTest, OpeningAToolAsksForItsPanelAndGoingBackReopensTheSheetOnIt) {
  HomeContext first;
  HomeContext latest;
  openTideToolsSheet(&first.window);
  openTideToolsSheet(&latest.window);
  // Drops the two requests just made, so that what is recorded from here on comes from the return
  // callbacks.
  shown.clear();
  shownFrom.clear();
  planning::EphemerisSlots& shared = planning::EphemerisSlots::instance();

  const struct {
    weather::TideCardKind kind;
    planning::EphemerisEmbedCard panel;
    const char* id;
  } cases[] = {
      {weather::TideCardKind::model, planning::EphemerisEmbedCard::tideModel, "tides"},
      {weather::TideCardKind::station, planning::EphemerisEmbedCard::tideStation, "noaa_tides"},
      {weather::TideCardKind::search, planning::EphemerisEmbedCard::tideSearch, "tide_search"},
  };
  for (const auto& c : cases) {
    // The context argument is null: the window to go back to comes from the latest opening, not
    // from this call.
    weather::openTideToolOnMainPage()(nullptr, c.kind);
    EXPECT_EQ(shared.embedCardRequest.value(), c.panel) << c.id;
    ASSERT_TRUE(static_cast<bool>(shared.tideToolReturn)) << c.id;
    // A copy is called, so the callable stays alive even if running it changes the slot.
    const auto back = shared.tideToolReturn;
    back();
    ASSERT_FALSE(shown.empty()) << c.id;
    // For the station this is "noaa_tides", which the port reports as unavailable: the card to
    // start on is passed along unfiltered.
    EXPECT_EQ(shown.back().initialCard, c.id);
    // The one action is bound to the latest home page.
    EXPECT_EQ(shownFrom.back(), &latest.window) << c.id;
    shared.embedCardRequest.setValue(std::nullopt);
  }
}

TEST_F(TideToolsSheetTest, AReturnAfterTheHomePageWentDoesNothing) {
  auto home = std::make_unique<HomeContext>();
  openTideToolsSheet(&home->window);
  shown.clear();
  weather::openTideToolOnMainPage()(nullptr, weather::TideCardKind::search);
  // Ends the window while the return callback is still stored.
  home.reset();
  planning::EphemerisSlots::instance().tideToolReturn();
  EXPECT_TRUE(shown.empty());
}

}  // namespace
}  // namespace orvane::home
