/*
 * Runs the lookout sheet from opening to closing, with every terrain scan replaced by a completer
 * that the test resolves. Opening a sheet raises a confirmation; a "yes" makes the sheet call the
 * fake search, which records the request and waits. The test then completes or fails that answer
 * and pumps, so the sheet's coroutine resumes and its counts, texts and published heat can be
 * checked. The camera pin, the heat source and the preferences are process-wide, so the fixture
 * resets the pin and the heat on both sides of each test.
 */
#include "planning/alignment/ui/lookout_sheet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <memory>
#include <stdexcept>

#include "common/l10n/message_lookup.h"
#include "common/widgets/controls/labelled_choice_menu.h"
#include "common/widgets/messages/toast_card.h"
#include "common/widgets/view_test_support.h"
#include "map/overlays/heatmap/spot_heatmap_source.h"
#include "map/pins/home_map_pins.h"
#include "map/state/home_map_camera.h"
#include "planning/alignment/core/align_preferences.h"
#include "planning/alignment/core/lookout_area.h"
#include "platform/core/completer.h"
#include "platform/core/microtask_queue.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "platform/ui/navigator.h"
#include "platform/ui/page_route.h"
#include "root/locales/message_classes.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

using common::AlignCameraCandidate;
using Spots = std::vector<AlignCameraCandidate>;

// Ten kilometres is about 0.09° of latitude and 0.13° of longitude here, so a 10 km circle reaches
// south of 46° and west of 8° and touches four one-degree tiles.
constexpr common::GeoPoint kScene{46.05, 8.05};  // near the corner of four degree tiles

// `bearingOffset` is degrees added to the latitude, so it only shifts the point north; the
// distance stays 5000 whatever the point. `fraction` runs from 0 to 1 and is also given as a
// percentage in `score`.
AlignCameraCandidate lookout(double fraction, double bearingOffset) {
  return {.source = common::AlignCameraSource::lookout, .title = "N", .point = {46.1 + bearingOffset, 8.05},
          .distance = 5000, .score = fraction * 100, .lookoutScore = fraction};
}

// The lookout sheet on the page of a navigator, the scans answered by the test.
class LookoutSheetTest : public ::testing::Test {
 protected:
  // One recorded call of the fake search. `answer` is a copy of the completer the coroutine
  // awaits, so completing it here resumes that coroutine.
  struct Scan {
    common::GeoPoint centre;
    double radius;
    double subjectHeight;
    platform::Completer<Spots> answer;
  };

  void SetUp() override {
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_.resize(460, 560);
    navigator_ = new platform::ui::Navigator(&window_);
    navigator_->resize(window_.size());
    page_ = new QWidget;
    navigator_->push(std::make_unique<platform::ui::PageRoute>(page_, platform::ui::RouteSettings{.name = "home"}));
    window_.show();
    // Finishes the page's push transition. Settling is possible here because no spinner is turning
    // yet.
    clock_.settle();
    map::cameraPinLocation().setValue(std::nullopt);
    map::clearSpotHeatmap();
  }
  void TearDown() override {
    // A test may end with a scan unanswered, as the overtaken-scan test does with its second one.
    // Completing it lets the waiting coroutine run to its end.
    for (const Scan& scan : *scans_) {
      if (!scan.answer.isCompleted()) scan.answer.complete({});
    }
    // Deleted by hand although `window_` is its parent: members are destroyed in reverse order, so
    // `clock_` would be gone before `window_` took its children down. The two calls below then run
    // whatever this deletion has queued.
    delete navigator_;
    platform::drainMicrotasks();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    map::cameraPinLocation().setValue(std::nullopt);
    map::clearSpotHeatmap();
  }

