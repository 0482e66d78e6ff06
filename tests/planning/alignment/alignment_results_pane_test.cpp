/*
 * Tests the pane that lists the hits of an alignment search, first alone in a window and then
 * inside the ephemeris page. Hits are published to shared state, the pane builds its rows from
 * there, and the selected hit in the same state decides which row is marked and scrolled to. The
 * pane rebuilds and scrolls over several event loop passes, so a test must settle it after a
 * change before reading positions. Results, preferences and page slots outlive a test and are
 * therefore cleared around it.
 */
#include "planning/alignment/ui/alignment_results_pane.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include "common/l10n/message_lookup.h"
#include "common/widgets/view_test_support.h"
#include "map/pins/home_map_pins.h"
#include "planning/alignment/alignment_state.h"
#include "planning/alignment/core/align_preferences.h"
#include "planning/alignment/ui/alignment_result_row.h"
#include "planning/alignment/ui/spot_color_legend.h"
#include "planning/ephemeris/ephemeris_page_state.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "planning/ephemeris/ephemeris_tab_bodies.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "platform/core/frame_scheduler.h"
#include "platform/core/preferences.h"
#include "platform/ui/manual_animation_clock.h"
#include "root/locales/message_classes.h"
#include "planning/planning_module.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

constexpr common::GeoPoint kTarget{46.0, 8.0};
// 21 March 2026, 06:10 UTC: sunrise over the Alps.
constexpr std::int64_t kMorningMs = 1'774'073'400'000;

// `count` hits 200 m apart west of the target, a minute apart; every third
// one blocked behind terrain.
std::vector<AlignmentHit> hitsOf(int count, std::int64_t startMs = kMorningMs) {
  // The numbers agree with each other: at latitude 46° a step of 0.0026° of longitude is about 200
  // m, and the first offset of 0.05° about 3.9 km.
  std::vector<AlignmentHit> hits;
  for (int i = 0; i < count; ++i) {
    AlignmentHit hit;
    hit.spot = {kTarget.latitude, kTarget.longitude - 0.05 - 0.0026 * i};
    hit.distance = 3900 + 200.0 * i;
    hit.timeMs = startMs + 60'000LL * i;
    hit.apparentAltitude = 1.2 + 0.1 * i;
    hit.angularRadius = 0.27;
    // The fraction falls by 0.05 per hit, so it stays above zero for the 20 hits of the longest
    // list used here (1.0 - 0.05 * 19 = 0.05).
    hit.visibleFraction = 1.0 - 0.05 * i;
    // Indexes 2, 5, 8 and so on are blocked; the first two hits are always clear.
    hit.clearsTerrain = i % 3 != 2;
    hits.push_back(hit);
  }
  return hits;
}

// The search day has its own default and does not follow the times of the hits, so a caller who
// moves the hits leaves the day where it was.
void publish(std::vector<AlignmentHit> hits, AlignmentTarget target, std::int64_t dayMs = kMorningMs) {
  publishAlignmentHits(std::move(hits), kTarget, target == AlignmentTarget::sun ? "Sun" : "Moon", {}, target,
                       base::DateTime::fromMillisecondsSinceEpoch(dayMs, true));
}

class AlignmentResultsPaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetAlignmentStateForTesting();
    clearAlignmentResults();
    platform::Preferences::instance().remove(kPrefDisableAlignmentResultsAutoShow);
    const auto locale = common::parseLocaleName("en");
    common::LocalizationScope::provide(&window_, root::lookupCardMessages(locale),
                                       root::lookupAppLocalizations(locale));
    window_.resize(420, 300);
  }
  // The pane goes first so that it does not react to the clearing below. Deleting it also takes it
  // out of the window's children, and a test that never opened it deletes null, which does
  // nothing.
  void TearDown() override {
    delete pane_;
    clearAlignmentResults();
    platform::Preferences::instance().remove(kPrefDisableAlignmentResultsAutoShow);
    resetAlignmentStateForTesting();
  }
  AlignmentResultsPane* open() {
    // The callback only records the spots the pane asks to have shown, so tests can count the
    // requests for moving the map.
    pane_ = new AlignmentResultsPane(&window_, [this](const common::GeoPoint& spot) { revealed_.push_back(spot); });
    pane_->setGeometry(0, 0, 420, 300);
    window_.show();
    settle();
    return pane_;
  }
  // The rebuilt column laid out, the frame after it run and the scroll done.
  void settle() {
    // The order follows the pane's own work: old rows are destroyed, the new column is laid out,
    // the frame that depends on this layout runs, and the clock then finishes the scroll
    // animation. The last pass handles the events left by the scroll.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    if (platform::FrameScheduler::instance().hasScheduledFrame()) platform::FrameScheduler::instance().pumpFrame();
    clock_.settle();
    QCoreApplication::processEvents();
  }
  int scrollValue() const { return pane_->scrollArea()->verticalScrollBar()->value(); }
  int viewportHeight() const { return pane_->scrollArea()->viewport()->height(); }

  platform::ui::ManualAnimationClock clock_;
  QWidget window_;
  AlignmentResultsPane* pane_ = nullptr;
  std::vector<common::GeoPoint> revealed_;
};

TEST_F(AlignmentResultsPaneTest, ListsOneRowPerHitWithTheLegendBelowAndTheTextWhenThereAreNone) {
  publish(hitsOf(12), AlignmentTarget::sun);
  open();
  ASSERT_EQ(pane_->rows().size(), 12u);
  EXPECT_EQ(pane_->emptyText(), nullptr);
  ASSERT_NE(pane_->legend(), nullptr);
  EXPECT_GT(pane_->legend()->y(), pane_->rows().back()->y());
  // With the Sun as the body, no Sun altitude follows the body's.
  for (const AlignmentResultRow* row : pane_->rows()) {
    EXPECT_EQ(row->subtitle().count(QStringLiteral("Sun")), 1) << row->subtitle().toStdString();
  }
  // Index 2 is the first blocked hit, since 2 % 3 is 2.
  EXPECT_EQ(pane_->rows()[2]->dotColour(), alignmentBlockedColor());
  EXPECT_TRUE(window_.grab().save(common::testing::snapshotDir() + "/alignment_results_pane.png"));

  // The results are cleared while the pane is open, so it must replace its rows with the text by
  // itself; the legend stays.
  clearAlignmentResults();
  settle();
  EXPECT_TRUE(pane_->rows().empty());
  ASSERT_NE(pane_->emptyText(), nullptr);
  EXPECT_EQ(pane_->emptyText()->text().toStdString(),
            "No alignment on this date — try another day, a taller target, or a higher max elevation.");
  EXPECT_NE(pane_->legend(), nullptr);
  EXPECT_TRUE(window_.grab().save(common::testing::snapshotDir() + "/alignment_results_pane_empty.png"));
}

TEST_F(AlignmentResultsPaneTest, ANewSearchWithAsManyHitsKeepsTheKeysButRecomputesTheSunAltitudes) {
  publish(hitsOf(4), AlignmentTarget::moon);
  open();
  // Keys and subtitle are copied, because the next search replaces what the pane holds.
  const std::vector<int> keys = pane_->rowKeys();
  ASSERT_EQ(keys.size(), 4u);
  const QString before = pane_->rows()[0]->subtitle();
  EXPECT_TRUE(before.startsWith(QStringLiteral("100% clear · Moon "))) << before.toStdString();
  EXPECT_TRUE(before.contains(QStringLiteral("° · Sun "))) << before.toStdString();

  // Twelve hours later the Sun stands far below the horizon.
  publish(hitsOf(4, kMorningMs + 12 * 3'600'000LL), AlignmentTarget::moon);
  settle();
  // Four hits follow four hits, so the keys stay the same although the times changed; the subtitle
  // proves that the Sun's altitude was still computed anew.
  EXPECT_EQ(pane_->rowKeys(), keys);
  const QString after = pane_->rows()[0]->subtitle();
  EXPECT_TRUE(after.contains(" · Sun -")) << after.toStdString();
  EXPECT_NE(after, before);

  // A different number of hits gives new keys throughout: none of the four old ones may appear
  // among the five.
  publish(hitsOf(5), AlignmentTarget::moon);
  settle();
  ASSERT_EQ(pane_->rowKeys().size(), 5u);
  for (int key : keys) {
    EXPECT_EQ(std::count(pane_->rowKeys().begin(), pane_->rowKeys().end(), key), 0) << key;
  }
}

