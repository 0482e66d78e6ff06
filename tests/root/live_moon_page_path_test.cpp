// The live Moon page as the user reaches it: a board whose card set holds
// the "live_moon" card, the card's tile, and the page behind it with its
// landmarks, its time-lapse and its landmark filter.
#include <gtest/gtest.h>

#include <QTest>

#include "common/context/animation_span.h"
#include "common/settings/display_settings.h"
#include "home/front_page/card_set.h"
#include "home/front_page/stored_front_pages.h"
#include "home/front_page/ui/routes.h"
#include "home/front_page/ui/tool_card_page.h"
#include "home/front_page/ui/tool_card_tile.h"
#include "planning/live_moon/ui/live_moon_animation_bar.h"
#include "planning/live_moon/ui/live_moon_atlas_view.h"
#include "planning/live_moon/ui/live_moon_page.h"
#include "planning/live_moon/ui/lunar_landmark_filter.h"
#include "common/widgets/cards/card_controls.h"
#include "platform/core/async.h"
#include "platform/core/preferences.h"
#include "home/shell/ui/home_side_split.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"

namespace orvane::root {
namespace {

class LiveMoonPagePathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {520, 1500}; }
  void TearDown() override {
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    common::DisplaySettings::instance().frontPages() = frontPagesBefore;
    common::animationSpan().setValue(base::Duration::hours(24));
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
  template <typename T>
  T* findShown() const {
    for (QWidget* widget : view->findChildren<QWidget*>()) {
      if (auto* found = dynamic_cast<T*>(widget); found && found->isVisible()) return found;
    }
    return nullptr;
  }
  bool settleUntil(const std::function<bool()>& done) {
    return orvane::testing::runLoopUntil([&] {
      clock.advance(std::chrono::milliseconds(16));
      platform::drainMicrotasks();
      return done();
    });
  }

  std::vector<common::FrontPage> frontPagesBefore = common::DisplaySettings::instance().frontPages();
};

TEST_F(LiveMoonPagePathTest, TheLiveMoonCardOpensThePageWithItsDiscTimelapseAndFilter) {
  acceptPrivacyTerms();
  common::DisplaySettings::instance().frontPages() = {
      home::toFrontPage(home::newCardSet(std::nullopt, std::nullopt, std::vector<std::string>{"live_moon"}))};
  platform::runDetached(root->navigator().pushNamed(home::kFrontPageRoute));
  settle();
  auto* tile = view->findChild<home::ToolCardTile*>(QStringLiteral("toolCard.live_moon"));
  ASSERT_NE(tile, nullptr) << "the board shows the live Moon card";
  QTest::mouseClick(tile, Qt::LeftButton);
  ASSERT_TRUE(settleUntil([&] { return findShown<planning::LiveMoonPage>() != nullptr; }));
  auto* card = dynamic_cast<home::ToolCardPage*>(root->navigator().currentRoute()->page());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->cardId(), "live_moon");
  planning::LiveMoonPage* page = findShown<planning::LiveMoonPage>();
  settle();
  ASSERT_NE(page->state().liveSnapshot(), std::nullopt);
  EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("liveMoonAtlasDisk")), nullptr);
  EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("liveMoonStatusBar")), nullptr);
  EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("liveMoonAttribution")), nullptr);
  snapshot("live_moon_page");

  QTest::mouseClick(page->animationBar()->playPauseButton(), Qt::LeftButton);
  ASSERT_TRUE(settleUntil([&] { return page->state().playing() && page->atlas()->stopButton()->isVisible(); }));
  QTest::mouseClick(page->animationBar()->playPauseButton(), Qt::LeftButton);
  settle();
  EXPECT_EQ(page->state().frames().size(), 72u);
  snapshot("live_moon_page_timelapse");
  QTest::mouseClick(page->atlas()->stopButton(), Qt::LeftButton);
  settle();
  EXPECT_TRUE(page->state().frames().empty());

  for (const char* kind : {"crater", "mare", "mountain"}) {
    auto* chip = page->findChild<planning::LandmarkKindChip*>(QStringLiteral("liveMoonLandmarkKind-") + kind);
    ASSERT_NE(chip, nullptr) << kind;
    QTest::mouseClick(chip, Qt::LeftButton);
    settle();
  }
  EXPECT_EQ(page->atlas()->landmarkLayer(), nullptr);
  snapshot("live_moon_page_no_landmarks");
}

}  // namespace
}  // namespace orvane::root
