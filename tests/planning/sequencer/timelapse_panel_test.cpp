/*
 * Drives the timelapse panel as a tool page and embedded in a host, and checks the figures it
 * shows, the choices it remembers and the selection it hands on. Interval, shooting time and frame
 * rate go in; the frames follow as the whole part of time / interval, the clip as frames / rate,
 * and the storage as frames times the size of a shot. The result leaves through the host's
 * listener, the timelapse preview slot or the Auto Shoot plan. Tests call settle() between a
 * change and the labels or listener calls it leads to, because the listener is told after the
 * change and not within it.
 */
#include "planning/sequencer/ui/timelapse_panel.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/context/planning_context.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/controls/tool_page_controls.h"
#include "common/widgets/sheets/value_picker.h"
#include "common/widgets/view_test_support.h"
#include "planning/exposure/ui/exposure_tool_page_fixture.h"
#include "planning/exposure/ui/interval_entry_sheet.h"
#include "planning/exposure/ui/storage_estimate_card.h"
#include "planning/exposure/ui/storage_summary.h"
#include "planning/sequencer/shoot_preview_slots.h"
#include "planning/sequencer/shoot_tool_preview.h"
#include "planning/sequencer/ui/preview_in_vr_button.h"
#include "platform/ui/page_route.h"
#include "platform/ui/text_controller.h"