TEST_F(AlignmentResultsPaneTest, AHitPickedOnTheMapScrollsItsRowToTheTopEvenWhenItIsVisible) {
  publish(hitsOf(20), AlignmentTarget::sun);
  open();
  ASSERT_EQ(scrollValue(), 0);
  const AlignmentResultRow* second = pane_->rows()[1];
  // This is the condition that makes the test meaningful: the row needs no scrolling to be seen,
  // so any movement comes from the pick on the map.
  ASSERT_LT(second->y() + second->height(), viewportHeight());  // fully visible
  // Writing the selection straight into the shared state is how a pick on the map looks to the
  // pane. The map is not asked to move in return, so no spot is recorded.
  alignmentOverlayState().selectedHit.setValue(1);
  settle();
  EXPECT_EQ(scrollValue(), pane_->rows()[1]->y());
  EXPECT_TRUE(pane_->rows()[1]->isSelected());
  EXPECT_TRUE(revealed_.empty());
}

TEST_F(AlignmentResultsPaneTest, ATappedRowIsLeftInPlaceWhenFullyVisibleAndCentredWhenHalfVisible) {
  publish(hitsOf(20), AlignmentTarget::sun);
  open();
  pane_->rows()[0]->click();
  settle();
  EXPECT_EQ(alignmentOverlayState().selectedHit.value(), 0);
  EXPECT_EQ(scrollValue(), 0);
  ASSERT_EQ(revealed_.size(), 1u);
  // A spot depends only on its index, so a list of one hit has the same first spot as the list of
  // twenty.
  EXPECT_EQ(revealed_[0], hitsOf(1)[0].spot);

  // The row cut by the viewport's bottom edge.
  std::size_t cut = 0;
  // The scroll position is still 0, so row positions can be compared with the viewport height
  // directly. If no row crosses the edge, the index stays 0 and the check below stops the test.
  for (std::size_t i = 0; i < pane_->rows().size(); ++i) {
    const AlignmentResultRow* row = pane_->rows()[i];
    if (row->y() < viewportHeight() && row->y() + row->height() > viewportHeight()) cut = i;
  }
  ASSERT_GT(cut, 0u);
  pane_->rows()[cut]->click();
  settle();
  const AlignmentResultRow* row = pane_->rows()[cut];
  // The row's middle meets the middle of the viewport. A row 60 high at y 270 in a viewport 300
  // high gives 270 - (300 - 60) / 2 = 150.
  EXPECT_EQ(scrollValue(), row->y() - (viewportHeight() - row->height()) / 2);
  EXPECT_EQ(alignmentOverlayState().selectedHit.value(), static_cast<int>(cut));
  EXPECT_TRUE(window_.grab().save(common::testing::snapshotDir() + "/alignment_results_pane_selected.png"));

  // The pin button selects without moving the map.
  pane_->rows()[3]->pinButton()->click();
  settle();
  EXPECT_EQ(alignmentOverlayState().selectedHit.value(), 3);
  // The two recorded spots come from the two row taps; the pin button added none.
  EXPECT_EQ(revealed_.size(), 2u);
}

