/*
 * Checks where the target panel lands under the viewfinder's frame, first as plain arithmetic,
 * then on a real widget, and last through the port from which the viewfinder gets its sky search
 * views. The panel only reports a choice or a close through its callbacks, so the tests record
 * these calls and need no finished search. The last test swaps a port shared by the whole process
 * and has to put it back.
 */
#include "home/sky_search/ui/sky_search_target_panel.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>
#include <QtTest/QTest>
#include <optional>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "home/sky_search/controlled_sky_search_engine.h"
#include "home/sky_search/sky_search_views_registration.h"
#include "home/sky_search/ui/sky_search_results_pane.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"
#include "viewfinder/page/ports.h"

namespace orvane::home {
namespace {

using testing::utc;

TEST(SkySearchTargetPanelPlace, StaysCentredUnderTheFrameInsideTheOverlay) {
  // The panel is 222 px wide. In the first case the frame's centre is 100 + 200 / 2 = 200, less
  // half the panel 89, and the top is 50 + 100 + 14 = 164. Sideways it keeps 8 px to the edges,
  // and the left margin wins when both do not fit, as at 237 px. Downwards the limit is the
  // overlay's height less the inset less 96, but not under 0: 60 - 96 gives 0.
  const struct {
    const char* what;
    QRectF frame;
    QSizeF overlay;
    double inset;
    QPointF topLeft;
  } cases[] = {
      {"centred 14 px under the frame", {100, 50, 200, 100}, {800, 600}, 0, {200 - 111, 164}},
      {"near the right edge", {700, 50, 90, 100}, {800, 600}, 0, {800 - 222 - 8, 164}},
      {"near the left edge", {0, 50, 40, 100}, {800, 600}, 0, {8, 164}},
      {"a view narrower than 238 px", {100, 50, 100, 100}, {237, 600}, 0, {8, 164}},
      {"a view of exactly 238 px", {100, 50, 100, 100}, {238, 600}, 0, {8, 164}},
      {"near the bottom", {100, 400, 200, 150}, {800, 600}, 40, {89, 600 - 40 - 96}},
      {"just above the bottom limit", {100, 300, 200, 150}, {800, 600}, 40, {89, 464}},
      {"a view too low for the panel", {100, 10, 200, 20}, {800, 60}, 0, {89, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(targetPanelTopLeft(c.frame, c.overlay, c.inset), c.topLeft) << c.what;
  }
}

class SkySearchTargetPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_.resize(420, 200);
    SkySearchEnvironment env;
    env.searchRegion = [this](SkyRegionSearchRequest r) { return engine_.search(std::move(r)); };
    env.planningPlace = [] { return common::GeoPoint{47.37, 8.54}; };
    env.zoneRevision = [] { return std::int64_t{1}; };
    env.yearStart = [](int year) { return utc(year, 1, 1); };
    env.now = [] { return utc(2026, 6, 1); };
    env.setPlanningTime = [](const base::DateTime&) {};
    env.sunMoonStateAt = [](const base::ZonedDateTime&, double, double) { return SunMoonDaySummary{}; };
    service_ = std::make_unique<SkySearchService>(std::move(env));
  }
  // The panel goes first, since it was built on a reference to the service. Deleting it here also
  // takes it out of window_, which would otherwise delete its child a second time.
  void TearDown() override {
    delete panel_;
    service_.reset();
    engine_.finishAll();
  }

  QWidget window_;
  testing::ControlledEngine engine_;
  std::unique_ptr<SkySearchService> service_;
  SkySearchTargetPanel* panel_ = nullptr;
};

TEST_F(SkySearchTargetPanelTest, ItsButtonsHandTheirTargetOrClose) {
  std::vector<SkySearchTarget> chosen;
  int closed = 0;
  panel_ = new SkySearchTargetPanel(
      *service_, [&](SkySearchTarget target) { chosen.push_back(target); }, [&] { ++closed; }, &window_);
  panel_->place({100, 20, 200, 60}, {420, 200}, 0);
  window_.show();
  orvane::testing::runLoopFor(std::chrono::milliseconds(20));
  EXPECT_TRUE(window_.grab().save(common::testing::snapshotDir() + "/sky_search_target_panel.png"));
  // The centre 200 less 111 gives 89, and 20 + 60 + 14 gives 94, still above the limit of 200 - 96
  // = 104. The width is four buttons of 48 and three gaps of 10, the height 30 for the years, 8
  // between and 48 for the buttons.
  EXPECT_EQ(panel_->pos(), QPoint(89, 94));
  EXPECT_EQ(panel_->size(), QSize(222, 86));
  ASSERT_EQ(panel_->buttons().size(), 4u);
  const struct {
    const char* icon;
    const char* tooltip;
  } table[] = {{"wb_sunny", "Search Sun"},
               {"nightlight_round", "Search Moon"},
               {"star", "Search stars & planets"},
               {"close", "Close finder"}};
  for (std::size_t i = 0; i < 4; ++i) {
    SkySearchRoundButton* button = panel_->buttons()[i];
    EXPECT_EQ(button->icon(), table[i].icon);
    EXPECT_EQ(button->toolTip(), table[i].tooltip);
    EXPECT_EQ(button->size(), QSize(48, 48));
    if (i > 0) EXPECT_EQ(button->x() - panel_->buttons()[i - 1]->x(), 58) << "10 px apart";
  }
  EXPECT_EQ(panel_->buttons()[2]->iconColour(), QColor(0xB3, 0x9D, 0xDB));
  EXPECT_EQ(panel_->yearRange()->toolTip(), "Search years");
  EXPECT_EQ(panel_->yearRange()->height(), 30);
  EXPECT_EQ(panel_->buttons()[0]->y(), 38) << "8 px under the years";
  for (SkySearchRoundButton* button : panel_->buttons()) QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(chosen, (std::vector<SkySearchTarget>{SkySearchTarget::sun, SkySearchTarget::moon, SkySearchTarget::sky}));
  EXPECT_EQ(closed, 1);
  // A corner of the square lies outside the circle.
  QTest::mouseClick(panel_->buttons()[0], Qt::LeftButton, {}, QPoint(2, 2));
  // The point (2, 2) is 22 px from the centre on both axes, about 31 px away, while the circle's
  // radius is 24; the click must not choose the Sun again.
  EXPECT_EQ(chosen.size(), 3u);
}

TEST_F(SkySearchTargetPanelTest, TheShellFillsTheViewfindersSkySearchViews) {
  // Emptying the port first proves that the registration fills it, and not an earlier test in the
  // same process.
  std::optional<viewfinder::SkySearchViewsPort> saved = viewfinder::skySearchViewsPort.exchange(std::nullopt);
  registerSkySearchViews();
  const viewfinder::SkySearchViewsPort& port = viewfinder::skySearchViewsPort.get();
  ASSERT_TRUE(port.resultsPanel && port.targetPanel && port.searchRegion && port.changes);
  QWidget* results = port.resultsPanel(&window_);
  EXPECT_NE(dynamic_cast<SkySearchResultsPane*>(results), nullptr);
  int closed = 0;
  const viewfinder::SkySearchTargetPanelView view = port.targetPanel(
      &window_, [] { return common::SkyFraming{}; }, [&] { ++closed; });
  auto* panel = dynamic_cast<SkySearchTargetPanel*>(view.widget);
  ASSERT_NE(panel, nullptr);
  view.place({300, 100, 100, 50}, {420, 200}, 0);
  // Both limits apply: centred, the panel would start at 350 - 111 = 239 and at 100 + 50 + 14 =
  // 164, but the overlay allows no more than 190 and 104.
  EXPECT_EQ(panel->pos(), QPoint(420 - 222 - 8, 200 - 86 - 10));
  QTest::mouseClick(panel->buttons()[3], Qt::LeftButton);
  EXPECT_EQ(closed, 1);
  // The registered views work on the shared service, not on the fixture's service_.
  EXPECT_EQ(port.changes(), &SkySearchService::instance());
  delete results;
  delete panel;
  viewfinder::skySearchViewsPort.exchange(std::move(saved));
}

}  // namespace
}  // namespace orvane::home
