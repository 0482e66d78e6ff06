/*
 * Checks which sky targets can be offered for given Sun and Moon positions, where the derived ones
 * stand, and which one the preview aims at. Targets are built from altitudes and allowed kinds,
 * then chooseTransitFocus picks one from that list. The choice lives in a TransitFocusState that
 * chip taps and aircraft requests change and that chooseTransitFocus itself updates, so the order
 * of calls in a test matters.
 */
#include "planning/ephemeris/transit_preview/core/transit_preview_target.h"

#include <gtest/gtest.h>

#include <cmath>

#include "planning/ephemeris/transit_preview/core/transit_focus_choice.h"

namespace orvane::planning::ephemeris {
namespace {

const SkyTargetKinds kAll{SkyTargetKind::sun, SkyTargetKind::moon, SkyTargetKind::sundog, SkyTargetKind::rainbow};

std::vector<std::string> idsOf(const std::vector<TransitPreviewTarget>& targets) {
  std::vector<std::string> ids;
  for (const auto& t : targets) ids.push_back(t.id);
  return ids;
}

TEST(TransitPreviewTargetTest, CandidatesByAltitudeAndAllowedKinds) {
  struct Case {
    SkyTargetKinds allowed;
    double sunAltitude;
    double moonAltitude;
    std::vector<std::string> ids;
  };
  // The Sun and Moon count as up until slightly below the horizon: -0.4 is in, -0.6 is out. In the
  // last row the rainbow is offered although the Sun itself is not allowed, because only its
  // position is needed. The expected ids also fix the order of the list.
  const Case cases[] = {
      {kAll, -0.4, -1, {"sun"}},
      {kAll, -0.6, -0.4, {"moon"}},
      {kAll, 30, 10, {"sun", "moon", "sundog", "rainbow"}},
      {kAll, 50, 10, {"sun", "moon", "sundog"}},  // no rainbow from 42°
      {kAll, 61, 10, {"sun", "moon"}},            // no sundog from 61°
      {{SkyTargetKind::moon, SkyTargetKind::rainbow}, 30, -5, {"rainbow"}},
  };
  for (const Case& c : cases) {
    TransitTargetInputs inputs;
    inputs.allowed = c.allowed;
    inputs.sun = {120, c.sunAltitude};
    inputs.moon = {200, c.moonAltitude};
    EXPECT_EQ(idsOf(buildTransitTargets(inputs)), c.ids) << c.sunAltitude << "/" << c.moonAltitude;
  }
}

TEST(TransitPreviewTargetTest, RainbowAndSundogGeometry) {
  // The rainbow stands opposite the Sun, 350 + 180 = 530, wrapped to 170, at a height of 42 - 30 =
  // 12. At a Sun altitude of 0 or 42 there is none.
  const auto rainbow = rainbowTarget({350, 30});
  ASSERT_TRUE(rainbow);
  EXPECT_DOUBLE_EQ(rainbow->azimuth, 170);
  EXPECT_DOUBLE_EQ(rainbow->altitude, 12);
  EXPECT_FALSE(rainbowTarget({350, 0}));
  EXPECT_FALSE(rainbowTarget({350, 42}));

  const auto sundog = sundogTarget({350, 30}, std::nullopt);
  ASSERT_TRUE(sundog);
  // The 22° offset is widened by the cosine of the altitude: 22 / cos 30° is about 25.4, so 350
  // becomes 375.4 and wraps to 15.4.
  EXPECT_NEAR(sundog->azimuth, std::fmod(350 + 22 / std::cos(30 * M_PI / 180), 360), 1e-9);
  EXPECT_NEAR(sundog->azimuth, 15.4, 0.05);
  EXPECT_DOUBLE_EQ(sundog->altitude, 30);
  EXPECT_NEAR(sundogTarget({100, 60}, std::nullopt)->azimuth, 144, 1e-9);  // 22 / 0.5
  EXPECT_FALSE(sundogTarget({100, 61}, std::nullopt));
  EXPECT_FALSE(sundogTarget({100, -1}, std::nullopt));

  // An aircraft west of the Sun picks the left sundog.
  const AircraftFocus west{"JAL12", 300, 28, {"a1"}};
  EXPECT_NEAR(sundogTarget({350, 30}, west)->azimuth, 350 - 22 / std::cos(30 * M_PI / 180), 1e-9);
}

TEST(TransitPreviewTargetTest, AngularSeparation) {
  EXPECT_NEAR(angularSeparation(0, 0, 90, 0), 90, 1e-9);
  // At the zenith the azimuth no longer matters, so two directions 240° apart in azimuth coincide.
  EXPECT_NEAR(angularSeparation(10, 90, 250, 90), 0, 1e-6);
  // The azimuths lie 20° apart across north, not 340°. At altitude 10 the true angle is a little
  // smaller than 20°.
  EXPECT_NEAR(angularSeparation(350, 10, 10, 10), 19.6931, 1e-3);
  EXPECT_NEAR(angularSeparation(0, 45, 0, 45), 0, 1e-6);  // rounding past 1 stays defined
}

class TransitFocusChoiceTest : public ::testing::Test {
 protected:
  std::vector<TransitPreviewTarget> candidates{{"sun", "Sun", 100, 20, "", {}, {}},
                                               {"moon", "Moon", 200, 30, "", {}, {}},
                                               {"rainbow", "Rainbow", 280, 22, "", {}, {}}};
};

TEST_F(TransitFocusChoiceTest, StartsWithTheSunThenTheMoon) {
  EXPECT_EQ(initialTransitSelection(kAll), std::set<std::string>{"sun"});
  EXPECT_EQ(initialTransitSelection({SkyTargetKind::moon, SkyTargetKind::rainbow}), std::set<std::string>{"moon"});
  EXPECT_TRUE(initialTransitSelection({SkyTargetKind::rainbow}).empty());
}

TEST_F(TransitFocusChoiceTest, EmptySelectionTakesTheFirstCandidate) {
  TransitFocusState state;
  // The last argument is the id of the body the feed's transit concerns. With nothing selected and
  // no such body, the first candidate is taken and also written to the state as selection and
  // focus.
  EXPECT_EQ(chooseTransitFocus(state, candidates, std::nullopt)->id, "sun");
  EXPECT_EQ(state.selectedIds, std::set<std::string>{"sun"});
  EXPECT_EQ(state.focusId, "sun");
  // Without candidates there is no focus, even though the state still has the Sun selected.
  EXPECT_FALSE(chooseTransitFocus(state, {}, std::nullopt));
}

TEST_F(TransitFocusChoiceTest, ChipTapsToggleAndFocus) {
  TransitFocusState state{{"sun"}, "sun", false, AircraftFocus{"x", 1, 2, {"a"}}};
  toggleTransitTarget(state, candidates[1]);
  EXPECT_EQ(state.selectedIds, (std::set<std::string>{"sun", "moon"}));
  // A tap on a chip also gives up the aircraft focus.
  EXPECT_FALSE(state.aircraftFocus);
  EXPECT_EQ(chooseTransitFocus(state, candidates, "sun")->id, "moon") << "the tapped chip wins once";
  // Choosing uses up the mark of the tap, which is why the same call below gives the Sun instead
  // of the Moon.
  EXPECT_FALSE(state.userPicked);
  // Later builds with two chips on follow the feed's transit body.
  EXPECT_EQ(chooseTransitFocus(state, candidates, "sun")->id, "sun");
  toggleTransitTarget(state, candidates[0]);
  EXPECT_EQ(state.selectedIds, std::set<std::string>{"moon"});
  // The only chip on stays on and becomes the focus.
  toggleTransitTarget(state, candidates[1]);
  EXPECT_EQ(state.selectedIds, std::set<std::string>{"moon"});
  EXPECT_EQ(chooseTransitFocus(state, candidates, std::nullopt)->id, "moon");
  // The feed names the Sun, but its chip is off, so the only selected chip keeps the focus.
  EXPECT_EQ(chooseTransitFocus(state, candidates, "sun")->id, "moon");
}

TEST_F(TransitFocusChoiceTest, AircraftFocusAimsAtTheAircraftUnlessItFollowsABody) {
  TransitFocusState state{{"sun", "moon"}, "moon", true, std::nullopt};
  // The request clears the chips, the focus and the tap mark together. Any selection left behind
  // would compete with the aircraft in the next choice.
  applyAircraftFocusRequest(state, AircraftFocus{"ANA5 +1", 150, 25, {"a1", "a2"}});
  EXPECT_TRUE(state.selectedIds.empty());
  EXPECT_FALSE(state.focusId);
  EXPECT_FALSE(state.userPicked);
  const auto focus = chooseTransitFocus(state, candidates, std::nullopt);
  EXPECT_EQ(focus->id, "focus");
  // Two aircraft ids give the connecting icon; a single id gives the plain flight icon, as checked
  // below.
  EXPECT_EQ(focus->icon, "connecting_airports_rounded");
  EXPECT_EQ(focus->aircraftIds.size(), 2u);
  // A body named by the feed goes before the aircraft, even with no chip selected.
  EXPECT_EQ(chooseTransitFocus(state, candidates, "moon")->id, "moon");
  EXPECT_EQ(aircraftFocusTarget({"one", 0, 0, {"a"}}).icon, "flight_rounded");
  // A request without an aircraft keeps the chips and drops the focus.
  state.selectedIds = {"rainbow"};
  applyAircraftFocusRequest(state, std::nullopt);
  EXPECT_EQ(state.selectedIds, std::set<std::string>{"rainbow"});
  EXPECT_EQ(chooseTransitFocus(state, candidates, std::nullopt)->id, "rainbow");
}

}  // namespace
}  // namespace orvane::planning::ephemeris
