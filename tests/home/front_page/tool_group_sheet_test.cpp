/*
 * Checks how a stored card order is merged with a group's catalogue, and how the pager built from
 * that order opens, starts, reorders, scrolls and closes. The fixture puts a Navigator in a real
 * window above a plain page; open() pushes the sheet for a request and hands back the pager found
 * on the top route. Orders are kept in the process-wide Preferences, so a test that relies on the
 * catalogue order removes the group's key first. Animations run on a manual clock, so settle()
 * follows a push or pop before the route is read.
 */
#include "home/front_page/ui/tool_group_sheet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QToolButton>

#include "common/widgets/cards/tool_card_frame.h"
#include "common/widgets/view_test_support.h"
#include "home/front_page/card_panel_hooks.h"
#include "home/front_page/tool_group_order.h"
#include "home/front_page/ui/routes.h"
#include "home/front_page/ui/tool_card_page.h"
#include "home/front_page/ui/tool_card_tile.h"
#include "platform/core/async.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "platform/ui/route.h"
#include "platform/ui/theme.h"
#include "root/locales/root_localization.h"
#include "home/menu/home_menu_actions.h"
#include "home/front_page/front_page_registration.h"
#include "home/menu/home_menu_registration.h"
#include "root/startup/install_l10n.h"

namespace orvane::home {
namespace {

using Ids = std::vector<std::string>;

// Stored ids that the catalogue still has keep their stored order; each id left over goes right
// after its catalogue predecessor, or to the front when it has none. Taking the left-over ids in
// catalogue order means the predecessor is already placed. With catalogue a, b, c, d and stored d,
// b: start with d, b; a has no predecessor, giving a, d, b; c follows b, giving a, d, b, c.
TEST(ToolGroupOrderTest, StoredOrderFirstOthersAfterTheirCataloguePredecessor) {
  struct Case {
    Ids catalogue;
    Ids stored;
    Ids ordered;
  };
  const Case cases[] = {
      {{"a", "b", "c"}, {}, {"a", "b", "c"}},
      {{"a", "b", "c"}, {"c", "a"}, {"c", "a", "b"}},          // b goes right after a
      {{"a", "b", "c"}, {"gone", "c"}, {"a", "b", "c"}},       // an unknown id is skipped; a, b at the front
      {{"a", "b", "c", "d"}, {"d", "b"}, {"a", "d", "b", "c"}},  // a at the front, c after b
      {{"a", "b", "c", "d"}, {"c", "a"}, {"c", "d", "a", "b"}},  // b after a, d after c
      {{"a", "b", "c"}, {"b", "c"}, {"a", "b", "c"}},          // a new first card goes to the front
      {{"a", "b"}, {"b", "b", "a"}, {"b", "a"}},               // repeats count once
      {{"a", "b"}, {"gone"}, {"a", "b"}},                       // nothing placed: the catalogue order
      {{}, {"a"}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(orderToolCards(c.catalogue, c.stored), c.ordered);
  // The group id is part of the key, so groups keep separate orders. Orders saved under an old key
  // would no longer be found if its form changed.
  EXPECT_EQ(toolGroupOrderKey("aurora_tools"), "tool_card_page_order_aurora_tools");
}

// The navigator is created with the window as its parent, so resetting the window in TearDown
// takes the navigator with it and the raw pointer must not be used after that.
class ToolGroupSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root::installL10nPorts();
    registerFrontPage();
    window = std::make_unique<QWidget>();
    window->resize(480, 900);
    root::provideRootLocalization(window.get());
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(480, 900);
    // The registry belongs to this navigator, which is new for each test, so the routes have to be
    // added again before anything is pushed.
    registerFrontPageRoutes(navigator->routeRegistry());
    // The home page under the pager.
    platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(new QWidget)));
    window->show();
  }
  void TearDown() override {
    // The window goes first because destroying it can queue further work. The microtasks are then
    // drained and the deferred deletes sent by hand, as no event loop is running that would do it,
    // so nothing is left over for the next test.
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // One round finishes the animations, then the microtasks, then the Qt events. A later stage can
  // start work for an earlier one, such as a microtask that starts an animation, hence the four
  // rounds; a longer chain than that would be left unfinished.
  void settle() {
    for (int i = 0; i < 4; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
    }
  }
  // Opens the group by the home menu's way in: the sheet on the root navigator.
  ToolGroupPager* open(home::ToolGroupRequest request) {
    showToolGroupSheet(navigator, std::move(request));
    settle();
    const platform::ui::Route* shown = navigator->currentRoute();
    // A missing route, a route of another name and a page of another type all give nullptr, so a
    // test has to assert the result before using it.
    if (shown == nullptr || shown->name() != "SatelliteCardFullscreen") return nullptr;
    return dynamic_cast<ToolGroupPager*>(shown->page());
  }
  // Pops whatever route is on top, so the pager must be the top route when this is called. A pager
  // pointer taken earlier should not be used afterwards.
  void close() {
    navigator->pop();
    settle();
  }

  // The cards stand in catalogue order here. With no initial card, the pager starts at the first
  // card of the merged order.
  const home::ToolGroupRequest aurora{.cardIds = {"noaa_scales", "swpc_alerts", "kp_forecast"},
                                      .groupId = "aurora_tools",
                                      .initialCard = std::nullopt,
                                      .title = "Aurora Tools"};
  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
};

TEST_F(ToolGroupSheetTest, CardsFollowTheStoredOrderAndAMoveIsKept) {
  // An unknown id is skipped; kp_forecast, missing from the list, follows swpc_alerts.
  platform::Preferences::instance().setStringList(toolGroupOrderKey("aurora_tools"),
                                                  {"gone_tool", "swpc_alerts", "noaa_scales"});
  ToolGroupPager* pager = open(aurora);
  ASSERT_NE(pager, nullptr);
  EXPECT_EQ(pager->order(), (Ids{"swpc_alerts", "kp_forecast", "noaa_scales"}));
  // The start follows the merged order and not the catalogue, whose first card is noaa_scales.
  EXPECT_EQ(pager->currentCard(), "swpc_alerts");
  ASSERT_NE(pager->findChild<QWidget*>("card.kp_forecast"), nullptr);
  // The header's laid-out height has to equal the height computed from the theme's base font size,
  // so a layout that squeezes or stretches it fails here.
  EXPECT_EQ(pager->findChild<QWidget*>("card.kp_forecast")->findChild<QLabel*>("cardHeader")->height(),
            ToolGroupPager::cardHeaderHeight(platform::ui::Theme::of(pager).baseFontSize()));
  // Only the saving of the picture is checked; it is not compared with a stored one, so a change
  // in looks does not fail the test.
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/tool_group_pager_aurora.png"));

  // The third card moved to the front, by the pager's buttons.
  pager->showCard(2);
  // Index 2 is noaa_scales. The first click gives swpc_alerts, noaa_scales, kp_forecast and the
  // second noaa_scales, swpc_alerts, kp_forecast. This works only if the moved card stays the
  // current one, as the second click must act on the same card.
  for (int i = 0; i < 2; ++i) QTest::mouseClick(pager->findChild<QToolButton*>("moveEarlier"), Qt::LeftButton);
  settle();
  EXPECT_EQ(pager->order(), (Ids{"noaa_scales", "swpc_alerts", "kp_forecast"}));
  EXPECT_EQ(pager->currentCard(), "noaa_scales");
  EXPECT_FALSE(pager->findChild<QToolButton*>("moveEarlier")->isEnabled()) << "the first card goes no earlier";
  // The stored list is read while the pager is still open, so the move has to be saved when it is
  // made and not on closing.
  EXPECT_EQ(readToolGroupOrder("aurora_tools"), pager->order());
  close();
  ToolGroupPager* again = open(aurora);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->order(), (Ids{"noaa_scales", "swpc_alerts", "kp_forecast"}));
}