  LookoutSearch search() {
    return [scans = scans_](common::GeoPoint centre, double radius, double height) -> QCoro::Task<Spots> {
      platform::Completer<Spots> answer;
      // Recorded before the wait, so the test can find the scan as soon as the sheet has asked for
      // it. The captured `scans` belongs to the lambda and not to the coroutine, so it must not be
      // used after the `co_await`; `answer` is a local and stays valid.
      scans->push_back({centre, radius, height, answer});
      co_return co_await answer;
    };
  }
  // `exits` is kept as a bare pointer, so the vector has to outlive every exit the sheet may
  // report; null means exits are ignored.
  LookoutSheet* open(std::vector<AlignLookoutExit>* exits = nullptr, double subjectHeight = 30) {
    LookoutSheet* sheet = openLookoutSheet(
        page_, kScene, subjectHeight,
        [exits](AlignLookoutExit exit) {
          if (exits) exits->push_back(exit);
        },
        search());
    pump();
    return sheet;
  }
  // The animations run while a spinner turns, so time is stepped, never settled.
  void pump() {
    clock_.advance(std::chrono::milliseconds(400));
    QCoreApplication::processEvents();
  }
  // The confirmation dialog, once it is up.
  QWidget* prompt(std::chrono::milliseconds wait = std::chrono::seconds(10)) {
    QWidget* shown = nullptr;
    // The dialog comes up asynchronously, hence the polling with a real-time limit. Null after
    // `wait` means none appeared, which a test can use with a short wait to show that nothing was
    // asked.
    testing::runLoopUntil([&] {
      pump();
      for (QWidget* found : window_.findChildren<QWidget*>("lookoutConfirmPrompt")) {
        if (found->isVisible()) shown = found;
      }
      return shown != nullptr;
    }, wait);
    return shown;
  }
  bool answerPrompt(const char* button) {
    QWidget* dialog = prompt();
    if (dialog == nullptr) return false;
    // `button` is an object name and must exist in the dialog, as the result is not checked.
    dialog->findChild<QPushButton*>(button)->click();
    pump();
    // `processEvents` does not deliver deferred deletions, so they are flushed here to keep an
    // answered dialog from being found by the next `prompt()`.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
  }
  static bool messageShown(const QString& needle) {
    // Searches every widget of the application, so a toast is found even if it is not a child of
    // `window_`.
    for (QWidget* widget : QApplication::allWidgets()) {
      const auto* toast = dynamic_cast<common::ToastCard*>(widget);
      if (toast != nullptr && toast->text().contains(needle)) return true;
    }
    return false;
  }
  void grab(const QString& name) {
    pump();
    EXPECT_TRUE(window_.grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  QWidget window_;
  platform::ui::ManualAnimationClock clock_;
  platform::ui::Navigator* navigator_ = nullptr;
  QWidget* page_ = nullptr;
  // Shared with the lambdas from `search()`, so the list lives as long as any sheet can still call
  // one.
  std::shared_ptr<std::vector<Scan>> scans_ = std::make_shared<std::vector<Scan>>();
};

TEST_F(LookoutSheetTest, AsksForTheTilesScansAndPublishesTheGreenHeat) {
  // Has to be set before `open()`, since the sheet takes its starting radius from this preference.
  platform::Preferences::instance().setInt(kPrefAlignCameraRadiusKm, 10);
  LookoutSheet* sheet = open(nullptr, 42);
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(map::SpotHeatmapSource::instance().lookoutSheetOpen.value());
  EXPECT_EQ(sheet->radiusKm(), 10);
  EXPECT_TRUE(sheet->isSearching());
  EXPECT_EQ(sheet->statusText(), "Scanning 10 km for clear vantage points…");
  QWidget* dialog = prompt();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->findChild<QLabel*>("dialogBody")->text(),
            "Sweeping 10 km around the subject for clear vantage points needs 4 elevation tiles.");
  grab("lookout_sheet_confirm");
  EXPECT_TRUE(scans_->empty()) << "nothing is scanned before the answer";
  ASSERT_TRUE(answerPrompt("yes"));
  ASSERT_EQ(scans_->size(), 1u);
  EXPECT_EQ(scans_->at(0).radius, 10'000);
  EXPECT_EQ(scans_->at(0).subjectHeight, 42);
  EXPECT_EQ(scans_->at(0).centre, kScene);
  const auto& move = map::homeMapCamera().pendingCameraMove();
  ASSERT_TRUE(move);
  EXPECT_EQ(move->target, kScene);
  EXPECT_NEAR(*move->zoom, zoomForRadius(kScene.latitude, 10'000), 1e-9);
  EXPECT_TRUE(move->animate);
  grab("lookout_sheet_scanning");

  scans_->at(0).answer.complete({lookout(0.9, 0), lookout(0.004, 0.01), lookout(0.5, 0.02)});
  pump();
  EXPECT_FALSE(sheet->isSearching());
  EXPECT_EQ(sheet->lookoutsFound(), 3);
  const auto& heat = map::SpotHeatmapSource::instance().points.value();
  ASSERT_TRUE(heat);
  EXPECT_EQ(heat->style, (map::HeatStyle{0xFF66BB6Au, 0xFF00C853u, 36, 0}));
  std::vector<int> weights;
  for (const auto& point : heat->points) weights.push_back(point.count);
  // Weights are whole percentages of the lookout score in the order found: 0.9 gives 90 and 0.5
  // gives 50, while 0.004 would round to 0 and is raised to 1.
  EXPECT_EQ(weights, (std::vector{90, 1, 50}));
  EXPECT_EQ(sheet->statusText(),
            "The green heat marks clear views of the subject. Drop your camera pin on a bright patch, then tap Back "
            "to search that spot's dates.");
  grab("lookout_sheet_found");
}

TEST_F(LookoutSheetTest, ACancelledConfirmationOffersTheSearchAgain) {
  LookoutSheet* sheet = open();
  ASSERT_TRUE(answerPrompt("no"));
  EXPECT_FALSE(sheet->isSearching());
  EXPECT_TRUE(sheet->isDeclined());
  EXPECT_EQ(sheet->statusText(), "Lookouts need the terrain data to search.");
  ASSERT_NE(sheet->retryButton(), nullptr);
  EXPECT_EQ(sheet->retryButton()->text(), "Search");
  EXPECT_FALSE(map::SpotHeatmapSource::instance().points.value()) << "a declined scan publishes nothing";
  EXPECT_TRUE(scans_->empty());
  grab("lookout_sheet_declined");
  sheet->retryButton()->click();
  // The sheet counts as searching from the click on, before the new confirmation is answered.
  EXPECT_TRUE(sheet->isSearching());
  ASSERT_TRUE(answerPrompt("yes")) << "the retry asks again";
  EXPECT_EQ(scans_->size(), 1u);
  scans_->at(0).answer.complete({});
  pump();
  EXPECT_EQ(sheet->statusText(), "No clear lookouts within 20 km. Try a larger radius.");
  grab("lookout_sheet_none");
}

TEST_F(LookoutSheetTest, AFailedScanSaysSoAndKeepsThePreviousCount) {
  LookoutSheet* sheet = open();
  ASSERT_TRUE(answerPrompt("yes"));
  scans_->at(0).answer.complete({lookout(0.7, 0)});
  pump();
  EXPECT_EQ(sheet->lookoutsFound(), 1);
  // A new radius is stored and starts another search at once, with its own confirmation.
  sheet->chooseRadius(50);
  EXPECT_EQ(platform::Preferences::instance().getInt(kPrefAlignCameraRadiusKm), 50) << "shared with the spot sheet";
  ASSERT_TRUE(answerPrompt("yes"));
  ASSERT_EQ(scans_->size(), 2u);
  EXPECT_EQ(scans_->at(1).radius, 50'000);
  scans_->at(1).answer.completeError(std::make_exception_ptr(std::runtime_error("no elevation tiles offline")));
  pump();
  EXPECT_FALSE(sheet->isSearching());
  EXPECT_EQ(sheet->lookoutsFound(), 1);
  EXPECT_EQ(sheet->retryButton(), nullptr) << "the earlier lookouts stay in view";
  EXPECT_TRUE(testing::runLoopUntil([&] {
    pump();
    return messageShown("Search failed: no elevation tiles offline");
  }));
  grab("lookout_sheet_failed");
}

TEST_F(LookoutSheetTest, TheCurrentRadiusDoesNothingAndAnOvertakenScanIsDropped) {
  LookoutSheet* sheet = open();
  ASSERT_TRUE(answerPrompt("yes"));
  // The generation changes with each new search, so an equal value after choosing the radius
  // already in use shows that none was started.
  const int generation = sheet->generation();
  sheet->chooseRadius(20);
  EXPECT_EQ(sheet->generation(), generation);
  EXPECT_EQ(prompt(std::chrono::milliseconds(300)), nullptr) << "no new confirmation";
  sheet->chooseRadius(5);
  ASSERT_TRUE(answerPrompt("yes"));
  ASSERT_EQ(scans_->size(), 2u);
  // Answers the 20 km scan while the 5 km one is still open; its single lookout must not reach the
  // count or the heat.
  scans_->at(0).answer.complete({lookout(0.9, 0)});
  pump();
  EXPECT_TRUE(sheet->isSearching()) << "the older scan's answer is dropped";
  EXPECT_EQ(sheet->lookoutsFound(), 0);
  EXPECT_FALSE(map::SpotHeatmapSource::instance().points.value());
}

TEST_F(LookoutSheetTest, TheButtonFollowsTheCameraPinAndEachExitIsReportedOnce) {
  std::vector<AlignLookoutExit> exits;
  LookoutSheet* sheet = open(&exits);
  ASSERT_TRUE(answerPrompt("no"));
  EXPECT_FALSE(sheet->searchDatesButton()->isEnabled());
  EXPECT_EQ(sheet->searchDatesButton()->text(), "Pin your camera first");
  map::cameraPinLocation().setValue(common::GeoPoint{46.1, 8.1});
  EXPECT_TRUE(sheet->searchDatesButton()->isEnabled());
  EXPECT_EQ(sheet->searchDatesButton()->text(), "Search dates here");
  sheet->searchDatesButton()->click();
  // The click has already reported `confirm`, so this second exit must add nothing. No events run
  // in between, so the sheet pointer is still usable.
  sheet->leave(AlignLookoutExit::back);
  EXPECT_EQ(exits, (std::vector{AlignLookoutExit::confirm}));
  EXPECT_FALSE(map::SpotHeatmapSource::instance().lookoutSheetOpen.value());

  LookoutSheet* second = open(&exits);
  ASSERT_TRUE(answerPrompt("no"));
  second->backButton()->click();
  EXPECT_EQ(exits, (std::vector{AlignLookoutExit::confirm, AlignLookoutExit::back}));
}

TEST_F(LookoutSheetTest, ClosingWhileTheConfirmationWaitsEndsTheScanSilently) {
  LookoutSheet* sheet = open();
  ASSERT_NE(prompt(), nullptr);
  // The dialog stays up after the sheet is dismissed, so it can still be answered; the "yes" must
  // then start no scan.
  sheet->dismiss();
  ASSERT_TRUE(answerPrompt("yes"));
  EXPECT_TRUE(scans_->empty());
  EXPECT_FALSE(map::SpotHeatmapSource::instance().lookoutSheetOpen.value());
}

TEST_F(LookoutSheetTest, ClosingTheFirstOfTwoSheetsLeavesTheHeatAndTheFlag) {
  LookoutSheet* first = open();
  ASSERT_TRUE(answerPrompt("no"));
  LookoutSheet* second = open();
  ASSERT_TRUE(answerPrompt("yes"));
  // The first sheet was declined and never scanned, so entry 0 belongs to the second.
  scans_->at(0).answer.complete({lookout(0.8, 0)});
  pump();
  ASSERT_TRUE(map::SpotHeatmapSource::instance().points.value());
  // Both sheets share one heat source and one open flag, so the first may clear neither while the
  // second is open; they are cleared when the second leaves.
  first->leave(AlignLookoutExit::back);
  EXPECT_TRUE(map::SpotHeatmapSource::instance().points.value());
  EXPECT_TRUE(map::SpotHeatmapSource::instance().lookoutSheetOpen.value());
  second->leave(AlignLookoutExit::back);
  EXPECT_FALSE(map::SpotHeatmapSource::instance().points.value());
  EXPECT_FALSE(map::SpotHeatmapSource::instance().lookoutSheetOpen.value());
}

}  // namespace
}  // namespace orvane::planning
