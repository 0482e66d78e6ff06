/*
 * Exercises the sequence panel, which spaces steps at an interval through a shooting window,
 * anchored on a key frame, and computes the Sun or Moon for each. Inputs come from the planning
 * place and time, stored preferences and the host's SequencePanelInputs; results leave through the
 * table, the change callback, the VR preview slot and the Auto Shoot plan. Changes reach the
 * widgets and the callback only after events have run, so tests call settle() between a change and
 * a check of either. The planning context and preview slot outlive a test, so the fixture clears
 * the planning time and the slot.
 */
#include "planning/sequencer/ui/sequence_panel.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>

#include "common/context/planning_context.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/sheets/draggable_sheet.h"
#include "common/widgets/view_test_support.h"
#include "planning/exposure/ui/exposure_tool_page_fixture.h"
#include "planning/exposure/ui/interval_entry_sheet.h"
#include "planning/sequencer/shoot_preview_slots.h"
#include "planning/sequencer/ui/preview_in_vr_button.h"
#include "platform/core/preferences.h"
#include "platform/ui/page_route.h"

namespace orvane::planning {
namespace {

// 2026-06-21 10:00:00 UTC: midsummer morning at Greenwich.
constexpr std::int64_t kStartMs = 1'782'036'000'000;
constexpr double kGreenwichLat = 51.4779;
constexpr double kGreenwichLon = 0;

base::DateTime at(std::int64_t ms) { return base::DateTime::fromMillisecondsSinceEpoch(ms, true); }
// The LL suffix makes the product 64-bit before it is added to the epoch.
base::DateTime minutesIn(int minutes) { return at(kStartMs + minutes * 60'000LL); }

QString snapshot(const char* name) { return common::testing::snapshotDir() + "/" + name; }

// Expected times are often taken from the panel's own steps. Such checks prove that the steps are
// handed on unchanged, not that the times are right; the tests with fixed minutes cover that.
std::vector<base::DateTime> timesOf(const std::vector<SequenceStep>& steps) {
  std::vector<base::DateTime> times;
  for (const SequenceStep& step : steps) times.push_back(step.time);
  return times;
}

class SequencePanelTest : public testing::ExposureToolPageTest {
 protected:
  void SetUp() override {
    testing::ExposureToolPageTest::SetUp();
    // Place and time are set before a test builds a panel, because a panel without a start of its
    // own begins at the planning time.
    common::context::setPlanningLocation({kGreenwichLat, kGreenwichLon});
    common::context::setPlanningTime(at(kStartMs), false);
  }
  void TearDown() override {
    // Both values live outside the fixture and would carry over into the next test, so they are
    // cleared before the base class tears down.
    shootPreviewSlots().sequence.setValue(std::nullopt);
    common::context::setPlanningTime(std::nullopt, false);
    testing::ExposureToolPageTest::TearDown();
  }
  // The window becomes the parent and so owns the panel. Settling here means the first layout and
  // the first publication are done when the panel is returned.
  SequencePanel* host(SequencePanelInputs inputs) {
    auto* panel = new SequencePanel(std::move(inputs), window.get());
    panel->resize(480, 1000);
    panel->show();
    settle();
    return panel;
  }
  // The panel as the page of a route, where sheets find their navigator.
  SequencePanel* pushed(SequencePanelInputs inputs) {
    // Built without a parent, since the panel is handed to the route as its page.
    auto* panel = new SequencePanel(std::move(inputs));
    platform::runDetached(
        navigator->push(std::make_unique<platform::ui::PageRoute>(panel, platform::ui::RouteSettings{.name = "tool"})));
    settle();
    return panel;
  }
  // A window of `minutes` from the start.
  static SequencePanelInputs windowOf(int minutes) {
    return {.start = at(kStartMs), .window = base::Duration::minutes(minutes)};
  }
  // Cells come in the order findChildren returns them; the tests read index 0 as the time and
  // index 2 as the altitude.
  static QStringList rowTexts(const QWidget* row) {
    QStringList cells;
    for (const QLabel* label : row->findChildren<QLabel*>()) cells << label->text();
    return cells;
  }
  // Needs a panel that knows its window, since stepTable() is null otherwise and is dereferenced
  // here. Rows are found by object name, so renaming them in the panel would make this list empty.
  static std::vector<QWidget*> tableRows(const SequencePanel* panel) {
    std::vector<QWidget*> rows;
    for (QWidget* child : panel->stepTable()->widget()->findChildren<QWidget*>(QStringLiteral("sequenceStepRow"))) {
      rows.push_back(child);
    }
    return rows;
  }
};

TEST_F(SequencePanelTest, TheToolEntryOpensThePanelWithTheDefaultsAndAsksForAWindow) {
  SequencePanel* panel = openToolCard<SequencePanel>("sequence_calculator");
  ASSERT_NE(panel, nullptr) << "the card shows the panel, not the card-unavailable view";
  EXPECT_EQ(panel->body(), SequenceBody::sun);
  EXPECT_DOUBLE_EQ(panel->interval(), 10);
  EXPECT_EQ(panel->window().start, at(kStartMs)) << "the planning time";
  // Without a window from a host the panel still works on a default of 120 minutes. At the default
  // 10-minute interval that gives 120 / 10 + 1 = 13 steps, both ends included.
  EXPECT_EQ(panel->window().end, minutesIn(120));
  EXPECT_EQ(panel->steps().size(), 13u);
  EXPECT_FALSE(panel->knowsWindow());
  // The steps exist, but the tile, the table and the preview button are withheld and a hint takes
  // their place.
  EXPECT_EQ(panel->shotsTile(), nullptr);
  EXPECT_EQ(panel->stepTable(), nullptr);
  EXPECT_EQ(panel->previewButton(), nullptr);
  auto* needs = panel->findChild<QLabel*>(QStringLiteral("sequenceNeedsWindow"));
  ASSERT_NE(needs, nullptr);
  EXPECT_EQ(needs->text(), "Open from the planner to set the shooting window.");
  EXPECT_TRUE(window->grab().save(snapshot("sequence_panel_tool_entry.png")));
}

TEST_F(SequencePanelTest, AWindowIsKnownFromAWholeMinute) {
  // The limit is one full minute: 59 s counts as no window at all, 1 min as a window.
  SequencePanelInputs short59 = {.start = at(kStartMs), .window = base::Duration::seconds(59)};
  EXPECT_FALSE(host(short59)->knowsWindow());
  SequencePanel* minute = host(windowOf(1));
  EXPECT_TRUE(minute->knowsWindow());
  EXPECT_NE(minute->shotsTile(), nullptr);
}

TEST_F(SequencePanelTest, TheStoredBodyAndIntervalAreTakenWhenValid) {
  struct Case {
    std::int64_t body;
    double interval;
    SequenceBody expectedBody;
    double expectedInterval;
  };
  // Each value is judged by itself. Body 2 is not a known body and falls back to the Sun, and an
  // interval of zero or less falls back to 10; 0.001 is positive and is kept, however short.
  const std::vector<Case> cases{{1, 2.5, SequenceBody::moon, 2.5},
                                {2, 0, SequenceBody::sun, 10},
                                {0, -3, SequenceBody::sun, 10},
                                {1, 0.001, SequenceBody::moon, 0.001}};
  for (const Case& c : cases) {
    platform::Preferences::instance().setInt("seq.body", c.body);
    platform::Preferences::instance().setDouble("seq.interval", c.interval);
    // A fresh panel is built in each pass, after the preferences are written, so that it takes up
    // the stored values.
    SequencePanel panel;
    EXPECT_EQ(panel.body(), c.expectedBody) << c.body;
    EXPECT_DOUBLE_EQ(panel.interval(), c.expectedInterval) << c.interval;
  }
  SequencePanel* shown = host(windowOf(60));
  // The other direction: a change made in the panel is written back under the same keys.
  shown->changeBody(SequenceBody::moon);
  shown->changeInterval(7.5);
  EXPECT_EQ(platform::Preferences::instance().getInt("seq.body"), 1);
  EXPECT_EQ(platform::Preferences::instance().getDouble("seq.interval"), 7.5);
}

TEST_F(SequencePanelTest, IntervalsReadInWholeSecondsMinutesAndHours) {
  SequencePanel* panel = host(windowOf(60));
  // Input is in minutes. Seconds show only below an hour, so 2.5 reads as 2 min 30 s while 61.5
  // drops its half minute and reads as 1 h 1 min. Parts that are zero are left out, as in 2 h.
  const std::vector<std::pair<double, QString>> cases{{0.5, "30 s"},       {90, "1 h 30 min"}, {120, "2 h"},
                                                      {2.5, "2 min 30 s"}, {10, "10 min"},     {61.5, "1 h 1 min"}};
  for (const auto& [minutes, text] : cases) EXPECT_EQ(panel->intervalText(minutes), text) << minutes;
  ASSERT_NE(panel->intervalPicker(), nullptr);
}

TEST_F(SequencePanelTest, TheTableListsEveryStepWithTheSunAtThePlanningPlace) {
  // 10:00 to 14:00 UTC every 30 min: the Sun climbs to its meridian near 12:02 UT.
  SequencePanel* panel = host(windowOf(240));
  panel->changeInterval(30);
  settle();
  // 240 / 30 + 1 = 9 steps, so index 4 is the step 120 minutes in, at 12:00 UTC.
  ASSERT_EQ(panel->steps().size(), 9u);
  EXPECT_EQ(panel->shotsTile()->params().value, "9");
  const std::vector<QWidget*> rows = tableRows(panel);
  ASSERT_EQ(rows.size(), 9u);
  // Published for Greenwich at the solstice: culmination altitude 90 − 51.48 + 23.44 ≈ 61.96° (plus refraction).
  const SequenceStep& noon = panel->steps()[4];
  EXPECT_EQ(noon.time, minutesIn(120));
  EXPECT_NEAR(noon.altitude, 61.98, 0.1);
  // At 12:00 the Sun is about two minutes short of the meridian. This high up its azimuth changes
  // fast, so those two minutes are close to 1°, hence the wider tolerance than for the altitude.
  EXPECT_NEAR(noon.azimuth, 180, 1.5);
  EXPECT_LT(panel->steps()[3].azimuth, 180);
  EXPECT_GT(panel->steps()[5].azimuth, 180);
  const QStringList first = rowTexts(rows[0]);
  ASSERT_EQ(first.size(), 3);
  EXPECT_TRUE(first[0].endsWith(panel->stepTimeText(minutesIn(0), false))) << "the first row carries its date";
  EXPECT_NE(first[0], panel->stepTimeText(minutesIn(0), false));
  EXPECT_EQ(rowTexts(rows[1])[0], panel->stepTimeText(minutesIn(30), false)) << "same day: no date";
  // The text may have one decimal or none, so the pattern accepts 61° to 62.9° in either form.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^6[12](\\.\\d)?°$")).match(rowTexts(rows[4])[2]).hasMatch())
      << rowTexts(rows[4])[2].toStdString();
  const int rowHeight = rows[0]->height();
  // The height is capped at eight rows, so the ninth has to be scrolled to.
  EXPECT_EQ(panel->stepTable()->height(), 8 * rowHeight) << "eight rows show, the rest scroll";
  EXPECT_TRUE(window->grab().save(snapshot("sequence_panel_table.png")));

  panel->changeInterval(60);
  settle();
  // 240 / 60 + 1 = 5 rows. The row height measured before the change still applies, since it does
  // not depend on the number of rows.
  EXPECT_EQ(tableRows(panel).size(), 5u);
  EXPECT_EQ(panel->stepTable()->height(), 5 * rowHeight) << "fewer than eight: no scrolling";
}

TEST_F(SequencePanelTest, AMoonBelowTheHorizonIsListedMuted) {
  // A new Moon (2026-06-15) stands below the horizon at Greenwich around midnight.
  SequencePanelInputs night = {.start = at(kStartMs - 10 * 3'600'000LL), .window = base::Duration::minutes(60)};
  SequencePanel* panel = host(night);
  panel->changeBody(SequenceBody::moon);
  settle();
  ASSERT_FALSE(panel->steps().empty());
  EXPECT_LT(panel->steps().front().altitude, 0);
  const QList<QLabel*> cells = tableRows(panel)[0]->findChildren<QLabel*>();
  ASSERT_EQ(cells.size(), 3);
  // Only the altitude cell is compared with its neighbour in the same row, so the check does not
  // depend on the theme's actual colours.
  EXPECT_NE(cells[2]->palette().color(QPalette::WindowText), cells[1]->palette().color(QPalette::WindowText));
}

TEST_F(SequencePanelTest, TheKeyFrameIsClampedIntoTheWindowAndStepsRunBothWays) {
  struct Case {
    std::optional<int> keyMinutes;
    int anchorMinutes;
    int firstMinutes;
    int lastMinutes;
  };
  // A key frame before the window moves to its start and one after it to its end: 95 becomes 60,
  // and the steps then run back to 0. At 25 with a 10-minute interval they run back to 5 and on to
  // 55, and neither end of the window gets a step.
  const std::vector<Case> cases{{std::nullopt, 0, 0, 60}, {-30, 0, 0, 60}, {95, 60, 0, 60}, {25, 25, 5, 55}};
  for (const Case& c : cases) {
    SequencePanelInputs inputs = windowOf(60);
    if (c.keyMinutes) inputs.initialKeyFrame = minutesIn(*c.keyMinutes);
    SequencePanel* panel = host(inputs);
    EXPECT_EQ(panel->window().anchor, minutesIn(c.anchorMinutes));
    EXPECT_EQ(panel->steps().front().time, minutesIn(c.firstMinutes));
    EXPECT_EQ(panel->steps().back().time, minutesIn(c.lastMinutes));
    // The window owns the panel, but deleting it here keeps the panels of earlier cases from
    // staying on screen beside the next one.
    delete panel;
  }
}

TEST_F(SequencePanelTest, TheKeyFrameLabelShowsWhileTheKeyFrameIsTheInitialOne) {
  std::optional<base::DateTime> asked;
  SequencePanelInputs inputs = windowOf(60);
  inputs.initialKeyFrame = minutesIn(20);
  inputs.keyFrameLabel = QStringLiteral("Sunrise");
  // The captures of a coroutine lambda live in the lambda object, not in the coroutine's frame.
  // This one returns without suspending, so `asked` is written while the lambda still exists.
  inputs.keyFramePicker = [&asked](base::DateTime anchor) -> QCoro::Task<std::optional<base::DateTime>> {
    asked = anchor;
    co_return minutesIn(40);
  };
  SequencePanel* panel = host(inputs);
  const QString time20 = panel->stepTimeText(minutesIn(20), false);
  EXPECT_EQ(panel->keyFramePill()->params().label, time20 + QStringLiteral(" · Sunrise"));
  panel->chooseKeyFrame();
  settle();
  // The picker is given the current anchor to start from. Its answer of 40 is no longer the
  // initial key frame, so the label disappears and only the time is left.
  EXPECT_EQ(asked, minutesIn(20));
  EXPECT_EQ(panel->keyFrame(), minutesIn(40));
  EXPECT_EQ(panel->keyFramePill()->params().label, panel->stepTimeText(minutesIn(40), false));
}

TEST_F(SequencePanelTest, ASequenceIsPublishedOncePerSignatureAfterTheFrame) {
  std::vector<SequenceChange> changes;
  SequencePanelInputs inputs = windowOf(60);
  inputs.onSequenceChanged = [&changes](const SequenceChange& change) { changes.push_back(change); };
  SequencePanel* panel = host(inputs);
  // Opening the panel publishes once by itself, with no change made by the user.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], (SequenceChange{.body = ShootPreviewBody::sun,
                                        .anchor = minutesIn(0),
                                        .interval = base::Duration::minutes(10),
                                        .times = timesOf(panel->steps())}));
  // Setting the values that already hold leaves the signature as it was, so nothing is published.
  panel->changeKeyFrame(minutesIn(0));
  panel->changeBody(SequenceBody::sun);
  settle();
  EXPECT_EQ(changes.size(), 1u) << "the same body, ends, count and interval";
  panel->changeBody(SequenceBody::moon);
  settle();
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1].body, ShootPreviewBody::moon);

  // Longer than the window: one step, no publication and no preview.
  panel->changeInterval(90);
  settle();
  EXPECT_EQ(panel->steps().size(), 1u);
  EXPECT_EQ(panel->shotsTile()->params().value, "1");
  EXPECT_EQ(changes.size(), 2u);
  EXPECT_FALSE(panel->previewSelection().has_value());

  // A publication waiting for its frame is dropped once the panel is hidden.
  panel->changeInterval(20);
  panel->hide();
  settle();
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(SequencePanelTest, PreviewInVrHandsOnTheSequenceAndClosesThePage) {
  // A page underneath gives the navigator somewhere to return to when the tool page closes itself.
  auto* below = new QWidget;
  platform::runDetached(
      navigator->push(std::make_unique<platform::ui::PageRoute>(below, platform::ui::RouteSettings{.name = "home"})));
  settle();
  SequencePanelInputs inputs = windowOf(60);
  inputs.initialKeyFrame = minutesIn(25);
  SequencePanel* panel = pushed(inputs);
  panel->changeInterval(20);
  settle();
  // Steps at 5, 25 and 45 minutes; the key step is the one at the key frame.
  const std::vector<SequenceStep> steps = panel->steps();
  ASSERT_EQ(steps.size(), 3u);
  // The selection runs from the first to the last step, 5 to 45 minutes, not over the whole
  // window. spanSeconds is the 20-minute interval in seconds, 1200, and the aim is taken from the
  // middle step, which is the key frame.
  const ShootToolSelection expected{.start = minutesIn(5),
                                    .end = minutesIn(45),
                                    .tool = ShootToolSelection::Tool::sequence,
                                    .body = ShootPreviewBody::sun,
                                    .spanSeconds = 1200,
                                    .frameCount = 3,
                                    .frameTimes = timesOf(steps),
                                    .anchorTime = minutesIn(25),
                                    .aimAzimuth = steps[1].azimuth,
                                    .aimAltitude = steps[1].altitude,
                                    .showDateLabels = false};
  EXPECT_EQ(panel->previewSelection(), expected);
  ASSERT_NE(panel->previewButton(), nullptr);
  ASSERT_TRUE(panel->previewButton()->isVisible()) << "start-up filled the tool-selection slot";
  EXPECT_TRUE(window->grab().save(snapshot("sequence_panel_preview.png")));
  // One click does two things: it fills the preview slot with a request made from the selection,
  // and it closes the page. Both are checked after settling.
  panel->previewButton()->click();
  settle();
  const std::optional<SequencePreviewRequest>& request = shootPreviewSlots().sequence.value();
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(*request, sequencePreviewRequestOf(expected, false));
  EXPECT_EQ(navigator->currentRoute()->name(), "home") << "the tool page closed";
}

