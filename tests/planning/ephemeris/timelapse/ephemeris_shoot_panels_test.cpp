/*
 * Checks how the ephemeris page's shooting arguments become a timelapse or sequence panel.
 * shootWindowOf reads the wall-clock window in the chosen display zone, two functions put the
 * preset into words, and embed builds the real view inside a page of the navigator. A panel then
 * leaves its preview request in shootPreviewSlots, which the tests read back. The device zone is
 * fixed to Zurich, and most cases start there at noon on 21 June 2026. settle runs between an
 * action and the checks that depend on the event loop.
 */
#include "planning/ephemeris/timelapse/ui/ephemeris_shoot_panels.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "common/context/planning_context.h"
#include "common/widgets/cards/card_controls.h"
#include "common/widgets/sheets/app_modal_sheet.h"
#include "common/widgets/view_test_support.h"
#include "planning/ephemeris/ephemeris_tool_views.h"
#include "planning/exposure/ui/exposure_tool_page_fixture.h"
#include "planning/sequencer/shoot_preview_slots.h"
#include "planning/sequencer/ui/timelapse_panel.h"
#include "platform/ui/page_route.h"
#include "support/scoped_time_zone.h"

namespace orvane::planning {
namespace {

using base::DateTime;
using base::Duration;

// 2026-06-21 10:00:00 UTC, noon in Zurich (UTC+2 in summer).
constexpr std::int64_t kStartMs = 1'782'036'000'000;
constexpr std::int64_t kMinuteMs = 60'000;

// Gives the same instant as local, but held in UTC; values compared with a panel's come from
// local.
DateTime at(std::int64_t ms) { return DateTime::fromMillisecondsSinceEpoch(ms, true); }
// The panels hold instants as device-local date-times.
DateTime local(std::int64_t ms) { return DateTime::fromMillisecondsSinceEpoch(ms); }

// The page's arguments: the window as wall-clock readings of the display zone.
EmbedArguments shootArguments(QDateTime start, int minutes) {
  EmbedArguments arguments;
  arguments.shootStart = start;
  arguments.shootDurationMs = minutes * kMinuteMs;
  return arguments;
}
// A device-local reading, so it means kStartMs only while the fixture holds the device in Zurich.
QDateTime zurichNoon() { return QDateTime(QDate(2026, 6, 21), QTime(12, 0)); }

class EphemerisShootPanelsTest : public testing::ExposureToolPageTest {
 protected:
  void SetUp() override {
    testing::ExposureToolPageTest::SetUp();
    common::context::setPlanningLocation({47.37, 8.54});
    common::context::setPlanningTime(at(kStartMs), false);
  }
  void TearDown() override {
    while (navigator->canPop()) navigator->pop();
    // The pages have to be gone before the slots below are cleared, or a panel still alive could
    // fill them again.
    settle();
    shootPreviewSlots().sequence.setValue(std::nullopt);
    shootPreviewSlots().timelapse.setValue(std::nullopt);
    platform::SelectedTimeZone::instance().resetDisplayZoneToDevice();
    common::context::setPlanningTime(std::nullopt, false);
    // The base fixture goes last, since the steps above still use the navigator.
    testing::ExposureToolPageTest::TearDown();
  }

  // The tool's view as the page builds it, in a page of the navigator so
  // that its sheets open as they do on the page.
  template <typename Panel>
  Panel* embed(EmbedKind tool, const EmbedArguments& arguments) {
    auto* page = new QWidget;
    platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(page)));
    settle();
    QWidget* view = ephemerisToolView(tool)(arguments, page);
    // The page has no layout, so the view is sized by hand.
    view->resize(440, 360);
    view->show();
    settle();
    // Null when the tool gave another kind of panel, which the callers check.
    return dynamic_cast<Panel*>(view);
  }
  void snapshot(const char* name) {
    EXPECT_TRUE(window->grab().save(common::testing::snapshotDir() + "/" + name + ".png"));
  }

  // A member, so the zone is in force before SetUp runs and until the fixture is destroyed.
  orvane::testing::ScopedTimeZone zone{"Europe/Zurich"};
};