TEST_F(ToolGroupSheetTest, APageTallerThanThePagerScrollsInsteadOfBeingSqueezed) {
  CardPanelFactory& factory = featureCardPageFactory("noaa_scales");
  // The reference reaches the registered factory itself, so the assignment below changes the page
  // that is built for noaa_scales outside this test too. The copy is what gets put back at the
  // end.
  const CardPanelFactory saved = factory;
  constexpr int kRows = 30, kRowHeight = 60;  // 1800 px in a 900 px window
  // The row count and height are constexpr, so the lambda can read them without capturing
  // anything.
  factory = [] {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    for (int i = 0; i < kRows; ++i) {
      auto* row = new QWidget(page);
      row->setObjectName("tallRow");
      row->setFixedHeight(kRowHeight);
      layout->addWidget(row);
    }
    return page;
  };
  ToolGroupPager* pager = open(aurora);
  ASSERT_NE(pager, nullptr);
  const QList<QWidget*> rows = pager->findChildren<QWidget*>("tallRow");
  // Exactly 30 rows also means that the page was built once and not twice.
  ASSERT_EQ(rows.size(), kRows);
  for (const QWidget* row : rows) EXPECT_EQ(row->height(), kRowHeight);
  const auto* scroll = pager->findChild<QScrollArea*>("cardScroll");
  ASSERT_NE(scroll, nullptr);
  // QScrollArea sets the maximum to the page height less the viewport height. Rows of 1800 px in a
  // viewport of at most 900 leave 900 or more, whereas 0 would mean that the page had been fitted
  // to the viewport.
  EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the page scrolls within the pager";
  factory = saved;
}

