// The timelapse tab's Shoot tile as the user reaches it in the started
// application: the date-time panel opened by its handle, the Timelapse tab,
// the Shoot tile and the chosen tool, which the page shows as the compact
// timelapse or sequence panel over the window in its header.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>
#include <cmath>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/planning_context.h"
#include "home/date_time/time_slider_state.h"
#include "home/date_time/ui/date_time_panel.h"
#include "home/shell/core/date_panel_targets.h"
#include "home/shell/ui/home_side_split.h"
#include "planning/ephemeris/ephemeris_slots.h"
#include "planning/ephemeris/ui/ephemeris_page.h"
#include "planning/sequencer/shoot_preview_slots.h"
#include "planning/sequencer/ui/sequence_panel.h"
#include "planning/sequencer/ui/timelapse_panel.h"
#include "platform/core/preferences.h"
#include "root/privacy/privacy_consent.h"
#include "support/app_start_fixture.h"
#include "support/async_test_helpers.h"

namespace orvane::planning {
namespace {

// 2026-06-21 10:00:00 UTC: the longest day of the year in the north.
constexpr std::int64_t kPlanningMs = 1'782'036'000'000;

// Starts the real application for its test, so the widgets are looked up in the live tree by
// object name instead of being built here. The helpers search again at each call and keep no
// pointers, because opening and closing tools changes what the page holds.
class EphemerisShootToolsPathTest : public orvane::testing::AppStartTest {
 protected:
  QSize viewSize() const override { return {480, 1200}; }

  void SetUp() override {
    // Has to be stored before the base SetUp starts the application, so that the start already
    // finds the privacy text accepted.
    platform::Preferences::instance().setBool(root::kPrivacyAcceptedKey, true);
    orvane::testing::AppStartTest::SetUp();
    // The start runs asynchronously, so the condition settles the event loop at each try, for up
    // to 30 seconds. A timeout here is fatal: the test body is then skipped, but TearDown still
    // runs.
    ASSERT_TRUE(orvane::testing::runLoopUntil(
        [this] {
          settle();
          return dynamic_cast<home::HomeSideSplit*>(currentPage()) != nullptr && page() != nullptr &&
                 page()->isVisible();
        },
        std::chrono::seconds(30)));
    // The display zone follows the start-up place once its zone is looked up:
    // the page's windows are readings of that zone's clocks.
    ASSERT_TRUE(orvane::testing::runLoopUntil(
        [this] {
          settle();
          return platform::SelectedTimeZone::instance().displayZoneName().has_value();
        },
        std::chrono::seconds(30)));
    // A fixed planning time keeps the day-to-night window independent of the day the test runs. It
    // is set after the zone is known, since the window is read on that zone's clocks.
    common::context::setPlanningTime(base::DateTime::fromMillisecondsSinceEpoch(kPlanningMs, true), false);
    settle();
  }
  void TearDown() override {
    // The page can be missing here when SetUp gave up early. The slots, the planning time and the
    // slider state below are shared by the whole process, so they are reset by hand, or a later
    // test would start with this one's values.
    if (page() != nullptr) page()->model().closeTool();
    shootPreviewSlots().timelapse.setValue(std::nullopt);
    shootPreviewSlots().sequence.setValue(std::nullopt);
    common::context::setPlanningTime(std::nullopt, false);
    // Opening the panel leaves the scale step at 0, and the singleton would carry that into the
    // next test.
    home::TimeSliderState::instance().setTimeScaleStep(4);
    platform::Preferences::instance().remove(EphemerisPageState::kTabIndexKey);
    orvane::testing::AppStartTest::TearDown();
    // Removed last, after the application has been taken down, so it does not lose its consent
    // while running.
    platform::Preferences::instance().remove(root::kPrivacyAcceptedKey);
  }

  // Needs the view to exist. A missing widget and one of another type both give null.
  home::DateTimePanel* panel() const {
    return dynamic_cast<home::DateTimePanel*>(view->findChild<QWidget*>(QStringLiteral("home.datetime")));
  }
  EphemerisPage* page() const {
    if (!view) return nullptr;
    // Looks through all widgets of this name and takes the first that really is the page, since
    // findChild would stop at the first name match whatever its type.
    for (QWidget* child : view->findChildren<QWidget*>(QStringLiteral("home.datetime.ephemeris"))) {
      if (auto* found = dynamic_cast<EphemerisPage*>(child)) return found;
    }
    return nullptr;
  }

