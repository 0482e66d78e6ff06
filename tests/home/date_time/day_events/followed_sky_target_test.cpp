/*
 * Checks which sky object is followed, how it is labelled and identified, and where it stands at a
 * given wall-clock time. followedSkyTargetFrom asks a callable for the selection of a kind and
 * builds a target from the one it picks, together with the place. The target's key joins kind, id
 * and coordinates, and its positionAt turns display-zone time into an instant before it asks the
 * selection. The display zone is shared by the whole process, so the test that changes it also
 * resets it.
 */
#include "home/date_time/day_events/followed_sky_target.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "astronomy/time_zones/services/selected_time_zone.h"
#include "support/scoped_time_zone.h"

namespace orvane::home {
namespace {

using base::DateTime;

// A selection holder per kind: the object, shown or hidden.
struct Selections {
  std::map<FollowedSkyKind, std::pair<FollowedSkySelection, bool>> byKind;
  // A hidden object gives the same empty answer as a kind with no entry, so the code under test
  // cannot tell the two apart.
  std::optional<FollowedSkySelection> operator()(FollowedSkyKind kind) const {
    auto it = byKind.find(kind);
    if (it == byKind.end() || !it->second.second) return std::nullopt;
    return it->second.first;
  }
};

// The label differs from the id on purpose: the expected keys contain the bare id, so a key built
// from the label would fail.
FollowedSkySelection named(const std::string& id) { return equatorialSelection(id, id + " label", 10, 20); }

TEST(FollowedSkyTargetTest, TheFirstShownKindWithASelectionIsFollowed) {
  struct Case {
    std::string name;
    Selections selections;
    std::optional<std::string> key;
  };
  // The first case lists the planet before the comet, yet the comet wins, so the order of kinds
  // decides and not the order of entry. The longitude is passed as the integer -33 and appears in
  // the key as -33.0.
  const Case cases[] = {
      {"comet_before_planet",
       {{{FollowedSkyKind::planet, {named("Mars"), true}}, {FollowedSkyKind::comet, {named("C/2023 A3"), true}}}},
       "comet:C/2023 A3:48.8566:-33.0"},
      {"hidden_planet_skipped_for_star",
       {{{FollowedSkyKind::planet, {named("Mars"), false}}, {FollowedSkyKind::star, {named("Vega"), true}}}},
       "star:Vega:48.8566:-33.0"},
      {"nothing_shown", {{{FollowedSkyKind::deepSky, {named("M31"), false}}}}, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<FollowedSkyTarget> target = followedSkyTargetFrom(c.selections, 48.8566, -33);
    // Fatal on a mismatch, so that the expected key is not dereferenced below when it is empty.
    ASSERT_EQ(target.has_value(), c.key.has_value()) << c.name;
    if (target) {
      EXPECT_EQ(target->key(), *c.key) << c.name;
    }
  }
}

// Coordinates are compared without rounding: a shift of 1e-10 degrees already makes another
// target, while two separately built equal ones match.
TEST(FollowedSkyTargetTest, TheKeyFollowsThePlace) {
  const FollowedSkyTarget a(FollowedSkyKind::planet, named("Mars"), 48.8566, 2.35);
  const FollowedSkyTarget b(FollowedSkyKind::planet, named("Mars"), 48.8566, 2.35);
  const FollowedSkyTarget moved(FollowedSkyKind::planet, named("Mars"), 48.8566000001, 2.35);
  EXPECT_EQ(a, b);
  EXPECT_FALSE(a == moved);
}

// A deep-sky object takes its first other name, or its id if there is none. An asteroid takes its
// name, then the number in brackets with the designation, then the number alone.
TEST(FollowedSkyTargetTest, Labels) {
  EXPECT_EQ(deepSkyLabel("NGC 224", {}), "NGC 224");
  EXPECT_EQ(deepSkyLabel("NGC 224", {"M31", "Andromeda"}), "M31");
  EXPECT_EQ(asteroidLabel("433", "Eros", "A898 PA"), "Eros");
  EXPECT_EQ(asteroidLabel("99942", "", "2004 MN4"), "(99942) 2004 MN4");
  EXPECT_EQ(asteroidLabel("5", "", ""), "(5)");
}

TEST(FollowedSkyTargetTest, PositionsAreForTheInstantOfTheDisplayZonesWallClock) {
  testing::ScopedTimeZone zone("UTC");
  // With the display zone at UTC+3, 23:00 on the wall clock is the instant 20:00 UTC. The target
  // gets the former and the bare selection the latter, and both must give the same position.
  platform::SelectedTimeZone::instance().applyFixedOffsetZone(base::Duration::hours(3));
  const DateTime wall = DateTime::local(2025, 6, 3, 23, 0);
  const DateTime instant = DateTime::utc(2025, 6, 3, 20, 0);
  for (const FollowedSkySelection& selection :
       {planetSelection("Jupiter"), equatorialSelection("Vega", "Vega", 279.23, 38.78)}) {
    const FollowedSkyTarget target(FollowedSkyKind::star, selection, 48.85, 2.35);
    const std::optional<HorizontalPosition> shown = target.positionAt(wall);
    const std::optional<HorizontalPosition> direct = selection.positionAt(instant, 48.85, 2.35);
    ASSERT_TRUE(shown && direct) << selection.id;
    EXPECT_NEAR(shown->altitude, direct->altitude, 1e-9) << selection.id;
    EXPECT_NEAR(shown->azimuth, direct->azimuth, 1e-9) << selection.id;
  }
  // Vega at 23:00 local in early June from Paris stands high in the east.
  const FollowedSkyTarget vega(FollowedSkyKind::star, equatorialSelection("Vega", "Vega", 279.23, 38.78), 48.85, 2.35);
  // 01:00 on 4 June on the UTC+3 clock is 22:00 UTC on 3 June.
  EXPECT_GT(vega.positionAt(DateTime::local(2025, 6, 4, 1, 0))->altitude, 40);
  // An unknown planet name gives no position instead of an exception.
  EXPECT_FALSE(FollowedSkyTarget(FollowedSkyKind::planet, planetSelection("Vulcan"), 48.85, 2.35)
                   .positionAt(wall)
                   .has_value());
  platform::SelectedTimeZone::instance().resetDisplayZoneToDevice();
}

}  // namespace
}  // namespace orvane::home