namespace orvane::planning {
namespace {

// 2026-08-12 20:00:00 UTC.
constexpr std::int64_t kStartMs = 1'786'564'800'000;

base::DateTime at(std::int64_t ms) { return base::DateTime::fromMillisecondsSinceEpoch(ms, true); }

QString snapshot(const char* name) { return common::testing::snapshotDir() + "/" + name; }

class TimelapsePanelTest : public testing::ExposureToolPageTest {
 protected:
  // The slot and the planning time outlive the window, so they are emptied here, before the base
  // fixture takes its own state down.
  void TearDown() override {
    shootPreviewSlots().timelapse.setValue(std::nullopt);
    common::context::setPlanningTime(std::nullopt, false);
    testing::ExposureToolPageTest::TearDown();
  }
  // A panel shown in the window the way a host embeds it.
  TimelapsePanel* host(TimelapseHostInputs inputs, TimelapsePanel::SelectionListener listener = {}) {
    // The window is the Qt parent and deletes the panel with itself. Tests that need several
    // panels in turn delete each one before they build the next.
    auto* panel = new TimelapsePanel(std::move(inputs), std::move(listener), window.get());
    panel->resize(480, 900);
    panel->show();
    // Lets the first selection reach the listener, so a caller finds it already delivered when
    // this returns.
    settle();
    return panel;
  }
  // Returns the sheet that is showing, or null. The visibility check keeps a sheet that has closed
  // but is not yet deleted from counting as open.
  IntervalEntrySheet* openSheet() const {
    for (QWidget* child : window->findChildren<QWidget*>()) {
      if (auto* sheet = dynamic_cast<IntervalEntrySheet*>(child); sheet && sheet->isVisible()) return sheet;
    }
    return nullptr;
  }
};

TEST_F(TimelapsePanelTest, TheToolEntryOpensThePanelWithTheDefaultsAndTheirStorage) {
  TimelapsePanel* panel = openToolCard<TimelapsePanel>("timelapse_calculator");
  ASSERT_NE(panel, nullptr);
  EXPECT_DOUBLE_EQ(panel->state().interval(), 4);
  EXPECT_DOUBLE_EQ(panel->state().durationMinutes(), 60);
  EXPECT_DOUBLE_EQ(panel->state().frameRate(), 30);
  // 60 minutes are 3600 s; 3600 / 4 = 900 frames, and 900 / 30 = 30 s of clip.
  EXPECT_EQ(panel->framesText(), "900");
  EXPECT_EQ(panel->clipText(), "30s");
  // The speed-up is the interval times the frame rate: 5 * 30 = 150. The rate is the panel's
  // current one, so the same interval reads 120x once 24 fps is chosen further down.
  EXPECT_EQ(panel->intervalSubtitle(5), "150x Normally moving clouds");
  EXPECT_EQ(panel->intervalSubtitle(4), "120x") << "no hint for 4 s";
  EXPECT_EQ(panel->intervalSubtitle(60), "1800x Fast growing plants, construction");
  ASSERT_NE(panel->durationPicker(), nullptr) << "no host window: the shooting time is chosen";
  EXPECT_EQ(panel->durationRow(), nullptr);
  ASSERT_NE(panel->previewButton(), nullptr);
  EXPECT_TRUE(panel->previewButton()->isVisible()) << "start-up filled the tool-selection slot";
  EXPECT_TRUE(window->grab().save(snapshot("timelapse_panel.png")));

  // 900 frames of 30 MB: 27000 MB / 1024; then 514 frames: 15420 MB / 1024 = 15.06 GB.
  common::setPerShotMb(30);
  settle();
  EXPECT_EQ(panel->storageCard()->totalText(), "26.37 GB");
  // 3600 / 7 = 514.3, and the part of a frame is dropped.
  panel->changeInterval(7);
  settle();
  EXPECT_EQ(panel->framesText(), "514");
  EXPECT_EQ(panel->clipText(), "17s") << "514 / 30 = 17.13 s, to the whole second";
  EXPECT_EQ(panel->storageCard()->totalText(), "15.06 GB");
  // Both changes are made before the panel settles: the frames then show the new time, and the
  // clip shows the new time and rate together.
  panel->changeFrameRate(24);
  panel->changeDuration(120);
  settle();
  EXPECT_EQ(panel->framesText(), "1028") << "7200 / 7 = 1028.6";
  EXPECT_EQ(panel->clipText(), "43s") << "1028 / 24 = 42.83 s, to the whole second";
  EXPECT_EQ(panel->intervalSubtitle(5), "120x Normally moving clouds");
  EXPECT_TRUE(window->grab().save(snapshot("timelapse_panel_changed.png")));
}

TEST_F(TimelapsePanelTest, ChoicesAreRememberedAndAHostWindowSetsTheShootingTime) {
  {
    TimelapsePanel* panel = openToolCard<TimelapsePanel>("timelapse_calculator");
    ASSERT_NE(panel, nullptr);
    // Stored choices for the panels built below. They take over the interval and the rate, while
    // the 30 minutes give way to each host's window.
    panel->changeInterval(12);
    panel->changeDuration(30);
    panel->changeFrameRate(25);
  }
  // The window is rounded to whole minutes, with one minute as the least. 89 s is 1.48 minutes and
  // gives 1, 29 s is 0.48 and would give 0 but is raised to 1, and 150 s is exactly 2.5 and goes
  // up to 3.
  const struct {
    std::int64_t windowSeconds;
    double minutes;
    const char* shown;
  } windows[] = {{89, 1, "1m"}, {29, 1, "1m"}, {150, 3, "3m"}, {7200, 120, "2h"}};
  for (const auto& w : windows) {
    TimelapsePanel* panel = host({.window = base::Duration::seconds(w.windowSeconds), .start = at(kStartMs)});
    EXPECT_DOUBLE_EQ(panel->state().interval(), 12);
    EXPECT_DOUBLE_EQ(panel->state().frameRate(), 25);
    EXPECT_DOUBLE_EQ(panel->state().durationMinutes(), w.minutes) << w.windowSeconds;
    // A window together with a start fixes the shooting time, so it is a plain row and there is no
    // picker.
    ASSERT_NE(panel->durationRow(), nullptr);
    EXPECT_EQ(panel->durationPicker(), nullptr);
    EXPECT_EQ(panel->durationRow()->params().value, w.shown) << w.windowSeconds;
    delete panel;
  }
  // A window without a start sets the time but leaves it a choice.
  TimelapsePanel* unanchored = host({.window = base::Duration::seconds(600)});
  EXPECT_DOUBLE_EQ(unanchored->state().durationMinutes(), 10);
  EXPECT_NE(unanchored->durationPicker(), nullptr);
}

TEST_F(TimelapsePanelTest, AnIntervalChosenUnderAContextKeyWinsOverTheSuggestionNextTime) {
  TimelapsePanel* first = host({.suggestedIntervalSeconds = 10, .contextKey = "sunset"});
  EXPECT_DOUBLE_EQ(first->state().interval(), 10);
  // Stored under "sunset". The panel is deleted next, so the 20 that the second one shows must
  // come from storage.
  first->changeInterval(20);
  delete first;
  TimelapsePanel* again = host({.suggestedIntervalSeconds = 10, .contextKey = "sunset"});
  EXPECT_DOUBLE_EQ(again->state().interval(), 20);
  delete again;
  // Nothing is remembered under this key, so the suggestion stands even though 20 was the last
  // choice made.
  TimelapsePanel* otherKey = host({.suggestedIntervalSeconds = 10, .contextKey = "stars"});
  EXPECT_DOUBLE_EQ(otherKey->state().interval(), 10);
  delete otherKey;
  // Without a key the suggestion replaces whatever interval was stored before.
  TimelapsePanel* noKey = host({.suggestedIntervalSeconds = 15});
  EXPECT_DOUBLE_EQ(noKey->state().interval(), 15);
  delete noKey;
  TimelapsePanel* noSuggestion = host({});
  EXPECT_DOUBLE_EQ(noSuggestion->state().interval(), 15) << "the last suggestion was stored as the interval";
}

TEST_F(TimelapsePanelTest, TheHostHearsEachDistinctSelectionOnceAfterTheFrame) {
  std::vector<ShootToolSelection> heard;
  TimelapsePanel* panel =
      host({.start = at(kStartMs)}, [&](const ShootToolSelection& selection) { heard.push_back(selection); });
  // The listener hears the opening selection without any change having been made.
  ASSERT_EQ(heard.size(), 1u);
  // Whole selections are compared, so fields not named here must be unset too. The host gave no
  // window, and the end follows from the default 60 minutes.
  EXPECT_EQ(heard[0], (ShootToolSelection{.start = at(kStartMs),
                                          .end = at(kStartMs + 3'600'000),
                                          .tool = ShootToolSelection::Tool::timelapse,
                                          .playbackSeconds = 30}));
  // Both calls repeat the current values, which must not count as a new selection.
  panel->changeInterval(4);
  panel->changeFrameRate(30);
  settle();
  EXPECT_EQ(heard.size(), 1u) << "the same start, end, clip and frames";
  panel->changeInterval(5);
  EXPECT_EQ(heard.size(), 1u) << "not within the change itself";
  settle();
  ASSERT_EQ(heard.size(), 2u);
  // 3600 / 5 = 720 frames, and 720 / 30 = 24 s.
  EXPECT_DOUBLE_EQ(*heard[1].playbackSeconds, 24) << "720 frames at 30 fps";
  // Six seconds give 600 frames and a 20 s clip, a selection the host has not heard yet. Its
  // silence can therefore come from hiding the panel and not from an equal value.
  panel->changeInterval(6);
  panel->hide();
  settle();
  EXPECT_EQ(heard.size(), 2u) << "dropped once the panel is no longer shown";
}

TEST_F(TimelapsePanelTest, TheIntervalSheetOpensFromThePickerAndItsValueLands) {
  TimelapsePanel* panel = openToolCard<TimelapsePanel>("timelapse_calculator");
  ASSERT_NE(panel, nullptr);
  panel->openIntervalEntry();
  settle();
  IntervalEntrySheet* sheet = openSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->entries().size(), TimelapsePanel::intervalValues().size());
  EXPECT_EQ(sheet->entryText().text(), "4");
  EXPECT_TRUE(window->grab().save(snapshot("timelapse_interval_sheet.png")));
  // Unit 1 is minutes. The unit is chosen before the text is set, and commit turns the 2 into 120
  // s, which leaves 3600 / 120 = 30 frames.
  sheet->selectUnit(1);
  sheet->entryText().setText(QStringLiteral("2"));
  sheet->commit();
  settle();
  EXPECT_EQ(openSheet(), nullptr);
  EXPECT_DOUBLE_EQ(panel->state().interval(), 2 * 60.0) << "2 typed in minutes";
  EXPECT_EQ(panel->framesText(), "30");
  EXPECT_EQ(navigator->currentRoute()->name(), home::kToolCardRoute) << "only the sheet closed";
}

TEST_F(TimelapsePanelTest, PreviewInVrPublishesTheSelectionMovesThePlanningTimeAndClosesThePage) {
  // The tool page has no host to give it a start, so the shoot begins at the planning time.
  common::context::setPlanningTime(at(kStartMs), false);
  // A page under the tool page, so that closing the tool leaves a named route to return to.
  auto* below = new QWidget;
  platform::runDetached(
      navigator->push(std::make_unique<platform::ui::PageRoute>(below, platform::ui::RouteSettings{.name = "home"})));
  settle();
  TimelapsePanel* panel = openToolCard<TimelapsePanel>("timelapse_calculator");
  ASSERT_NE(panel, nullptr);
  // 1800 / 4 = 450 frames; the end moves to 1'800'000 ms after the start.
  panel->changeDuration(30);
  settle();
  ASSERT_NE(panel->previewButton(), nullptr);
  panel->previewButton()->click();
  settle();
  const std::optional<TimelapsePreviewRequest>& request = shootPreviewSlots().timelapse.value();
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->startMs, kStartMs);
  EXPECT_EQ(request->endMs, kStartMs + 1'800'000);
  EXPECT_DOUBLE_EQ(request->playbackSeconds, 15) << "450 frames at 30 fps";
  EXPECT_TRUE(request->playOnArrival);
  EXPECT_EQ(common::context::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch(), kStartMs);
  EXPECT_EQ(navigator->currentRoute()->name(), "home") << "the tool page closed";
}

