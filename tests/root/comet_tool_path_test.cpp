// The comet list card on the user's path through the ephemeris page: the
// Astro tab's comet tile opens the comets tool, which is the card.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTest>

#include "home/shell/ui/home_side_split.h"
#include "home/date_time/time_slider_state.h"
#include "planning/comets_meteors/ui/comet_list_card.h"
#include "planning/ephemeris/ephemeris_page_state.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

class CometToolPathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 1000}; }

  void TearDown() override {
    home::TimeSliderState::instance().setTimeScaleStep(4);
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    platform::Preferences::instance().remove(planning::EphemerisPageState::kTabIndexKey);
    orvane::testing::AppStartTest::TearDown();
  }
};

TEST_F(CometToolPathTest, TheAstroTabsCometTileOpensTheCometList) {
  settle();
  auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
  ASSERT_NE(split, nullptr);
  auto* gate = dynamic_cast<PrivacyGate*>(split->map());
  ASSERT_NE(gate, nullptr);
  if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
  settle();
  auto* page = view->findChild<planning::EphemerisPage*>(QStringLiteral("home.datetime.ephemeris"));
  ASSERT_NE(page, nullptr);
  home::TimeSliderState::instance().setTimeScaleStep(0);
  settle();
  QTest::mouseClick(page->tabBar()->button(0), Qt::LeftButton);
  settle();
  QWidget* tile = page->findChild<QWidget*>(QStringLiteral("ephemeris.astro.comets"));
  ASSERT_NE(tile, nullptr) << "the Astro tab shows the comet tile";
  QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
  // Not settled while the card loads: its spinner turns until the load ends.
  planning::CometListCard* card = nullptr;
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] {
        card = page->findChild<planning::CometListCard*>(QStringLiteral("cometListCard"));
        return card != nullptr;
      },
      std::chrono::seconds(10)))
      << "the comets tool is the comet list card";
  // No comet service answers here: the card ends its load with the reason.
  ASSERT_TRUE(orvane::testing::runLoopUntil([&] { return !card->state()->loading; }, std::chrono::seconds(30)));
  // The loading spinner the rebuild let go stops once it is deleted.
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  settle();
  // The tool's frame shows fully with the panel open.
  home::TimeSliderState::instance().setTimeScaleStep(0);
  settle();
  EXPECT_EQ(page->toolView(), card);
  EXPECT_TRUE(card->isVisible());
  EXPECT_NE(card->findChild<QWidget*>(QStringLiteral("cometIssueMessage")), nullptr);
  EXPECT_EQ(card->findChildren<QAbstractButton*>(QStringLiteral("cometLimitChip")).size() +
                card->findChildren<QAbstractButton*>(QStringLiteral("cometLimitChipSelected")).size(),
            4u);
  snapshot("comet_list_in_ephemeris_page");
}

}  // namespace
}  // namespace orvane::root
