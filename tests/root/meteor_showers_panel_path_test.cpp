// The meteor showers as the user reaches them: the ephemeris page's astro
// tab, its meteor tile, the showers panel, a shower's page with its activity
// chart and the meteor network card, the full-screen chart, and the
// full-screen flux plot; and the home page's
// board of sky cards with its meteor showers card. The network answers
// from the local server with nothing, so the views show their empty states.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "common/context/planning_context.h"
#include "common/settings/display_settings.h"
#include "home/front_page/card_set.h"
#include "home/front_page/stored_front_pages.h"
#include "home/front_page/ui/routes.h"
#include "home/front_page/ui/tool_card_page.h"
#include "home/front_page/ui/tool_card_tile.h"
#include "home/date_time/time_slider_state.h"
#include "home/shell/ui/home_side_split.h"
#include "planning/ephemeris/astro/ui/astro_tab_body.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "planning/ephemeris/ui/ephemeris_tile.h"
#include "planning/meteors/meteor_network_settings.h"
#include "planning/meteors/ui/flux_plot_view.h"
#include "planning/meteors/meteor_sky_selection.h"
#include "planning/meteors/ui/meteor_activity_chart.h"
#include "planning/meteors/ui/meteor_chart_full_screen.h"
#include "planning/meteors/ui/meteor_network_card.h"
#include "planning/meteors/ui/meteor_shower_details_page.h"
#include "planning/meteors/ui/meteor_showers_panel.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "support/local_http_server.h"

namespace orvane::root {
namespace {

using orvane::testing::LocalHttpServer;

constexpr int kAstroTab = 0;

class MeteorShowersPanelPathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 1100}; }

  void SetUp() override {
    // Never the real network: every file is missing on the local server.
    planning::meteorNetworkSettings().baseUrl = server.url("");
    planning::meteorNetworkSettings().dataStoreUrl = server.url("");
    orvane::testing::AppStartTest::SetUp();
  }
  void TearDown() override {
    if (page() != nullptr) page()->model().closeTool();
    common::PlanningContext::instance().clearPlanningTime();
    home::TimeSliderState::instance().setTimeScaleStep(4);
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    platform::Preferences::instance().remove(planning::EphemerisPageState::kTabIndexKey);
    planning::meteorNetworkSettings() = planning::MeteorNetworkSettings{};
    common::DisplaySettings::instance().frontPages() = frontPagesBefore;
    orvane::testing::AppStartTest::TearDown();
  }

  void acceptPrivacyTerms() {
    settle();
    auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
    ASSERT_NE(split, nullptr);
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    ASSERT_NE(gate, nullptr);
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    settle();
  }
  planning::EphemerisPage* page() const {
    return view ? view->findChild<planning::EphemerisPage*>(QStringLiteral("home.datetime.ephemeris")) : nullptr;
  }
  template <typename T>
  T* findWidget() const {
    for (QWidget* widget : view->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<T*>(widget); found && found->isVisible()) return found;
    }
    return nullptr;
  }
  // Runs the loop with animation time moving until `done` (spinners never settle).
  // Each turn draws the opened page again, which on a loaded machine under the
  // sanitizers takes long: the limit is a minute, not the usual ten seconds.
  bool settleUntil(const std::function<bool()>& done) {
    return orvane::testing::runLoopUntil(
        [&] {
          clock.advance(std::chrono::milliseconds(16));
          platform::drainMicrotasks();
          return done();
        },
        std::chrono::seconds(60));
  }
  // Opens the page's astro tab and taps its meteor tile.
  planning::MeteorShowersPanel* openPanelFromTheMeteorTile() {
    planning::EphemerisPage* shown = page();
    if (!shown) return nullptr;
    home::TimeSliderState::instance().setTimeScaleStep(0);
    settle();
    QTest::mouseClick(shown->tabBar()->button(kAstroTab), Qt::LeftButton);
    settle();
    auto* astro = findWidget<planning::AstroTabBody>();
    if (!astro) return nullptr;
    planning::EphemerisTileView* meteorTile = nullptr;
    for (planning::EphemerisTileView* tile : astro->tiles()->tileViews()) {
      if (tile->tile().key == "ephemeris.astro.meteors") meteorTile = tile;
    }
    if (!meteorTile) return nullptr;
    QTest::mouseClick(meteorTile, Qt::LeftButton);
    settleUntil([shown] { return dynamic_cast<planning::MeteorShowersPanel*>(shown->toolView()) != nullptr; });
    return dynamic_cast<planning::MeteorShowersPanel*>(shown->toolView());
  }

  LocalHttpServer server;
  std::vector<common::FrontPage> frontPagesBefore = common::DisplaySettings::instance().frontPages();
};

