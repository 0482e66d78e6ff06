/*
 * Checks how corridor draw paths become filled bands, centre lines and labels. Sections are first
 * cut where their median altitude crosses a band boundary, then grouped into runs that break at a
 * long gap, a hidden section or a colour change. A run that is drawn gives one polygon and one
 * polyline sharing a run number, which is what the ids spell out. Most tests build a request from
 * fixture sections placed in kilometres near the equator, call buildCorridorGeometry once or twice
 * and compare ids, points or colours.
 */
#include "aerospace/corridors/core/corridor_geometry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "aerospace/corridors/core/corridor_altitude_band.h"
#include "aerospace/corridors/core/corridor_draw_fixture.h"
#include "aerospace/corridors/core/corridor_label_placement.h"

namespace orvane::aerospace {
namespace {

using test::drawPath;
using test::kDegreesPerKm;
using test::sectionAt;

// Alpha sits in the top byte, so an opacity is read back as a value out of 255: 0.25 * 255 =
// 63.75, which rounds to 64.
std::uint32_t alphaOf(std::uint32_t colour) { return colour >> 24; }
std::uint32_t rgbOf(std::uint32_t colour) { return colour & 0x00FFFFFFu; }

// Lists the bands before the lines, so expected lists below hold the _band ids first and then the
// _line ids, not band and line in pairs.
std::vector<std::string> idsOf(const CorridorGeometry& g) {
  std::vector<std::string> ids;
  for (const auto& polygon : g.polygons) ids.push_back(polygon.id);
  for (const auto& line : g.polylines) ids.push_back(line.id);
  return ids;
}

TEST(CorridorBandSplit, CutsAtEachCrossedBoundaryInAltitudeOrder) {
  // The climb from 9,000 to 31,000 crosses 10,000, 24,000 and 30,000, so three interpolated
  // sections join the two ends and make five.
  const auto rising = splitAtBandBoundaries(sectionAt(0, 0, 9000), sectionAt(4, 0, 31000));
  ASSERT_EQ(rising.size(), 5u);
  const double medians[] = {9000, 10000, 24000, 30000, 31000};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(rising[i].median, medians[i], 1e-6) << i;
  EXPECT_NEAR(rising[1].longitude, 1.0 / 22 * 4 * kDegreesPerKm, 1e-12) << "1,000 of 22,000 ft";

  const auto falling = splitAtBandBoundaries(sectionAt(0, 0, 31000), sectionAt(4, 0, 9000));
  ASSERT_EQ(falling.size(), 5u);
  // Cuts follow the direction of travel, not ascending altitude: descending from 31,000, the first
  // boundary met is 30,000, at t = 1,000 / 22,000.
  EXPECT_NEAR(falling[1].median, 30000, 1e-6) << "t ascending along the pair";

  // A boundary exactly at an end is no cut (0 < t < 1), nor are equal medians.
  EXPECT_EQ(splitAtBandBoundaries(sectionAt(0, 0, 10000), sectionAt(4, 0, 20000)).size(), 2u);
  // Equal medians have no fraction to solve for, since (boundary - start) / (end - start) would
  // divide by zero, even with both ends lying on a boundary.
  EXPECT_EQ(splitAtBandBoundaries(sectionAt(0, 0, 24000), sectionAt(4, 0, 24000)).size(), 2u);
}

TEST(CorridorBandGeometry, ANineKmGapOrAHiddenSectionStartsANewRun) {
  CorridorDrawRequest request;
  request.drawPaths.push_back(
      drawPath(0, {{sectionAt(0, 0), sectionAt(1, 0), sectionAt(10, 0), sectionAt(11, 0), sectionAt(12, 0),
                    sectionAt(13, 0), sectionAt(14, 0)}}));
  // Index 4 is the section at 12 km. The false flag hides it, and its neighbours at 11 and 13 km
  // are not joined across it although they are only 2 km apart.
  request.drawPaths[0].polylines[0][4].second = false;
  const CorridorGeometry g = buildCorridorGeometry(request);
  // [0, 1] | 9 km | [10, 11] | hidden 12 | [13, 14]
  EXPECT_EQ(idsOf(g), (std::vector<std::string>{"aircraft_corridors_0_0_band", "aircraft_corridors_0_1_band",
                                                "aircraft_corridors_0_2_band", "aircraft_corridors_0_0_line",
                                                "aircraft_corridors_0_1_line", "aircraft_corridors_0_2_line"}));
}

TEST(CorridorBandGeometry, ARunOfOneSectionDrawsNothingAndTakesNoRunNumber) {
  CorridorDrawRequest request;
  // The section at 0 km is cut off by the 9 km gap and the second polyline has a single section.
  // Neither can form a band, so the run from 9 to 10 km still gets number 0. The 3 in the ids is
  // the draw path's own index.
  request.drawPaths.push_back(drawPath(3, {{sectionAt(0, 0), sectionAt(9, 0), sectionAt(10, 0)}, {sectionAt(30, 0)}}));
  const CorridorGeometry g = buildCorridorGeometry(request);
  EXPECT_EQ(idsOf(g), (std::vector<std::string>{"aircraft_corridors_3_0_band", "aircraft_corridors_3_0_line"}));
  EXPECT_TRUE(buildCorridorGeometry({}).polygons.empty());
}

TEST(CorridorBandGeometry, AClimbThroughThreeBoundariesGivesFourRunsOfFourColours) {
  CorridorDrawRequest request;
  request.drawPaths.push_back(drawPath(0, {{sectionAt(0, 0, 9000), sectionAt(5, 0, 31000)}}));
  const CorridorGeometry g = buildCorridorGeometry(request);
  ASSERT_EQ(g.polylines.size(), 4u);
  const CorridorAltitudeBand bands[] = {CorridorAltitudeBand::nearGround, CorridorAltitudeBand::lowerAirspace,
                                        CorridorAltitudeBand::upperAirspace, CorridorAltitudeBand::cruise};
  std::set<std::uint32_t> colours;
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(g.polylines[i].id, "aircraft_corridors_0_" + std::to_string(i) + "_line");
    // Only the colour bits are compared with the band colour, because the alpha depends on whether
    // the corridor is selected.
    EXPECT_EQ(rgbOf(g.polylines[i].colour), rgbOf(corridorBandColor(bands[i]))) << i;
    EXPECT_EQ(g.polylines[i].points.size(), 2u);
    colours.insert(g.polylines[i].colour);
  }
  EXPECT_EQ(colours.size(), 4u);
  EXPECT_EQ(g.polylines[0].points[1], g.polylines[1].points[0]) << "each piece starts where the last ended";
}

TEST(CorridorBandGeometry, OneColourRunsOnAcrossPairsAndSpansTheEdges) {
  CorridorDrawRequest request;
  std::vector<CorridorSection> line{sectionAt(0, 0), sectionAt(2, 0), sectionAt(4, 0)};
  // Only the middle section gets its own edges, 1 km to the left and 2 km to the right, so ring
  // points 1 and 4 can be told apart from the rest.
  line[1].left = -1;
  line[1].right = 2;
  request.drawPaths.push_back(drawPath(0, {line}));
  const CorridorGeometry g = buildCorridorGeometry(request);
  ASSERT_EQ(g.polygons.size(), 1u);
  const map::MapPolygon& band = g.polygons[0];
  // Three sections give three left points at 0, 2 and 4 km, then three right points at 4, 2 and 0
  // km. Index 4 is therefore the middle section's right edge, and the ring does not repeat its
  // first point.
  ASSERT_EQ(band.outerRing.size(), 6u) << "left edges in order, right edges back";
  // Heading east, the left edge (negative offset across the bearing) lies north.
  EXPECT_NEAR(band.outerRing[1].latitude, 1 * kDegreesPerKm, 1e-9);
  EXPECT_NEAR(band.outerRing[4].latitude, -2 * kDegreesPerKm, 1e-9);
  EXPECT_NEAR(band.outerRing[5].longitude, 0, 1e-12);
  EXPECT_NEAR(band.outerRing[3].longitude, 4 * kDegreesPerKm, 1e-9);
  EXPECT_EQ(alphaOf(band.strokeColour), 0u);
  EXPECT_EQ(band.strokeWidth, 0);
  EXPECT_EQ(band.drawingOrder, 0);
  EXPECT_TRUE(band.holes.empty());
  EXPECT_EQ(g.polylines[0].points.size(), 3u);
  EXPECT_EQ(g.polylines[0].drawingOrder, 1);
}

TEST(CorridorBandGeometry, TheSelectedCorridorIsDrawnMoreStrongly) {
  CorridorDrawRequest request;
  // Empty paths fill positions 0 and 1 so that index 2 exists. They draw nothing, which leaves one
  // band and one line to compare.
  for (int i = 0; i < 3; ++i) request.drawPaths.push_back(drawPath(i, {}));
  request.drawPaths[2] = drawPath(2, {{sectionAt(0, 0), sectionAt(2, 0)}});
  request.selectedIndex = 2;
  const CorridorGeometry selected = buildCorridorGeometry(request);
  EXPECT_EQ(idsOf(selected),
            (std::vector<std::string>{"aircraft_corridors_2_0_band", "aircraft_corridors_2_0_line"}));
  EXPECT_EQ(alphaOf(selected.polygons[0].fillColour), 64u) << "0.25";
  EXPECT_EQ(alphaOf(selected.polylines[0].colour), 242u) << "0.95";
  EXPECT_EQ(selected.polylines[0].width, 3);

  // An index of -1 selects no corridor, so the same path falls back to the weaker opacities and
  // the thinner line.
  request.selectedIndex = -1;
  const CorridorGeometry plain = buildCorridorGeometry(request);
  EXPECT_EQ(alphaOf(plain.polygons[0].fillColour), 31u) << "0.12";
  EXPECT_EQ(alphaOf(plain.polylines[0].colour), 166u) << "0.65";
  EXPECT_EQ(plain.polylines[0].width, 1.5);
}

TEST(CorridorBandGeometry, CarriesTheDrawPathsAndTheirLabelsWithoutObserver) {
  CorridorDrawRequest request;
  request.drawPaths.push_back(drawPath(0, {{sectionAt(0, 0), sectionAt(4, 0)}}));
  request.drawPaths.push_back(drawPath(1, {}));
  const CorridorGeometry g = buildCorridorGeometry(request);
  EXPECT_EQ(g.drawPaths, request.drawPaths);
  ASSERT_EQ(g.labels.size(), 2u);
  // The request sets no observer, so the labels must equal a direct placement without one. They
  // stay aligned with the draw paths: the first sits halfway along its 4 km, and the path without
  // sections keeps an empty entry.
  EXPECT_EQ(g.labels, placeCorridorLabels(request.drawPaths, std::nullopt));
  EXPECT_NEAR(g.labels[0]->longitude, 2 * kDegreesPerKm, 1e-9);
  EXPECT_FALSE(g.labels[1]);
}

}  // namespace
}  // namespace orvane::aerospace