TEST_F(EphemerisShootPanelsTest, TheWindowIsReadOnTheDisplayZonesClocks) {
  struct Case {
    const char* name;
    const char* displayZone;  // none: the device's
    EmbedArguments arguments;
    std::optional<std::int64_t> startMs;
    std::optional<Duration> length;
  };
  EmbedArguments startOnly;
  startOnly.shootStart = zurichNoon();
  // In UTC the New York window runs from 04:00 to 08:00 on 8 March: 23:00 EST, and 04:00 EDT five
  // hours later on the clock face.
  const Case cases[] = {
      {"device zone", nullptr, shootArguments(zurichNoon(), 120), kStartMs, Duration::hours(2)},
      // New York's clocks read 23:00 EST (UTC-5) on 7 March, then jump to EDT
      // (UTC-4) at 02:00: the five hours on the clock face are four.
      {"over a clock change", "America/New_York", shootArguments(QDateTime(QDate(2026, 3, 7), QTime(23, 0)), 5 * 60),
       DateTime::utc(2026, 3, 8, 4).millisecondsSinceEpoch(), Duration::hours(4)},
      {"start alone", nullptr, startOnly, kStartMs, std::nullopt},
      {"no window", nullptr, EmbedArguments{}, std::nullopt, std::nullopt},
  };
  // Every case sets or resets the display zone before it reads the window, so New York does not
  // carry over into the cases after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::SelectedTimeZone& zones = platform::SelectedTimeZone::instance();
    if (c.displayZone != nullptr) {
      ASSERT_TRUE(zones.applyDisplayZone(c.displayZone, platform::EphemerisTimezoneStatus::mapperConfirmed));
    } else {
      zones.resetDisplayZoneToDevice();
    }
    const KeyFrameWindow window = shootWindowOf(c.arguments);
    ASSERT_EQ(window.start.has_value(), c.startMs.has_value());
    if (c.startMs) EXPECT_EQ(window.start->millisecondsSinceEpoch(), *c.startMs);
    EXPECT_EQ(window.length, c.length);
  }
}

TEST_F(EphemerisShootPanelsTest, PlanTitleAndKeyFrameLabelNameThePreset) {
  struct Case {
    std::optional<std::string> preset;
    EmbedKind tool;
    std::optional<std::string> title;
    std::optional<QString> label;
  };
  // Rise and set presets label the key frame with their own name, both eclipses with their
  // maximum. Day to Night and Multi-Day get a title but no label, and an absent or unknown preset
  // gets neither.
  const Case cases[] = {
      {"sunrise", EmbedKind::timelapse, "Sunrise · Timelapse", QStringLiteral("Sunrise")},
      {"moonset", EmbedKind::sequence, "Moonset · Sequence", QStringLiteral("Moonset")},
      {"mwcSet", EmbedKind::sequence, "MWC Set · Sequence", QStringLiteral("MWC Set")},
      {"lunarEclipse", EmbedKind::sequence, "Lunar Eclipse · Sequence", QStringLiteral("max eclipse")},
      {"solarEclipse", EmbedKind::timelapse, "Solar Eclipse · Timelapse", QStringLiteral("max eclipse")},
      {"dayToNight", EmbedKind::sequence, "Day to Night · Sequence", std::nullopt},
      {"multiDay", EmbedKind::timelapse, "Multi-Day · Timelapse", std::nullopt},
      {std::nullopt, EmbedKind::timelapse, std::nullopt, std::nullopt},
      {"noSuchPreset", EmbedKind::sequence, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preset.value_or("none"));
    EXPECT_EQ(shootPlanTitle(c.tool, c.preset, window.get()), c.title);
    EXPECT_EQ(keyFrameLabelOf(c.preset, window.get()), c.label);
  }
  // Has no parent, so the messages that the window provides cannot be reached from it.
  QWidget outside;
  EXPECT_EQ(shootPlanTitle(EmbedKind::timelapse, "sunrise", &outside), std::nullopt) << "no messages, no title";
}

