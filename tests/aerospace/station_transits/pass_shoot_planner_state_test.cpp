// The planner's guidance from the app's exposure settings and the pass: the
// starting frame length or bulb, the plan, the labels and the focal length.
#include "aerospace/station_transits/pass_shoot_planner_state.h"

#include <gtest/gtest.h>

#include "aerospace/station_transits/pass_shoot_fixture.h"
#include "aerospace/station_transits/ports.h"
#include "l10n/generated/cards_messages.h"

namespace orvane::aerospace {
namespace {

// Adds the English texts to the shared pass shoot fixture, so each test can compare labels and
// plan sentences word for word as a user would read them.
class PassShootPlannerStateTest : public testing::PassShootTest {
 protected:
  // Has to stay above `messages`: members are initialised in declaration order, and `messages` is
  // built from `*english`.
  const std::shared_ptr<const common::AppLocalizations> english = orvane::l10n::cards::makeLocaleMessages("en");
  const l10n::cards::Messages messages{*english};
};

// Plans the same pass at two ISO settings, so the choice between bulb and frames can come only
// from comparing the safe exposure with the padded pass: 250 s fits in 256 s, but not in 16 s.
TEST_F(PassShootPlannerStateTest, APassNoLongerThanTheSafeExposureStartsInBulb) {
  // Deep night at ISO 100, f/2: 256 s is safe; 240 s visible + 2 × 5 s = 250 s.
  common::setIsoSetting(100);
  common::setExposureApertureSnapped(2);
  const StationPass pass = testing::nightPass(in(600), 240);
  EXPECT_DOUBLE_EQ(passSafeShutter(pass), 256);
  const PassShootPlannerState bulb = createPassShootPlannerState(pass);
  EXPECT_TRUE(bulb.bulb);
  EXPECT_EQ(bulb.frameLength, base::Duration::seconds(30));  // kept for a switch back to frames
  // The three flags are joined with ||, so the check passes only when auto shoot, the panel and
  // the preview all start off.
  EXPECT_FALSE(bulb.autoShootOn || bulb.panelOpen || bulb.previewOpen);
  EXPECT_EQ(bulb.leadTime, base::Duration::seconds(5));
  const StationPassShotPlan one = currentPassShotPlan(pass, bulb);
  ASSERT_EQ(one.frames.size(), 1u);
  // The lead time widens the exposure at both ends, not just before the pass: 5 + 240 + 5 = 250 s,
  // the figure in the plan text below.
  EXPECT_EQ(one.frames[0].start, pass.visibleSummary.visibleStart.subtract(base::Duration::seconds(5)));
  EXPECT_EQ(one.frames[0].end, pass.visibleSummary.visibleEnd.add(base::Duration::seconds(5)));
  EXPECT_EQ(passShutterLabel(messages, bulb), "Bulb");
  // The recommendation compares the safe seconds with the padded window rather than reading the
  // state's bulb flag: 256 covers 250 and gives "Bulb", while 16 further down gives "16s".
  EXPECT_EQ(recommendedShutterText(messages, 256, passWindowDuration(pass, bulb)), "Bulb");
  EXPECT_EQ(passPlanText(messages, one), "One 250s exposure covers the whole pass.");

  // ISO 1600 is four stops more: 16 s frames, 16 of them over 250 s.
  common::setIsoSetting(1600);
  // The exposure settings are read when a state is created, so the ISO change needs a new state;
  // `bulb` keeps its old values.
  const PassShootPlannerState frames = createPassShootPlannerState(pass);
  EXPECT_FALSE(frames.bulb);
  // Four stops halve the time four times: 256 / 16 = 16 s.
  EXPECT_EQ(frames.frameLength, base::Duration::seconds(16));
  const StationPassShotPlan split = currentPassShotPlan(pass, frames);
  // 250 / 16 = 15.6, rounded up so that the end of the window is still covered.
  EXPECT_EQ(split.frames.size(), 16u);
  EXPECT_EQ(passShutterLabel(messages, frames), "16s");
  EXPECT_EQ(recommendedShutterText(messages, 16, passWindowDuration(pass, frames)), "16s");
  EXPECT_EQ(passPlanText(messages, split), "16 frames of 16s each, back to back, to stack afterward.");
  // A plan without frames falls into the single-exposure wording with a length of 0 s instead of
  // failing.
  EXPECT_EQ(passPlanText(messages, {}), "One 0s exposure covers the whole pass.");
}

TEST_F(PassShootPlannerStateTest, TheSkyglowPortBrightensTheSky) {
  common::setIsoSetting(100);
  common::setExposureApertureSnapped(2);
  const StationPass pass = testing::nightPass(in(600), 240);
  orvane::testing::ScopedPortFill<PassShootSkyglowPort> skyglow{
      passShootSkyglowPort, [](auto& port) { port.lightPollutionLevel = [] { return std::optional(1.0); }; }};
  // The settings are those that gave 256 s without the port, so the whole drop comes from the
  // reported level: 256 / 2³ = 32.
  EXPECT_DOUBLE_EQ(passSafeShutter(pass), 32);  // three stops brighter
}

TEST_F(PassShootPlannerStateTest, TheFocalLengthFitsTheTrailOnTheChosenSensor) {
  StationPass pass = testing::nightPass(in(600), 240);
  // Horizon to horizon the trail needs more than the widest field: 8 mm.
  EXPECT_EQ(recommendedFocalForPass(pass), 8);
  // 51.3 degrees from (30, 250) to (30, 190): a field of 64.1 degrees.
  pass.visibleSummary.startElevation = 30;
  pass.visibleSummary.startAzimuth = 250;
  pass.visibleSummary.endElevation = 30;
  pass.visibleSummary.endAzimuth = 190;
  // The figures fit the sensor's diagonal: 43.3 mm across a 64.1 degree field gives 34.5 mm. The
  // result is 33, so it is not a plain rounding of that value.
  EXPECT_EQ(recommendedFocalForPass(pass), 33) << "34.5 mm on the 36 x 24 mm frame when none is chosen";
  // This sensor's diagonal is 21.6 mm, half that of the default frame, so the focal length for the
  // same trail halves too.
  common::saveSelectedCamera({.name = "Small", .maker = std::nullopt, .widthMm = 17.3, .heightMm = 13,
                              .megapixels = std::nullopt});
  EXPECT_EQ(recommendedFocalForPass(pass), 17) << "17.3 mm on the smaller sensor";
  // Start, peak and end are all moved to one point, which leaves no angle to fit and so no
  // recommendation.
  pass.visibleSummary.endAzimuth = pass.visibleSummary.startAzimuth;
  pass.visibleSummary.peakAzimuth = pass.visibleSummary.startAzimuth;
  pass.visibleSummary.peakElevation = pass.visibleSummary.startElevation;
  EXPECT_EQ(recommendedFocalForPass(pass), std::nullopt) << "no span";
}

TEST_F(PassShootPlannerStateTest, ThePreviewRequestCarriesThePlansFrames) {
  const StationPass pass = testing::nightPass(in(600), 240);
  PassShootPlannerState state = createPassShootPlannerState(pass);
  // Bulb is switched off and the length set by hand, so the plan is made of frames whatever
  // exposure settings are in force.
  state.bulb = false;
  state.frameLength = base::Duration::seconds(30);
  const StationPassShotPlan plan = currentPassShotPlan(pass, state);
  const std::optional<PassPreviewRequest> request = passPreviewRequest(pass, plan);
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->objectName, "ISS");
  EXPECT_EQ(request->siteLatitude, 48.2);
  ASSERT_EQ(request->frames.size(), plan.frames.size());
  EXPECT_EQ(request->frames.back().end, plan.frames.back().end);
  // Without frames there is nothing to preview, so no request is made at all rather than one with
  // an empty list.
  EXPECT_EQ(passPreviewRequest(pass, {}), std::nullopt);
}

TEST_F(PassShootPlannerStateTest, TheStripStatusFollowsTheRun) {
  EXPECT_FALSE(passAutoShootStatus().capturing);
  EXPECT_EQ(passAutoShootStatus().secondsToStart, std::nullopt);
  const StationPass pass = testing::nightPass(in(20), 60);
  // The armed key and the run's key are made from the same pass, so the status describes the run
  // started on the next line.
  armedPassNotifier().setValue(passShootKeyOf(pass));
  reconcileShootRun(passShootKeyOf(pass), camera, buildPassShotPlan(base::Duration::seconds(30), in(80), in(20)));
  EXPECT_EQ(passAutoShootStatus().secondsToStart, 20);
  // Half a second past the start at 20 s, inside the first 30 s frame; the countdown then gives
  // way to the capturing flag.
  settle(std::chrono::milliseconds(20'500));
  EXPECT_TRUE(passAutoShootStatus().capturing);
  EXPECT_EQ(passAutoShootStatus().secondsToStart, std::nullopt);
}

}  // namespace
}  // namespace orvane::aerospace
