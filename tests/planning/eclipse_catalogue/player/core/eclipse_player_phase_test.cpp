/*
 * Checks how a frame turns into the phase and fraction that the player reports. Two helpers build
 * frames from chosen distances, so a case can sit exactly on a threshold, and the tables pass each
 * frame as a list of one, where the position makes no difference. The last test uses 120 frames to
 * show which one a position selects and which list wins when both are given.
 */
#include <gtest/gtest.h>

#include <vector>

#include "planning/eclipse_catalogue/core/eclipse_local_circumstances.h"
#include "planning/eclipse_catalogue/player/core/eclipse_player_phase.h"

namespace orvane::planning {
namespace {

using astro::EclipseKind;
using Kind = EclipsePlayerPhaseKind;

// The altitude is not set, because the lunar phases expected here follow from the distances alone.
LunarEclipseFrame lunar(double axis, double umbra, double penumbra) {
  return {.axisDistanceKm = axis, .umbraRadiusKm = umbra, .penumbraRadiusKm = penumbra, .moonDistanceKm = 384400};
}

TEST(EclipsePlayerPhase, LunarPhaseFollowsTheUmbraAgainstTheMoonsLimbs) {
  struct Case {
    LunarEclipseFrame frame;
    EclipsePlayerPhase expected;
  };
  const double R = kMoonRadiusKm;
  // The rows move the Moon outwards. Totality needs axis + R strictly below the umbra's radius.
  // The partial fraction is (umbra + R − axis) / diameter: 1 at axis 4600 − R and 0.5 at 4600.
  // From 4600 + R on, the penumbra's radius takes the umbra's place, and the fraction may turn
  // negative.
  const std::vector<Case> cases = {
      {lunar(0, 4600, 8000), {Kind::totality, 1}},                       // wholly inside the umbra
      {lunar(4600 - R - 1, 4600, 8000), {Kind::totality, 1}},            // just inside
      {lunar(4600 - R, 4600, 8000), {Kind::partial, 1}},                 // the limb on the umbra's edge
      {lunar(4600, 4600, 8000), {Kind::partial, 0.5}},                   // umbra's edge through the centre
      {lunar(4600 + R, 4600, 8000), {Kind::penumbral, (8000 + R - 4600 - R) / kMoonDiameterKm}},
      {lunar(8000 + R + 500, 4600, 8000), {Kind::penumbral, -500 / kMoonDiameterKm}},  // outside: clamped to 0 %
  };
  for (const Case& c : cases) {
    // The kind is Total for every row, yet partial and penumbral phases come out: the frame
    // decides, not the kind.
    const EclipsePlayerPhase phase =
        eclipsePlayerPhaseAt(EclipseKind::Total, std::vector{c.frame}, std::nullopt, 0.5);
    EXPECT_EQ(phase.kind, c.expected.kind) << c.frame.axisDistanceKm;
    EXPECT_NEAR(phase.fraction, c.expected.fraction, 1e-12) << c.frame.axisDistanceKm;
  }
}

// The radii add up to 0.54 and differ by 0.01, and the Sun's diameter is 0.53; the expected values
// below are built from these.
SolarEclipseFrame solar(double separation, double sunAltitude = 30) {
  return {.dateTime = base::ZonedDateTime::fromMillisecondsSinceEpoch(0), .sunRadius = 0.265, .moonRadius = 0.275, .separation = separation, .sunAzimuth = 180,
          .sunAltitude = sunAltitude, .moonAzimuth = 180, .moonAltitude = sunAltitude};
}

TEST(EclipsePlayerPhase, SolarPhaseNamesTheCentralPhaseOnlyForCentralKinds) {
  struct Case {
    EclipseKind kind;
    SolarEclipseFrame frame;
    EclipsePlayerPhase expected;
  };
  const double gap = 0.01;  // |0.265 − 0.275|
  // A central phase holds up to 0.02 beyond the gap between the radii, and the kind alone chooses
  // its name, since the radii are the same in all rows. Otherwise the fraction is (0.54 −
  // separation) / 0.53, which exceeds 1 for concentric discs. A Sun at altitude 0 already counts
  // as below the horizon.
  const std::vector<Case> cases = {
      {EclipseKind::Total, solar(gap + 0.02), {Kind::totality, 1}},
      {EclipseKind::Annular, solar(gap + 0.02), {Kind::annularity, 1}},
      {EclipseKind::Total, solar(gap + 0.021), {Kind::partial, (0.54 - gap - 0.021) / 0.53}},
      {EclipseKind::Partial, solar(0.0), {Kind::partial, 0.54 / 0.53}},
      {EclipseKind::Total, solar(0.54), {Kind::noEclipse, 0}},   // first contact
      {EclipseKind::Total, solar(0.7), {Kind::noEclipse, 0}},
      {EclipseKind::Total, solar(0.0, 0.0), {Kind::belowHorizon, 0}},  // whatever the discs do
      {EclipseKind::Total, solar(0.3, -5), {Kind::belowHorizon, 0}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const EclipsePlayerPhase phase =
        eclipsePlayerPhaseAt(cases[i].kind, std::nullopt, std::vector{cases[i].frame}, 0.2);
    EXPECT_EQ(phase.kind, cases[i].expected.kind) << i;
    EXPECT_NEAR(phase.fraction, cases[i].expected.fraction, 1e-12) << i;
  }
}

TEST(EclipsePlayerPhase, UsesTheEarlierFrameAndPrefersLunarFrames) {
  std::vector<SolarEclipseFrame> solarFrames;
  // Separation 0.7 exceeds the radii's sum of 0.54 and 0.3 does not, so the phase tells which half
  // the frame came from.
  for (int i = 0; i < 120; ++i) solarFrames.push_back(solar(i < 60 ? 0.7 : 0.3));
  // Position 0.5 lies between frames 59 and 60: the header reads frame 59.
  EXPECT_EQ(eclipsePlayerPhaseAt(EclipseKind::Partial, std::nullopt, solarFrames, 0.5).kind, Kind::noEclipse);
  // This is the exact position of frame 60, the first with overlapping discs.
  EXPECT_EQ(eclipsePlayerPhaseAt(EclipseKind::Partial, std::nullopt, solarFrames, 60.0 / 119).kind, Kind::partial);
  EXPECT_EQ(eclipsePlayerPhaseAt(EclipseKind::Partial, std::vector{lunar(0, 4600, 8000)}, solarFrames, 0.9).kind,
            Kind::totality);
  // An empty lunar list gives way to the solar frames; nothing gives nothing.
  EXPECT_EQ(eclipsePlayerPhaseAt(EclipseKind::Partial, std::vector<LunarEclipseFrame>{}, solarFrames, 0.9).kind,
            Kind::partial);
  EXPECT_EQ(eclipsePlayerPhaseAt(EclipseKind::Partial, std::nullopt, std::nullopt, 0.5), EclipsePlayerPhase{});
}

}  // namespace
}  // namespace orvane::planning
