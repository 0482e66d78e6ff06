#include "home/front_page/ui/tool_group_sheet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include "common/widgets/cards/tool_card_frame.h"
#include "common/widgets/view_test_support.h"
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
#include "root/locales/root_localization.h"
#include "root/startup/install_front_page.h"
#include "root/startup/install_l10n.h"

namespace orvane::home {
namespace {

using Ids = std::vector<std::string>;

TEST(ToolGroupOrderTest, StoredOrderMergesWithTheGroupsOwn) {
  struct Case {
    Ids stored;
    Ids defaults;
    Ids merged;
  };
  const Case cases[] = {
      {{}, {"a", "b", "c"}, {"a", "b", "c"}},
      {{"c", "a"}, {"a", "b", "c"}, {"c", "a", "b"}},
      {{"gone", "b"}, {"a", "b", "c"}, {"b", "a", "c"}},   // a tool no longer in the group is dropped
      {{"b", "b", "a"}, {"a", "b"}, {"b", "a"}},            // repeats count once
      {{"a"}, {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(mergeToolGroupOrder(c.stored, c.defaults), c.merged);
  EXPECT_EQ(toolGroupOrderKey("aurora_tools"), "tool_card_page_order_aurora_tools");
}

class ToolGroupSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root::installL10nPorts();
    root::installFrontPagePorts();
    window = std::make_unique<QWidget>();
    window->resize(480, 900);
    root::provideRootLocalization(window.get());
    navigator = new platform::ui::Navigator(window.get());
    navigator->resize(480, 900);
    registerFrontPageRoutes(navigator->routeRegistry());
    window->show();
  }
  void TearDown() override {
    window.reset();
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void settle() {
    for (int i = 0; i < 4; ++i) {
      clock.settle();
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
    }
  }
  ToolGroupBody* openBody(home::ToolGroupRequest request) {
    auto* body = new ToolGroupBody(std::move(request));
    platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(body)));
    settle();
    return body;
  }
  Ids rowOrder(const ToolGroupBody& body) const {
    Ids ids;
    for (const ToolCardTile* tile : body.findChildren<ToolCardTile*>()) ids.push_back(tile->cardId());
    return ids;
  }

  platform::ui::ManualAnimationClock clock;
  std::unique_ptr<QWidget> window;
  platform::ui::Navigator* navigator = nullptr;
};

TEST_F(ToolGroupSheetTest, MovesAreStoredAndComeBackWithTheNextSheet) {
  platform::Preferences::instance().setStringList(toolGroupOrderKey("aurora_tools"), {"kp_forecast"});
  const home::ToolGroupRequest request{.cardIds = {"noaa_scales", "swpc_alerts", "kp_forecast"},
                                       .groupId = "aurora_tools",
                                       .initialCard = std::nullopt,
                                       .title = "Aurora Tools"};
  auto* body = openBody(request);
  EXPECT_EQ(body->order(), (Ids{"kp_forecast", "noaa_scales", "swpc_alerts"}));
  EXPECT_EQ(rowOrder(*body), body->order());
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/tool_group_sheet_aurora.png"));

  body->moveTool(2, -1);
  body->moveTool(0, -1);  // the first cannot move up
  body->moveTool(2, 1);   // nor the last down
  settle();
  EXPECT_EQ(body->order(), (Ids{"kp_forecast", "swpc_alerts", "noaa_scales"}));
  EXPECT_EQ(readToolGroupOrder("aurora_tools"), body->order());

  // The row buttons do the same.
  auto buttons = body->findChildren<QToolButton*>("moveDown");
  ASSERT_FALSE(buttons.isEmpty());
  QTest::mouseClick(buttons.front(), Qt::LeftButton);
  settle();
  EXPECT_EQ(body->order(), (Ids{"swpc_alerts", "kp_forecast", "noaa_scales"}));

  auto* next = new ToolGroupBody(request);
  EXPECT_EQ(next->order(), body->order());
  delete next;
}

TEST_F(ToolGroupSheetTest, ATileOpensItsToolWithTheReleaseStageBadge) {
  auto* body = openBody({.cardIds = {"shoot_tonight"}, .groupId = "test_group", .initialCard = {}, .title = "Tools"});
  auto tiles = body->findChildren<ToolCardTile*>();
  ASSERT_EQ(tiles.size(), 1);
  QTest::mouseClick(tiles.front(), Qt::LeftButton);
  settle();
  const platform::ui::Route* shown = navigator->currentRoute();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->name(), kToolCardRoute);
  auto* page = dynamic_cast<ToolCardPage*>(shown->page());
  ASSERT_NE(page, nullptr);
  settle();
  const auto frames = page->findChildren<common::ToolCardFrame*>();
  ASSERT_FALSE(frames.isEmpty());
  ASSERT_NE(frames.front()->badge(), nullptr) << "shoot_tonight is a beta tool";
  EXPECT_EQ(frames.front()->badge()->text(), "BETA");
  EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/tool_card_page_beta.png"));
}

}  // namespace
}  // namespace orvane::home