TEST_F(EphemerisShootPanelsTest, TheTimelapseToolIsTheCompactPanelOverThePagesWindowPreviewingDocked) {
  EmbedArguments arguments = shootArguments(zurichNoon(), 90);
  arguments.shootValue = 3;
  // The title and the context key checked below both come from secondPreset; firstPreset is left
  // unset here.
  arguments.secondPreset = "sunset";
  auto* panel = embed<TimelapsePanel>(EmbedKind::timelapse, arguments);
  ASSERT_NE(panel, nullptr);
  snapshot("ephemeris_timelapse_panel_embedded");
  const TimelapseHostInputs& host = panel->state().host();
  EXPECT_TRUE(host.compact);
  EXPECT_NE(panel->intervalPill(), nullptr) << "the compact layout";
  EXPECT_EQ(host.contextKey, "sunset");
  EXPECT_EQ(host.planTitle, "Sunset · Timelapse");
  EXPECT_TRUE(panel->state().knowsWindow());
  EXPECT_EQ(panel->state().start(), local(kStartMs));
  EXPECT_EQ(panel->state().durationMinutes(), 90) << "the shooting time is the window";
  EXPECT_EQ(panel->state().interval(), 3) << "the page's interval";
  // 90 min every 3 s: 1800 frames, a clip of 60 s at 30 fps.
  EXPECT_EQ(panel->framesText(), "1800");
  const std::optional<TimelapsePreviewRequest>& request = shootPreviewSlots().timelapse.value();
  ASSERT_TRUE(request.has_value()) << "the page hands the selection to the viewfinder";
  EXPECT_EQ(request->startMs, kStartMs);
  // The request covers the real shooting time of 90 minutes, while playbackSeconds is the length
  // of the clip.
  EXPECT_EQ(request->endMs, kStartMs + 90 * kMinuteMs);
  EXPECT_DOUBLE_EQ(request->playbackSeconds, 60);
  EXPECT_TRUE(request->keepAfterStop) << "docked: the preview updates in place";
  EXPECT_FALSE(request->playOnArrival);
  EXPECT_FALSE(request->stopAtEnd);
}

TEST_F(EphemerisShootPanelsTest, TheSequenceToolStartsOnTheKeyFrameAndPreviewsDocked) {
  EmbedArguments arguments = shootArguments(zurichNoon(), 60);
  // Half an hour into the window, 12:30 on the device's clocks.
  arguments.shootKeyTime = QDateTime::fromMSecsSinceEpoch(kStartMs + 30 * kMinuteMs);
  arguments.firstPreset = "sunset";
  arguments.secondPreset = "sunset";
  auto* panel = embed<SequencePanel>(EmbedKind::sequence, arguments);
  ASSERT_NE(panel, nullptr);
  snapshot("ephemeris_sequence_panel_embedded");
  EXPECT_TRUE(panel->knowsWindow());
  EXPECT_EQ(panel->keyFrame(), local(kStartMs + 30 * kMinuteMs));
  ASSERT_NE(panel->keyFramePill(), nullptr) << "the compact layout";
  EXPECT_EQ(panel->keyFramePill()->params().label, QStringLiteral("Key frame 12:30 · Sunset"));
  // Every 10 minutes around 12:30 within 12:00-13:00: seven shots.
  ASSERT_EQ(panel->steps().size(), 7u);
  EXPECT_EQ(panel->steps().front().time, local(kStartMs));
  const std::optional<SequencePreviewRequest>& request = shootPreviewSlots().sequence.value();
  ASSERT_TRUE(request.has_value()) << "the page hands the sequence to the viewfinder";
  EXPECT_EQ(request->start, local(kStartMs));
  EXPECT_DOUBLE_EQ(request->intervalSeconds, 600);
  EXPECT_EQ(request->frameCount, 7);
  ASSERT_TRUE(request->frameTimes.has_value());
  // The end of the window is itself a shot: 13:00 is the seventh time, six intervals of 600 s
  // after 12:00.
  EXPECT_EQ(request->frameTimes->back(), local(kStartMs + 60 * kMinuteMs));
  EXPECT_TRUE(request->docked);
}

