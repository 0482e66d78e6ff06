// The night deep-sky page on the user's path: the ephemeris page's Astro tab
// opens tonight's-sky card, whose "Nebulae & Galaxies" section ranks the
// night's targets; a row expands into its chart and exposure plan, and a tap
// on a row puts the target on the map, after which the astro-target panel
// shows that target alone with its recommended window.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QScrollArea>
#include <QTest>

#include "base/date_time.h"
#include "common/context/planning_context.h"
#include "common/widgets/device/device_buttons.h"
#include "home/date_time/time_slider_state.h"
#include "home/shell/ui/home_side_split.h"
#include "planning/deep_sky/deep_sky_selection.h"
#include "planning/deep_sky/ui/night_deep_sky_page.h"
#include "planning/deep_sky/ui/night_exposure_details_view.h"
#include "planning/deep_sky/ui/night_target_row.h"
#include "planning/deep_sky/ui/night_timeline_chart.h"
#include "planning/ephemeris/astro/astro_target_slots.h"
#include "planning/ephemeris/astro/ui/astro_target_views.h"
#include "planning/ephemeris/ephemeris_page_state.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "root/privacy/ui/privacy_consent_screen.h"
#include "root/privacy/ui/privacy_gate.h"
#include "support/app_start_fixture.h"

namespace orvane::root {
namespace {

using orvane::testing::runLoopUntil;

// The first widget of type T under root (these views have no meta-object of
// their own, so findChild cannot tell them apart).
template <typename T>
T* findOne(const QObject* root) {
  for (QWidget* child : root->findChildren<QWidget*>()) {
    if (auto* typed = dynamic_cast<T*>(child)) return typed;
  }
  return nullptr;
}

class NightDeepSkyPathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {900, 1000}; }

  void TearDown() override {
    home::TimeSliderState::instance().setTimeScaleStep(4);
    common::PlanningContext::instance().clearPlanningTime();
    platform::Preferences::instance().remove(kPrivacyAcceptedKey);
    platform::Preferences::instance().remove(planning::EphemerisPageState::kTabIndexKey);
    planning::AstroTargetSlots::instance().resetForTesting();
    planning::selectedDeepSkyObject().setValue(std::nullopt);
    orvane::testing::AppStartTest::TearDown();
  }