TEST_F(TimelapsePanelTest, ThePreviewButtonTakesNoSpaceWithoutASlotAndDoesNothingWithoutASelection) {
  // The slot is shared by the whole program, so its handler is kept and put back at the end. The
  // checks in between are EXPECTs, which do not leave the test early and skip that.
  const ToolSelectionHandler installed = toolSelectionSlot();
  toolSelectionSlot() = nullptr;
  QWidget column(window.get());
  // Built while the slot is empty. The slot is filled again before the column is shown, yet this
  // button stays hidden, so a handler that comes later does not bring it back.
  auto* hidden = new PreviewInVrButton(
      QStringLiteral("Preview in VR"), [] { return std::optional<ShootToolSelection>(); }, &column);

  std::vector<ShootToolSelection> handed;
  toolSelectionSlot() = [&](const ShootToolSelection& selection) { handed.push_back(selection); };
  // Captured by reference: the button asks its producer at each press, so the second press finds
  // the value that the first one lacked.
  std::optional<ShootToolSelection> produced;
  auto* shown = new PreviewInVrButton(
      QStringLiteral("Preview in VR"), [&] { return produced; }, &column);
  column.show();
  EXPECT_FALSE(hidden->isVisible());
  EXPECT_TRUE(shown->isVisible());
  shown->press();
  EXPECT_TRUE(handed.empty()) << "the producer had nothing";
  produced = ShootToolSelection::defaultAt(at(kStartMs));
  shown->press();
  EXPECT_EQ(handed, std::vector<ShootToolSelection>{*produced});
  toolSelectionSlot() = installed;
}