TEST_F(ToolGroupSheetTest, StartsAtTheChosenToolOrAtTheFirstCard) {
  // An order saved by another test could put a different card first, and the steps below count on
  // the catalogue order.
  platform::Preferences::instance().remove(toolGroupOrderKey("aurora_tools"));
  home::ToolGroupRequest request = aurora;
  request.initialCard = "swpc_alerts";
  ToolGroupPager* pager = open(request);
  ASSERT_NE(pager, nullptr);
  EXPECT_EQ(pager->currentCard(), "swpc_alerts");
  // The initial card chooses where to start and leaves the order alone: swpc_alerts is second, so
  // one step back is noaa_scales. No settling is needed in between, as the current card changes
  // with the click.
  QTest::mouseClick(pager->findChild<QToolButton*>("previousCard"), Qt::LeftButton);
  EXPECT_EQ(pager->currentCard(), "noaa_scales");
  close();
  request.initialCard = "shoot_tonight";  // a tool of another group
  pager = open(request);
  ASSERT_NE(pager, nullptr);
  // An initial card that the group does not hold falls back to the first one instead of failing
  // the opening.
  EXPECT_EQ(pager->currentIndex(), 0);
  close();
  // A group without any available tool shows an empty pager.
  pager = open({.cardIds = {}, .groupId = "empty_tools", .initialCard = {}, .title = "Tools"});
  ASSERT_NE(pager, nullptr);
  EXPECT_TRUE(pager->order().empty());
  ASSERT_NE(pager->findChild<QLabel*>("noCards"), nullptr);
  EXPECT_FALSE(pager->findChild<QToolButton*>("nextCard")->isEnabled());
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/tool_group_pager_empty.png"));
  QTest::mouseClick(pager->findChild<QToolButton*>("closePager"), Qt::LeftButton);
  settle();
  // The navigator may have no current route, and its name then counts as an empty string, so this
  // fails only if the pager is still on top.
  EXPECT_NE(navigator->currentRoute() ? navigator->currentRoute()->name() : std::string(), "SatelliteCardFullscreen");
}

TEST_F(ToolGroupSheetTest, TheHomeMenusSunAndMoonAndWeatherToolsOpenThePager) {
  registerHomeMenu();
  platform::Preferences::instance().remove(toolGroupOrderKey("sun_moon_tools"));
  // The menu's action pushes the route itself, so the settling and the route checks that open()
  // does are repeated here.
  openSunMoonTools(navigator, "history_flare");
  settle();
  const platform::ui::Route* shown = navigator->currentRoute();
  ASSERT_NE(shown, nullptr);
  auto* pager = dynamic_cast<ToolGroupPager*>(shown->page());
  ASSERT_NE(pager, nullptr);
  EXPECT_EQ(pager->objectName(), "toolGroup.sun_moon_tools");
  EXPECT_EQ(pager->findChild<QLabel*>("toolGroupTitle")->text(), "Sun & Moon");
  // The Moon card's view comes with its feature; until then the group holds the other two.
  EXPECT_EQ(pager->order(), (Ids{"live_sun", "history_flare"}));
  // history_flare is second in the order, so starting there must come from the argument and not
  // from the default of the first card.
  EXPECT_EQ(pager->currentCard(), "history_flare");
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/tool_group_pager_sun_moon.png"));
  close();

  openWeatherTools(navigator);
  settle();
  pager = dynamic_cast<ToolGroupPager*>(navigator->currentRoute()->page());
  ASSERT_NE(pager, nullptr);
  EXPECT_EQ(pager->findChild<QLabel*>("toolGroupTitle")->text(), "Weather tools");
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/tool_group_pager_weather.png"));
}

TEST_F(ToolGroupSheetTest, TheHomeMenusMeasureToolsOpenThePager) {
  registerHomeMenu();
  showMeasureToolsSheet(navigator);
  settle();
  const platform::ui::Route* shown = navigator->currentRoute();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->name(), "SatelliteCardFullscreen");
  auto* pager = dynamic_cast<ToolGroupPager*>(shown->page());
  ASSERT_NE(pager, nullptr);
  // The route name is the same for the different groups; the object name is what tells whose pager
  // this is.
  EXPECT_EQ(pager->objectName(), "toolGroup.measure_tools");
  EXPECT_EQ(pager->findChild<QLabel*>("toolGroupTitle")->text(), "Measure Tools");
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/tool_group_pager_measure.png"));
}

}  // namespace
}  // namespace orvane::home