  // Runs the loop and moves the animation clock by a few frames. The pages
  // show turning loading rings while their catalogue loads, which never
  // settle.
  void pump() {
    for (int i = 0; i < 8; ++i) {
      clock.advance(std::chrono::milliseconds(50));
      platform::drainMicrotasks();
      QCoreApplication::processEvents();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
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

  // The night pages in the window, by the flag their header rows get.
  planning::NightDeepSkyPage* nightPage(bool headerRowsFlag) const {
    for (QWidget* widget : view->findChildren<QWidget*>(QStringLiteral("nightDeepSkyPage"))) {
      auto* page = dynamic_cast<planning::NightDeepSkyPage*>(widget);
      if (page != nullptr && page->headerRowsFlag() == headerRowsFlag && page->isVisibleTo(view.get())) return page;
    }
    return nullptr;
  }
};

TEST_F(NightDeepSkyPathTest, TonightsSkyRanksTheNightAndATappedTargetShowsAlone) {
  acceptPrivacyTerms();
  // A winter evening in Paris: a long, dark night with the winter nebulae up.
  common::PlanningContext& context = common::PlanningContext::instance();
  context.setPlanningLocation({48.85, 2.35});
  context.applyPlanningTime(base::DateTime::utc(2026, 1, 18, 20));
  auto* page = view->findChild<planning::EphemerisPage*>(QStringLiteral("home.datetime.ephemeris"));
  ASSERT_NE(page, nullptr);
  home::TimeSliderState::instance().setTimeScaleStep(0);
  pump();
  QTest::mouseClick(page->tabBar()->button(0), Qt::LeftButton);
  pump();
  QWidget* tile = page->findChild<QWidget*>(QStringLiteral("ephemeris.astro.targets"));
  ASSERT_NE(tile, nullptr) << "the Astro tab shows tonight's-sky tile";
  QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
  pump();

  QWidget* cardTitle = view->findChild<QWidget*>(QStringLiteral("cardTitle"));
  ASSERT_NE(cardTitle, nullptr) << "tonight's-sky card is open";
  auto* card = dynamic_cast<planning::AstroTargetCard*>(cardTitle->parentWidget());
  ASSERT_NE(card, nullptr);
  auto* chip = card->findChild<QWidget*>(QStringLiteral("night_deep_sky"));
  ASSERT_NE(chip, nullptr) << "the card's shortcut to the night's targets";
  QTest::mouseClick(chip, Qt::LeftButton, {}, chip->rect().center());
  pump();
  planning::NightDeepSkyPage* night = nightPage(true);
  ASSERT_NE(night, nullptr) << "the section is the night deep-sky page";
  ASSERT_TRUE(runLoopUntil([&] { return !night->rows().empty() && !night->layoutPending(); },
                           std::chrono::seconds(120)))
      << "the packaged catalogue loads and the night is ranked";
  pump();
  EXPECT_LE(night->rows().size(), 7u);
  card->findChild<QScrollArea*>()->ensureWidgetVisible(night, 0, 0);
  pump();
  snapshot("night_deep_sky_page_in_tonights_sky");

  // A row's chevron: the target's own chart and its exposure plan.
  planning::NightTargetRow* row = night->rows().front();
  const std::string objectId = row->result().object.id;
  QTest::mouseClick(row->chevron(), Qt::LeftButton);
  pump();
  ASSERT_NE(row->details(), nullptr);
  auto* chart = findOne<planning::NightTimelineChart>(row->details());
  ASSERT_NE(chart, nullptr);
  EXPECT_TRUE(chart->input().singleTarget);
  ASSERT_TRUE(runLoopUntil([&] { return row->details()->findChild<QWidget*>(QStringLiteral("nightExposurePlan")); },
                           std::chrono::seconds(60)))
      << "the exposure details work out the night to the minute";
  pump();
  card->findChild<QScrollArea*>()->ensureWidgetVisible(row, 0, 0);
  pump();
  snapshot("night_deep_sky_row_expanded");

  // A tap on the row puts the target on the map; the card closes and the
  // astro-target panel shows the page keyed by the target.
  const std::int64_t bestMs = row->result().best.timeMs;
  // The card and its rows go once the target is on the map.
  QTest::mouseClick(row->header(), Qt::LeftButton, {}, QPoint(40, 20));
  pump();
  ASSERT_TRUE(planning::selectedDeepSkyObject().value());
  EXPECT_EQ(planning::selectedDeepSkyObject().value()->id, objectId);
  EXPECT_EQ(planning::currentDeepSkySelection().source, std::string(planning::kDeepSkySourceNight));
  EXPECT_EQ(context.currentPlanningTime().millisecondsSinceEpoch(), bestMs)
      << "the planning time moves to the target's best moment";
  planning::NightDeepSkyPage* selected = nullptr;
  ASSERT_TRUE(runLoopUntil([&] {
    pump();
    selected = nightPage(false);
    return selected != nullptr && selected->selectedTargetColumn() != nullptr;
  }, std::chrono::seconds(10)))
      << "the panel shows the selected target alone";
  EXPECT_TRUE(selected->rows().empty()) << "no list in the selected-target mode";
  auto* details = findOne<planning::NightExposureDetailsView>(selected->selectedTargetColumn());
  ASSERT_NE(details, nullptr);
  ASSERT_TRUE(runLoopUntil(
      [&] { return details->findChild<QWidget*>(QStringLiteral("nightExposureRecommendation")) != nullptr; },
      std::chrono::seconds(60)))
      << "the compact details show the recommended window";
  pump();
  snapshot("night_deep_sky_selected_target");
  // The panel itself, wherever the page has put it.
  const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/root_view_snapshots");
  EXPECT_TRUE(selected->grab().save(dir + "/night_deep_sky_selected_target_panel.png"));
}

}  // namespace
}  // namespace orvane::root
