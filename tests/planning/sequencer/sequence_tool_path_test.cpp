// The sequence panel as the user reaches it in the started application: the
// front page's Shooting Sequence tool card opens it on its own, without a
// shooting window, so it lists nothing and says where to open it from.
#include <gtest/gtest.h>

#include <QLabel>

#include "common/context/planning_context.h"
#include "home/front_page/tool_card_catalogue.h"
#include "home/front_page/ui/routes.h"
#include "planning/sequencer/ui/sequence_panel.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "platform/ui/navigator.h"
#include "root/privacy/privacy_consent.h"
#include "support/app_start_fixture.h"

namespace orvane::planning {
namespace {

// 2026-08-12 20:00:00 UTC.
constexpr std::int64_t kStartMs = 1'786'564'800'000;

// Past the privacy page, so that the home page is the first route.
class SequenceToolPathTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    platform::Preferences::instance().setBool(root::kPrivacyAcceptedKey, true);
    orvane::testing::AppStartTest::SetUp();
  }
  void TearDown() override {
    common::context::setPlanningTime(std::nullopt, false);
    orvane::testing::AppStartTest::TearDown();
    platform::Preferences::instance().remove(root::kPrivacyAcceptedKey);
  }
};

TEST_F(SequenceToolPathTest, TheSequenceToolCardOpensThePanelWhichAsksForAWindow) {
  EXPECT_TRUE(home::isCatalogueCard("sequence_calculator")) << "among the front page's cards";
  settle();
  common::context::setPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(kStartMs, true), false);
  platform::runDetached(root->navigator().pushNamed(home::kToolCardRoute, {{"id", "sequence_calculator"}}));
  settle();
  QWidget* page = currentPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->objectName(), QStringLiteral("toolCardPage.sequence_calculator"));
  SequencePanel* panel = nullptr;
  for (QWidget* child : page->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<SequencePanel*>(child)) panel = found;
  }
  ASSERT_NE(panel, nullptr) << "the card shows the panel, not the card-unavailable view";
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->window().start.millisecondsSinceEpoch(), kStartMs) << "the planning time starts the window";
  EXPECT_EQ(panel->steps().size(), 13u) << "two hours every ten minutes";
  EXPECT_EQ(panel->previewButton(), nullptr) << "no window: nothing to preview";
  auto* needs = panel->findChild<QLabel*>(QStringLiteral("sequenceNeedsWindow"));
  ASSERT_NE(needs, nullptr);
  EXPECT_TRUE(needs->isVisible());
  snapshot("sequence_calculator_from_photo_tools");
}

}  // namespace
}  // namespace orvane::planning
