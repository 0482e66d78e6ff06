// The timelapse calculator as the user reaches it in the started application:
// the front page's Timelapse tool card opens it, and its "Preview in VR"
// hands the shoot to the viewfinder and returns to the home page.
#include <gtest/gtest.h>

#include "common/context/planning_context.h"
#include "home/front_page/tool_card_catalogue.h"
#include "home/front_page/ui/routes.h"
#include "planning/sequencer/shoot_preview_slots.h"
#include "planning/sequencer/ui/preview_in_vr_button.h"
#include "planning/sequencer/ui/timelapse_panel.h"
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
class TimelapseToolPathTest : public orvane::testing::AppStartTest {
 protected:
  void SetUp() override {
    platform::Preferences::instance().setBool(root::kPrivacyAcceptedKey, true);
    orvane::testing::AppStartTest::SetUp();
  }
  void TearDown() override {
    shootPreviewSlots().timelapse.setValue(std::nullopt);
    common::context::setPlanningTime(std::nullopt, false);
    orvane::testing::AppStartTest::TearDown();
    platform::Preferences::instance().remove(root::kPrivacyAcceptedKey);
  }
};

TEST_F(TimelapseToolPathTest, TheTimelapseToolCardOpensThePanelWhosePreviewGoesToTheViewfinder) {
  EXPECT_TRUE(home::isCatalogueCard("timelapse_calculator")) << "among the front page's cards";
  settle();
  common::context::setPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(kStartMs, true), false);
  const platform::ui::Route* below = root->navigator().currentRoute();
  platform::runDetached(root->navigator().pushNamed(home::kToolCardRoute, {{"id", "timelapse_calculator"}}));
  settle();
  QWidget* page = currentPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->objectName(), QStringLiteral("toolCardPage.timelapse_calculator"));
  TimelapsePanel* panel = nullptr;
  for (QWidget* child : page->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<TimelapsePanel*>(child)) panel = found;
  }
  ASSERT_NE(panel, nullptr) << "the card shows the calculator, not the card-unavailable view";
  EXPECT_EQ(panel->framesText(), "900");
  snapshot("timelapse_calculator_from_photo_tools");

  ASSERT_NE(panel->previewButton(), nullptr);
  ASSERT_TRUE(panel->previewButton()->isVisible());
  panel->previewButton()->click();
  settle();
  const std::optional<TimelapsePreviewRequest>& request = shootPreviewSlots().timelapse.value();
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->startMs, kStartMs);
  EXPECT_EQ(request->endMs, kStartMs + 3'600'000);
  EXPECT_DOUBLE_EQ(request->playbackSeconds, 30);
  EXPECT_EQ(root->navigator().currentRoute(), below) << "the tool page closed";
  snapshot("timelapse_preview_back_home");
}

}  // namespace
}  // namespace orvane::planning