  // Drags the panel's handle up until the panel is fully open, in slow steps
  // as under a finger.
  void openPanel() {
    QWidget* grip = panel()->handleArea();
    // Up is negative y. The drag covers four and a half level steps, cut to whole pixels.
    const int dy = -static_cast<int>(4.5 * home::kDatePanelLevelStep);
    // The path is kept in the view's coordinates because the handle moves along with the opening
    // panel. Mapping back into the handle before each event keeps the pointer on a straight line
    // on the screen.
    const QPoint from = grip->mapTo(view.get(), grip->rect().center());
    QTest::mousePress(grip, Qt::LeftButton, {}, grip->mapFrom(view.get(), from));
    constexpr int kMoves = 12;
    for (int i = 1; i <= kMoves; ++i) {
      // Multiplying before dividing keeps the rounding below one pixel and lands the last move
      // exactly on dy: with dy = -270 the first move is -22 and the twelfth -270.
      QTest::mouseMove(grip, grip->mapFrom(view.get(), from + QPoint(0, dy * i / kMoves)), 40);
      settle();
    }
    QTest::mouseRelease(grip, Qt::LeftButton, {}, grip->mapFrom(view.get(), from + QPoint(0, dy)), 40);
    settle();
  }

  // The Timelapse tab's Shoot tile, then the tool of that name in the chooser.
  void openShootTool(const char* toolButton) {
    QTest::mouseClick(page()->tabBar()->button(1), Qt::LeftButton);
    settle();
    auto* tile = page()->findChild<QWidget*>(QStringLiteral("ephemeris.timelapse.duration"));
    ASSERT_NE(tile, nullptr);
    ASSERT_TRUE(tile->isVisible());
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    settle();
    // Searched from the whole view, as the chooser need not be a child of the page.
    auto* choice = view->findChild<QAbstractButton*>(QString::fromLatin1(toolButton));
    ASSERT_NE(choice, nullptr) << "the shoot-mode sheet offers " << toolButton;
    choice->click();
    settle();
  }