TEST_F(MeteorShowersPanelPathTest, TheMeteorTileOpensThePanelAndARowItsDetailsWithTheNetworkCard) {
  acceptPrivacyTerms();
  planning::MeteorShowersPanel* panel = openPanelFromTheMeteorTile();
  ASSERT_NE(panel, nullptr) << "the meteor tile opens the meteor showers panel";
  EXPECT_EQ(panel->rowCodes().size(), 11u);
  EXPECT_NE(panel->findChild<QWidget*>("selectInSky_PER"), nullptr)
      << "the ephemeris page has started: showers can be selected for the sky";
  home::TimeSliderState::instance().setTimeScaleStep(0);
  settle();
  snapshot("meteor_showers_panel");

  // A past year, whose network files exist: the details carry the network card.
  panel->chooseYear(2024);
  settle();
  QWidget* row = panel->findChild<QWidget*>("meteorRow_PER");
  ASSERT_NE(row, nullptr);
  // The year's rows may still be laid out (the panel grows inside the date
  // panel) when the tap comes: it waits until the row stands where it is tapped.
  ASSERT_TRUE(settleUntil([&] { return row->isVisible() && row->visibleRegion().contains(QPoint(30, 20)); }));
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(30, 20));
  ASSERT_TRUE(settleUntil([&] { return findWidget<planning::MeteorShowerDetailsPage>() != nullptr; }));
  auto* details = findWidget<planning::MeteorShowerDetailsPage>();
  EXPECT_EQ(details->state()->shower().code, "PER");
  EXPECT_EQ(details->state()->year(), 2024);
  // The card has no meta-object of its own: found by its type, not by findChild.
  QPointer<planning::MeteorNetworkCard> card;
  for (QWidget* child : details->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<planning::MeteorNetworkCard*>(child)) card = found;
  }
  ASSERT_FALSE(card.isNull()) << "the network card shows for 2024";
  // The missing tally ends its download; the card shows that nothing was observed.
  ASSERT_TRUE(settleUntil([&] { return details->state()->tallyResult && details->state()->tallyResult->has_value(); }));
  settle();
  snapshot("meteor_shower_details");

  // A press on the chart moves the page's picked time; the chart's button
  // opens the full-screen chart, and its close button returns to the page.
  QTest::mouseClick(details->chart(), Qt::LeftButton, {}, QPoint(10, 100));
  EXPECT_EQ(details->state()->pickedTime.value(), details->state()->windowStart);
  QTest::mouseClick(details->fullScreenButton(), Qt::LeftButton);
  ASSERT_TRUE(settleUntil([&] { return findWidget<planning::MeteorChartFullScreen>() != nullptr; }));
  auto* fullScreen = findWidget<planning::MeteorChartFullScreen>();
  EXPECT_EQ(fullScreen->chartArea()->state().selectedInstant(), details->state()->windowStart);
  settle();
  snapshot("meteor_chart_full_screen");
  QTest::mouseClick(fullScreen->findChild<QWidget*>("closeFullScreenChart"), Qt::LeftButton);
  ASSERT_TRUE(settleUntil([&] { return findWidget<planning::MeteorChartFullScreen>() == nullptr; }));

  card->openFluxPlotDialog();
  // The dialog's own plot asks for its picture, which the server lacks.
  ASSERT_TRUE(settleUntil([&] {
    for (QWidget* widget : view->findChildren<QWidget*>()) {
      auto* plot = dynamic_cast<planning::FluxPlotWidget*>(widget);
      if (plot && plot != card->plot() && plot->view().interactive) {
        return plot->picture() == planning::FluxPlotWidget::Picture::failed;
      }
    }
    return false;
  }));
  settle();
  snapshot("meteor_flux_plot_dialog");
  platform::ui::Navigator::of(details)->pop();
  settle();
}

TEST_F(MeteorShowersPanelPathTest, ClosingThePanelClearsTheShowerSelectedForTheSky) {
  acceptPrivacyTerms();
  planning::MeteorShowersPanel* panel = openPanelFromTheMeteorTile();
  ASSERT_NE(panel, nullptr);
  auto* select = panel->findChild<QWidget*>("selectInSky_GEM");
  ASSERT_NE(select, nullptr);
  QTest::mouseClick(select, Qt::LeftButton);
  settle();
  EXPECT_EQ(planning::selectedMeteorShowerCode(), "GEM");
  EXPECT_TRUE(planning::meteorSkySelection().panelOpen.value());
  EXPECT_EQ(panel->rowCodes(), std::vector<std::string>{"GEM"});
  snapshot("meteor_showers_panel_selected");
  planning::EphemerisSlots::instance().runHeaderClose();
  settle();
  EXPECT_FALSE(planning::selectedMeteorShowerCode().has_value());
  EXPECT_FALSE(planning::meteorSkySelection().selectedYear.value().has_value());
  EXPECT_FALSE(planning::meteorSkySelection().panelOpen.value());
}

TEST_F(MeteorShowersPanelPathTest, TheBoardsMeteorShowersCardOpensThePanelAndARowItsDetails) {
  acceptPrivacyTerms();
  // A board whose set holds the meteor showers card, as the night hunter's does.
  common::DisplaySettings::instance().frontPages() = {
      home::toFrontPage(home::newCardSet(std::nullopt, std::nullopt, std::vector<std::string>{"meteor_showers"}))};
  platform::runDetached(root->navigator().pushNamed(home::kFrontPageRoute));
  settle();
  auto* tile = view->findChild<home::ToolCardTile*>(QStringLiteral("toolCard.meteor_showers"));
  ASSERT_NE(tile, nullptr) << "the board shows the meteor showers card";
  QTest::mouseClick(tile, Qt::LeftButton);
  ASSERT_TRUE(settleUntil([&] { return findWidget<planning::MeteorShowersPanel>() != nullptr; }));
  auto* card = dynamic_cast<home::ToolCardPage*>(root->navigator().currentRoute()->page());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->cardId(), "meteor_showers");
  planning::MeteorShowersPanel* panel = findWidget<planning::MeteorShowersPanel>();
  EXPECT_EQ(panel->rowCodes().size(), 11u);
  settle();
  snapshot("meteor_showers_card");

  QWidget* row = panel->findChild<QWidget*>("meteorRow_GEM");
  ASSERT_NE(row, nullptr);
  QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(30, 20));
  ASSERT_TRUE(settleUntil([&] { return findWidget<planning::MeteorShowerDetailsPage>() != nullptr; }));
  auto* details = findWidget<planning::MeteorShowerDetailsPage>();
  EXPECT_EQ(details->state()->shower().code, "GEM");
  EXPECT_EQ(details->state()->year(), panel->year());
  platform::ui::Navigator::of(details)->pop();
  settle();
}

}  // namespace
}  // namespace orvane::root
