/*
 * Starts the whole application, gets past the privacy gate, opens the viewfinder through the home
 * menu's port and checks the date-time panel laid over the scene. The panel must stay at the foot
 * of the canvas and centred at two time scale steps, and its published height must return to 0
 * once the page is popped. Page changes and layout finish asynchronously, so each step settles or
 * polls before it checks.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "home/date_time/time_slider_state.h"
#include "home/date_time/ui/date_time_panel.h"
#include "home/date_time/ui/viewfinder_date_time_panel.h"
#include "home/menu/ports.h"
#include "home/shell/ui/home_side_split.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"
#include "viewfinder/overlays/viewfinder_panel_height.h"
#include "viewfinder/painter/ui/scene_preview_page.h"

namespace orvane::root {
namespace {

class ViewfinderDatePanelStartupTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 760}; }

  void TearDown() override {
    // The step lives in a singleton, and the loop in the test leaves it at 2.
    home::TimeSliderState::instance().setTimeScaleStep(4);
    // Acceptance is kept in the preferences; removing it keeps a later test from starting with the
    // terms already accepted.
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    orvane::testing::AppStartTest::TearDown();
  }

  // The ASSERT macros return from this helper alone, so after a failure here the test body still
  // goes on.
  void acceptPrivacyTerms() {
    settle();
    auto* split = dynamic_cast<home::HomeSideSplit*>(currentPage());
    ASSERT_NE(split, nullptr);
    auto* gate = dynamic_cast<PrivacyGate*>(split->map());
    ASSERT_NE(gate, nullptr);
    // The gate may have no consent screen, in which case there is nothing to click.
    if (gate->consentScreen() != nullptr) QTest::mouseClick(gate->consentScreen()->acceptButton(), Qt::LeftButton);
    settle();
  }
};

TEST_F(ViewfinderDatePanelStartupTest, TheViewfinderSceneShowsTheDateTimePanelAtItsFoot) {
  acceptPrivacyTerms();
  const auto& open = home::homeMenuPort.get().openViewfinderMode;
  ASSERT_TRUE(open) << "the home menu opens the viewfinder";
  open(currentPage(), viewfinder::ViewfinderBackground::picture);
  viewfinder::ScenePreviewPage* page = nullptr;
  // Opening the page takes several turns of the event loop, so the current page is looked up
  // afresh on each poll.
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] {
        settle();
        page = dynamic_cast<viewfinder::ScenePreviewPage*>(currentPage());
        return page != nullptr;
      },
      std::chrono::seconds(10)));
  auto* host = dynamic_cast<home::ViewfinderDateTimePanel*>(page->datePanel());
  ASSERT_NE(host, nullptr) << "the started application puts the date-time panel over the scene";
  EXPECT_EQ(host->parentWidget(), page->canvas());
  for (const double step : {4.0, 2.0}) {
    home::TimeSliderState::instance().setTimeScaleStep(step);
    orvane::testing::runLoopFor(std::chrono::milliseconds(300));
    settle();
    const QRect box = host->geometry();
    // QRect::bottom() is top + height - 1, so a panel flush with the canvas foot ends at height -
    // 1.
    EXPECT_EQ(box.bottom(), page->canvas()->height() - 1) << step;
    EXPECT_EQ(box.width(), std::min(home::ViewfinderDateTimePanel::kMaxWidth, page->canvas()->width())) << step;
    EXPECT_EQ(box.x(), (page->canvas()->width() - box.width()) / 2) << "centred, " << step;
    EXPECT_NE(host->panel()->timeRow(), nullptr) << step;
    snapshot(QStringLiteral("viewfinder_scene_date_panel_%1").arg(step).toUtf8().constData());
  }
  EXPECT_GT(viewfinder::viewfinderPanelHeight().value(), 0) << "the panel's height is published";
  root->navigator().pop();
  ASSERT_TRUE(orvane::testing::runLoopUntil(
      [&] {
        settle();
        return viewfinder::viewfinderPanelHeight().value() == 0;
      },
      std::chrono::seconds(30)))
      << "closing the scene clears the published height";
}

}  // namespace
}  // namespace orvane::root
