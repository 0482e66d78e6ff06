// The display reduction of a corridor and the section filter behind it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aerospace/corridors/core/corridor_display_segments.h"

namespace orvane::aerospace {
namespace {

using B = CorridorAltitudeBand;
// Selecting all four bands takes the altitude filter out of play for ordinary medians, so a test
// can look at another rule alone.
const std::vector<B> kAllFour{B::nearGround, B::lowerAirspace, B::upperAirspace, B::cruise};

CorridorObservation observation(std::optional<bool> rotorcraft) {
  CorridorObservation o;
  o.flightId = "f";
  o.rotorcraft = rotorcraft;
  return o;
}

// The low and high values lie 1000 ft either side of the median, so a section can reach into a
// neighbouring band that its median does not belong to.
CorridorSection section(double latitude, double median, std::vector<CorridorObservation> observations = {}) {
  CorridorSection s;
  s.latitude = latitude;
  s.longitude = 8;
  s.median = median;
  s.low = median - 1000;
  s.high = median + 1000;
  s.samples = 3;
  s.observations = std::move(observations);
  return s;
}

TEST(SectionShownUnderFilters, MostlyRotorcraftSectionsAreHiddenWhateverTheBands) {
  struct Row {
    int rotorcraft;
    int fixedWing;
    int unknown;
    bool shown;
  };
  // More than half of the flagged observations: 3 of 5 hides, 2 of 4 (half) does not;
  // observations without the flag do not count either way.
  const Row rows[] = {{3, 2, 0, false}, {2, 2, 0, true}, {1, 0, 0, false},
                      {2, 1, 9, false}, {0, 0, 7, true}, {0, 0, 0, true}};
  for (const Row& row : rows) {
    std::vector<CorridorObservation> observations;
    for (int i = 0; i < row.rotorcraft; ++i) observations.push_back(observation(true));
    for (int i = 0; i < row.fixedWing; ++i) observations.push_back(observation(false));
    for (int i = 0; i < row.unknown; ++i) observations.push_back(observation(std::nullopt));
    EXPECT_EQ(sectionShownUnderFilters(kAllFour, section(47, 20000, observations)), row.shown)
        << row.rotorcraft << "/" << row.fixedWing << "/" << row.unknown;
  }
}

TEST(SectionShownUnderFilters, OneSelectedBandMustAcceptTheMedian) {
  EXPECT_TRUE(sectionShownUnderFilters({B::cruise}, section(47, 30000)));
  // The section's high is 30999, inside cruise, but the median of 29999 decides.
  EXPECT_FALSE(sectionShownUnderFilters({B::cruise}, section(47, 29999)));
  EXPECT_TRUE(sectionShownUnderFilters({B::nearGround, B::upperAirspace}, section(47, 29999)));
  // An empty selection shows nothing; it does not mean that no filter is set.
  EXPECT_FALSE(sectionShownUnderFilters({}, section(47, 20000)));
}

// Each pair of neighbouring sections is judged on its own and becomes a path of two. Both sections
// must pass the filters and be highlighted, so each input path here loses its second pair for a
// different reason.
TEST(DisplayedCorridorSegments, KeepsPairsOfShownHighlightedSectionsAsTwoSectionPathsWithoutObservations) {
  CorridorResult corridor;
  corridor.passes = {10, 20, 30};
  // Path 0: the third section is near the ground, so only the first pair passes
  // the cruise filter. Path 1: all cruise, but only its first two are highlighted.
  corridor.paths = std::vector<CorridorPathSections>{
      {section(47.00, 35000, {observation(false)}), section(47.01, 35000), section(47.02, 5000)},
      {section(48.00, 35000), section(48.01, 35000), section(48.02, 35000)}};
  // The outer index is the path and the inner one the section, matching corridor.paths.
  const std::vector<std::vector<bool>> flags{{true, true, true}, {true, true, false}};

  const CorridorResult shown = displayedCorridorSegments(corridor, &flags, {B::cruise});

  ASSERT_TRUE(shown.paths);
  ASSERT_EQ(shown.paths->size(), 2u);
  EXPECT_EQ((*shown.paths)[0][0].latitude, 47.00);
  EXPECT_EQ((*shown.paths)[0][1].latitude, 47.01);
  EXPECT_EQ((*shown.paths)[1][0].latitude, 48.00);
  EXPECT_EQ((*shown.paths)[1][1].latitude, 48.01);
  // The source section had one observation, so an empty list shows that it was removed from the
  // copy.
  EXPECT_TRUE((*shown.paths)[0][0].observations.empty());
  // The flat list repeats the kept pairs in order, two sections each, so index 2 starts the pair
  // from the second path.
  ASSERT_EQ(shown.sections.size(), 4u);
  EXPECT_EQ(shown.sections[2].latitude, 48.00);
  // Passes belong to the whole corridor and stay complete even when sections are filtered out.
  EXPECT_EQ(shown.passes, corridor.passes);
}

// Three sections form two pairs, and the middle one appears in both, which makes four entries in
// the flat list.
TEST(DisplayedCorridorSegments, WithoutFlagsEverySectionCountsAsHighlightedAndSectionsServeAsThePath) {
  CorridorResult corridor;
  corridor.sections = {section(47.00, 20000), section(47.01, 20000), section(47.02, 20000)};
  const CorridorResult shown = displayedCorridorSegments(corridor, nullptr, kAllFour);
  ASSERT_TRUE(shown.paths);
  EXPECT_EQ(shown.paths->size(), 2u);
  EXPECT_EQ(shown.sections.size(), 4u);

  // Flags held for the corridor but missing for a section leave it out.
  const std::vector<std::vector<bool>> shortFlags{{true, true}};
  // Two flags for three sections leave the third unhighlighted, so only the first pair remains.
  EXPECT_EQ(displayedCorridorSegments(corridor, &shortFlags, kAllFour).paths->size(), 1u);
}

// Three of five flagged observations are rotorcraft, so the middle section is hidden. The outer
// two are not joined across the gap, as that would draw a line where the filter removed one; the
// paths are present but empty.
TEST(DisplayedCorridorSegments, AMostlyRotorcraftSectionBreaksBothItsPairs) {
  CorridorResult corridor;
  std::vector<CorridorObservation> mostlyRotorcraft{observation(true), observation(true), observation(true),
                                                    observation(false), observation(false)};
  corridor.sections = {section(47.00, 20000), section(47.01, 20000, mostlyRotorcraft), section(47.02, 20000)};
  EXPECT_TRUE(displayedCorridorSegments(corridor, nullptr, kAllFour).paths->empty());
}

}  // namespace
}  // namespace orvane::aerospace