TEST_F(AlignmentResultsPaneTest, TheAutoShowSwitchReadsOnWhenNothingIsStoredAndStoresItsChange) {
  publish(hitsOf(3), AlignmentTarget::sun);
  open();
  // With nothing stored the pane reports auto-show as off and the switch is checked. Switch, pane
  // and stored value share one sense, so unchecking stores false.
  EXPECT_TRUE(pane_->autoShowOff());
  ASSERT_NE(pane_->legend()->autoShowSwitch(), nullptr);
  EXPECT_TRUE(pane_->legend()->autoShowSwitch()->isChecked());
  pane_->legend()->autoShowSwitch()->setChecked(false);
  EXPECT_FALSE(pane_->autoShowOff());
  EXPECT_EQ(platform::Preferences::instance().getBool(kPrefDisableAlignmentResultsAutoShow), false);
}

TEST(SelectAlignmentHit, IgnoresIndexesOutsideTheHits) {
  resetAlignmentStateForTesting();
  publish(hitsOf(3), AlignmentTarget::sun);
  // With three hits the valid indexes are 0 to 2, so -1 and 3 are the nearest values outside on
  // either side.
  for (int index : {-1, 3}) {
    selectAlignmentHit(index);
    EXPECT_EQ(alignmentOverlayState().selectedHit.value(), std::nullopt) << index;
  }
  selectAlignmentHit(2);
  EXPECT_EQ(alignmentOverlayState().selectedHit.value(), 2);
  clearAlignmentResults();
}

// The pane as the user reaches it: a finished spot search opens the
// ephemeris page's results tool, which start-up builds as this pane.
// The planning module fills the page's tab bodies, and the tool the page
// opened stays open in the page's shared slots: the next test's page has
// neither.
class AlignmentResultsOnThePage : public ::testing::Test {
 protected:
  void TearDown() override {
    ephemerisTabBodies() = savedTabBodies_;
    EphemerisSlots::instance().resetForTesting();
  }

 private:
  // The copy is made when the fixture is constructed, before the test body registers the module,
  // so it holds the bodies as they were.
  const EphemerisTabBodies savedTabBodies_ = ephemerisTabBodies();
};

TEST_F(AlignmentResultsOnThePage, TheFindersResultsToolIsThePane) {
  resetAlignmentStateForTesting();
  alignmentState().preferencesLoaded = true;
  planning::registerPlanningModule();
  map::scenePinLocation().setValue(kTarget);
  QWidget window;
  const auto locale = common::parseLocaleName("en");
  common::LocalizationScope::provide(&window, root::lookupCardMessages(locale), root::lookupAppLocalizations(locale));
  window.resize(420, 520);
  EphemerisPanelHost host;
  host.level = [] { return 0.5; };
  auto* page = new EphemerisPage(host, &window);
  page->setGeometry(0, 0, 420, 520);
  window.show();
  publish(hitsOf(6), AlignmentTarget::moon);
  page->model().openTool(EmbedKind::alignmentResults);
  const auto findPane = [&]() -> AlignmentResultsPane* {
    // The object name narrows the search, and the cast then confirms the C++ type, so another
    // widget with the same name would be passed over.
    for (QWidget* child : page->findChildren<QWidget*>(QStringLiteral("alignmentResultsPane"))) {
      if (auto* pane = dynamic_cast<AlignmentResultsPane*>(child)) return pane;
    }
    return nullptr;
  };
  // The page builds the tool's content while the event loop runs, so the pane is awaited and not
  // expected at once.
  ASSERT_TRUE(testing::runLoopUntil([&] { return findPane() != nullptr; }));
  AlignmentResultsPane* pane = findPane();
  EXPECT_EQ(pane->rows().size(), 6u);
  // The condition is never true, so the loop simply runs for its full 300 ms before the image is
  // taken.
  testing::runLoopUntil([] { return false; }, std::chrono::milliseconds(300));
  EXPECT_TRUE(window.grab().save(common::testing::snapshotDir() + "/alignment_results_on_page.png"));

  // Locals are destroyed in reverse order, so the host would go before the window that owns the
  // page. Deleting the page here keeps it from outliving its host and from reacting to the resets
  // below.
  delete page;
  clearAlignmentResults();
  map::scenePinLocation().setValue(std::nullopt);
  resetAlignmentStateForTesting();
}

}  // namespace
}  // namespace orvane::planning