TEST_F(EphemerisShootPanelsTest, TheKeyFramePillChoosesOnThePagesKeyFrameSheet) {
  auto* panel = embed<SequencePanel>(EmbedKind::sequence, shootArguments(zurichNoon(), 60));
  ASSERT_NE(panel, nullptr);
  // 12:45 lies inside the window of 12:00 to 13:00 and differs from the planning time set in
  // SetUp.
  const DateTime planning = local(kStartMs + 45 * kMinuteMs);
  common::context::setPlanningTime(planning, false);
  settle();

  // Opens the sheet without waiting for the choice, so the test can click in it after settling.
  panel->chooseKeyFrame();
  settle();
  auto* fromApp = window->findChild<QAbstractButton*>(QStringLiteral("keyFrameFromApp"));
  ASSERT_NE(fromApp, nullptr) << "the page's key-frame sheet is shown";
  EXPECT_NE(window->findChild<QWidget*>(QStringLiteral("keyFramePick")), nullptr);
  snapshot("ephemeris_sequence_key_frame_sheet");
  fromApp->click();
  settle();
  EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("keyFrameSheet")), nullptr) << "the sheet closed";
  EXPECT_EQ(panel->keyFrame(), planning);

  // Moving the planning time to the key frame closes without a choice.
  common::context::setPlanningTime(at(kStartMs), false);
  panel->chooseKeyFrame();
  settle();
  auto* toApp = window->findChild<QAbstractButton*>(QStringLiteral("keyFrameToApp"));
  ASSERT_NE(toApp, nullptr);
  toApp->click();
  settle();
  EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("keyFrameSheet")), nullptr);
  EXPECT_EQ(common::PlanningContext::instance().currentPlanningTime().millisecondsSinceEpoch(),
            planning.millisecondsSinceEpoch());
  EXPECT_EQ(panel->keyFrame(), planning) << "the key frame stays";
}

TEST_F(EphemerisShootPanelsTest, PickATimeClosesTheSheetWithTheTimeReadInTheDisplayZone) {
  struct Case {
    const char* name;
    std::optional<QTime> picked;
    std::optional<DateTime> chosen;
  };
  const Case cases[] = {
      // 13:15 on Zurich's clocks on 21 June is 11:15 UTC.
      {"picked", QTime(13, 15), DateTime::utc(2026, 6, 21, 11, 15)},
      {"dismissed", std::nullopt, std::nullopt},
  };
  // One page serves both cases, so a case has to close its sheet before the next opens another.
  auto* page = new QWidget;
  platform::runDetached(navigator->push(std::make_unique<platform::ui::PageRoute>(page)));
  settle();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyFramePickers pickers;
    std::optional<QTime> asked;
    // Replaces the time picker: it notes the time it is opened with and answers at once. Captures
    // of a coroutine lambda live in the lambda and not in the task, so a body that waited would
    // need the lambda to outlive it; this one ends without waiting.
    pickers.pickTime = [&asked, picked = c.picked](QTime initial) -> QCoro::Task<std::optional<QTime>> {
      asked = initial;
      co_return picked;
    };
    // The window ends at 13:00, yet a picked 13:15 is accepted as it is.
    const KeyFrameWindow shootWindow{at(kStartMs), Duration::hours(1)};
    // Empty until the sheet closes, so a sheet still open differs from one closed with a null
    // result.
    std::optional<nlohmann::json> result;
    // Everything is passed as a parameter and not captured: a coroutine keeps its parameters in
    // its own frame, but captures would die with this temporary lambda at the end of the
    // statement, while the sheet is still open. `result` goes by reference and has to live until
    // the sheet closes.
    platform::runDetached([](QWidget* page, KeyFramePickers pickers, KeyFrameWindow shootWindow,
                             std::optional<nlohmann::json>& result) -> QCoro::Task<> {
      auto sheet = common::widgets::showAppModalSheet(
          [page, pickers, shootWindow] {
            return buildKeyFrameSheetBody(page, at(kStartMs + 30 * kMinuteMs), shootWindow, pickers);
          },
          page);
      result = co_await std::move(sheet);
    }(page, pickers, shootWindow, result));
    settle();
    auto* pick = window->findChild<QAbstractButton*>(QStringLiteral("keyFramePick"));
    ASSERT_NE(pick, nullptr);
    pick->click();
    settle();
    EXPECT_EQ(asked, QTime(12, 30)) << "the picker starts on the key frame's clock time";
    ASSERT_TRUE(result.has_value()) << "the sheet closed";
    if (c.chosen) {
      EXPECT_EQ(*result, nlohmann::json(c.chosen->millisecondsSinceEpoch()));
    } else {
      // Dismissing the time picker closes the sheet too, with no time chosen.
      EXPECT_TRUE(result->is_null());
    }
  }
}

}  // namespace
}  // namespace orvane::planning
