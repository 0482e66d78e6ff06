// The interval status line's texts through a run.
#include "camera/remote/ui/interval_status_line.h"

#include <gtest/gtest.h>

#include <memory>

#include "camera/capture/capture_run_controller.h"
#include "common/l10n/message_lookup.h"
#include "l10n/generated/cards_messages.h"
#include "platform/ui/scope.h"
#include "platform/ui/theme.h"
#include "root/locales/message_classes.h"
#include "support/manual_camera_clock.h"

namespace orvane::camera {
namespace {

using base::DateTime;
using base::Duration;

// One line goes through the phases of a run. Time left is rounded up (4.2 s reads 5s) and time
// exposed is rounded down (4.9 s reads 4s) and held at the exposure time, so 12 s of a 10 s
// exposure reads 10s. A missing time counts as 0s left.
TEST(IntervalStatusLine, ItTellsTheWaitTheFramesAndWhatComesNext) {
  orvane::testing::ManualCameraClock clock;
  // The callbacks do nothing and no run is started: the test writes the controller's fields
  // itself.
  auto run = std::make_shared<CaptureRunController>([] { return std::nullopt; },
                                                    [](Duration) -> QCoro::Task<> { co_return; }, [] {}, &clock);
  // Taken once, so that the offsets in the table give exact differences.
  const DateTime now = run->now();
  const CaptureSchedule fifty{.gapSeconds = 5, .exposureSeconds = 10, .frameCount = 50};
  // `next` lies ahead of now and `exposing` behind it. The gaps of 0.9995 s and 0.999 s stand on
  // either side of the limit from which the line adds "Next in"; below it the count stands alone.
  const struct {
    IntervalShootPhase phase;
    CaptureSchedule schedule;
    std::int64_t frames;
    std::optional<Duration> next;
    std::optional<Duration> exposing;
    std::string text;
  } cases[] = {
      {IntervalShootPhase::waiting, fifty, 0, Duration::seconds(75), {}, "Starts in 1m 15s"},
      {IntervalShootPhase::waiting, fifty, 0, {}, {}, "Starts in 0s"},
      {IntervalShootPhase::firing, fifty, 3, {}, Duration::milliseconds(4'900), "3 of 50 · Exposure time 4s / 10s"},
      {IntervalShootPhase::firing, fifty, 3, {}, Duration::seconds(12), "3 of 50 · Exposure time 10s / 10s"},
      {IntervalShootPhase::firing, fifty, 3, {}, {}, "3 of 50 · Shooting…"},
      {IntervalShootPhase::gap, fifty, 4, Duration::milliseconds(4'200), {}, "4 of 50 · Next in 5s"},
      {IntervalShootPhase::gap, fifty, 4, {}, {}, "4 of 50 · Next in 0s"},
      {IntervalShootPhase::gap,
       {.gapSeconds = 5, .frameCount = 0},
       12,
       Duration::seconds(2),
       {},
       "12 taken · Next in 2s"},
      {IntervalShootPhase::gap,
       {.gapSeconds = 0.9995, .frameCount = 0},
       12,
       Duration::seconds(1),
       {},
       "12 taken · Next in 1s"},
      {IntervalShootPhase::gap, {.gapSeconds = 0.999, .frameCount = 20}, 12, Duration::seconds(1), {}, "12 of 20"},
      {IntervalShootPhase::firing, {.gapSeconds = 0, .frameCount = 0}, 1, {}, {}, "1 taken"},
  };
  QWidget root;
  platform::ui::provideScope(&root, std::make_shared<platform::ui::Theme>());
  common::LocalizationScope::provide(&root, root::lookupCardMessages(common::parseLocaleName("en")),
                                     root::lookupAppLocalizations(common::parseLocaleName("en")));
  // The same line serves all cases, so a part left over from the case before would show up in the
  // text.
  auto* line = new IntervalStatusLine(&root);
  for (const auto& c : cases) {
    run->phase = c.phase;
    run->schedule = c.schedule;
    run->framesDone = c.frames;
    // Cleared when the case has none; otherwise the time of the case before would stay in the
    // controller.
    run->nextFireTime = c.next ? std::optional(now.add(*c.next)) : std::nullopt;
    run->exposureStart = c.exposing ? std::optional(now.subtract(*c.exposing)) : std::nullopt;
    line->showRun(*run, now);
    EXPECT_EQ(line->text().toStdString(), c.text);
  }
  disposeCaptureRunController(*run);
}

}  // namespace
}  // namespace orvane::camera