  // The window the page's header shows, read on the display zone's clocks, as instants.
  std::pair<std::int64_t, std::int64_t> shownWindowMs(EmbedKind tool) const {
    const std::optional<ShootRangeRecord> range = page()->model().shootRange(tool);
    // An empty window, start equal to end, which the caller's check for start before end turns
    // into a failure.
    if (!range) return {0, 0};
    // Takes just the date and time fields of the reading and leaves its own time zone aside: the
    // display zone decides which instant they mean.
    const auto instant = [](const QDateTime& reading) {
      return platform::toSelectedTimeZoneWallClock(base::WallClock{reading.date().year(), reading.date().month(),
                                                                   reading.date().day(), reading.time().hour(),
                                                                   reading.time().minute(), reading.time().second(),
                                                                   reading.time().msec(), 0})
          .millisecondsSinceEpoch();
    };
    return {instant(range->start), instant(range->end)};
  }
};

TEST_F(EphemerisShootToolsPathTest, TheShootTileOpensTheCompactPanelsOverTheWindowThePageShows) {
  ASSERT_NE(panel(), nullptr);
  openPanel();
  ASSERT_EQ(home::TimeSliderState::instance().scaleStep(), 0) << "the panel is open";

  openShootTool("planning.timelapse.shoot.timelapse");
  ASSERT_NE(page()->toolFrame(), nullptr) << "the tile opened a tool";
  auto* timelapse = dynamic_cast<TimelapsePanel*>(page()->toolView());
  ASSERT_NE(timelapse, nullptr) << "the page shows the timelapse panel, not its unavailable state";
  EXPECT_TRUE(timelapse->isVisible());
  EXPECT_NE(timelapse->intervalPill(), nullptr) << "in its compact layout";
  EXPECT_GE(page()->toolFrame()->height(), timelapse->sizeHint().height())
      << "the frame grows with the panel, which builds its content when first shown";
  EXPECT_GE(page()->height(), page()->toolFrame()->height()) << "and the date-time panel gives the page its height";
  auto* header = page()->findChild<QWidget*>(QStringLiteral("shootRangeHeader"));
  ASSERT_NE(header, nullptr);
  EXPECT_TRUE(header->isVisible()) << "the header shows the window";
  const auto [startMs, endMs] = shownWindowMs(EmbedKind::timelapse);
  ASSERT_LT(startMs, endMs) << "day to night has a window at the start-up place";
  EXPECT_EQ(timelapse->state().start().millisecondsSinceEpoch(), startMs);
  // The panel keeps whole minutes, at least one. The span is cut to seconds, then rounded: 5 h 12
  // min 31.9 s gives 18751 s, or 312.52 minutes, and so 313.
  const double shownMinutes = std::max(1.0, std::round(static_cast<double>((endMs - startMs) / 1000) / 60));
  EXPECT_EQ(timelapse->state().durationMinutes(), shownMinutes);
  EXPECT_EQ(timelapse->state().interval(), 6) << "the day-to-night interval the tab suggests";
  snapshot("ephemeris_shoot_tool_timelapse");
  const std::optional<TimelapsePreviewRequest>& preview = shootPreviewSlots().timelapse.value();
  ASSERT_TRUE(preview.has_value()) << "the panel's selection reached the viewfinder preview";
  EXPECT_EQ(preview->startMs, startMs);
  // The preview ends after the rounded minutes, not at the window's exact end. In the example
  // above that is 18780 s after the start, 28.1 s past the window.
  EXPECT_EQ(preview->endMs, startMs + static_cast<std::int64_t>(shownMinutes) * 60'000);
  EXPECT_TRUE(preview->keepAfterStop) << "as a panel docked beside the map";

  EphemerisSlots::instance().runHeaderClose();
  settle();
  // With the frame gone the page is back on its tabs, where openShootTool() looks for a visible
  // tile.
  ASSERT_EQ(page()->toolFrame(), nullptr);
  openShootTool("planning.timelapse.shoot.sequence");
  auto* sequence = dynamic_cast<SequencePanel*>(page()->toolView());
  ASSERT_NE(sequence, nullptr) << "the page shows the sequence panel";
  EXPECT_NE(sequence->intervalPill(), nullptr) << "in its compact layout";
  EXPECT_TRUE(sequence->knowsWindow());
  const auto [sequenceStart, sequenceEnd] = shownWindowMs(EmbedKind::sequence);
  // Unlike the timelapse, the sequence keeps the window to the millisecond, with no rounding to
  // minutes.
  EXPECT_EQ(sequence->window().start.millisecondsSinceEpoch(), sequenceStart);
  EXPECT_EQ(sequence->window().end.millisecondsSinceEpoch(), sequenceEnd);
  ASSERT_GE(sequence->steps().size(), 2u);
  snapshot("ephemeris_shoot_tool_sequence");
  const std::optional<SequencePreviewRequest>& steps = shootPreviewSlots().sequence.value();
  ASSERT_TRUE(steps.has_value()) << "the sequence reached the viewfinder preview";
  EXPECT_EQ(steps->frameCount, static_cast<int>(sequence->steps().size()));
  EXPECT_TRUE(steps->docked);

  // Opened again with another window, the tool shows it.
  EmbedOptions later;
  later.shootStart = page()->model().shootRange(EmbedKind::sequence)->start.addSecs(3600);
  later.shootEnd = later.shootStart->addSecs(1800);
  // Opened over the running sequence without closing it first, so the new options have to replace
  // a window already in use.
  page()->model().openTool(EmbedKind::sequence, later);
  settle();
  auto* reopened = dynamic_cast<SequencePanel*>(page()->toolView());
  ASSERT_NE(reopened, nullptr);
  // The start moves by 3600 s and the end lies 1800 s after it, 5400 s past the old start. The
  // hour is added to a clock reading, so this holds as long as the zone's clocks do not change in
  // between.
  EXPECT_EQ(reopened->window().start.millisecondsSinceEpoch(), sequenceStart + 3'600'000);
  EXPECT_EQ(reopened->window().end.millisecondsSinceEpoch(), sequenceStart + 5'400'000);
}

}  // namespace
}  // namespace orvane::planning