TEST_F(TimelapsePanelTest, TheEmbeddedPanelShowsPillsWhoseSheetsChangeTheChoices) {
  // On a page of the navigator, as the ephemeris page holds it, so that its sheets open.
  auto* panel = new TimelapsePanel({.window = base::Duration::minutes(30), .start = at(kStartMs), .compact = true});
  platform::runDetached(
      navigator->push(std::make_unique<platform::ui::PageRoute>(panel, platform::ui::RouteSettings{.name = "host"})));
  settle();
  // In compact form pills take the place of the pickers, so the picker accessor gives null.
  ASSERT_NE(panel->intervalPill(), nullptr);
  EXPECT_EQ(panel->intervalPicker(), nullptr);
  EXPECT_EQ(panel->previewButton(), nullptr) << "the host previews through its own listener";
  EXPECT_EQ(panel->intervalPill()->params().label, "Interval 4 s");
  EXPECT_EQ(panel->shotsPill()->params().label, "Shots 450") << "1800 / 4";
  EXPECT_EQ(panel->frameRatePill()->params().label, "30 fps");
  EXPECT_EQ(panel->clipText(), "15s");
  ASSERT_NE(panel->storageSummary(), nullptr);
  EXPECT_NE(panel->autoShootHost(), nullptr) << "a panel that knows its window offers Auto Shoot";
  common::setPerShotMb(30);
  settle();
  EXPECT_TRUE(panel->storageSummary()->totalText().contains("13.18 GB")) << "13500 MB / 1024";
  EXPECT_TRUE(window->grab().save(snapshot("timelapse_panel_compact.png")));

  panel->openIntervalChoice();
  settle();
  EXPECT_TRUE(window->grab().save(snapshot("timelapse_panel_compact_interval_sheet.png")));
  EXPECT_NE(navigator->currentRoute()->name(), "host") << "the interval sheet is open";
  // Closes the sheet without a choice; the interval changes through the call below.
  navigator->pop();
  settle();
  panel->changeInterval(10);
  panel->changeFrameRate(24);
  settle();
  // 1800 / 10 = 180 frames. The clip of 7.5 s lies halfway and is rounded up.
  EXPECT_EQ(panel->shotsPill()->params().label, "Shots 180");
  EXPECT_EQ(panel->frameRatePill()->params().label, "24 fps");
  EXPECT_EQ(panel->clipText(), "8s") << "180 / 24 = 7.5 s, to the whole second";
}

