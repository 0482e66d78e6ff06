/*
 * Checks how drawings are rated for display and how the rated candidates are merged and ordered.
 * The weight depends on how near a screen point lies to the centre of the focus area, the fade on
 * altitude. The grouping tests build their candidates by hand as drawing, weight and fade, so they
 * do not depend on the weighting. Drawings are compared by address, which works because the lookup
 * returns entries of one list.
 */
#include "planning/sky_art/core/artwork_candidates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orvane::planning {
namespace {

const ConstellationArtwork* art(const char* abbreviation) { return findConstellationArtwork(abbreviation); }

TEST(ArtworkFocusWeight, PeaksAtTheFocusCentreAndFadesToItsEdge) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    std::optional<ArtworkScreenPoint> point;
    double width, height;
    std::optional<ArtworkScreenRect> focus;
    double weight;
  } cases[] = {
      {ArtworkScreenPoint{200, 100}, 400, 200, std::nullopt, 0.55},
      {ArtworkScreenPoint{200 + 0.95 * 200, 100}, 400, 200, std::nullopt, 0},
      {ArtworkScreenPoint{200 + 0.949 * 200, 100}, 400, 200, std::nullopt, -1},  // just above 0
      {ArtworkScreenPoint{390, 190}, 400, 200, std::nullopt, 0},
      {std::nullopt, 400, 200, std::nullopt, 0},
      {ArtworkScreenPoint{200, 100}, 0, 200, std::nullopt, 0},
      {ArtworkScreenPoint{nan, 100}, 400, 200, std::nullopt, 0},
      {ArtworkScreenPoint{100, 50}, 400, 200, ArtworkScreenRect{0, 0, 200, 100}, 0.55},
      {ArtworkScreenPoint{200, 100}, 400, 200, ArtworkScreenRect{-200, -100, 400, 200}, 0.55} /* clipped to the canvas */,
      {ArtworkScreenPoint{100, 50}, 400, 200, ArtworkScreenRect{500, 0, 600, 100}, 0} /* focus off the canvas */,
  };
  for (const auto& c : cases) {
    const double w = artworkFocusWeight(c.point, c.width, c.height, c.focus);
    // A negative weight is a marker for "positive but tiny". At 0.949, s is about 0.00105, and
    // 0.55 x 3 x s x s gives about 1.8e-6.
    if (c.weight < 0) {
      EXPECT_GT(w, 0);
      EXPECT_LT(w, 1e-5);
    } else {
      EXPECT_NEAR(w, c.weight, 1e-12);
    }
  }
  // Half-way out: s = 1 - 0.5 / 0.95.
  const double s = 1 - 0.5 / 0.95;
  EXPECT_NEAR(artworkFocusWeight(ArtworkScreenPoint{300, 100}, 400, 200, std::nullopt), 0.55 * s * s * (3 - 2 * s), 1e-12);
}

TEST(ArtworkFocusWeight, TheFadeIsFullFromEightDegrees) {
  EXPECT_EQ(artworkAltitudeFade(4), 0.5);
  EXPECT_EQ(artworkAltitudeFade(8), 1);
  EXPECT_EQ(artworkAltitudeFade(30), 1);
  EXPECT_EQ(artworkAltitudeFade(-1), 0);
}

TEST(ArtworkCandidates, CarinaStandsForPuppisAndVelaAndOphiuchusForSerpens) {
  // Within a group the member with the largest weight times fade supplies both values: Carina has
  // 0.1, Puppis 0.36, Vela 0.25. Vela's larger raw weight of 0.5 therefore does not win. The
  // groups are then sorted by falling weight.
  std::vector<ArtworkCandidate> candidates = {
      {art("Ori"), 0.3, 1},  {art("Car"), 0.2, 0.5}, {art("Pup"), 0.4, 0.9},
      {art("Vel"), 0.5, 0.5}, {art("Ser"), 0.1, 1},  {art("And"), 0.45, 1},
  };
  const std::vector<ArtworkCandidate> grouped = groupAndSortArtworkCandidates(candidates);
  ASSERT_EQ(grouped.size(), 4u);
  EXPECT_EQ(grouped[0].artwork, art("And"));
  EXPECT_EQ(grouped[1].artwork, art("Car")) << "with Puppis' weight 0.4 and fade 0.9 (0.36 beats Vela's 0.25)";
  EXPECT_EQ(grouped[1].weight, 0.4);
  EXPECT_EQ(grouped[1].fade, 0.9);
  EXPECT_EQ(grouped[2].artwork, art("Ori"));
  EXPECT_EQ(grouped[3].artwork, art("Oph")) << "Serpens alone still brings the Ophiuchus figure";
  EXPECT_EQ(grouped[3].weight, 0.1);
}

TEST(ArtworkCandidates, EqualWeightsKeepTheTableOrder) {
  // The input already stands in table order, so a stable sort is enough to keep it; std::sort
  // alone would not promise that.
  const std::vector<ArtworkCandidate> grouped =
      groupAndSortArtworkCandidates({{art("Ori"), 0.35, 1}, {art("UMa"), 0.35, 1}, {art("And"), 0.35, 1}});
  ASSERT_EQ(grouped.size(), 3u);
  EXPECT_EQ(grouped[0].artwork, art("Ori"));
  EXPECT_EQ(grouped[1].artwork, art("UMa"));
  EXPECT_EQ(grouped[2].artwork, art("And"));
}

}  // namespace
}  // namespace orvane::planning