TEST_F(SequencePanelTest, TheCompactLayoutShowsPillsAndBuildsTheAutoShootPlan) {
  SequencePanelInputs inputs = windowOf(60);
  inputs.compact = true;
  inputs.planTitle = "Moonrise";
  inputs.initialKeyFrame = minutesIn(30);
  // Pushed as a route rather than hosted, because the interval sheet opened below looks for a
  // navigator.
  SequencePanel* panel = pushed(inputs);
  EXPECT_EQ(panel->shotsTile(), nullptr);
  EXPECT_EQ(panel->previewButton(), nullptr);
  ASSERT_NE(panel->intervalPill(), nullptr);
  EXPECT_EQ(panel->intervalPill()->params().label, "Interval 10 min");
  // From the key frame at 30, steps of 10 minutes reach both ends: 60 / 10 + 1 = 7.
  EXPECT_EQ(panel->shotsPill()->params().label, "Shots 7");
  EXPECT_EQ(panel->keyFramePill()->params().label, "Key frame " + panel->stepTimeText(minutesIn(30), false));
  EXPECT_EQ(panel->shotsPill()->toolTip(), "Show ephemeris list");
  EXPECT_NE(panel->autoShootHost(), nullptr);
  // The plan takes over the title, the step times, the interval and the key frame as its anchor.
  // It has no playback rate.
  const std::optional<ShootScheduleRequest> plan = panel->autoShootPlan();
  ASSERT_TRUE(plan.has_value());
  EXPECT_EQ(plan->title, "Moonrise");
  EXPECT_EQ(plan->plannedTimes, timesOf(panel->steps()));
  EXPECT_EQ(plan->interval, base::Duration::minutes(10));
  EXPECT_EQ(plan->anchorTime, minutesIn(30));
  EXPECT_FALSE(plan->playbackFps.has_value());
  EXPECT_TRUE(window->grab().save(snapshot("sequence_panel_compact.png")));

  panel->openIntervalEntry();
  settle();
  IntervalEntrySheet* sheet = nullptr;
  // The sheet is searched for from the window, since it need not be a child of the panel. The
  // visibility test skips a sheet that exists but is not open.
  for (QWidget* child : window->findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<IntervalEntrySheet*>(child); found && found->isVisible()) sheet = found;
  }
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(window->grab().save(snapshot("sequence_panel_compact_interval_sheet.png")));
}

