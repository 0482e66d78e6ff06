// The polar alignment tool on the user's path: home menu → Cards → Star
// opens the star tools with the polar alignment card.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <QAbstractButton>
#include <QTest>

#include "home/menu/home_menu_actions.h"
#include "home/shell/ui/home_side_split.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "planning/photo_calculators/polar/ui/polar_alignment_page.h"
#include "support/app_start_fixture.h"
#include "user_data/home_menu/home_menu_cards.h"

namespace orvane::root {
namespace {

// Each test starts at the application's first page. The stored acceptance is removed afterwards,
// so that a test which accepted the terms does not change how the next one starts.
class PolarAlignmentPathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {480, 1400}; }
  void TearDown() override {
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    orvane::testing::AppStartTest::TearDown();
  }
  // Accepts the privacy terms, so the home page (and its location state) exists.
  void enterHome() {
    // The gate sits in the map side of the split. A failed ASSERT leaves only this helper, and the
    // calling test carries on.
    auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
    ASSERT_NE(split, nullptr);
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    ASSERT_NE(gate, nullptr);
    // There is no consent screen when the terms are already accepted, and then nothing is clicked.
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    settle();
  }
};

TEST_F(PolarAlignmentPathTest, TheHomeMenuStarEntryOpensThePolarAlignmentCard) {
  settle();
  const std::vector<user_data::HomeMenuCardEntry> entries = user_data::cardMenuEntries();
  // The entry is found by its identifier, so its position in the menu does not matter. The vector
  // is a local, which keeps the iterator valid while the entry is opened.
  const auto star = std::find_if(entries.begin(), entries.end(),
                                 [](const user_data::HomeMenuCardEntry& e) { return e.identifier == "cards.star"; });
  ASSERT_NE(star, entries.end());
  user_data::openCardMenuEntry(currentPage(), *star);
  settle();
  EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("card.polar_alignment")), nullptr);
  snapshot("star_tools_from_home_menu");
}

TEST_F(PolarAlignmentPathTest, ThePolarFeatureOpensThePageWithItsClockAndSingleStarSection) {
  settle();
  // Unlike the menu entry test, this one passes the consent first, since the star tools are opened
  // from the home page that exists only after it.
  enterHome();
  home::openStarTools(currentPage(), "polar_alignment");
  settle();
  // The lookup needs both the type and the object name to match, and gives null otherwise.
  auto* page = view->findChild<planning::PolarAlignmentPage*>(QStringLiteral("polarAlignmentPage"));
  ASSERT_NE(page, nullptr);
  EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("polarClockView")), nullptr);
  EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("singleStarAlignment")), nullptr);
  snapshot("polar_alignment_from_star_tools");
}

}  // namespace
}  // namespace orvane::root