// The embedded panel's Auto Shoot plan: the frames from the start, one
// interval apart, under the host's title; none without frames.
TEST_F(TimelapsePanelTest, TheAutoShootPlanStepsTheFramesFromTheStartUnderThePlanTitle) {
  const base::DateTime start = base::DateTime::utc(2026, 8, 12, 20);
  SequenceTimelapseState state({.window = base::Duration::minutes(1), .start = start, .compact = true});
  // Loading comes first, because it may bring in choices stored earlier; the setters after it then
  // replace them.
  state.load();
  state.setInterval(4);
  state.setDurationMinutes(1);
  state.setFrameRate(25);
  const std::optional<ShootScheduleRequest> plan = state.autoShootPlan("Timelapse");
  ASSERT_TRUE(plan);
  EXPECT_EQ(plan->title, "Timelapse");
  EXPECT_EQ(plan->interval, base::Duration::milliseconds(4000));
  ASSERT_EQ(plan->plannedTimes.size(), 15u);  // floor(60 / 4)
  EXPECT_EQ(plan->plannedTimes.front(), start);
  // The first of the 15 frames is at the start itself, so the last is 14 steps on: 14 * 4 s = 56
  // s. No frame falls on the end at 60 s.
  EXPECT_EQ(plan->plannedTimes.back(), start.add(base::Duration::milliseconds(56'000)));
  EXPECT_FALSE(plan->anchorTime);
  EXPECT_EQ(plan->playbackFps, 25.0);

  // The host's own title wins over the one passed as an argument, which serves when the host gave
  // none.
  SequenceTimelapseState titled({.start = start, .planTitle = "Moonrise"});
  titled.load();
  // Half a second must survive as 500 ms and not be cut to whole seconds.
  titled.setInterval(0.5);
  titled.setDurationMinutes(1);
  ASSERT_TRUE(titled.autoShootPlan("Timelapse"));
  EXPECT_EQ(titled.autoShootPlan("Timelapse")->title, "Moonrise");
  EXPECT_EQ(titled.autoShootPlan("Timelapse")->interval, base::Duration::milliseconds(500));
  titled.setInterval(0);
  EXPECT_FALSE(titled.autoShootPlan("Timelapse")) << "no interval, no frames";
  // 60 / 120 is less than one frame, so the whole part is 0 and there is no plan.
  titled.setInterval(120);
  EXPECT_FALSE(titled.autoShootPlan("Timelapse")) << "an interval longer than the shooting time gives no frame";
}

}  // namespace
}  // namespace orvane::planning