TEST_F(SequencePanelTest, TheCompactStepListOpensWithEveryStep) {
  SequencePanelInputs inputs = windowOf(60);
  inputs.compact = true;
  SequencePanel* panel = pushed(inputs);
  panel->openStepList();
  settle();
  auto* sheet = window->findChild<common::DraggableSheet*>(QStringLiteral("sequenceStepListSheet"));
  ASSERT_NE(sheet, nullptr);
  // The list is compared with the panel's own step count, so a row missing from the sheet fails
  // here whatever the default interval is.
  EXPECT_EQ(sheet->findChildren<QWidget*>(QStringLiteral("sequenceStepRow")).size(), panel->steps().size());
  EXPECT_TRUE(window->grab().save(snapshot("sequence_panel_step_list.png")));
}

TEST_F(SequencePanelTest, WithoutAWindowTheCompactLayoutHasNoAutoShoot) {
  // With only `compact` set there is neither a start nor a window, so the panel uses the planning
  // time and its default of 120 minutes. That is enough for the 13 shots but not for an Auto Shoot
  // button.
  SequencePanel* panel = host({.compact = true});
  EXPECT_EQ(panel->autoShootHost(), nullptr);
  EXPECT_NE(panel->findChild<QLabel*>(QStringLiteral("sequenceNeedsWindow")), nullptr);
  EXPECT_EQ(panel->shotsPill()->params().label, "Shots 13") << "the count still shows";
}

}  // namespace
}  // namespace orvane::planning
